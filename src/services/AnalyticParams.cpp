/*
 * Stores event parameters in a vector searched from the front, and turns their values into type
 * names and text by visiting the variant.
 */
#include "services/AnalyticParams.h"

#include "engine/NumberText.h"

namespace Quenzo {

// The linear search keeps names unique and positions stable: setting a, b, then a again leaves a
// first with its new value.
void AnalyticParams::Set(std::string_view name, AnalyticValue value) {
    for (auto& e : m_Entries) {
        if (e.first == name) {
            e.second = std::move(value);
            return;
        }
    }
    m_Entries.emplace_back(std::string(name), std::move(value));
}

// Null when the name is absent. The pointer aims into the vector, so a Set that adds a name can
// invalidate it.
const AnalyticValue* AnalyticParams::Find(std::string_view name) const {
    for (const auto& e : m_Entries)
        if (e.first == name) return &e.second;
    return nullptr;
}

std::string AnalyticParams::TypeName(const AnalyticValue& value) {
    struct V {
        std::string operator()(bool) const { return "Boolean"; }
        std::string operator()(int32_t) const { return "Int32"; }
        std::string operator()(int64_t) const { return "Int64"; }
        // Without its own overload a float would promote to double and be named Double.
        std::string operator()(float) const { return "Single"; }
        std::string operator()(double) const { return "Double"; }
        std::string operator()(const std::string&) const { return "String"; }
    };
    return std::visit(V{}, value);
}

std::string AnalyticParams::Text(const AnalyticValue& value) {
    struct V {
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(int32_t v) const { return engine::NumberText::ToString(v); }
        std::string operator()(int64_t v) const { return engine::NumberText::ToString(v); }
        std::string operator()(float v) const { return engine::NumberText::ToString(v); }
        std::string operator()(double v) const { return engine::NumberText::ToString(v); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(V{}, value);
}

}  // namespace Quenzo
