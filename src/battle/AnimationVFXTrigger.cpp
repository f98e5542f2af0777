/*
 * Turns the text of an animation clip event into a shared effect at a point near the animator.
 * OnAnimationClipEvent filters by name, Parse checks the text, and TriggerVfx places the effect
 * through the handle that Start fills. Before Start, or without effects in the scene, a valid text
 * plays nothing and gives no warning.
 */
#include "battle/AnimationVFXTrigger.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "battle/CharacterEffects.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace {

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

template <class T>
bool ParseWhole(std::string_view s, T& value) {
    s = Trimmed(s);
    // std::from_chars accepts neither leading spaces nor a plus sign, so both are removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole part must be consumed: "1.5" read as an int stops at the point and is refused.
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

std::optional<AnimationVFXTrigger::VfxEvent> AnimationVFXTrigger::Parse(std::string_view param) {
    std::array<std::string_view, 4> parts;
    size_t count = 0;
    while (true) {
        const size_t comma = param.find(',');
        // Tested before the store, so a fifth part never writes past the array. "0,0,1.2,0.3"
        // leaves the loop with count 4, "0,1,2" with 3, which is refused below.
        if (count == parts.size()) return std::nullopt;  // more than four parts
        parts[count++] = param.substr(0, comma);
        if (comma == std::string_view::npos) break;
        param.remove_prefix(comma + 1);
    }
    if (count != parts.size()) return std::nullopt;
    VfxEvent e;
    float xyz[3];
    if (!ParseWhole(parts[0], e.index)) return std::nullopt;
    // The finite test is needed because from_chars also reads "inf" and "nan" as floats.
    for (int i = 0; i < 3; ++i)
        if (!ParseWhole(parts[static_cast<size_t>(i) + 1], xyz[i]) || !std::isfinite(xyz[i])) return std::nullopt;
    e.localPoint = {xyz[0], xyz[1], xyz[2]};
    return e;
}

void AnimationVFXTrigger::Start() {
    if (engine::Runtime* rt = engine::Runtime::Current()) _characterEffects = rt->FindObjectOfType<CharacterEffects>();
}

void AnimationVFXTrigger::TriggerVfx(std::string_view param) {
    const auto e = Parse(param);
    if (!e) {
        engine::Log::Warning("AnimationVFXTrigger: \"" + std::string(param) + "\" is not \"index,x,y,z\"");
        return;
    }
    CharacterEffects* effects = _characterEffects.Get();
    if (!effects) return;
    const engine::Transform* parent = transform().parent();
    effects->Play(e->index, transform().TransformPoint(e->localPoint),
                  parent ? parent->localScale() : engine::Vector3{1, 1, 1});
}

void AnimationVFXTrigger::OnAnimationClipEvent(const engine::AnimationClipEvent& e) {
    if (e.functionName == kFunctionName) TriggerVfx(e.stringParameter);
}
