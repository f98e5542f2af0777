#pragma once
// A stack of free components of one type, created on demand.
#include <memory>
#include <vector>

namespace Quenzo {

template <class T>
class ComponentPool {
public:
    std::unique_ptr<T> Get() {
        if (m_Pool.empty()) return std::make_unique<T>();
        auto c = std::move(m_Pool.back());
        m_Pool.pop_back();
        return c;
    }
    void Free(std::unique_ptr<T> component) {
        if (component) m_Pool.push_back(std::move(component));
    }
    size_t FreeCount() const { return m_Pool.size(); }

private:
    std::vector<std::unique_ptr<T>> m_Pool;
};

}  // namespace Quenzo
