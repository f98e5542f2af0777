/*
 * Configures the tween library when the host calls the installed hook; InstallTweenSetup itself
 * changes no tween setting, it only registers the function.
 */
#include "core/TweenSetup.h"

#include "core/EventController.h"
#include "engine/Log.h"
#include "engine/Tweens.h"

namespace Quenzo {

void RunTweenSetup(bool isEditor) {
    engine::Tweens::Init(false, false, engine::LogLevel::Error);
    engine::Tweens::ClearAll();
    engine::Tweens::SetSafeMode(!isEditor);
}

void InstallTweenSetup() { EventController::SetTweenSetupHook(&RunTweenSetup); }

}  // namespace Quenzo
