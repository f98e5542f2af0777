/*
 * Builds the level-start events from the player record and pushes them through the service hub.
 * One parameter object is shared by play_level and play_level_first_time, and the record changes
 * only when the level index differs from the one last reported.
 */
#include "services/AnalyticController.h"

#include <cstdint>
#include <limits>
#include <string>

#include "core/Pool.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "services/AnalyticParams.h"
#include "services/ServicesController.h"
#include "state/NumberConvert.h"
#include "state/PlayerSecret.h"

namespace Quenzo {

// The step grows with the digit count: 55 has two digits, step 5, and passes; 120 has three, step
// 50, and fails, while 150 passes. Zero and negative levels return true at the first test.
bool AnalyticController::IsMilestoneLevel(int shownLevel) {
    if (shownLevel <= 50) return true;
    int digits = 0;
    for (int v = shownLevel; v > 0; v /= 10) ++digits;
    // floor(10^(digits - 1) * 0.5) = 5 * 10^(digits - 2) for two digits and more.
    int64_t step = 5;
    for (int i = 2; i < digits; ++i) step *= 10;
    return static_cast<int64_t>(shownLevel) % step == 0;
}

void AnalyticController::TestPushEvent() {
    for (int i = 0; i <= 99999; ++i)
        if (IsMilestoneLevel(i))
            engine::Log::Info(" TEMPTEMPTEMP play_level_" + engine::NumberText::ToString(static_cast<int32_t>(i)));
}

ServicesController* AnalyticController::Hub() {
    if (ServicesController* hub = SingleFind<ServicesController>()) return hub;
    return ServicesController::s_Instance;
}

void AnalyticController::PushPlayLevelEvent() {
    PlayerSecret* player = Pool::Get<PlayerSecret>();
    ServicesController* hub = Hub();
    // Leaving here keeps levelFirstTime as it was, so the first-time event can still go out on a
    // later call.
    if (!player || !hub) {
        engine::Log::Warning("play_level not reported: no service hub");
        return;
    }
    // At the largest int32 the level is sent as it is, because adding 1 would overflow.
    const int32_t n = player->level < std::numeric_limits<int32_t>::max() ? player->level + 1 : player->level;
    const int32_t strength = strengthValueSource ? strengthValueSource() : 0;
    AnalyticParamsPtr param = MakeAnalyticParams(
        {{"level", n}, {"strength_value", strength}, {"level_offset", NumberConvert::FloorToInt(player->levelOffset)}});
    const float value = static_cast<float>(n);
    hub->PushEvent("play_level", value, param);
    if (IsMilestoneLevel(n)) hub->PushEvent("play_level_" + engine::NumberText::ToString(n), 1.0f, nullptr);
    if (player->levelFirstTime != player->level) {
        player->levelFirstTime = player->level;
        hub->PushEvent("play_level_first_time", value, param);
    }
}

}  // namespace Quenzo
