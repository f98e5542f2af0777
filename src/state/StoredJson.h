#pragma once
// The conventions of the stored JSON form of the player's records:
// - floats are written with their single-precision shortest text (0.1f as 0.1, not
//   0.10000000149011612), doubles with theirs; non-finite values are written as null;
// - date-times are ISO 8601 text with the fraction of a second only as long as needed, and the
//   zone by kind: "+07:00" for local times, "Z" for UTC, nothing for unspecified ones
//   ("2020-05-06T10:20:30.1234567+07:00", the unset value as "0001-01-01T00:00:00").
// Reading accepts every ISO 8601 form that engine::DateTime::TryParseIso reads; a text with an
// offset is read as the device's local time of that instant.
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/SafeLong.h"
#include "engine/DateTime.h"

namespace engine {
class AssetNode;
}

namespace Quenzo::StoredJson {

using Json = nlohmann::ordered_json;

Json Float(float value);
Json Double(double value);
// An optional text as the text, or null when there is none.
Json NullableString(const std::optional<std::string>& value);
std::string DateText(const engine::DateTime& value);
Json Date(const engine::DateTime& value);

engine::DateTime ReadDate(const engine::AssetNode& node);
// Keeps `target` when the member is absent.
void ReadDate(const engine::AssetNode& object, const char* key, engine::DateTime& target);

// A float member; null (how a value that was not a finite number is written) keeps `target`
// with a warning instead of making the record unreadable. Keeps `target` when absent.
void ReadFloat(const engine::AssetNode& object, const char* key, float& target);

// A dictionary key written as a decimal int ("12", "-3"); anything else fails naming the member.
int ReadIntKey(const engine::AssetNode& member, const std::string& key);
std::string IntKey(int key);

// A guarded value as {"offset": o, "trueValue": t}; an absent member of it keeps 0.
Json SafeLongJson(const SafeLong& value);
SafeLong ReadSafeLong(const engine::AssetNode& node);

// Enumeration values stored as their int (any int is kept, as the stored form does not check
// them); keeps `target` when the member is absent.
template <class E>
void ReadEnumInt(const engine::AssetNode& object, const char* key, E& target);

// Reads `target` from `j` through its asset reader, ReadValue(const engine::AssetNode&, T&), with
// `path` naming the value in messages. A read error is thrown as std::invalid_argument
// "<field>: <problem>" (the problem alone when no field is named).
template <class T>
void ReadJsonValue(const Json& j, std::string_view path, T& target);

}  // namespace Quenzo::StoredJson

#include "engine/Resources.h"

template <class E>
void Quenzo::StoredJson::ReadEnumInt(const engine::AssetNode& object, const char* key, E& target) {
    if (auto child = object.Find(key)) target = static_cast<E>(child->AsInt());
}

template <class T>
void Quenzo::StoredJson::ReadJsonValue(const Json& j, std::string_view path, T& target) {
    try {
        ReadValue(engine::AssetNode("", j, std::string(path)), target);
    } catch (const engine::AssetError& e) {
        throw std::invalid_argument(e.Field().empty() ? e.Problem() : e.Field() + ": " + e.Problem());
    }
}
