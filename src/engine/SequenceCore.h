#pragma once
// Internal to the tween layer: a sequence lays nested tweens and callbacks out on its own time
// line and places them as its position moves. Nested tweens are started when the sequence first
// reaches them; a restarting loop puts them back to their start (last first).
#include <memory>
#include <vector>

#include "engine/TweenCore.h"

namespace engine::detail {

class SequenceCore final : public TweenCore {
public:
    SequenceCore();

    // Each returns false (and logs why) when the sequence can no longer change or the tween
    // cannot be nested (empty, killed, already started, already nested, the sequence itself).
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
    bool Append(const std::shared_ptr<TweenCore>& tween) { return Insert(m_Layout, tween); }
    bool Join(const std::shared_ptr<TweenCore>& tween) { return Insert(m_LastInsert, tween); }
    bool Prepend(const std::shared_ptr<TweenCore>& tween);
    bool InsertCallback(double at, Callback callback);
    bool AppendCallback(Callback callback) { return InsertCallback(m_Layout, std::move(callback)); }
    bool PrependCallback(Callback callback);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);

protected:
    bool Startup() override;
    void MoveTo(int64_t fromLoop, double fromPos, int64_t toLoop, double toPos, bool sequenceCallbacks) override;
    void Release() override;
    void KillNested(bool fireOnKill) override;

private:
    struct Item {
        double at = 0;
        std::shared_ptr<TweenCore> tween;  // or a callback
        Callback callback;
        bool fired = false;
    };

    bool CanChange(const char* what);
    bool CanNest(const std::shared_ptr<TweenCore>& tween);
    void Shift(double seconds);
    void SetLayout(double end);
    double Internal(int64_t loop, double pos) const;
    double LoopEnd(int64_t loop) const;
    // Moves the inner play head to `target`, placing nested tweens and firing callbacks crossed.
    void Move(double target, bool sequenceCallbacks);
    void MovePass(double target, bool sequenceCallbacks);
    void RewindNested();

    std::vector<Item> m_Items;
    double m_Layout = 0;      // end of the last item
    double m_LastInsert = 0;  // where the last item went (for Join)
    double m_Head = 0;        // inner play head
};

}  // namespace engine::detail
