#pragma once
// Internal to the tween layer: tweens of one value through a getter and a setter (TweenerCore),
// along a path (PathTweenCore) and shakes around the start value (ShakeTweenCore).
#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/TweenCore.h"
#include "engine/TweenPath.h"

namespace engine::detail {

template <class T>
struct Accessors {
    std::function<T()> get;
    std::function<void(T)> set;
};

// Shared by the value tweens: reads and writes through the exception boundary; a failing
// accessor ends the tween silently (the exception is logged).
template <class T>
class AccessorTween : public TweenCore {
public:
    AccessorTween(std::function<T()> get, std::function<void(T)> set)
        : TweenCore(TweenKind::Tweener), m_Acc(std::make_shared<Accessors<T>>(Accessors<T>{std::move(get), std::move(set)})) {}

protected:
    bool Read(T& out) {
        auto acc = m_Acc;
        if (!acc || !acc->get) return false;
        if (CallGuarded("tween getter", [&] { out = acc->get(); })) return true;
        EndSilently();
        return false;
    }
    bool Write(const T& v) {
        auto acc = m_Acc;
        if (!acc || !acc->set) return false;
        if (CallGuarded("tween setter", [&] { acc->set(v); })) return true;
        EndSilently();
        return false;
    }
    void Release() override {
        TweenCore::Release();
        m_Acc.reset();
    }
    bool YoyoBack(int64_t loop) const { return loopType == LoopType::Yoyo && (loop % 2) == 1; }
    // Eased progress of position `pos` in loop `loop`.
    float Progress(int64_t loop, double pos) const {
        double t = duration > 0.0 ? pos / duration : 1.0;
        if (YoyoBack(loop)) t = 1.0 - t;
        return Eased(static_cast<float>(t));
    }

    std::shared_ptr<Accessors<T>> m_Acc;
};

// float, double, int, int64_t, Vector2, Vector3, Color, Quaternion.
template <class T>
class TweenerCore final : public AccessorTween<T> {
public:
    TweenerCore(std::function<T()> get, std::function<void(T)> set, T end, float duration);

    void SetStart(const T& start) {
        startValue = start;
        hasStart = true;
    }
    bool snapping = false;
    T startValue{};
    T endValue{};
    T changeValue{};
    bool hasStart = false;

    void MakeFrom(bool isRelative) override;
    double Distance() const override;

protected:
    bool Startup() override;
    void MoveTo(int64_t fromLoop, double fromPos, int64_t toLoop, double toPos, bool sequenceCallbacks) override;

private:
    bool m_FromDone = false;
};

class PathTweenCore final : public AccessorTween<Vector3> {
public:
    PathTweenCore(std::function<Vector3()> get, std::function<void(Vector3)> set, std::vector<Vector3> waypoints,
                  PathType type, int resolution, float duration);
    const TweenPath& path() const { return m_Path; }
    double Distance() const override { return m_Path.Length(); }

protected:
    bool Startup() override;
    void MoveTo(int64_t fromLoop, double fromPos, int64_t toLoop, double toPos, bool sequenceCallbacks) override;

private:
    std::vector<Vector3> m_Waypoints;
    PathType m_Type;
    int m_Resolution;
    TweenPath m_Path;
    Vector3 m_Start{};
};

class ShakeTweenCore final : public AccessorTween<Vector3> {
public:
    ShakeTweenCore(std::function<Vector3()> get, std::function<void(Vector3)> set, float duration, Vector3 strength,
                   int vibrato, float randomness, bool snapping, bool fadeOut);

protected:
    bool Startup() override;
    void MoveTo(int64_t fromLoop, double fromPos, int64_t toLoop, double toPos, bool sequenceCallbacks) override;

private:
    Vector3 m_Strength;
    int m_Vibrato;
    float m_Randomness;
    bool m_Snapping;
    bool m_FadeOut;
    Vector3 m_Start{};
    std::vector<Vector3> m_Offsets;  // first and last are zero
};

}  // namespace engine::detail
