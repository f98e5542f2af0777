#pragma once
// The JSON service every store and record goes through. Implementations turn documents into text
// and back; the typed helpers on top map records to documents:
// - a record with `nlohmann::ordered_json ToJson() const` and `static T FromJson(const ordered_json&)`
//   uses those;
// - any other type uses nlohmann's conversions (to_json / from_json, standard containers, numbers).
// FromJson gives "no object" (std::nullopt) for empty text, text that is not JSON, the JSON null,
// and a document the record rejects (any exception thrown while reading it). Nothing throws out.
#include <concepts>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Root {

template <class T>
concept JsonRecord = requires(const T& t, const nlohmann::ordered_json& j) {
    { t.ToJson() } -> std::convertible_to<nlohmann::ordered_json>;
    { T::FromJson(j) } -> std::convertible_to<T>;
};

class IJsonService {
public:
    virtual ~IJsonService() = default;

    // Text of a document.
    virtual std::string Write(const nlohmann::ordered_json& document) = 0;
    // The document of a text; std::nullopt for empty text or text that does not parse.
    virtual std::optional<nlohmann::ordered_json> Read(std::string_view text) = 0;

    template <class T>
    std::string ToJson(const T& value) {
        return Write(ToDocument(value));
    }

    template <class T>
    std::optional<T> FromJson(std::string_view text) {
        std::optional<nlohmann::ordered_json> document = Read(text);
        if (!document || document->is_null()) return std::nullopt;
        return FromDocument<T>(*document);
    }

    template <class T>
    static nlohmann::ordered_json ToDocument(const T& value) {
        if constexpr (JsonRecord<T>) {
            return value.ToJson();
        } else {
            nlohmann::ordered_json j = value;
            return j;
        }
    }

    // std::nullopt when the record rejects the document.
    template <class T>
    static std::optional<T> FromDocument(const nlohmann::ordered_json& document) {
        try {
            if constexpr (JsonRecord<T>) {
                return std::optional<T>(T::FromJson(document));
            } else {
                return std::optional<T>(document.template get<T>());
            }
        } catch (const std::exception&) {
            return std::nullopt;
        } catch (...) {
            return std::nullopt;
        }
    }
};

}  // namespace Root
