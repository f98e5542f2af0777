#pragma once
// The public bool and int fields of Game by name, in declaration order, readable and writable
// (the developer console lists and edits them through this).
#include <optional>
#include <string_view>
#include <vector>

#include "state/Game.h"

namespace Quenzo {

class GameFieldRegistry {
public:
    enum class Kind { Bool, Int };

    struct Field {
        std::string_view name;
        Kind kind;
        bool Game::*boolField;  // set for Kind::Bool
        int Game::*intField;    // set for Kind::Int
    };

    // Every field, in Game's declaration order.
    static const std::vector<Field>& Fields();
    static const Field* Find(std::string_view name);

    // Reads and writes by name; nothing (or false) for a name that is not a field of that kind.
    static std::optional<bool> GetBool(const Game& game, std::string_view name);
    static bool SetBool(Game& game, std::string_view name, bool value);
    static std::optional<int> GetInt(const Game& game, std::string_view name);
    static bool SetInt(Game& game, std::string_view name, int value);
};

}  // namespace Quenzo
