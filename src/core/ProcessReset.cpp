/*
 * Calls ResetForTests on one class after another, framework classes first and engine ones after
 * them, so that a test does not start from what an earlier one left there. Raw pointers taken from
 * Pool must be fetched again afterwards. A new class with process-wide state needs its own call in
 * this list.
 */
#include "core/ProcessReset.h"

#include "core/BaseBehaviour.h"
#include "core/Controllers.h"
#include "core/EventController.h"
#include "core/Pool.h"
#include "core/RandomUtils.h"
#include "core/StringHelper.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/NetworkReachability.h"
#include "engine/ObjectPool.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Tweens.h"
#include "engine/Resources.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"

namespace Quenzo {

void ResetProcessStateForTests() {
    Controllers::ResetForTests();
    Pool::ResetForTests();
    BaseBehaviour::ResetForTests();
    EventController::ResetForTests();
    // Re-seeds with the fixed mt19937 default, not the clock, so later draws repeat between runs.
    // engine::Random is a separate generator with its own call.
    RandomUtils::ResetForTests();
    StringHelper::ResetForTests();
    engine::Random::ResetForTests();
    engine::ObjectPool::ResetForTests();
    engine::Physics::ResetForTests();
    engine::MainThreadQueue::ResetForTests();
    engine::Network::ResetForTests();
    engine::Log::ResetForTests();
    engine::Settings::ResetForTests();
    engine::Tweens::ResetForTests();
    engine::Resources::ResetForTests();
    engine::Input::ResetForTests();
    engine::Screen::ResetForTests();
    engine::EventSystem::ResetForTests();
    engine::GraphicRaycaster::ResetForTests();
}

}  // namespace Quenzo
