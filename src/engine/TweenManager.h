#pragma once
// Internal to the tween layer: the process-wide list of root tweens, stepped once per frame from
// the runtime's Tweens phase. The hook is installed in the current runtime when the first tween
// is made (or at Tweens::Init); when that runtime ends, its tweens end with it, silently.
#include <memory>
#include <vector>

#include "engine/Random.h"
#include "engine/TweenConfig.h"
#include "engine/TweenCore.h"

namespace engine::detail {

class TweenManager {
public:
    static TweenManager& Instance();

    TweenConfig config;
    // Draws of shake tweens; independent of the game's global generator.
    RandomGenerator random{0x5eed};

    // A new root tween; it is stepped from the next Tweens phase on.
    void Add(std::shared_ptr<TweenCore> tween);
    // Hooks the current runtime's Tweens phase when it is not hooked yet.
    void EnsureHooked();

    // One step of every root tween: scaled and unscaled seconds.
    void Update(double scaledDt, double unscaledDt);

    // Root tweens that are still active, in creation order (a copy: callbacks may change the list).
    std::vector<std::shared_ptr<TweenCore>> ActiveRoots() const;
    // Every tween ends without callbacks.
    int ClearAll();
    void ResetForTests();

private:
    struct HookToken;
    TweenManager() = default;
    void Compact();
    void OnRuntimeGone(const HookToken* token);

    std::vector<std::shared_ptr<TweenCore>> m_Tweens;
    std::vector<std::shared_ptr<TweenCore>> m_Walk;
    std::weak_ptr<HookToken> m_Hook;
    const HookToken* m_HookRaw = nullptr;
    Runtime* m_HookRuntime = nullptr;
    int m_HookId = 0;
    bool m_Updating = false;
};

}  // namespace engine::detail
