#pragma once
// One battle's pending actions, from one level set-up to the next. The battle controller renews
// the session at every InitLevel, whenever it comes (the console, the PvP buttons, the next and
// replay buttons): renewal ends every action of the old session uncompleted, so nothing of an
// abandoned battle acts in the new one:
//   routines            stopped (the battle clock, both dispatches, the game-over effect)
//   delayed calls       cancelled (the delayed fight start, the next button's money callback)
//   tweens              killed without their completion (barriers, payout count, text pops)
//   end hooks           run once, in the order added (the revive popup hides with its countdown)
// Late callbacks that do not belong to the owner (ad results, the wheel's payout) are wrapped by
// Bind: they run only while the session they were bound in is the current one. The owner adds its
// own state check inside (the fight start only in PrepareToFight, the payout only in GameOver).
//
// The routines and delayed calls belong to the owner component, so they also end with it; a
// bound callback that outlives the owner does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

class BattleSession {
public:
    BattleSession();
    ~BattleSession();
    BattleSession(const BattleSession&) = delete;
    BattleSession& operator=(const BattleSession&) = delete;

    // The component that owns the routines and delayed calls.
    void SetOwner(engine::Component* owner) { m_Owner = owner; }
    // Ends the current session (see above) and starts the next one.
    void Renew();
    // The number of the current session (from 1); a bound callback remembers it.
    uint64_t id() const { return m_State->current; }
    bool IsCurrent(uint64_t session) const { return m_State->current == session; }

    engine::RoutineId StartRoutine(engine::Routine routine);
    // A delayed call of the owner that runs only in this session.
    uint64_t Delay(float seconds, std::function<void()> action, bool realTime = false);
    // Keeps a tween to kill at the end of the session.
    void Keep(const engine::Tween& tween);
    void OnEnd(std::function<void()> hook);

    // `action` wrapped to run only while this session is current (and the owner exists).
    std::function<void()> Bind(std::function<void()> action) const;
    template <class Arg>
    std::function<void(Arg)> Bind(std::function<void(Arg)> action) const {
        auto state = m_State;
        const uint64_t session = state->current;
        return [state, session, action = std::move(action)](Arg arg) {
            if (state->current == session && state->alive && action) action(arg);
        };
    }

    // How many actions the session holds (routines, delayed calls, tweens, end hooks).
    std::size_t PendingCount() const;

private:
    struct State {
        uint64_t current = 1;
        bool alive = true;
    };
    std::shared_ptr<State> m_State;
    engine::Handle<engine::Component> m_Owner;
    std::vector<engine::RoutineId> m_Routines;
    std::vector<uint64_t> m_Delays;
    std::vector<engine::Tween> m_Tweens;
    std::vector<std::function<void()>> m_OnEnd;
};
