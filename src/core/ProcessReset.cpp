#include "core/ProcessReset.h"

#include "core/BaseBehaviour.h"
#include "core/Controllers.h"
#include "core/EventController.h"
#include "core/Pool.h"
#include "core/RandomUtils.h"
#include "core/StringHelper.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/ObjectPool.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Tweens.h"
#include "engine/Resources.h"

namespace Quenzo {

void ResetProcessStateForTests() {
    Controllers::ResetForTests();
    Pool::ResetForTests();
    BaseBehaviour::ResetForTests();
    EventController::ResetForTests();
    RandomUtils::ResetForTests();
    StringHelper::ResetForTests();
    engine::Random::ResetForTests();
    engine::ObjectPool::ResetForTests();
    engine::MainThreadQueue::ResetForTests();
    engine::Log::ResetForTests();
    engine::Settings::ResetForTests();
    engine::Tweens::ResetForTests();
    engine::Resources::ResetForTests();
}

}  // namespace Quenzo
