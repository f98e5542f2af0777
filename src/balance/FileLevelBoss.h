#pragma once
// The level file: the line-up of a designed level, read culture-neutrally ('.' is the decimal
// point whatever the device's language). Counting non-empty lines only (see FileText for comments
// and blanks):
//   1            a title, ignored
//   2            N, the number of units (an integer)
//   then, per unit, 4 lines: the unit class (an int CharacterClass value), the tier (an int
//   CharacterGroupTier value, 0 = Tier1), the world position "x;y;z", the Euler angles "x;y;z".
//
// A file that cannot be read to its end stops at the first line that fails, with a warning naming
// that line: a count that is not a number (or below 0), a line that is not a number where one is
// expected, a vector without exactly three numbers, or a count beyond the units the file holds.
// The units read before it are kept (they were handed to the callback already).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "state/CharacterClass.h"
#include "state/CharacterGroupTier.h"

class FileLevelBoss {
public:
    using LoadUnit =
        std::function<void(CharacterClass unitClass, CharacterGroupTier tier, engine::Vector3 position, engine::Vector3 angles)>;

    // Reads the file and calls loadUnit once per complete unit, in file order. Returns how many
    // units were read.
    static int LoadFileLevel(std::string_view text, const LoadUnit& loadUnit);
    // "x;y;z" (blanks around each number allowed); nothing unless it holds exactly three numbers.
    static std::optional<engine::Vector3> GetVector3(std::string_view text);
    // x + ";" + y + ";" + z, each in the shortest culture-neutral form.
    static std::string GetText(engine::Vector3 vector);
};
