/*
 * Holds the parts of Box that need no template: naming the held type, reporting a failed unboxing
 * and comparing boxes. m_Kind decides which union member may be read, and m_Type is set only for
 * enums, references and shared values, so each function switches on the kind first.
 */
#include "engine/Box.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>

namespace engine {

std::string TypeDisplayName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? std::string(demangled) : std::string(type.name());
    // __cxa_demangle allocates with malloc, so the buffer goes to free, which accepts the null of
    // a failed call.
    std::free(demangled);
    return name;
}

const std::type_info* Box::Type() const noexcept {
    switch (m_Kind) {
        case BoxKind::Empty: return nullptr;
        case BoxKind::Bool: return &typeid(bool);
        case BoxKind::Int: return &typeid(int32_t);
        case BoxKind::Float: return &typeid(float);
        case BoxKind::Vector3: return &typeid(Vector3);
        case BoxKind::Enum:
        case BoxKind::Ref:
        case BoxKind::Shared: return m_Type;
    }
    return nullptr;
}

std::string Box::TypeName() const {
    switch (m_Kind) {
        case BoxKind::Empty: return "empty";
        case BoxKind::Enum: return "enum " + TypeDisplayName(*m_Type);
        // typeid drops a top-level const, so the const of the pointee has to come from m_RefConst.
        case BoxKind::Ref: return std::string(m_RefConst ? "const " : "") + TypeDisplayName(*m_Type) + "*";
        default: return TypeDisplayName(*Type());
    }
}

int64_t Box::GetEnumValue() const {
    if (m_Kind != BoxKind::Enum) ThrowBadUnbox("an enum value");
    return m_S.e;
}

void Box::ThrowBadUnbox(const std::string& wanted) const {
    throw BadUnbox("cannot unbox " + wanted + " from a box holding " + TypeName());
}

namespace {
bool SameFloat(float p, float q) { return p == q || (std::isnan(p) && std::isnan(q)); }
}  // namespace

bool operator==(const Box& a, const Box& b) noexcept {
    if (a.m_Kind != b.m_Kind) return false;
    switch (a.m_Kind) {
        case BoxKind::Empty: return true;
        case BoxKind::Bool: return a.m_S.b == b.m_S.b;
        case BoxKind::Int: return a.m_S.i == b.m_S.i;
        case BoxKind::Float: return SameFloat(a.m_S.f, b.m_S.f);
        case BoxKind::Vector3:
            return SameFloat(a.m_S.v.x, b.m_S.v.x) && SameFloat(a.m_S.v.y, b.m_S.v.y) &&
                   SameFloat(a.m_S.v.z, b.m_S.v.z);
        // type_info objects are compared by value, not by address. The type counts as well as the
        // number: 1 of one enum differs from 1 of another, and null references of two types differ
        // too.
        case BoxKind::Enum: return *a.m_Type == *b.m_Type && a.m_S.e == b.m_S.e;
        case BoxKind::Ref: return *a.m_Type == *b.m_Type && a.m_S.p == b.m_S.p;
        case BoxKind::Shared: return *a.m_Type == *b.m_Type && a.m_Shared == b.m_Shared;
    }
    return false;
}

}  // namespace engine
