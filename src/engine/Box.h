#pragma once
// A boxed value for event payloads: empty, bool, int, float, Vector3, an enum value, a non-owning
// object reference, or a shared immutable value (records, arrays such as std::vector<Record>).
//
// Unboxing is exact, as in a managed runtime: a box holding an int does not unbox as float, an enum
// unboxes only as its own enum type (GetEnumValue() gives the raw integer), a reference unboxes only
// as a pointer to the static type it was boxed as, and a shared value only as its own type. A wrong
// type or an empty box throws engine::BadUnbox, naming the type asked for and the type held.
//
// Scalars (bool, int, float, Vector3, enum, reference) are held inline: making and copying such a
// box never allocates.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/Math.h"

namespace engine {

class BadUnbox : public std::exception {
public:
    explicit BadUnbox(std::string message) : m_Message(std::move(message)) {}
    const char* what() const noexcept override { return m_Message.c_str(); }

private:
    std::string m_Message;
};

enum class BoxKind { Empty, Bool, Int, Float, Vector3, Enum, Ref, Shared };

// The readable (demangled) name of a type, for messages.
std::string TypeDisplayName(const std::type_info& type);

class Box {
    template <class T>
    static constexpr bool kIsInline =
        std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, float> ||
        std::is_same_v<T, Vector3> || std::is_enum_v<T> || std::is_pointer_v<T>;

public:
    Box() noexcept = default;
    Box(bool v) noexcept : m_Kind(BoxKind::Bool) { m_S.b = v; }
    Box(int32_t v) noexcept : m_Kind(BoxKind::Int) { m_S.i = v; }
    Box(float v) noexcept : m_Kind(BoxKind::Float) { m_S.f = v; }
    Box(Vector3 v) noexcept : m_Kind(BoxKind::Vector3) { m_S.v = v; }
    template <class E>
        requires std::is_enum_v<E>
    Box(E v) noexcept : m_Kind(BoxKind::Enum), m_Type(&typeid(E)) {
        m_S.e = static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(v));
    }

    // No silent conversions: other arithmetic types and raw pointers (a string literal would
    // otherwise become a bool) must be converted or boxed with Ref() on purpose.
    template <class T>
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, int32_t> &&
                 !std::is_same_v<T, float>)
    Box(T) = delete;
    template <class T>
    Box(T*) = delete;
    Box(std::nullptr_t) = delete;

    // A non-owning reference, unboxed as T* (or const T*) for exactly this T. A null pointer is
    // kept as a null reference of that type.
    template <class T>
    static Box Ref(T* p) noexcept {
        static_assert(std::is_object_v<T>, "Box::Ref takes a pointer to an object");
        Box b;
        b.m_Kind = BoxKind::Ref;
        b.m_S.p = static_cast<const void*>(p);
        b.m_Type = &typeid(T);
        b.m_RefConst = std::is_const_v<T>;
        return b;
    }

    // A shared immutable value of type T; a null pointer gives an empty box.
    template <class T>
    static Box Shared(std::shared_ptr<const T> p) {
        static_assert(!kIsInline<std::remove_cv_t<T>>,
                      "bool, int, float, Vector3, enums and pointers are boxed inline");
        Box b;
        if (p) {
            b.m_Kind = BoxKind::Shared;
            b.m_Type = &typeid(T);
            b.m_Shared = std::shared_ptr<const void>(std::move(p));
        }
        return b;
    }
    template <class T>
    static Box Shared(std::shared_ptr<T> p) {
        return Shared<T>(std::shared_ptr<const T>(std::move(p)));
    }

    // Boxes any value: scalars inline, anything else (records, vectors) as a shared copy.
    template <class T>
    static Box Value(T v) {
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_pointer_v<U>) {
            return Ref(v);
        } else if constexpr (kIsInline<U>) {
            return Box(v);
        } else {
            return Shared<U>(std::make_shared<const U>(std::move(v)));
        }
    }

    BoxKind Kind() const noexcept { return m_Kind; }
    bool IsEmpty() const noexcept { return m_Kind == BoxKind::Empty; }
    // The held type (nullptr when empty); for references the pointed-to static type.
    const std::type_info* Type() const noexcept;
    std::string TypeName() const;

    template <class T>
    bool Is() const noexcept {
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_same_v<U, bool>) {
            return m_Kind == BoxKind::Bool;
        } else if constexpr (std::is_same_v<U, int32_t>) {
            return m_Kind == BoxKind::Int;
        } else if constexpr (std::is_same_v<U, float>) {
            return m_Kind == BoxKind::Float;
        } else if constexpr (std::is_same_v<U, Vector3>) {
            return m_Kind == BoxKind::Vector3;
        } else if constexpr (std::is_enum_v<U>) {
            return m_Kind == BoxKind::Enum && *m_Type == typeid(U);
        } else if constexpr (std::is_pointer_v<U>) {
            using P = std::remove_pointer_t<U>;
            // A reference boxed as const unboxes only as a pointer to const.
            return m_Kind == BoxKind::Ref && *m_Type == typeid(P) && (!m_RefConst || std::is_const_v<P>);
        } else {
            return m_Kind == BoxKind::Shared && *m_Type == typeid(U);
        }
    }

    template <class T>
    std::remove_cv_t<T> Get() const {
        using U = std::remove_cv_t<T>;
        if (!Is<U>()) ThrowBadUnbox(DescribeWanted<U>());
        return Unchecked<U>();
    }

    template <class T>
    bool TryGet(T& out) const {
        if (!Is<T>()) return false;
        out = Unchecked<std::remove_cv_t<T>>();
        return true;
    }

    // Get<T*>() under a shorter name.
    template <class T>
    T* GetRef() const {
        return Get<T*>();
    }
    // The shared value without a copy; never null (throws BadUnbox on a mismatch). Valid while a
    // box or shared pointer to the value lives.
    template <class T>
    const T* GetShared() const {
        using U = std::remove_cv_t<T>;
        static_assert(!kIsInline<U>, "bool, int, float, Vector3, enums and pointers are boxed inline");
        if (!Is<U>()) ThrowBadUnbox(TypeDisplayName(typeid(U)));
        return static_cast<const U*>(m_Shared.get());
    }
    template <class T>
    std::shared_ptr<const T> SharedPtr() const {
        using U = std::remove_cv_t<T>;
        static_assert(!kIsInline<U>, "bool, int, float, Vector3, enums and pointers are boxed inline");
        if (!Is<U>()) ThrowBadUnbox(TypeDisplayName(typeid(U)));
        return std::static_pointer_cast<const U>(m_Shared);
    }

    // The integer value of a boxed enum (of any enum type); throws BadUnbox on anything else.
    int64_t GetEnumValue() const;

    // Same kind, same type and same value. Floats compare by value, with NaN equal to NaN so that
    // a box always equals its copy; references and shared values compare by identity.
    friend bool operator==(const Box& a, const Box& b) noexcept;

private:
    template <class U>
    U Unchecked() const {
        if constexpr (std::is_same_v<U, bool> || std::is_same_v<U, int32_t> || std::is_same_v<U, float> ||
                      std::is_same_v<U, Vector3>) {
            if constexpr (std::is_same_v<U, bool>) return m_S.b;
            if constexpr (std::is_same_v<U, int32_t>) return m_S.i;
            if constexpr (std::is_same_v<U, float>) return m_S.f;
            if constexpr (std::is_same_v<U, Vector3>) return m_S.v;
        } else if constexpr (std::is_enum_v<U>) {
            return static_cast<U>(static_cast<std::underlying_type_t<U>>(m_S.e));
        } else if constexpr (std::is_pointer_v<U>) {
            // Boxed from exactly this pointee type; a non-const pointer is only handed out for a
            // reference that was not boxed as const.
            return static_cast<U>(const_cast<void*>(m_S.p));
        } else {
            return *static_cast<const U*>(m_Shared.get());
        }
    }

    template <class U>
    static std::string DescribeWanted() {
        if constexpr (std::is_pointer_v<U>) {
            using P = std::remove_pointer_t<U>;
            return std::string(std::is_const_v<P> ? "const " : "") + TypeDisplayName(typeid(P)) + "*";
        } else {
            return TypeDisplayName(typeid(U));
        }
    }

    [[noreturn]] void ThrowBadUnbox(const std::string& wanted) const;

    // Scalars live in the union; m_Shared is set only for BoxKind::Shared, so a scalar box copies
    // a null shared pointer and never touches the heap.
    union Scalar {
        bool b;
        int32_t i;
        float f;
        Vector3 v;
        int64_t e;        // enum value
        const void* p;    // reference
        constexpr Scalar() noexcept : e(0) {}
    };
    BoxKind m_Kind = BoxKind::Empty;
    bool m_RefConst = false;
    Scalar m_S;
    const std::type_info* m_Type = nullptr;  // enum, reference and shared kinds
    std::shared_ptr<const void> m_Shared;
};

}  // namespace engine
