// The developer console, driven like a tester would: pointer releases in the screen corners, text
// typed into the pass-phrase prompt, presses on the entries that the immediate-mode GUI draws.
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/CheatCode.h"
#include "core/FrameRateCounter.h"
#include "core/LogViewer.h"
#include "engine/GameObject.h"
#include "engine/ImGuiLayer.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "support/SceneFixture.h"

using engine::Input;
using engine::Vector2;
using QuenzoModules::CheatCode;
using State = CheatCode::ShowCheatCodeState;

namespace {

// Places on the 1080 by 1920 screen that SetUp configures. The origin is the lower left, so y 1870
// lies 50 pixels below the top edge and kMiddle is the exact centre.
constexpr Vector2 kTopLeft{50, 1870};
constexpr Vector2 kTopRight{1030, 1870};
constexpr Vector2 kBottomLeft{50, 50};
constexpr Vector2 kBottomRight{1030, 50};
constexpr Vector2 kMiddle{540, 960};

// Gives each test a console of its own on an empty preference folder and counts its open and close
// events. The helpers build on one another: ReleaseAt drives the pointer, Unlock uses it to reach
// the prompt, and OpenUnlocked adds the frame that makes the entries pressable.
class CheatCodeTest : public SceneFixture {
protected:
    // The order matters: the resolution and the empty preference folder are in place before the
    // console is created, so it can't start from values that an earlier test left behind. The last
    // Frame lets the new components run once before the test acts.
    void SetUp() override {
        SceneFixture::SetUp();
        Input::ResetForTests();
        engine::Screen::SetResolution(1080, 1920);
        // The process id keeps test processes that run side by side out of each other's folder.
        // Removing the folder first clears what an earlier process with the same id may have left.
        m_Folder = std::filesystem::temp_directory_path() / ("skirmish-cheatcode-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_Folder);
        engine::PreferenceStore::ResetForTests();
        engine::PreferenceStore::SetDataFolder(m_Folder);
        eventSystem = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        consoleObject = engine::GameObject::Create("CheatCode");
        console = consoleObject->AddComponent<CheatCode>();
        console->onCheatCodeOpen.AddListener([this] { ++opens; });
        console->onCheatCodeClose.AddListener([this] { ++closes; });
        Frame();
    }
    // The scene goes first, while the preference store and its folder still exist, then the store
    // is reset before the folder is deleted. One test calls this and SetUp again by hand, so the
    // pair must stay repeatable.
    void TearDown() override {
        SceneFixture::TearDown();
        engine::PreferenceStore::ResetForTests();
        std::filesystem::remove_all(m_Folder);
        Input::ResetForTests();
        engine::Screen::ResetForTests();
    }

    // One pointer release at p (pressed one frame, released the next).
    void ReleaseAt(Vector2 p) {
        Input::Script().Press(p.x, p.y);
        Frame();
        Input::Script().Release();
        Frame();
    }
    // Each release takes two frames, so a run of eight corner releases advances the scene by
    // sixteen.
    void Releases(Vector2 p, int count) {
        for (int i = 0; i < count; ++i) ReleaseAt(p);
    }
    // The whole text is scripted before a single frame, so the console judges it in one go and not
    // character by character. It goes to the field that has the keyboard, which a prompt gets only
    // once it has been drawn.
    void Type(const std::string& text) {
        Input::Script().Type(text);
        Frame();
    }
    // Presses what the console draws under `label` (after one frame that draws the current list).
    void Press(const std::string& label) {
        // Parts of an entry have labels of their own, made from the entry's text, a slash and the
        // part, such as "Time Scale/input0" or "Unit/option2".
        Frame();
        const CheatCode::DrawnItem* item = console->FindDrawnItem(label);
        // A fatal assertion in a helper leaves just the helper. The test goes on after a missing
        // label, so its later checks may fail as well.
        ASSERT_NE(item, nullptr) << "nothing drawn as \"" << label << "\"";
        // The centre is taken before ReleaseAt, whose two frames draw the console again; item
        // isn't used after that.
        Vector2 c = item->center();
        ReleaseAt(c);
    }
    // Starts from a hidden, locked console and leaves it open in the ShowCheatCode state. A test
    // that needs it hidden afterwards has to hide it itself.
    void Unlock() {
        Releases(kTopLeft, 8);
        ASSERT_EQ(console->showCheatCodeState(), State::ShowPasswordInput);
        Frame();  // the prompt is drawn and its field takes the keyboard
        Type("qdr807352");
        ASSERT_TRUE(console->isUnlocked());
    }
    void OpenUnlocked() {
        Unlock();
        ASSERT_EQ(console->showCheatCodeState(), State::ShowCheatCode);
        Frame();  // drawn once, so its items can be pressed
    }
    // Gives the entry texts in list order, so one comparison checks both which entries exist and
    // how they are sorted.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (auto& e : console->cheatCodeParamList()) out.push_back(e->buttonText);
        return out;
    }

    // These three are set again by every SetUp and are not deleted here; they belong to the scene
    // that SceneFixture tears down.
    engine::EventSystem* eventSystem = nullptr;
    engine::GameObject* consoleObject = nullptr;
    CheatCode* console = nullptr;
    // SetUp doesn't set the two counters back, so a test that runs it a second time would go on
    // counting from the old values.
    int opens = 0;
    int closes = 0;

private:
    std::filesystem::path m_Folder;
};

// ---------------------------------------------------------------------------------------------
// Corner gesture

struct GestureCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores, as GoogleTest requires.
    const char* name;
    // Selects the threshold: a locked console needs eight corner releases, an unlocked one three.
    bool unlockedFirst;
    std::vector<std::pair<Vector2, int>> releases;  // place, how many times in a row
    State expected;
    // The running count after the last release. It is back at 0 once the console or the prompt has
    // opened.
    int expectedCount;
};

class CornerGestureTest : public CheatCodeTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(CornerGestureTest, ReleasesInCornersOpenTheConsole) {
    const GestureCase& c = GetParam();
    // Unlock leaves the console open, so it is hidden again to let the gesture start from Hide.
    // The releases spent on unlocking must not count any more: two further ones are expected to
    // give exactly 2.
    if (c.unlockedFirst) {
        Unlock();
        console->SetCheatCodeState(State::Hide);
        Frame();
    }
    for (auto& [place, count] : c.releases) Releases(place, count);
    EXPECT_EQ(console->showCheatCodeState(), c.expected);
    EXPECT_EQ(console->testIndex(), c.expectedCount);
}

// The three counting corners share one count, and a release anywhere else sets it to 0. Seven at
// the top left, one in the middle and seven more therefore end at 7, not at 14, and the console
// stays hidden; an eighth would open the prompt. The bottom right behaves like the middle: four, a
// reset and four more leave 4.
INSTANTIATE_TEST_SUITE_P(
    Sequences, CornerGestureTest,
    ::testing::Values(
        GestureCase{"EightTopLeftOpenThePrompt", false, {{kTopLeft, 8}}, State::ShowPasswordInput, 0},
        GestureCase{"SevenAreNotEnough", false, {{kTopLeft, 7}}, State::Hide, 7},
        GestureCase{"SevenCornersThenTheMiddleReset", false, {{kTopLeft, 7}, {kMiddle, 1}, {kTopLeft, 7}}, State::Hide, 7},
        GestureCase{"MiddleResetThenEightMoreOpen", false, {{kTopLeft, 7}, {kMiddle, 1}, {kTopLeft, 8}},
                    State::ShowPasswordInput, 0},
        GestureCase{"TopLeftAndTopRightCountTogether", false,
                    {{kTopLeft, 1}, {kTopRight, 1}, {kTopLeft, 1}, {kTopRight, 1},
                     {kTopLeft, 1}, {kTopRight, 1}, {kTopLeft, 1}, {kTopRight, 1}},
                    State::ShowPasswordInput, 0},
        GestureCase{"BottomLeftCounts", false, {{kBottomLeft, 8}}, State::ShowPasswordInput, 0},
        GestureCase{"BottomRightNeverCounts", false, {{kBottomRight, 8}}, State::Hide, 0},
        GestureCase{"BottomRightResetsTheCount", false, {{kTopLeft, 4}, {kBottomRight, 1}, {kTopLeft, 4}}, State::Hide, 4},
        GestureCase{"UnlockedThreeCornersOpenTheConsole", true, {{kTopRight, 3}}, State::ShowCheatCode, 0},
        GestureCase{"UnlockedTwoAreNotEnough", true, {{kTopRight, 2}}, State::Hide, 2}),
    [](const ::testing::TestParamInfo<GestureCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Pass phrase

TEST_F(CheatCodeTest, PassPhraseUnlocksAtOnceWhateverTheCaseAndSurroundingBlanks) {
    struct Case {
        const char* typed;
        bool unlocks;
    };
    // Blanks around the phrase and letter case are ignored. A blank inside it, a missing last
    // character or an extra one is a mismatch; the extra one fails because all ten characters
    // arrive before the console compares.
    const Case cases[] = {
        {"qdr807352", true},  {"QDR807352", true},  {"  QdR807352  ", true},
        {"qdr 807352", false}, {"qdr80735", false}, {"qdr8073521", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // An unlocked console stays unlocked, so each case gets a new one. GoogleTest has already
        // run SetUp once and runs TearDown once at the end, which keeps the calls paired.
        TearDown();
        SetUp();
        // Created after SetUp, so it records just the opening and the typing of this case.
        engine::LogCapture log;
        Releases(kTopLeft, 8);
        ASSERT_EQ(console->showCheatCodeState(), State::ShowPasswordInput);
        Frame();
        Type(c.typed);
        EXPECT_EQ(console->isUnlocked(), c.unlocks);
        EXPECT_EQ(console->showCheatCodeState(), c.unlocks ? State::ShowCheatCode : State::ShowPasswordInput);
        // Searching for the digits alone makes the check independent of the letter case that was
        // typed.
        EXPECT_FALSE(log.Contains("807352"));  // the phrase never reaches the log
        if (c.unlocks) {
            // What was typed is gone, from the console and from the GUI's edit buffer.
            EXPECT_EQ(console->typedPassPhraseLength(), 0u);
            // GImGui points to the current context, so the layer's own context has to be made
            // current before its text state is read. ImGui keeps that edit buffer after a field
            // has closed, which is why the console's own length isn't proof enough.
            ImGui::SetCurrentContext(engine::ImGuiLayer::Current()->context());
            EXPECT_EQ(GImGui->InputTextState.TextA.Size, 0);
        }
    }
}

// Quads drawn with the glyph of `c` (its top-left texture corner) in the last frame's draw data.
int GlyphQuads(char c) {
    // A glyph is drawn as four vertices and just one of them carries the corner U0, V0, so
    // matching vertices equal drawn characters. Comparing floats exactly works because ImGui
    // copies the corner from the glyph into the vertex.
    ImGui::SetCurrentContext(engine::ImGuiLayer::Current()->context());
    // The lookup without fallback gives null for a character the font lacks. The result is then
    // -1, so a check for 0 fails instead of passing for the wrong reason.
    const ImFontGlyph* glyph = ImGui::GetIO().Fonts->Fonts[0]->FindGlyphNoFallback(static_cast<ImWchar>(c));
    if (!glyph) return -1;
    const ImDrawData* draw = engine::ImGuiLayer::Current()->drawData();
    int quads = 0;
    for (int l = 0; draw && l < draw->CmdListsCount; ++l)
        for (const ImDrawVert& v : draw->CmdLists[l]->VtxBuffer)
            if (v.uv.x == glyph->U0 && v.uv.y == glyph->V0) ++quads;
    return quads;
}

TEST_F(CheatCodeTest, PromptShowsAMaskInsteadOfWhatIsTyped) {
    Releases(kTopLeft, 8);
    Frame();
    // Deliberately not the phrase: a match would close the prompt before the mask could be
    // counted.
    Type("qr807");
    ASSERT_FALSE(console->isUnlocked());
    Frame();  // drawn with the typed text
    EXPECT_EQ(console->typedPassPhraseLength(), 5u);
    EXPECT_EQ(GlyphQuads('*'), 5) << "one mask character per typed one";
    // Counts over everything on the screen, not just the field. A label in the prompt that
    // contained one of these five characters would fail the test too.
    for (char c : std::string("qr807")) EXPECT_EQ(GlyphQuads(c), 0) << "'" << c << "' is drawn";
}

TEST_F(CheatCodeTest, TimeScaleEntryKeepsTheScaleWithinItsBounds) {
    OpenUnlocked();
    struct Case {
        const char* input;
        float scale;
    };
    // The scale is held between 0 and 100: "-2" and "-0.01" end at 0, "1e9" at 100, and "0.5"
    // passes unchanged.
    for (const Case& c : {Case{"-2", 0.0f}, Case{"0.5", 0.5f}, Case{"1e9", 100.0f}, Case{"-0.01", 0.0f}}) {
        SCOPED_TRACE(c.input);
        // Writes the value straight into the entry, past the GUI field; the press then runs the
        // action on it.
        console->GetCheatCodeParam("Time Scale")->inputParams[0].value = c.input;
        Press("Time Scale");
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.scale);
        const float before = engine::Time::time();
        Frame();
        // Equality is allowed because game time stands still at scale 0.
        EXPECT_GE(engine::Time::time(), before) << "game time never runs backwards";
    }
}

TEST_F(CheatCodeTest, PassPhraseComesFromTheSettings) {
    // SetUp has already created the console and run a frame, so the override works only if the
    // phrase is not fixed when the console wakes.
    engine::Settings::SetOverride(CheatCode::kPassPhraseSetting, "Open Sesame");
    Releases(kTopLeft, 8);
    Type("qdr807352");
    EXPECT_FALSE(console->isUnlocked());
    // Ten Backspace taps clear the nine characters typed above. The first one is queued together
    // with the loop's first tap, and a tap on an empty field removes nothing.
    Input::Script().KeyTap(engine::KeyCode::Backspace);
    for (int i = 0; i < 9; ++i) {
        Input::Script().KeyTap(engine::KeyCode::Backspace);
        Frame();
    }
    // The leading blank and the small letters show that a phrase from the settings is compared as
    // loosely as the default one.
    Type(" open sesame");
    EXPECT_TRUE(console->isUnlocked());
}

TEST_F(CheatCodeTest, PromptHidesOnSendOrATapBelowTheField) {
    Releases(kTopLeft, 8);
    Frame();
    Press("Send");
    EXPECT_EQ(console->showCheatCodeState(), State::Hide);
    Releases(kTopLeft, 8);
    Frame();
    // y counts upwards from the bottom edge, so 200 is below the field, and x 540 keeps the tap
    // away from the corners.
    ReleaseAt({540, 200});  // the lower part of the screen
    EXPECT_EQ(console->showCheatCodeState(), State::Hide);
    EXPECT_FALSE(console->isUnlocked());
    // The eighth corner release after a hide opens the prompt again, not the console.
    Releases(kTopLeft, 8);
    EXPECT_EQ(console->showCheatCodeState(), State::ShowPasswordInput);
}

// ---------------------------------------------------------------------------------------------
// State changes

TEST_F(CheatCodeTest, OpeningSwitchesTheGameUiOffAndClosingOn) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* buttonObject = engine::GameObject::Create("GameButton", canvas);
    auto& r = engine::RectTransform::Of(*buttonObject);
    // The button's default place covers kMiddle, as the click after closing confirms. Without that
    // later click, the missing one while the console is open would prove nothing.
    r.SetSizeDelta({200, 200});
    buttonObject->AddComponent<engine::Image>();
    int gameClicks = 0;
    buttonObject->AddComponent<engine::Button>()->onClick.AddListener([&] { ++gameClicks; });
    Frame();

    int changes = 0;
    // Added after SetUp's frame, so the count starts with the prompt.
    console->onCheatCodeStateChange.AddListener([&] { ++changes; });
    OpenUnlocked();
    EXPECT_EQ(opens, 1);  // prompt and console are one opening
    EXPECT_TRUE(console->haveOpenedCheatCode);
    // The console switches the event system off, which cuts the game UI off from the pointer. Its
    // own items still react, since the GUI layer draws and handles them.
    EXPECT_FALSE(eventSystem->enabled());
    ReleaseAt(kMiddle);
    EXPECT_EQ(gameClicks, 0);

    Press("Close");
    EXPECT_EQ(console->showCheatCodeState(), State::Hide);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(eventSystem->enabled());
    ReleaseAt(kMiddle);
    EXPECT_EQ(gameClicks, 1);
    EXPECT_EQ(changes, 3);  // prompt, console, hide
}

// ---------------------------------------------------------------------------------------------
// Entries

TEST_F(CheatCodeTest, BuiltInEntriesComeFirstAndReRegisteringMovesAnEntryToTheEnd) {
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Show Reporter", "Show FPS", "Toggle Debug Log", "Time Scale"}));
    int calls = 0;
    console->AddCheatCodeButton("Other", [](CheatCode::CheatCodeParam&) {});
    // Registering a text again drops the old entry and appends the new one, so both the place and
    // the action change.
    console->AddCheatCodeButton("Show FPS", [&](CheatCode::CheatCodeParam&) { ++calls; });
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Show Reporter", "Toggle Debug Log", "Time Scale", "Other", "Show FPS"}));
    ASSERT_NE(console->GetCheatCodeParam("Show FPS"), nullptr);
    EXPECT_EQ(console->GetCheatCodeParam("Missing"), nullptr);

    OpenUnlocked();
    // Drawn in list order, one below the other.
    const auto* other = console->FindDrawnItem("Other");
    const auto* fps = console->FindDrawnItem("Show FPS");
    ASSERT_TRUE(other && fps);
    // Screen y grows upwards, so the later entry has the smaller y. Rows are 1.2 button heights
    // apart, which leaves a gap of a fifth of a button.
    EXPECT_LT(fps->rect.y, other->rect.y);
    EXPECT_NEAR(other->rect.y - fps->rect.y, 1.2f * console->ButtonSize().y, 0.5f);
    Press("Show FPS");
    EXPECT_EQ(calls, 1);  // the replacement's action

    console->RemoveCheatCodeButtonByName("Other");
    EXPECT_EQ(console->GetCheatCodeParam("Other"), nullptr);
}

TEST_F(CheatCodeTest, BuiltInEntriesStayFirstWhenOthersRegisterBeforeTheConsoleWakes) {
    engine::GameObject* holder = engine::GameObject::Create("Modules");
    // An inactive object keeps its component from waking. The built-in entries must therefore be
    // in the list by the first registration: four of them and "Early" make five.
    holder->SetActive(false);
    auto* sleeping = holder->AddComponent<CheatCode>();
    sleeping->AddCheatCodeButton("Early", [](CheatCode::CheatCodeParam&) {});
    EXPECT_FALSE(sleeping->hasAwoken());
    ASSERT_EQ(sleeping->cheatCodeParamList().size(), 5u);
    EXPECT_EQ(sleeping->cheatCodeParamList().front()->buttonText, "Show Reporter");
    EXPECT_EQ(sleeping->cheatCodeParamList().back()->buttonText, "Early");
}

TEST_F(CheatCodeTest, EntriesOfEveryKindRunTheirActionsWhenPressed) {
    OpenUnlocked();
    // Show FPS creates the counter on first use and flips with the entry's text.
    Press("Show FPS");
    // The argument true includes inactive objects, so the counter would be found even if it had
    // been created switched off.
    auto* counter = consoleObject->GetComponentInChildren<QuenzoModules::FrameRateCounter>(true);
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->isActiveAndEnabled());
    ASSERT_NE(console->GetCheatCodeParam("Hide FPS"), nullptr);
    Press("Hide FPS");
    EXPECT_FALSE(counter->isActiveAndEnabled());
    EXPECT_NE(console->GetCheatCodeParam("Show FPS"), nullptr);

    // Toggle Debug Log flips the filter and stores the switch.
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    Press("Toggle Debug Log");
    EXPECT_EQ(engine::Log::MinimumLevel(), engine::LogLevel::Info);
    EXPECT_EQ(engine::PreferenceStore::Default().GetInt(CheatCode::LOG_ENABLED_KEY, -1), 1);
    Press("Debug Log: enabled");
    EXPECT_EQ(engine::Log::MinimumLevel(), engine::LogLevel::Warning);
    EXPECT_EQ(engine::PreferenceStore::Default().GetInt(CheatCode::LOG_ENABLED_KEY, -1), 0);
    EXPECT_NE(console->GetCheatCodeParam("Debug Log: disabled"), nullptr);

    // Time Scale: typed into its field, then pressed.
    Press("Time Scale/input0");
    Input::Script().KeyTap(engine::KeyCode::Backspace);
    Frame();
    Type("0.25");
    EXPECT_EQ(console->GetCheatCodeParam("Time Scale")->inputParams[0].value, "0.25");
    Press("Time Scale");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.25f);

    // A drop-down: opened, an option chosen.
    std::string chosen;
    // Options are numbered from 0, so "option2" is Bomber. The action reads selected(), so the new
    // index must be stored before the action runs.
    console->AddCheatCodeButtonWithDropdown(
        "Unit", [&](CheatCode::CheatCodeParam& p) { chosen = p.dropdownParam.selected(); }, {"Melee", "Ranged", "Bomber"},
        0);
    Frame();
    Press("Unit/dropdown");
    EXPECT_TRUE(console->GetCheatCodeParam("Unit")->dropdownParam.isOpen);
    Frame();
    Press("Unit/option2");
    EXPECT_EQ(chosen, "Bomber");
    EXPECT_FALSE(console->GetCheatCodeParam("Unit")->dropdownParam.isOpen);
    EXPECT_EQ(console->GetCheatCodeParam("Unit")->dropdownParam.value, 2);

    // Show Reporter opens the log viewer and hides the console.
    auto* viewer = engine::GameObject::Create("Reporter", consoleObject)->AddComponent<LogViewer>();
    Frame();
    Press("Show Reporter");
    EXPECT_TRUE(viewer->isShown());
    EXPECT_EQ(console->showCheatCodeState(), State::Hide);
}

TEST_F(CheatCodeTest, FailingActionIsLoggedAndTheConsoleStaysUsable) {
    int level = 0;
    // ToInt throws before the assignment, so level keeps its 0 through the failing cases.
    console->AddCheatCodeButtonWithInput(
        "Set Level", [&](CheatCode::CheatCodeParam& p) { level = p.inputParams[0].ToInt(); },
        {CheatCode::InputParam("", 50)});
    console->AddCheatCodeButton("Throws", [](CheatCode::CheatCodeParam&) { throw std::runtime_error("broken command"); });
    OpenUnlocked();
    engine::LogCapture log;

    struct Case {
        const char* entry;
        const char* input;  // for "Set Level"; null leaves it
        const char* logged;
    };
    // The long number is well formed but above the int limit of 2147483647, and it is reported
    // with the same message as text that isn't a number.
    const Case cases[] = {
        {"Set Level", "abc", "Input string was not in a correct format"},
        {"Set Level", "", "Input string was not in a correct format"},
        {"Set Level", "99999999999", "Input string was not in a correct format"},
        {"Time Scale", nullptr, "Input string was not in a correct format"},
        {"Throws", nullptr, "broken command"},
    };
    console->GetCheatCodeParam("Time Scale")->inputParams[0].value = "fast";
    float scaleBefore = engine::Time::timeScale();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + (c.input ? c.input : ""));
        // Cleared per case, so an error from the case before can't satisfy the checks. The message
        // must name the entry as well as the cause.
        log.Clear();
        if (c.input) console->GetCheatCodeParam("Set Level")->inputParams[0].value = c.input;
        Frame();
        Press(c.entry);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged)) << log.All();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.entry));
        EXPECT_EQ(console->showCheatCodeState(), State::ShowCheatCode);
    }
    EXPECT_EQ(level, 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), scaleBefore);

    // Still working: a good value goes through, and Close closes.
    console->GetCheatCodeParam("Set Level")->inputParams[0].value = " 12 ";
    Frame();
    Press("Set Level");
    EXPECT_EQ(level, 12);
    Press("Close");
    EXPECT_EQ(console->showCheatCodeState(), State::Hide);
}

TEST_F(CheatCodeTest, DropDownIndexOutsideItsOptionsIsClampedWhenDrawn) {
    struct Case {
        std::vector<std::string> options;
        int value;
        int expected;
        std::string caption;
    };
    const Case cases[] = {
        {{"A", "B", "C"}, 7, 2, "C"},
        {{"A", "B", "C"}, -1, 0, "A"},
        {{"A", "B", "C"}, 1, 1, "B"},
        {{}, 3, 0, ""},
    };
    OpenUnlocked();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        engine::LogCapture log;
        // The same text each round replaces the previous entry, so the list doesn't grow.
        auto e = console->AddCheatCodeButtonWithDropdown("Pick", [](CheatCode::CheatCodeParam&) {}, c.options, c.value);
        // selected() already answers with the clamped option before anything is drawn; value
        // itself is corrected by the next frame. With three options 7 becomes 2 and -1 becomes 0,
        // and with none the index is 0 and the caption empty.
        EXPECT_EQ(e->dropdownParam.selected(), c.caption);
        Frame();
        EXPECT_EQ(e->dropdownParam.value, c.expected);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "outside"), c.expected != c.value);
        EXPECT_EQ(console->showCheatCodeState(), State::ShowCheatCode);
    }
}

TEST_F(CheatCodeTest, ActionMayRewriteOrRemoveEntriesWhileTheListIsDrawn) {
    // The action removes one entry, adds another, renames its own and registers that again, which
    // moves it to the end. The console must therefore tolerate a changing list in mid-draw and
    // keep the running entry alive until its action returns.
    console->AddCheatCodeButton("Group", [this](CheatCode::CheatCodeParam& p) {
        console->RemoveCheatCodeButtonByName("Time Scale");
        console->AddCheatCodeButton("Added", [](CheatCode::CheatCodeParam&) {});
        p.buttonText = "Group: shown";
        console->AddCheatCodeParam(console->GetCheatCodeParam("Group: shown"));
    });
    OpenUnlocked();
    Press("Group");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Show Reporter", "Show FPS", "Toggle Debug Log", "Added", "Group: shown"}));
    Frame();
    EXPECT_NE(console->FindDrawnItem("Group: shown"), nullptr);
}

TEST_F(CheatCodeTest, InputDefaultsAreCultureNeutralText) {
    EXPECT_EQ(CheatCode::InputParam("", 2).value, "2");
    // The shortest text that reads back as the same float is expected, not the longer digits of
    // its binary value.
    EXPECT_EQ(CheatCode::InputParam("", 0.1f).value, "0.1");
    EXPECT_EQ(CheatCode::InputParam("", 1000000000000LL).value, "1000000000000");
    EXPECT_EQ(CheatCode::InputParam("Second", "10").label, "Second");
    EXPECT_FLOAT_EQ(CheatCode::InputParam("", "-1.5e1").ToFloat(), -15.0f);
    EXPECT_EQ(CheatCode::InputParam("", "1000").ToLong(), 1000);
    // A decimal comma is rejected and not read as 1 or 15, whatever the locale of the machine.
    EXPECT_THROW(CheatCode::InputParam("", "1,5").ToFloat(), std::invalid_argument);
}

TEST_F(CheatCodeTest, FrameRateCounterSmoothsTheFrameTime) {
    auto* counter = engine::GameObject::Create("FPS", consoleObject)->AddComponent<QuenzoModules::FrameRateCounter>();
    // 200 steps of 0.02 s give the smoothed value four seconds to settle. The text follows from
    // it: 0.02 s is 20.0 ms, and 1 / 0.02 is 50 fps.
    for (int i = 0; i < 200; ++i) runtime->Step(0.02f);
    EXPECT_NEAR(counter->smoothedDeltaTime(), 0.02f, 1e-4f);
    EXPECT_EQ(counter->Text(), "20.0 ms (50 fps)");
    EXPECT_EQ(counter->FontPixels(), 38);
    ASSERT_NE(engine::ImGuiLayer::Current()->drawData(), nullptr);
    // The console is hidden in this test, so the vertices show that the counter draws without it.
    EXPECT_GT(engine::ImGuiLayer::Current()->drawData()->TotalVtxCount, 0);
}

}  // namespace
