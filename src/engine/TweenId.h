#pragma once
// What a tween is known by in the global operations (kill, complete, pause ... by id or target):
// nothing, a number, a text, or a scene object (a transform stands for its scene object).
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Object;
class Transform;

class TweenId {
public:
    enum class Kind { None, Number, Text, Object };

    TweenId() = default;
    TweenId(std::nullptr_t) {}
    template <std::integral I>
        requires(!std::same_as<I, bool> && !std::same_as<I, char>)
    TweenId(I number) : m_Kind(Kind::Number), m_Number(static_cast<int64_t>(number)) {}
    TweenId(const char* text);
    TweenId(std::string text) : m_Kind(Kind::Text), m_Text(std::move(text)) {}
    TweenId(std::string_view text) : m_Kind(Kind::Text), m_Text(text) {}
    // A null object gives an empty id.
    TweenId(const Object* object);
    TweenId(const Object& object);
    TweenId(const Transform* transform);
    TweenId(const Transform& transform);

    Kind kind() const { return m_Kind; }
    bool IsNone() const { return m_Kind == Kind::None; }
    int64_t number() const { return m_Number; }
    const std::string& text() const { return m_Text; }
    // Instance id of the object, for Kind::Object.
    uint64_t objectId() const { return static_cast<uint64_t>(m_Number); }

    // Empty ids never match anything, not even each other.
    bool Matches(const TweenId& other) const;
    bool operator==(const TweenId& other) const = default;

private:
    Kind m_Kind = Kind::None;
    int64_t m_Number = 0;
    std::string m_Text;
};

}  // namespace engine
