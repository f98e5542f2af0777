// A tampered board in the stored player record is repaired at load: records off the board or
// repeating a position are dropped, slots without unit values are emptied, one warning each, and
// the repaired record is saved at once. A valid board loads unchanged and is not rewritten.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventController.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "services/DataController.h"
#include "services/JsonDocumentModule.h"
#include "services/SecurePlayerPrefsModule.h"
#include "services/SecurityPlayerPrefs.h"
#include "services/ServicesController.h"
#include "services/ServicesTestSupport.h"
#include "state/BaseGameConfig.h"
#include "state/PlayerSecret.h"

using Quenzo::DataController;
using Quenzo::PlayerSecret;

namespace {

// Each test goes through Start, which puts a board in the secure store, builds the scene around a
// DataController and runs one frame. The board in memory and the record read back from the store
// are then compared as the text that Board makes of them.
class SavedBoardRepairTest : public services_test::SceneStoreFixture {
protected:
    void SetUp() override {
        SceneStoreFixture::SetUp();
        config = std::make_shared<BaseGameConfig>();
        auto punchMan = std::make_shared<Quenzo::ClassTierData>();
        punchMan->unitClass = CharacterClass::PunchMan;
        punchMan->weight = 1;
        // Only PunchMan has unit values, and only at Tier1 and Tier2 (stored as 0 and 1). A stored
        // tier of 25, or another class such as 55, therefore finds no row and counts as tampered.
        for (CharacterGroupTier tier : {CharacterGroupTier::Tier1, CharacterGroupTier::Tier2}) {
            punchMan->tierConfig.push_back(std::make_shared<UnitValueConfig>());
            punchMan->tierConfig.back()->unitTier = tier;
            punchMan->tierConfig.back()->unitCount = 1;
        }
        config->classTierData = {punchMan};
    }
    // The record must be stored and the config handed over before EndLoad and the first frame,
    // because the board is checked against the config at load. The record is set without a Save,
    // so a record found on disk later comes from the repair.
    void Start(const std::string& storedBoard) {
        Root::JsonDocumentModule json;
        Root::SecurePlayerPrefsModule secure(json);
        secure.SetString(DataController::PLAYER_DATA_KEY, R"({"level": 2, "groups": )" + storedBoard + "}");
        runtime->BeginLoad();
        auto* host = engine::GameObject::Create("Host");
        host->AddComponent<Quenzo::EventController>();
        dc = engine::GameObject::Create("Data", host)->AddComponent<DataController>();
        dc->SetGameConfig(config);
        engine::GameObject::Create("Services", host)->AddComponent<Quenzo::ServicesController>();
        runtime->EndLoad();
        Frame();
    }
    // Writes each record as class/tier@position in list order, so class 0, tier 1 at position 1
    // reads "0/1@1". A changed order fails the comparison as well as a changed value.
    static std::string Board(const PlayerSecret& p) {
        std::string out;
        for (const auto& g : p.groups) {
            if (!out.empty()) out += " ";
            out += std::to_string(static_cast<int>(g->unitClass)) + "/" + std::to_string(static_cast<int>(g->unitTier)) +
                   "@" + std::to_string(g->position);
        }
        return out;
    }

    std::shared_ptr<BaseGameConfig> config;
    DataController* dc = nullptr;
};

// Two valid records around the tampered one: an occupied slot and an empty one.
std::string Around(const std::string& tampered) {
    // The tampered record sits in the middle, so the result shows that both neighbours survive. It
    // also makes the record repeating position 1 the later of the two, the one that is dropped.
    return R"([{"unitClass": 0, "unitTier": 1, "position": 1}, )" + tampered +
           R"(, {"unitClass": 100, "unitTier": 0, "position": 0}])";
}

struct TamperCase {
    const char* name;
    std::string stored;
    const char* repaired;
    const char* warning;
};

TEST_F(SavedBoardRepairTest, ATamperedBoardIsRepairedOnceAndSaved) {
    // The first three cases keep their position but become an empty slot, 100/0. The last three
    // have a position that cannot be kept, so the whole record goes.
    const TamperCase cases[] = {
        {"an unknown class", Around(R"({"unitClass": 55, "unitTier": 0, "position": 3})"), "0/1@1 100/0@3 100/0@0",
         "position 3: class 55 has no unit values at tier Tier1"},
        {"the class All", Around(R"({"unitClass": 200, "unitTier": 0, "position": 4})"), "0/1@1 100/0@4 100/0@0",
         "class All has no unit values"},
        {"a tier without a row", Around(R"({"unitClass": 0, "unitTier": 25, "position": 5})"), "0/1@1 100/0@5 100/0@0",
         "at tier 25"},
        {"position 40", Around(R"({"unitClass": 0, "unitTier": 0, "position": 40})"), "0/1@1 100/0@0",
         "position 40 is off the board"},
        {"position -1", Around(R"({"unitClass": 100, "unitTier": 0, "position": -1})"), "0/1@1 100/0@0",
         "position -1 is off the board"},
        {"a repeated position", Around(R"({"unitClass": 0, "unitTier": 0, "position": 1})"), "0/1@1 100/0@0",
         "position 1 repeats an earlier one"},
    };
    for (const TamperCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The old runtime goes before the shared state is reset, and the new one is built on the
        // reset state.
        runtime.reset();
        services_test::ResetAll(DataFolder(), data.Path() / "assets");
        runtime = std::make_unique<engine::Runtime>();
        // The capture starts before the load so that the repair warning falls inside it.
        engine::LogCapture log;
        Start(c.stored);
        EXPECT_EQ(Board(*dc->GetPlayerSecret()), c.repaired);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << log.All();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning)) << log.All();
        std::optional<PlayerSecret> stored = StoredPlayerRecord();
        ASSERT_TRUE(stored) << "the repair is saved at once";
        EXPECT_EQ(Board(*stored), c.repaired);
        EXPECT_EQ(stored->level, 2);
        // Without this the next case could read the record saved by this one and pass without a
        // save of its own.
        engine::PreferenceStore::Default().DeleteAll();
        engine::PreferenceStore::Default().Save();
    }
}

TEST_F(SavedBoardRepairTest, AValidBoardLoadsUnchangedAndIsNotRewritten) {
    engine::LogCapture log;
    // Position 39 is the last one on the board; the tamper cases show 40 being refused.
    Start(Around(R"({"unitClass": 0, "unitTier": 0, "position": 39})"));
    EXPECT_EQ(Board(*dc->GetPlayerSecret()), "0/1@1 0/0@39 100/0@0");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << log.All();
    // Nothing on disk means that the load did not save, since Start leaves its record unsaved.
    EXPECT_FALSE(StoredPlayerRecord());
}

}  // namespace
