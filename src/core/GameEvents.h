#pragma once
// The one list of the string events on the bus, with typed helpers to raise them and to read
// their payloads. Payload types that live in later areas are template parameters here, so this
// header needs none of them.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/EventController.h"
#include "engine/Math.h"

namespace Quenzo {

namespace GameEvent {
inline constexpr std::string_view INIT_LEVEL = "GamePlay.INIT_LEVEL";
inline constexpr std::string_view SPAWN_UNITS = "GamePlay.SPAWN_UNITS";
inline constexpr std::string_view SPAWN_UNITS_BUY = "GamePlay.SPAWN_UNITS_BUY";
inline constexpr std::string_view START_BUY_UNIT = "GamePlay.START_BUY_UNIT";
inline constexpr std::string_view UNLOCK_NEW_SLOT = "GamePlay.UNLOCK_NEW_SLOT";
inline constexpr std::string_view START_FIGHT = "GamePlay.START_FIGHT";
inline constexpr std::string_view GAME_OVER = "GamePlay.GAME_OVER";
inline constexpr std::string_view UPDATE_TIME_SERVER = "GamePlay.UPDATE_TIME_SERVER";
inline constexpr std::string_view SPAWN_NEUTRAL_UNIT = "GamePlay.SPAWN_NEUTRAL_UNIT";
inline constexpr std::string_view SHOW_TUT_TRAIN = "GamePlay.SHOW_TUT_TRAIN";
inline constexpr std::string_view UPDATE_DAILY_MISSION = "GamePlay.UPDATE_DAILY_MISSION";
inline constexpr std::string_view SHOW_CLAIM_REWARD = "GamePlay.SHOW_CLAIM_REWARD";
inline constexpr std::string_view OPEN_SHOP = "GamePlay.OPEN_SHOP";
inline constexpr std::string_view CLOSE_SHOP = "GamePlay.CLOSE_SHOP";
inline constexpr std::string_view SHOW_BUTTON_AUTO_MERGE = "GamePlay.SHOW_BUTTON_AUTO_MERGE";
inline constexpr std::string_view CLICK_AUTO_MERGE = "GamePlay.CLICK_AUTO_MERGE";
inline constexpr std::string_view SHOW_PVP_SELECT = "GamePlay.SHOW_PVP_SELECT";
inline constexpr std::string_view REFRESH_PVP_LIST = "GamePlay.REFRESH_PVP_LIST";
inline constexpr std::string_view CHEAT_ALLY_UNIT = "GamePlay.CHEAT_ALLY_UNIT";
inline constexpr std::string_view CHEAT_ENEMY_UNIT = "GamePlay.CHEAT_ENEMY_UNIT";
}  // namespace GameEvent

namespace ServiceEvent {
inline constexpr std::string_view COUNT_ONE_SEC = "Service.COUNT_ONE_SEC";
inline constexpr std::string_view INIT_AD_DONE = "Service.INIT_AD_DONE";
inline constexpr std::string_view SOCIAL_SDK_LOADED = "Service.SOCIAL_SDK_LOADED";
inline constexpr std::string_view ANALYTICS_SDK_LOADED = "Service.ANALYTICS_SDK_LOADED";
inline constexpr std::string_view REMOTE_CONFIG_LOADED = "Service.REMOTE_CONFIG_LOADED";
inline constexpr std::string_view LOAD_SCENE = "Service.LOAD_SCENE";
}  // namespace ServiceEvent

// Typed raise and read helpers, one group per event with a payload.
namespace Events {

inline void Raise(std::string_view name) { EventController::RaiseEvent(name, EventParam()); }

template <class Sender>
void RaiseFrom(std::string_view name, Sender* sender) {
    EventController::RaiseEvent(name, EventParam(engine::Box::Ref(sender)));
}

// "GamePlay.GAME_OVER": sender = the battle controller, p0 = isWin.
template <class Sender>
void RaiseGameOver(Sender* sender, bool isWin) {
    EventController::RaiseEvent(GameEvent::GAME_OVER, EventParam(engine::Box::Ref(sender), engine::Box(isWin)));
}
inline bool GameOverIsWin(const EventParam& p) { return p.p0.Get<bool>(); }

// "GamePlay.SPAWN_NEUTRAL_UNIT": sender = the kind (an enum). On the track: p0 isLeft,
// p1 run time in seconds, p2 start position, p3 end position.
template <class Kind>
void RaiseSpawnNeutralUnit(Kind kind) {
    EventController::RaiseEvent(GameEvent::SPAWN_NEUTRAL_UNIT, EventParam(engine::Box(kind)));
}
template <class Kind>
void RaiseSpawnNeutralUnitOnTrack(Kind kind, bool isLeft, float runTime, engine::Vector3 start, float end) {
    EventController::RaiseEvent(GameEvent::SPAWN_NEUTRAL_UNIT,
                                EventParam(engine::Box(kind), engine::Box(isLeft), engine::Box(runTime),
                                           engine::Box(start), engine::Box(end)));
}
template <class Kind>
Kind NeutralUnitKind(const EventParam& p) { return p.sender.Get<Kind>(); }
struct NeutralTrackPayload {
    bool isLeft;
    float runTime;
    engine::Vector3 startPosition;
    float endPosition;
};
inline NeutralTrackPayload NeutralTrack(const EventParam& p) {
    return {p.p0.Get<bool>(), p.p1.Get<float>(), p.p2.Get<engine::Vector3>(), p.p3.Get<float>()};
}

// "GamePlay.SHOW_TUT_TRAIN": sender = the ally's scene object, p0 = the train's scene object.
template <class Obj>
void RaiseShowTutTrain(Obj* ally, Obj* train) {
    EventController::RaiseEvent(GameEvent::SHOW_TUT_TRAIN, EventParam(engine::Box::Ref(ally), engine::Box::Ref(train)));
}

// "GamePlay.UPDATE_DAILY_MISSION": sender = the reporter, p0 = the mission record, p1 = amount.
template <class Sender, class Mission>
void RaiseUpdateDailyMission(Sender* sender, Mission* mission, int amount) {
    EventController::RaiseEvent(GameEvent::UPDATE_DAILY_MISSION,
                                EventParam(engine::Box::Ref(sender), engine::Box::Ref(mission), engine::Box(amount)));
}
template <class Mission>
Mission* DailyMissionRecord(const EventParam& p) { return p.p0.GetRef<Mission>(); }
inline int DailyMissionAmount(const EventParam& p) { return p.p1.Get<int>(); }

// "GamePlay.SHOW_CLAIM_REWARD": sender = the granting controller, p0 = the rewards,
// p1 = isUnlockSlotWhenNotEnough, p2 (optional) = a ClaimAnswer, called at once with whether the
// rewards were taken (false: refused for lack of board space, nothing will be granted), so that
// the raiser records its side of the grant only when they were.
using ClaimAnswer = std::function<void(bool taken)>;
template <class Sender, class Reward>
void RaiseShowClaimReward(Sender* sender, std::vector<Reward> rewards, bool isUnlockSlotWhenNotEnough,
                          ClaimAnswer answer = nullptr) {
    auto shared = std::make_shared<const std::vector<Reward>>(std::move(rewards));
    EventParam param(engine::Box::Ref(sender), engine::Box::Shared(shared), engine::Box(isUnlockSlotWhenNotEnough));
    if (answer) param.p2 = engine::Box::Shared(std::make_shared<const ClaimAnswer>(std::move(answer)));
    EventController::RaiseEvent(GameEvent::SHOW_CLAIM_REWARD, param);
}
template <class Reward>
const std::vector<Reward>* ClaimRewards(const EventParam& p) { return p.p0.GetShared<std::vector<Reward>>(); }
inline bool ClaimUnlockSlotWhenNotEnough(const EventParam& p) { return p.p1.Get<bool>(); }
// The raiser's answer callback, or null when it gave none.
inline const ClaimAnswer* ClaimRewardAnswer(const EventParam& p) {
    return p.p2.IsEmpty() ? nullptr : p.p2.GetShared<ClaimAnswer>();
}

// "GamePlay.SHOW_BUTTON_AUTO_MERGE": sender = the reporter, p0 = whether a mergeable pair exists.
template <class Sender>
void RaiseShowButtonAutoMerge(Sender* sender, bool hasPair) {
    EventController::RaiseEvent(GameEvent::SHOW_BUTTON_AUTO_MERGE, EventParam(engine::Box::Ref(sender), engine::Box(hasPair)));
}
inline bool AutoMergeHasPair(const EventParam& p) { return p.p0.Get<bool>(); }

// Service events: sender = the service hub, nothing else.
template <class Hub>
void RaiseService(std::string_view name, Hub* hub) {
    EventController::RaiseEvent(name, EventParam(engine::Box::Ref(hub)));
}

}  // namespace Events
}  // namespace Quenzo
