#pragma once
// The tweening set-up of the controller host's start-up (its step 2), installed as the host's
// tween set-up hook.

namespace Quenzo {

// Sets the host's hook to: recycling off, safe mode off, only errors logged; every tween
// cleared; then safe mode on unless the game runs inside the editor.
void InstallTweenSetup();

// The hook itself (what the host calls with its runtime's editor flag).
void RunTweenSetup(bool isEditor);

}  // namespace Quenzo
