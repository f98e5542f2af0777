/*
 * Switches the arena between layouts by index. SetAb activates the matching city, then hands each
 * origin and its variant list to CopyPose, which skips missing objects and short lists one by one.
 */
#include "battle/AbBattleArea.h"

#include "engine/Log.h"
#include "engine/NumberText.h"

void AbBattleArea::SetAb(int value) {
    if (value < 0) {
        engine::Log::Warning("AbBattleArea: no layout " + engine::NumberText::ToString(static_cast<int32_t>(value)));
        return;
    }
    // Every city is set, not just the chosen one, so the previous layout's city goes off in the
    // same pass.
    for (std::size_t i = 0; i < cities.size(); ++i)
        if (engine::GameObject* city = cities[i].Get()) city->SetActive(static_cast<int>(i) == value);
    CopyPose(trainOrigin, trains, value);
    CopyPose(spawnOrigin, spawns, value);
    CopyPose(battleAreaOrigin, battleAreas, value);
    CopyPose(waitAreaOrigin, waitAreas, value);
    CopyPose(barrierOrigin, barriers, value);
}

void AbBattleArea::CopyPose(const engine::Handle<engine::GameObject>& origin,
                            const std::vector<engine::Handle<engine::GameObject>>& variants, int value) {
    engine::GameObject* to = origin.Get();
    // The cast cannot wrap, since SetAb has already turned back negative values.
    if (!to || static_cast<std::size_t>(value) >= variants.size()) return;
    const engine::GameObject* from = variants[static_cast<std::size_t>(value)].Get();
    if (!from) return;
    to->transform().SetPosition(from->transform().position());
    to->transform().SetRotation(from->transform().rotation());
    to->transform().SetLocalScale(from->transform().localScale());
}
