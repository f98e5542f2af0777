#pragma once
// The parameters of one analytics event: names to values, in insertion order (setting a name that
// is present replaces its value in place). Events carry them by shared pointer, so a sink that
// caches an event sees later changes the caller makes; a null pointer means no parameters.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Quenzo {

using AnalyticValue = std::variant<bool, int32_t, int64_t, float, double, std::string>;

class AnalyticParams {
public:
    using Entry = std::pair<std::string, AnalyticValue>;

    AnalyticParams() = default;
    AnalyticParams(std::initializer_list<Entry> entries) {
        for (const auto& e : entries) Set(e.first, e.second);
    }

    void Set(std::string_view name, AnalyticValue value);
    const AnalyticValue* Find(std::string_view name) const;
    const std::vector<Entry>& Entries() const { return m_Entries; }
    size_t Count() const { return m_Entries.size(); }
    bool Empty() const { return m_Entries.empty(); }

    // "Int32", "Int64", "Single", "Double", "String", "Boolean".
    static std::string TypeName(const AnalyticValue& value);
    // Culture-neutral text ("True"/"False" for bools).
    static std::string Text(const AnalyticValue& value);

private:
    std::vector<Entry> m_Entries;
};

using AnalyticParamsPtr = std::shared_ptr<AnalyticParams>;

inline AnalyticParamsPtr MakeAnalyticParams(std::initializer_list<AnalyticParams::Entry> entries) {
    return std::make_shared<AnalyticParams>(entries);
}

}  // namespace Quenzo
