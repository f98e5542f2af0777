/*
 * Works out what tweens write: values between a start and an end, points along a path, and shakes
 * around a start value. Startup reads the current value through the getter and prepares what the
 * run needs; it returns false when the read fails. MoveTo then turns a loop and a position into an
 * eased share through Progress, computes the value and hands it to Write. It uses the target loop
 * and position alone, so a jump lands where small steps would. Overloads of Add, Sub, Value, Dist
 * and Snap adapt the value template to its types.
 */
#include "engine/TweenerCore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/TweenManager.h"

namespace engine::detail {
namespace {

// Negative, infinite and NaN durations become 0, which Progress treats as already at the end of
// the loop.
double SafeDuration(float d) { return std::isfinite(d) && d > 0.0f ? static_cast<double>(d) : 0.0; }

// ---- floating values: start + change x share (+ whole changes for incremental loops)
float Add(float a, float b) { return a + b; }
double Add(double a, double b) { return a + b; }
Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
Quaternion Add(Quaternion a, Quaternion b) { return a * b; }
template <class I>
I AddInt(I a, I b) {
    long double v = static_cast<long double>(a) + static_cast<long double>(b);
    return static_cast<I>(std::clamp(v, static_cast<long double>(std::numeric_limits<I>::min()),
                                     static_cast<long double>(std::numeric_limits<I>::max())));
}
int Add(int a, int b) { return AddInt(a, b); }
int64_t Add(int64_t a, int64_t b) { return AddInt(a, b); }

float Sub(float a, float b) { return a - b; }
double Sub(double a, double b) { return a - b; }
Vector2 Sub(Vector2 a, Vector2 b) { return a - b; }
Vector3 Sub(Vector3 a, Vector3 b) { return a - b; }
Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
Quaternion Sub(Quaternion a, Quaternion) { return a; }  // rotations keep their end instead
template <class I>
I SubInt(I a, I b) {
    long double v = static_cast<long double>(a) - static_cast<long double>(b);
    return static_cast<I>(std::clamp(v, static_cast<long double>(std::numeric_limits<I>::min()),
                                     static_cast<long double>(std::numeric_limits<I>::max())));
}
int Sub(int a, int b) { return SubInt(a, b); }
int64_t Sub(int64_t a, int64_t b) { return SubInt(a, b); }

// The share e is not clamped, so an overshooting ease passes the end. n adds whole changes for
// finished incremental loops: start 2, change 3, e 0.5 and n 2 give 2 + 3 x 2.5 = 9.5.
float Value(float s, float, float c, float e, int64_t n) { return s + c * (e + static_cast<float>(n)); }
double Value(double s, double, double c, float e, int64_t n) { return s + c * (static_cast<double>(e) + static_cast<double>(n)); }
Vector2 Value(Vector2 s, Vector2, Vector2 c, float e, int64_t n) { return s + c * (e + static_cast<float>(n)); }
Vector3 Value(Vector3 s, Vector3, Vector3 c, float e, int64_t n) { return s + c * (e + static_cast<float>(n)); }
Color Value(Color s, Color, Color c, float e, int64_t n) {
    float k = e + static_cast<float>(n);
    return {s.r + c.r * k, s.g + c.g * k, s.b + c.b * k, s.a + c.a * k};
}
// Whole numbers: computed in long double from start and end (no overflow), rounded half away
// from zero, clamped to the type's range; NaN keeps the start.
template <class I>
I IntValue(I s, I end, float e, int64_t n) {
    long double k = static_cast<long double>(e) + static_cast<long double>(n);
    long double v = static_cast<long double>(s) + (static_cast<long double>(end) - static_cast<long double>(s)) * k;
    if (std::isnan(v)) return s;
    v = std::round(v);
    if (v <= static_cast<long double>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
    if (v >= static_cast<long double>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
    return static_cast<I>(v);
}
int Value(int s, int end, int, float e, int64_t n) { return IntValue(s, end, e, n); }
int64_t Value(int64_t s, int64_t end, int64_t, float e, int64_t n) { return IntValue(s, end, e, n); }

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Quaternion::Dot(a, b);
    // q and -q are the same rotation; flipping one when the dot product is negative makes the turn
    // take the shorter way.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(th) comes close to 0 and the divisions below lose precision,
    // so a normalized straight blend is used instead.
    if (d > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float th = std::acos(std::min(d, 1.0f));
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s;
    float wb = std::sin(t * th) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}
Quaternion Value(Quaternion s, Quaternion end, Quaternion, float e, int64_t) { return SlerpUnclamped(s, end, e); }

double Dist(float c) { return std::fabs(c); }
double Dist(double c) { return std::fabs(c); }
double Dist(int c) { return std::fabs(static_cast<double>(c)); }
double Dist(int64_t c) { return std::fabs(static_cast<double>(c)); }
double Dist(Vector2 c) { return c.Magnitude(); }
double Dist(Vector3 c) { return c.Magnitude(); }
double Dist(Color c) { return std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a); }

float Snap(float v) { return std::round(v); }
double Snap(double v) { return std::round(v); }
int Snap(int v) { return v; }
int64_t Snap(int64_t v) { return v; }
Vector2 Snap(Vector2 v) { return {std::round(v.x), std::round(v.y)}; }
Vector3 Snap(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
Color Snap(Color v) { return v; }
Quaternion Snap(Quaternion v) { return v; }

// An even height z and an even angle around the axis spread the directions evenly over the sphere.
// Takes two draws from the generator.
Vector3 RandomUnit(RandomGenerator& rng) {
    constexpr float kTwoPi = 6.28318530717958647692f;
    float z = rng.Range(-1.0f, 1.0f);
    float a = rng.Range(0.0f, kTwoPi);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

}  // namespace

// ---------------------------------------------------------------------------------------------

template <class T>
TweenerCore<T>::TweenerCore(std::function<T()> get, std::function<void(T)> set, T end, float d)
    : AccessorTween<T>(std::move(get), std::move(set)), endValue(end) {
    this->duration = SafeDuration(d);
}

// Settles both ends before the first move. Without a given start the getter supplies it; a
// relative end of 3 with start 10 becomes 13.
template <class T>
bool TweenerCore<T>::Startup() {
    if (!hasStart) {
        if (!this->Read(startValue)) return false;
        if (this->relative) endValue = Add(startValue, endValue);
    } else if (this->relative && !m_FromDone) {
        // Reached for a start given through SetStart. After MakeFrom both ends are absolute, so a
        // relative flag set later must not shift the end again.
        endValue = Add(startValue, endValue);
    }
    changeValue = Sub(endValue, startValue);
    return true;
}

// Makes the given end the start and the current value the end. With current value 5 and end 2 the
// tween runs from 2 to 5, or from 7 to 5 when isRelative. The ends stay as they were when the
// tween has started or ended, the target check fails or the value cannot be read.
template <class T>
void TweenerCore<T>::MakeFrom(bool isRelative) {
    if (this->started || !this->active) return;
    if (!this->CheckTarget()) return;
    T current{};
    if (!this->Read(current)) return;
    T from = isRelative ? Add(current, endValue) : endValue;
    startValue = from;
    endValue = current;
    hasStart = true;
    m_FromDone = true;
    this->relative = false;
    changeValue = Sub(endValue, startValue);
    // Shows the start at once, so the object does not stay at its old value until the first step.
    this->Write(snapping ? Snap(from) : from);
}

template <class T>
double TweenerCore<T>::Distance() const {
    if constexpr (std::is_same_v<T, Quaternion>)
        return Quaternion::Angle(startValue, endValue);
    else
        return Dist(changeValue);
}

template <class T>
void TweenerCore<T>::MoveTo(int64_t, double, int64_t toLoop, double toPos, bool) {
    float e = this->Progress(toLoop, toPos);
    int64_t whole = this->loopType == LoopType::Incremental ? toLoop : 0;
    T v = Value(startValue, endValue, changeValue, e, whole);
    this->Write(snapping ? Snap(v) : v);
}

// The template bodies live here, so a new value type needs its line in this list and its own
// overloads of the helpers above.
template class TweenerCore<float>;
template class TweenerCore<double>;
template class TweenerCore<int>;
template class TweenerCore<int64_t>;
template class TweenerCore<Vector2>;
template class TweenerCore<Vector3>;
template class TweenerCore<Color>;
template class TweenerCore<Quaternion>;

// ---------------------------------------------------------------------------------------------

PathTweenCore::PathTweenCore(std::function<Vector3()> get, std::function<void(Vector3)> set,
                             std::vector<Vector3> waypoints, PathType type, int resolution, float d)
    : AccessorTween<Vector3>(std::move(get), std::move(set)),
      m_Waypoints(std::move(waypoints)),
      m_Type(type),
      m_Resolution(resolution) {
    duration = SafeDuration(d);
}

bool PathTweenCore::Startup() {
    if (!Read(m_Start)) return false;
    // The shift is applied to a copy, which leaves m_Waypoints as given. For Bezier paths the
    // control points are shifted along with the end points.
    std::vector<Vector3> points = m_Waypoints;
    if (relative)
        for (auto& p : points) p += m_Start;
    m_Path = TweenPath(m_Type, m_Start, points, m_Resolution);
    if (m_Path.droppedPoints() > 0)
        TweenLog(LogLevel::Error, "a cubic Bezier path takes waypoints in groups of three; the last " +
                                      std::to_string(m_Path.droppedPoints()) + " are ignored");
    return true;
}

void PathTweenCore::MoveTo(int64_t, double, int64_t toLoop, double toPos, bool) {
    float e = Progress(toLoop, toPos);
    Vector3 p = m_Path.PointAtShare(e);
    // Each finished loop moves the path on by its end minus its start: with linear easing, a
    // straight path from x 0 to x 4 stands at 2 + 2 x 4 = 10 halfway through loop 2, counted from
    // 0.
    if (loopType == LoopType::Incremental && toLoop > 0)
        p += (m_Path.PointAtShare(1.0f) - m_Start) * static_cast<float>(toLoop);
    Write(p);
}

// ---------------------------------------------------------------------------------------------

ShakeTweenCore::ShakeTweenCore(std::function<Vector3()> get, std::function<void(Vector3)> set, float d,
                               Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut)
    : AccessorTween<Vector3>(std::move(get), std::move(set)),
      m_Strength(strength),
      m_Vibrato(vibrato),
      m_Randomness(std::isfinite(randomness) ? std::clamp(randomness, 0.0f, 180.0f) : 0.0f),
      m_Snapping(snapping),
      m_FadeOut(fadeOut) {
    duration = SafeDuration(d);
    ease = Ease::Linear;
}

bool ShakeTweenCore::Startup() {
    if (!Read(m_Start)) return false;
    // The number of steps between offsets: vibrato 10 over 0.5 seconds gives 5. The lower bound of
    // 2 leaves room for one swing even at duration 0, and the upper bound caps the size of
    // m_Offsets.
    double wanted = std::round(static_cast<double>(std::max(0, m_Vibrato)) * duration);
    int n = static_cast<int>(std::clamp(std::isfinite(wanted) ? wanted : 2.0, 2.0, 10000.0));
    RandomGenerator& rng = TweenManager::Instance().random;
    m_Offsets.assign(static_cast<size_t>(n) + 1, Vector3::Zero());
    Vector3 dir = RandomUnit(rng);
    for (int k = 1; k < n; ++k) {
        if (k > 1) {
            // Swing back, off the line by up to `randomness` degrees.
            Vector3 axis = Vector3::Cross(dir, RandomUnit(rng)).Normalized();
            // A unit axis has squared length 1, so a value below 0.5 means the two directions were
            // parallel. Up is tried next, and Right serves when dir itself points along Up.
            if (axis.SqrMagnitude() < 0.5f) axis = Vector3::Cross(dir, Vector3::Up()).Normalized();
            if (axis.SqrMagnitude() < 0.5f) axis = Vector3::Right();
            float angle = rng.Range(-m_Randomness, m_Randomness);
            dir = (Quaternion::AngleAxis(angle, axis) * (-dir)).Normalized();
        }
        // With n 5 the fade falls from 0.8 at k 1 to 0.2 at k 4.
        float fade = m_FadeOut ? static_cast<float>(n - k) / static_cast<float>(n) : 1.0f;
        m_Offsets[static_cast<size_t>(k)] = Vector3::Scale(dir, m_Strength) * fade;
    }
    return true;
}

void ShakeTweenCore::MoveTo(int64_t, double, int64_t toLoop, double toPos, bool) {
    float e = std::clamp(Progress(toLoop, toPos), 0.0f, 1.0f);
    size_t n = m_Offsets.size() - 1;
    double x = static_cast<double>(e) * static_cast<double>(n);
    // At e 1 with n 5, x is 5, i is held at 4 and f becomes 1, which lands on the last, zero
    // offset and so returns to the start value.
    size_t i = std::min(static_cast<size_t>(x), n - 1);
    float f = static_cast<float>(x - static_cast<double>(i));
    Vector3 v = m_Start + Vector3::LerpUnclamped(m_Offsets[i], m_Offsets[i + 1], f);
    if (m_Snapping) v = Snap(v);
    Write(v);
}

}  // namespace engine::detail
