/*
 * Reads a designed line-up from text and hands each unit to a callback, and converts vectors to
 * and from their text form. FileText supplies cleaned, numbered lines; the loader takes a title, a
 * count, then four lines per unit. The first failure logs a warning through one shared helper and
 * ends the read, returning the number of units already delivered.
 */
#include "balance/FileLevelBoss.h"

#include <cstdint>

#include "balance/FileText.h"
#include "engine/Log.h"
#include "engine/NumberText.h"

namespace {

// A null line stands for the end of the text, where there is no number or content to quote.
void Stop(const FileText::Line* line, const std::string& what, int read, int count) {
    const std::string where = line ? "line " + std::to_string(line->number) + " (\"" + line->text + "\")" : "the end";
    engine::Log::Warning("Level file: " + where + " " + what + "; " + std::to_string(read) + " of " +
                         std::to_string(count) + " units read");
}

std::optional<int32_t> ReadInt(const FileText::Line& line) {
    int32_t value = 0;
    if (!engine::NumberText::TryParse(line.text, value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<engine::Vector3> FileLevelBoss::GetVector3(std::string_view text) {
    float parts[3] = {};
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t end = text.find(';', start);
        const bool last = i == 2;
        // A separator must follow the first two parts and must not follow the third: "1;2" fails
        // on the second pass, "1;2;3;4" on the third.
        if (last != (end == std::string_view::npos)) return std::nullopt;  // two or four and more parts
        const std::string_view part = text.substr(start, last ? std::string_view::npos : end - start);
        if (!engine::NumberText::TryParse(part, parts[i])) return std::nullopt;
        // On the last pass end is npos and the sum wraps to 0, which does no harm because the loop
        // is over.
        start = end + 1;
    }
    return engine::Vector3{parts[0], parts[1], parts[2]};
}

std::string FileLevelBoss::GetText(engine::Vector3 v) {
    using engine::NumberText::ToString;
    return ToString(v.x) + ";" + ToString(v.y) + ";" + ToString(v.z);
}

int FileLevelBoss::LoadFileLevel(std::string_view text, const LoadUnit& loadUnit) {
    FileText file(text);
    if (!file.ReadNextLineNotEmpty()) {
        Stop(nullptr, "comes before the title", 0, 0);
        return 0;
    }
    const std::optional<FileText::Line> countLine = file.ReadNextLineNotEmpty();
    if (!countLine) {
        Stop(nullptr, "comes before the unit count", 0, 0);
        return 0;
    }
    const std::optional<int32_t> count = ReadInt(*countLine);
    // A count of 0 is accepted: the loop is skipped and 0 is returned without a warning.
    if (!count || *count < 0) {
        Stop(&*countLine, "is not a unit count", 0, 0);
        return 0;
    }
    for (int read = 0; read < *count; ++read) {
        // Returns the index of the unit being read, which equals the number of units completed
        // before it.
        auto stop = [&](const FileText::Line& line, const char* what) {
            Stop(&line, what, read, *count);
            return read;
        };
        std::optional<FileText::Line> lines[4];
        // All four lines are fetched before any is parsed, so a unit cut short by the end of the
        // file is reported against the count line, even if its class line is also malformed.
        for (auto& line : lines) {
            line = file.ReadNextLineNotEmpty();
            if (!line) return stop(*countLine, "counts more units than the file holds");
        }
        const std::optional<int32_t> unitClass = ReadInt(*lines[0]);
        if (!unitClass) return stop(*lines[0], "is not a unit class");
        const std::optional<int32_t> tier = ReadInt(*lines[1]);
        if (!tier) return stop(*lines[1], "is not a tier");
        const std::optional<engine::Vector3> position = GetVector3(lines[2]->text);
        if (!position) return stop(*lines[2], "is not a position x;y;z");
        const std::optional<engine::Vector3> angles = GetVector3(lines[3]->text);
        if (!angles) return stop(*lines[3], "is not an angle triple x;y;z");
        // Reached only when all four lines have parsed, so the callback never gets a partial unit;
        // an empty callback makes the load a counting pass.
        if (loadUnit)
            loadUnit(static_cast<CharacterClass>(*unitClass), static_cast<CharacterGroupTier>(*tier), *position, *angles);
    }
    return *count;
}
