#pragma once
// An animator: runs an AnimatorController (AnimatorController.h for states, transitions and
// speeds). Stepped from the runtime's Animation phase (after navigation, before LateUpdate), once
// per frame with the scaled frame time, in animator creation order.
//
// - Parameters by name or by StringToHash(name); a name the controller lacks logs a warning and
//   is ignored (reads give 0 / false).
// - Each step first takes a transition whose conditions hold, then advances the state's time. An
//   event fires once per pass of its clip when the time reaches it, also when one step crosses it
//   and several passes or states: each in turn, with its own transitions at each clip end.
// - Events run game code behind the runtime's guard. When an event's code calls Play, Rebind,
//   disables or destroys the animator, the rest of that step is dropped.
// - Disabled, on an inactive object, at speed 0 (or a state at speed 0), the time stands. Speeds
//   below 0 (or not a number) count as 0. On enable after a disable the animator starts over from
//   its default state and parameter defaults, unless keepAnimatorStateOnDisable.
// - Play cuts whatever plays (a state that runs to its end too) and starts the state at once.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/AnimatorController.h"
#include "engine/Component.h"

namespace engine {

// Implemented by components that take animation events (on the animator's object).
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationClipEvent(const AnimationClipEvent& e) = 0;
};

struct AnimatorStateInfo {
    int shortNameHash = 0;
    float normalizedTime = 0;  // passes so far plus the fraction of this one
    float length = 0;          // the clip's length in seconds (0 without a clip)
    float speed = 0;           // the state's speed now (state × parameter × animator)
    bool loop = false;
    bool IsName(std::string_view name) const;
};

class Animator : public Cloneable<Animator> {
public:
    // Same text, same hash (FNV-1a, 32 bits).
    static int StringToHash(std::string_view name);

    float speed = 1.0f;
    bool applyRootMotion = false;  // kept for the game; headless there is no root motion
    bool keepAnimatorStateOnDisable = false;

    // Starts the default state with parameter defaults. Null removes the controller.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return m_Controller; }
    bool hasController() const { return m_Controller != nullptr; }

    void SetFloat(int hash, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int hash) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetInteger(int hash, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int hash) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    void SetBool(int hash, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int hash) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetTrigger(int hash);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    // Whether a trigger is set and not yet taken.
    bool IsTriggerSet(int hash) const;
    bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(StringToHash(name)); }
    // The controller's parameters (empty without a controller); every one back to its default.
    const std::vector<AnimatorControllerParameter>& parameters() const;
    void ResetParameters();

    // Starts a state (layer -1 or 0) at a normalised time (0: its start, 1: its end). An unknown
    // state logs a warning and changes nothing.
    void Play(int stateHash, int layer = -1, float normalizedTime = 0);
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0) {
        Play(StringToHash(stateName), layer, normalizedTime);
    }
    // Parameters to their defaults and the default state from its start.
    void Rebind();

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    // The clip of the current state; null when it has none (or there is no controller).
    const AnimationClip* GetCurrentClip(int layer = 0) const;
    // Passes of the current state's clip completed (a clip that does not loop: 0 or 1).
    int currentPass() const { return m_Pass; }

    // One step of `seconds` of frame time (the Animation phase calls this; tests may too). Does
    // nothing while the animator is disabled or its object inactive.
    void Advance(double seconds);

    Animator() = default;
    Animator(const Animator& other);
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    // The parameter of `hash` when it has `type`; -1 (and a warning) otherwise.
    int ParameterIndex(int hash, AnimatorControllerParameterType type) const;
    void EnterState(int stateIndex, double clipSeconds);
    bool TryTransition(bool atClipEnd);
    bool ConditionsHold(const AnimatorTransition& t) const;
    double StateSpeed() const;
    // Fires this pass's events up to clip time `upTo`; false when their code cut the step short.
    bool FireEvents(double upTo);
    bool StillRunning(uint64_t generation) const;

    std::shared_ptr<const AnimatorController> m_Controller;
    std::vector<Value> m_Values;
    int m_State = -1;
    double m_Time = 0;        // clip seconds into the current pass
    int m_Pass = 0;           // passes completed in this state
    size_t m_NextEvent = 0;   // next event of this pass
    bool m_Ended = false;     // a clip that does not loop has ended
    uint64_t m_Generation = 0;  // bumped by Play, Rebind, SetController
    bool m_WasDisabled = false;
};

}  // namespace engine
