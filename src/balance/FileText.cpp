/*
 * Splits a text into cleaned, numbered lines once, at construction, and then serves them forward
 * through a cursor. Looking ahead and reading share one search, but only reading moves the cursor.
 */
#include "balance/FileText.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::string Clean(std::string_view line) {
    // Cut before trimming, so that blanks in front of the comment go too: "12  # units" becomes
    // "12".
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::size_t begin = 0, end = line.size();
    while (begin < end && IsBlank(line[begin])) ++begin;
    while (end > begin && IsBlank(line[end - 1])) --end;
    return std::string(line.substr(begin, end - begin));
}

}  // namespace

FileText::FileText(std::string_view textData) {
    int number = 1;
    std::size_t start = 0;
    // Runs one step past the last character so that a final line without a line break is stored as
    // well.
    for (std::size_t i = 0; i <= textData.size(); ++i) {
        const bool atEnd = i == textData.size();
        if (!atEnd && textData[i] != '\r' && textData[i] != '\n') continue;
        m_Lines.push_back({Clean(textData.substr(start, i - start)), number++});
        // Skips the second half of a "\r\n" pair, which would otherwise add an empty line and
        // shift the numbers.
        if (!atEnd && textData[i] == '\r' && i + 1 < textData.size() && textData[i + 1] == '\n') ++i;
        start = i + 1;
    }
}

std::optional<std::size_t> FileText::FindNext(bool isNotEmpty) const {
    for (std::size_t i = m_LineReadCount; i < m_Lines.size(); ++i)
        if (!isNotEmpty || !m_Lines[i].text.empty()) return i;
    return std::nullopt;
}

std::optional<FileText::Line> FileText::ReadNextLine(bool isNotEmpty) {
    const std::optional<std::size_t> next = FindNext(isNotEmpty);
    if (!next) return std::nullopt;
    // Moves past any empty lines skipped on the way; a failed read returns earlier and leaves the
    // cursor in place.
    m_LineReadCount = *next + 1;
    return m_Lines[*next];
}

bool FileText::IsHasNextLine(bool isNotEmpty) const { return FindNext(isNotEmpty).has_value(); }
