/*
 * Sets up one shared controller: the first Awake claims the static pointers, looks up both helper
 * components and then applies the frame rate and log level. SetModuleFinders has to run before
 * that Awake, because the finders are asked there and an unset one leaves its pointer null. The
 * claim is released by OnDestroy or the destructor, whichever comes first.
 */
#include "services/ModuleController.h"

#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Runtime.h"

namespace QuenzoModules {

ModuleController* ModuleController::instance = nullptr;
engine::Component* ModuleController::cheatCode = nullptr;
engine::Component* ModuleController::googleSheetToCsv = nullptr;

ModuleController::Finder& ModuleController::CheatFinder() {
    static Finder f;
    return f;
}

ModuleController::Finder& ModuleController::SheetFinder() {
    static Finder f;
    return f;
}

void ModuleController::SetModuleFinders(Finder findCheatCode, Finder findGoogleSheetToCsv) {
    CheatFinder() = std::move(findCheatCode);
    SheetFinder() = std::move(findGoogleSheetToCsv);
}

ModuleController::~ModuleController() {
    // Both tests are needed: a duplicate turned away in Awake has no claim, and an object that
    // outlived ResetForTests may find another controller in the slot. Neither may clear the
    // pointers.
    if (m_IsInstance && instance == this) {
        instance = nullptr;
        cheatCode = nullptr;
        googleSheetToCsv = nullptr;
    }
}

void ModuleController::Awake() {
    if (instance && instance != this) {
        gameObject().SetActive(false);
        engine::GameObject::Destroy(&gameObject());
        // A duplicate leaves before the lookups below, so the components found by the first
        // controller stay in place.
        return;
    }
    instance = this;
    m_IsInstance = true;
    // Kept for the whole run: the engine has no scene loads that would drop it.
    cheatCode = CheatFinder() ? CheatFinder()(gameObject()) : nullptr;
    googleSheetToCsv = SheetFinder() ? SheetFinder()(gameObject()) : nullptr;

    engine::Runtime& runtime = gameObject().runtime();
    runtime.targetFrameRate = 60;
    engine::PreferenceStore& prefs = engine::PreferenceStore::Default();
    const bool debugLog = prefs.HasKey(LOG_ENABLED_KEY) && prefs.GetInt(LOG_ENABLED_KEY, 0) == 1;
    engine::Log::SetMinimumLevel(debugLog || runtime.isEditor ? engine::LogLevel::Info : engine::LogLevel::Warning);
}

void ModuleController::OnDestroy() {
    if (m_IsInstance && instance == this) {
        instance = nullptr;
        cheatCode = nullptr;
        googleSheetToCsv = nullptr;
    }
}

void ModuleController::ResetForTests() {
    instance = nullptr;
    cheatCode = nullptr;
    googleSheetToCsv = nullptr;
    CheatFinder() = nullptr;
    SheetFinder() = nullptr;
}

}  // namespace QuenzoModules
