#pragma once
// The data an Animator runs (one layer): parameters with defaults, clips, states, and transitions.
// Build it as a plain record, then Make checks it, resolves every name to an index once and
// freezes it; animators share the result.
//
// - A state plays one clip (or none: it then has no length and nothing happens in it). Its time
//   runs at state speed × (the float parameter `speedParameter`, when named) × the animator's speed.
// - A looping clip starts a new pass at each wrap; a clip that does not loop ends once: then the
//   state moves to `next` (when named) with the time left over, or holds its last pose.
// - A state that `runsToEnd` (an attack) lets only transitions marked `interrupts` cut it; other
//   transitions whose conditions are met wait for the end of its clip and then take the time left
//   over, so a chain of such states keeps an exact period.
// - Transitions: those from any state first, then those from the current state, in the order they
//   are listed; the first whose conditions all hold is taken. Taking it resets the triggers its
//   conditions use. A transition from any state into the current state is taken only with
//   canTransitionToSelf (it restarts the state).
#include <memory>
#include <string>
#include <vector>

#include "engine/AnimationClip.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name{};
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
    int nameHash = 0;  // set by Make
};

// If / IfNot: a bool is true / false, a trigger is set (If only). Greater, Less, Equals, NotEqual:
// an int or float against `threshold`.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter{};
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    int parameterIndex = -1;  // set by Make
};

struct AnimatorTransition {
    std::string from{};  // empty: any state
    std::string to{};
    std::vector<AnimatorCondition> conditions{};
    bool interrupts = false;
    bool canTransitionToSelf = true;
    int fromIndex = -1;  // set by Make (-1: any state)
    int toIndex = -1;
};

struct AnimatorState {
    std::string name{};
    std::string clip{};  // name of a clip of the controller; empty: none
    float speed = 1.0f;
    std::string speedParameter{};  // a float parameter multiplying the speed; empty: none
    bool runsToEnd = false;
    std::string next{};  // where a clip that does not loop goes when it ends; empty: holds
    int nameHash = 0;  // set by Make
    int clipIndex = -1;
    int speedParameterIndex = -1;
    int nextIndex = -1;
};

struct AnimatorController {
    std::string name{};
    std::vector<AnimatorControllerParameter> parameters{};
    std::vector<AnimationClip> clips{};  // declaration order; the first is "the first clip"
    std::vector<AnimatorState> states{};
    std::string defaultState{};  // empty: the first state
    std::vector<AnimatorTransition> transitions{};
    int defaultStateIndex = -1;  // set by Make

    // Checks names and kinds (unknown state, clip or parameter; a condition that does not suit its
    // parameter; duplicate names; a negative length) and throws std::invalid_argument naming the
    // controller and the entry. Sorts clip events by time.
    static std::shared_ptr<const AnimatorController> Make(AnimatorController data);

    int FindParameter(int nameHash) const;
    int FindState(int nameHash) const;
    const AnimationClip* ClipOf(int stateIndex) const;
};

}  // namespace engine
