#include "engine/Animator.h"

namespace engine {

int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char ch : name) {
        h ^= ch;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

bool AnimatorStateInfo::IsName(std::string_view name) const { return Animator::StringToHash(name) == shortNameHash; }

Animator::Animator(const Animator& other)
    : Cloneable(other), speed(other.speed), applyRootMotion(other.applyRootMotion),
      keepAnimatorStateOnDisable(other.keepAnimatorStateOnDisable) {
    SetController(other.m_Controller);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) { m_Controller = std::move(controller); }
void Animator::SetFloat(int, float) {}
float Animator::GetFloat(int) const { return 0; }
void Animator::SetInteger(int, int) {}
int Animator::GetInteger(int) const { return 0; }
void Animator::SetBool(int, bool) {}
bool Animator::GetBool(int) const { return false; }
void Animator::SetTrigger(int) {}
void Animator::ResetTrigger(int) {}
bool Animator::IsTriggerSet(int) const { return false; }
const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    static const std::vector<AnimatorControllerParameter> none;
    return m_Controller ? m_Controller->parameters : none;
}
void Animator::ResetParameters() {}
void Animator::Play(int, int, float) {}
void Animator::Rebind() {}
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const { return {}; }
const AnimationClip* Animator::GetCurrentClip(int) const { return nullptr; }
void Animator::Advance(float) {}
void Animator::OnEnable() {}
void Animator::OnDisable() {}

}  // namespace engine
