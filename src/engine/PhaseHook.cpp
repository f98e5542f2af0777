/*
 * Installs a callback in a frame phase of the current runtime, unless a live token shows it is
 * already there.
 */
#include "engine/PhaseHook.h"

namespace engine::detail {

PhaseHook::Token::~Token() {
    owner->m_Runtime = nullptr;
    if (owner->m_Gone) owner->m_Gone();
}

void PhaseHook::Ensure() {
    Runtime* rt = Runtime::Current();
    if (!rt) return;
    if (!m_Token.expired() && m_Runtime == rt) return;
    auto token = std::make_shared<Token>(Token{this});
    m_Token = token;
    m_Runtime = rt;
    void (*run)() = m_Run;
    // The lambda owns the token, so dropping the hook releases it.
    rt->AddHook(m_Phase, [token, run] { run(); });
}

}  // namespace engine::detail
