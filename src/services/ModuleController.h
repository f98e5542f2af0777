#pragma once
// The root object of the developer modules: keeps one instance, finds the developer console and
// the spreadsheet downloader among its children, caps the frame rate at 60 and sets the log
// filter (everything when the debug-log switch is on or inside the editor, else warnings and
// errors only).
//
// The namespace is QuenzoModules (a global name that begins with an underscore and a capital
// letter is reserved in C++). The developer console and the spreadsheet downloader live in later
// areas; the scene names their types through SetModuleFinders, and callers read them back with
// CheatCodeAs<T>() / GoogleSheetToCsvAs<T>().
#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace QuenzoModules {

class ModuleController : public engine::Component {
public:
    // Engine-store int key of the debug-log switch (1 = on), written by the developer console.
    static constexpr const char* LOG_ENABLED_KEY = "DebugLogEnabled";

    using Finder = std::function<engine::Component*(engine::GameObject& root)>;

    static ModuleController* instance;
    static engine::Component* cheatCode;
    static engine::Component* googleSheetToCsv;

    // How the developer console and the spreadsheet downloader are found among the children.
    static void SetModuleFinders(Finder findCheatCode, Finder findGoogleSheetToCsv);

    template <class T>
    static T* CheatCodeAs() {
        return dynamic_cast<T*>(cheatCode);
    }
    template <class T>
    static T* GoogleSheetToCsvAs() {
        return dynamic_cast<T*>(googleSheetToCsv);
    }

    ~ModuleController() override;
    void Awake() override;
    void OnDestroy() override;

    static void ResetForTests();

private:
    static Finder& CheatFinder();
    static Finder& SheetFinder();
    bool m_IsInstance = false;
};

}  // namespace QuenzoModules
