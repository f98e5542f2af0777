#pragma once
// A component's member that holds its running tween: cleared when that tween ends, killed safely.
#include "engine/Object.h"
#include "engine/Tween.h"

// Kills the tween held in `held` through a copy: its kill callback may clear `held` meanwhile.
template <class T>
void KillHeld(T& held, bool complete = false) {
    T running = held;
    running.Kill(complete);
}

// Clears `owner->*member` when `tween` ends in any way (killed or complete), unless a newer tween
// took its place. `tween` must not have started; `owner` is a component, read through a handle.
template <class Owner, class Held, class T>
void ClearWhenEnded(T& tween, Owner* owner, Held Owner::*member) {
    engine::Handle<Owner> self(owner);
    const void* running = tween.core().get();
    tween.OnKill([self, member, running] {
        if (Owner* o = self.Get())
            if ((o->*member).core().get() == running) o->*member = Held{};
    });
}
