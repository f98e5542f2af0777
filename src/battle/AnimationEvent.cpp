/*
 * Relays the int of clip events whose name matches kFunctionName.
 */
#include "battle/AnimationEvent.h"

void AnimationEvent::OnAnimationClipEvent(const engine::AnimationClipEvent& e) {
    if (e.functionName == kFunctionName) OnAnimationEvent(e.intParameter);
}
