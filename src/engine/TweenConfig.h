#pragma once
// Options of the tween layer: loop and rotation modes, and the process-wide settings that the
// game sets at start-up (Tweens::Init) and that new tweens take as defaults.
#include "engine/Ease.h"
#include "engine/Log.h"

namespace engine {

// How a tween with several loops starts each loop again:
//   Restart      from the start value;
//   Yoyo         backwards, then forwards again (the ease is applied the same way both ways);
//   Incremental  from where the last loop ended, adding the change once more (sequences and
//                rotation tweens by quaternion restart instead).
enum class LoopType { Restart, Yoyo, Incremental };

// How a rotation tween turns:
//   Fast           to the target orientation by the shortest way (quaternion);
//   FastBeyond360  through the Euler angles from the current ones to the given ones, so 0 to
//                  360 turns once around;
//   WorldAxisAdd   adds the given Euler angles about the world axes to the start rotation;
//   LocalAxisAdd   adds the given Euler angles about the object's own axes.
enum class RotateMode { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

struct TweenConfig {
    // Kept for the game's start-up call; tweens are never pooled, so it changes nothing.
    bool recycle = false;
    // On: a tween whose target is gone ends silently. Off: the same, but an error is logged.
    bool safeMode = true;
    // Messages of the tween layer below this level are dropped. Exceptions thrown by callbacks
    // are always logged (the engine's exception boundary).
    LogLevel logLevel = LogLevel::Warning;
    Ease defaultEase = Ease::OutQuad;
    float defaultOvershoot = Easing::kDefaultOvershoot;
    float defaultPeriod = 0.0f;
    bool defaultAutoKill = true;
    LoopType defaultLoopType = LoopType::Restart;
    // Multiplies the step of every tween.
    float timeScale = 1.0f;
};

}  // namespace engine
