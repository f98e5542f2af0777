#pragma once
// Internal to the engine's per-frame systems (physics, navigation, animation): one hook in a frame
// phase of the current runtime. Ensure installs it when the current runtime has none yet; when
// that runtime ends, its hook list goes, and `gone` runs so the system can forget that runtime's
// components.
#include <memory>

#include "engine/Runtime.h"

namespace engine::detail {

class PhaseHook {
public:
    PhaseHook(FramePhase phase, void (*run)(), void (*gone)()) : m_Phase(phase), m_Run(run), m_Gone(gone) {}
    PhaseHook(const PhaseHook&) = delete;
    PhaseHook& operator=(const PhaseHook&) = delete;

    void Ensure();
    bool hooked() const { return !m_Token.expired(); }

private:
    struct Token {
        PhaseHook* owner;
        ~Token();
    };
    FramePhase m_Phase;
    void (*m_Run)();
    void (*m_Gone)();
    std::weak_ptr<Token> m_Token;
    Runtime* m_Runtime = nullptr;
};

}  // namespace engine::detail
