/*
 * Ties coroutines, delayed calls, tweens and end hooks to one session, so Renew can end them
 * together. A shared State numbers the sessions, and a callback from Bind runs only while its
 * number is current and the BattleSession lives. Coroutines and delays run on m_Owner; without one
 * they are not started.
 */
#include "battle/BattleSession.h"

BattleSession::BattleSession() : m_State(std::make_shared<State>()) {}

BattleSession::~BattleSession() { m_State->alive = false; }

void BattleSession::Renew() {
    // The next session starts first: a hook or a kill that calls back finds the old one ended.
    ++m_State->current;
    engine::Component* owner = m_Owner.Get();
    std::vector<engine::RoutineId> routines;
    // The lists are emptied before anything is stopped, so work added by a hook belongs to the new
    // session and is not cancelled here.
    routines.swap(m_Routines);
    std::vector<uint64_t> delays;
    delays.swap(m_Delays);
    std::vector<engine::Tween> tweens;
    tweens.swap(m_Tweens);
    std::vector<std::function<void()>> hooks;
    hooks.swap(m_OnEnd);
    if (owner) {
        for (engine::RoutineId id : routines) owner->StopCoroutine(id);
        for (uint64_t id : delays) owner->CancelInvoke(id);
    }
    for (engine::Tween& t : tweens) t.Kill(false);
    for (auto& hook : hooks)
        if (hook) hook();
}

engine::RoutineId BattleSession::StartRoutine(engine::Routine routine) {
    engine::Component* owner = m_Owner.Get();
    if (!owner) return {};
    const engine::RoutineId id = owner->StartCoroutine(std::move(routine));
    if (id) m_Routines.push_back(id);
    return id;
}

uint64_t BattleSession::Delay(float seconds, std::function<void()> action, bool realTime) {
    engine::Component* owner = m_Owner.Get();
    if (!owner) return 0;
    const uint64_t id = owner->Invoke(seconds, Bind(std::move(action)), realTime);
    m_Delays.push_back(id);
    return id;
}

void BattleSession::Keep(const engine::Tween& tween) {
    if (!tween) return;
    // Tweens that ended on their own need no kill; dropping them keeps the list short.
    std::erase_if(m_Tweens, [](const engine::Tween& t) { return !t.IsActive(); });
    m_Tweens.push_back(tween);
}

void BattleSession::OnEnd(std::function<void()> hook) { m_OnEnd.push_back(std::move(hook)); }

std::function<void()> BattleSession::Bind(std::function<void()> action) const {
    auto state = m_State;
    // A callback bound in session 3 does nothing once Renew has moved current to 4. It shares
    // ownership of the state, so the check also works after the BattleSession is destroyed.
    const uint64_t session = state->current;
    return [state, session, action = std::move(action)] {
        if (state->current == session && state->alive && action) action();
    };
}

std::size_t BattleSession::PendingCount() const {
    return m_Routines.size() + m_Delays.size() + m_Tweens.size() + m_OnEnd.size();
}
