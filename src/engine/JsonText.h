#pragma once
// The engine's JSON reader and writer. Every JSON text the game reads from outside (the player
// record, preference and settings files, assets, HTTP answers) goes through Parse:
//
// - Input nested deeper than kMaxDepth arrays and objects is refused as malformed, before any of
//   it is built: a crafted file cannot exhaust the stack of a parser or of the code that walks the
//   document. The game writes nothing deeper than a handful of levels.
// - A number beyond the double range (1e999) is refused like any other bad text.
// - Nothing throws: a refused text gives std::nullopt and, when asked for, an error naming the
//   field being read (a path like "groups[2].unitTier"), the problem, and line and column.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonReadError {
    std::string field;    // path of the member being read; empty at the top
    std::string problem;  // "not valid JSON", "nested deeper than 256 levels", ...
    std::size_t line = 0;
    std::size_t column = 0;
    // "field: problem at line L, column C" (without the field when there is none).
    std::string Describe() const;
};

class JsonText {
public:
    static constexpr int kMaxDepth = 256;

    static std::optional<nlohmann::ordered_json> Parse(std::string_view text, JsonReadError* error = nullptr);
    static std::optional<nlohmann::json> ParseUnordered(std::string_view text, JsonReadError* error = nullptr);
    // Compact text; invalid UTF-8 in a string is replaced, never thrown.
    static std::string Write(const nlohmann::ordered_json& document);
};

}  // namespace engine
