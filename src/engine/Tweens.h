#pragma once
// The tween layer's entry points: making tweens, the global settings and the operations on every
// tween or on the tweens of one id or target.
//
// Tweens are stepped once per frame in the runtime's Tweens phase (after delayed calls, before
// late update), with scaled time, or unscaled time for tweens set with SetUpdate(true). The hook
// is installed in the current runtime when the first tween is made or at Init; tweens end (with
// no callback) when that runtime ends. A tween takes its first step in the next Tweens phase that
// runs (the same frame's when it is made earlier in the frame), with that frame's whole step; a
// tween made by a tween callback waits for the next frame. Start values are read at the first
// step after the delay (for a nested tween: when its sequence reaches it). Main thread only.
//
// Transform tweens are bound to the transform's scene object: once it is destroyed they end
// silently. Generic tweens (To, FromTo, Float, Fade ...) are bound to nothing unless SetTarget
// is called; their accessors must stay valid while they run.
#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/Math.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"
#include "engine/TweenConfig.h"
#include "engine/TweenId.h"
#include "engine/TweenPath.h"

namespace engine {

class Transform;

namespace detail {
template <class G>
using GetterValue = std::remove_cvref_t<std::invoke_result_t<G&>>;

template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, int> ||
                    std::same_as<T, int64_t> || std::same_as<T, Vector2> || std::same_as<T, Vector3> ||
                    std::same_as<T, Color> || std::same_as<T, Quaternion>;

template <class T>
Tween MakeTweener(std::function<T()> getter, std::function<void(T)> setter, const T& end, const T* start,
                  float duration);
}  // namespace detail

class Tweens {
public:
    // ---- global settings (the game's start-up sets them)

    // Sets recycling (kept, no effect), safe mode and the tween log level, and hooks the current
    // runtime.
    static void Init(bool recycle, bool safeMode, LogLevel logLevel);
    static void SetSafeMode(bool safeMode);
    static bool SafeMode();
    static void SetRecycling(bool recycle);
    static bool Recycling();
    static void SetLogLevel(LogLevel level);
    static LogLevel GetLogLevel();
    // Defaults for tweens made from now on, and the global time scale.
    static TweenConfig& Config();
    // Every tween ends at once, with no callback. Returns how many root tweens were active.
    static int ClearAll();
    // Tests: every tween ends, the settings and the shake generator are back to their defaults
    // and the hook is removed from the current runtime.
    static void ResetForTests();

    // ---- every tween, or those of one id or target (a target also matches tweens bound to it)

    static int Kill(const TweenId& idOrTarget, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const TweenId& idOrTarget, bool withCallbacks = false);
    static int CompleteAll(bool withCallbacks = false);
    static int Pause(const TweenId& idOrTarget);
    static int PauseAll();
    static int Play(const TweenId& idOrTarget);
    static int PlayAll();
    static int Restart(const TweenId& idOrTarget, bool includeDelay = true);
    static bool IsTweening(const TweenId& idOrTarget, bool alsoCheckIfPlaying = false);
    // Active root tweens (nested tweens count with their sequence).
    static int TotalActive();
    static int TotalPlaying();
    static std::vector<Tween> TweensOf(const TweenId& idOrTarget);

    // Steps every tween by hand (tools without a runtime); the runtime hook calls the same.
    static void Update(float scaledSeconds, float unscaledSeconds);

    // ---- value tweens through a getter and a setter

    // The value type is the getter's: float, double, int, int64_t (rounded half away from zero),
    // Vector2, Vector3, Color, Quaternion (shortest way).
    template <class G, class S>
        requires detail::Tweenable<detail::GetterValue<G>>
    static Tween To(G getter, S setter, const detail::GetterValue<G>& endValue, float duration) {
        using T = detail::GetterValue<G>;
        return detail::MakeTweener<T>(std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)),
                                      endValue, nullptr, duration);
    }
    // As To, from a given start value instead of the getter's value at the start.
    template <class G, class S>
        requires detail::Tweenable<detail::GetterValue<G>>
    static Tween FromTo(G getter, S setter, const detail::GetterValue<G>& startValue,
                        const detail::GetterValue<G>& endValue, float duration) {
        using T = detail::GetterValue<G>;
        return detail::MakeTweener<T>(std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)),
                                      endValue, &startValue, duration);
    }
    // A value that exists only for `onUpdate`, called with it at every step.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onUpdate);
    // Runs `callback` once after `delay` seconds (of unscaled time unless told otherwise).
    // Kill() cancels it; Kill(true) and Complete() run it at once.
    static Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);
    // Alpha through a setter (images, texts, canvas groups ...).
    static Tween Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float endAlpha,
                      float duration);
    // The alpha of a colour property, the other channels untouched.
    static Tween FadeColor(std::function<Color()> getColor, std::function<void(Color)> setColor, float endAlpha,
                           float duration);

    static Sequence CreateSequence();

    // ---- transforms (bound to the transform's scene object)

    static Tween Move(Transform& t, Vector3 to, float duration, bool snapping = false);
    static Tween MoveX(Transform& t, float to, float duration, bool snapping = false);
    static Tween MoveY(Transform& t, float to, float duration, bool snapping = false);
    static Tween MoveZ(Transform& t, float to, float duration, bool snapping = false);
    static Tween LocalMove(Transform& t, Vector3 to, float duration, bool snapping = false);
    static Tween LocalMoveX(Transform& t, float to, float duration, bool snapping = false);
    static Tween LocalMoveY(Transform& t, float to, float duration, bool snapping = false);
    static Tween LocalMoveZ(Transform& t, float to, float duration, bool snapping = false);
    // Local scale.
    static Tween Scale(Transform& t, Vector3 to, float duration);
    static Tween Scale(Transform& t, float uniform, float duration);
    static Tween ScaleX(Transform& t, float to, float duration);
    static Tween ScaleY(Transform& t, float to, float duration);
    static Tween ScaleZ(Transform& t, float to, float duration);
    // World or local rotation to Euler angles (degrees), see RotateMode.
    static Tween Rotate(Transform& t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween RotateQuaternion(Transform& t, Quaternion to, float duration);
    static Tween LocalRotateQuaternion(Transform& t, Quaternion to, float duration);
    // Along a path from where the object stands at the start through `waypoints` (see
    // TweenPath for the Bezier layout); constant speed along the path before the ease.
    static Tween Path(Transform& t, std::vector<Vector3> waypoints, float duration,
                      PathType type = PathType::CatmullRom, int resolution = 10);
    static Tween LocalPath(Transform& t, std::vector<Vector3> waypoints, float duration,
                           PathType type = PathType::CatmullRom, int resolution = 10);
    // Shakes around the start value and ends on it: `vibrato` swings per second, each off the
    // opposite direction by up to `randomness` degrees, shrinking to nothing with `fadeOut`.
    static Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static Tween ShakePosition(Transform& t, float duration, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static Tween ShakeLocalPosition(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                                    float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static Tween ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
    // Euler degrees about the object's own axes.
    static Tween ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
};

}  // namespace engine
