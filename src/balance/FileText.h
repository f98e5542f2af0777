#pragma once
// A level file read line by line. The text is split at carriage returns and line feeds (a CR LF
// pair ends one line); on every line everything from the first '#' on is a comment and is cut off,
// then the line is trimmed of blanks. Empty lines stay in the list (ReadNextLine(false) returns
// them) and are skipped by the "not empty" reads. Each line keeps its 1-based number in the text,
// so that a reader can name the line it stops at.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class FileText {
public:
    struct Line {
        std::string text;  // comment cut off, trimmed
        int number = 0;    // 1-based line number in the text
    };

    explicit FileText(std::string_view textData);

    // The next non-empty line when isNotEmpty, else the next line; the read position moves past
    // it. Nothing when no such line is left (the position stays).
    std::optional<Line> ReadNextLine(bool isNotEmpty);
    std::optional<Line> ReadNextLineNotEmpty() { return ReadNextLine(true); }
    bool IsHasNextLine(bool isNotEmpty) const;
    bool IsHasNextLineNotEmpty() const { return IsHasNextLine(true); }

    const std::vector<Line>& lines() const { return m_Lines; }
    std::size_t lineReadCount() const { return m_LineReadCount; }

private:
    std::optional<std::size_t> FindNext(bool isNotEmpty) const;

    std::vector<Line> m_Lines;
    std::size_t m_LineReadCount = 0;  // the next line to read
};
