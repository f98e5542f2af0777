#include "engine/TweenManager.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/Time.h"

namespace engine::detail {

// Lives as long as the hook in the runtime's hook list: when the runtime ends (or the hook is
// removed), the token goes and the tweens of that runtime end with it.
struct TweenManager::HookToken {
    ~HookToken() { TweenManager::Instance().OnRuntimeGone(this); }
};

TweenManager& TweenManager::Instance() {
    // Never destroyed: runtimes (and their hooks) may outlive static destruction order.
    static TweenManager* instance = new TweenManager();
    return *instance;
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    EnsureHooked();
    m_Tweens.push_back(std::move(tween));
}

void TweenManager::EnsureHooked() {
    Runtime* rt = Runtime::Current();
    if (!rt) return;
    if (!m_Hook.expired() && m_HookRuntime == rt) return;
    auto token = std::make_shared<HookToken>();
    m_Hook = token;
    m_HookRaw = token.get();
    m_HookRuntime = rt;
    m_HookId = rt->AddHook(FramePhase::Tweens, [token] {
        const TimeState& t = Time::State();
        TweenManager::Instance().Update(static_cast<double>(t.deltaNs) * 1e-9,
                                        static_cast<double>(t.unscaledDeltaNs) * 1e-9);
    });
}

void TweenManager::OnRuntimeGone(const HookToken* token) {
    if (token != m_HookRaw) return;
    m_HookRaw = nullptr;
    m_HookRuntime = nullptr;
    m_HookId = 0;
    ClearAll();
}

void TweenManager::Update(double scaledDt, double unscaledDt) {
    if (m_Updating) return;  // a callback stepping the tweens again would step them twice
    m_Updating = true;
    m_Walk.assign(m_Tweens.begin(), m_Tweens.end());
    double scale = static_cast<double>(config.timeScale);
    if (!(scale > 0.0)) scale = 0.0;
    for (const auto& t : m_Walk) {
        if (!t->active || t->parent) continue;
        t->Update((t->ignoreTimeScale ? unscaledDt : scaledDt) * scale);
    }
    m_Walk.clear();
    m_Updating = false;
    Compact();
}

void TweenManager::Compact() {
    std::erase_if(m_Tweens, [](const std::shared_ptr<TweenCore>& t) { return !t->active || t->parent; });
}

std::vector<std::shared_ptr<TweenCore>> TweenManager::ActiveRoots() const {
    std::vector<std::shared_ptr<TweenCore>> out;
    out.reserve(m_Tweens.size());
    for (const auto& t : m_Tweens)
        if (t->active && !t->parent) out.push_back(t);
    return out;
}

int TweenManager::ClearAll() {
    // Swap first: nothing that runs while the tweens end can see a half-cleared list.
    std::vector<std::shared_ptr<TweenCore>> all;
    all.swap(m_Tweens);
    int n = 0;
    for (const auto& t : all) {
        if (t->active && !t->parent) ++n;
        t->Kill(false);
    }
    return n;
}

void TweenManager::ResetForTests() {
    ClearAll();
    config = TweenConfig{};
    random.InitState(0x5eed);
    if (!m_Hook.expired() && m_HookRuntime == Runtime::Current() && m_HookRuntime) {
        Runtime* rt = m_HookRuntime;
        int id = m_HookId;
        m_HookRaw = nullptr;  // the token's end must not clear again
        m_HookRuntime = nullptr;
        m_HookId = 0;
        m_Hook.reset();
        rt->RemoveHook(id);
    }
}

}  // namespace engine::detail
