/*
 * Answers talent value queries and carries out upgrades by combining three things: the talent
 * table, the player's levels and the dispatch flag. The player and the flag are fetched from the
 * Pool on each call, so results follow their current state, while the table is the only state kept
 * here. Waking registers the console commands and hands out value sources; starting clears the
 * table's caches and fills them again. An upgrade runs from the draw through the player's level
 * and the price texts to the analytics event.
 */
#include "battle/UpgradeTalentController.h"

#include <nlohmann/json.hpp>

#include "balance/FormulaController.h"
#include "battle/GameController.h"
#include "core/CheatCode.h"
#include "core/Controllers.h"
#include "core/Pool.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "services/AnalyticParams.h"
#include "services/ModuleController.h"
#include "services/ServicesController.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"

using QuenzoModules::CheatCode;

void UpgradeTalentController::LocateController() { Controllers::Add<UpgradeTalentController>(this); }

TalentTable& UpgradeTalentController::Table() {
    // The sets are read only while the table builds; a built table needs nothing of them.
    if (!m_Table.built()) {
        // Handed over again on every call until the table is built, so sets assigned to the public
        // fields before then still count. After that, assigning other sets has no effect through
        // this path.
        m_Table.talentItemEntityV1 = talentItemEntityV1;
        m_Table.talentItemEntityV2 = talentItemEntityV2;
    }
    return m_Table;
}

// Read afresh each time instead of being stored, because the flag is passed to the table on each
// query and may be set after this controller wakes.
bool UpgradeTalentController::DispatchFlag() { return Quenzo::Pool::Get<Quenzo::Game>()->isHaveDispatchTalent; }

Quenzo::PlayerSecret& UpgradeTalentController::Player() { return *Quenzo::Pool::Get<Quenzo::PlayerSecret>(); }

// ---- values -------------------------------------------------------------------------------------

float UpgradeTalentController::GetTalentValue(TalentType talentType) {
    return Table().GetTalentValue(talentType, Player(), DispatchFlag());
}

float UpgradeTalentController::GetTalentValue(TalentType talentType, int level) {
    return Table().GetTalentValue(talentType, level, DispatchFlag());
}

float UpgradeTalentController::GetTalentValueLastLevel(TalentType talentType) {
    return Table().GetTalentValueLastLevel(talentType, Player(), DispatchFlag());
}

std::string UpgradeTalentController::GetTalentDescription(TalentType talentType) {
    // The text is filled with the value at the player's current level, not that of the next one.
    return TalentTable::GetTalentDescription(talentType, GetTalentValue(talentType));
}

const TalentItemEntity::Param* UpgradeTalentController::FindRow(TalentType talentType) {
    return Table().FindRow(talentType, DispatchFlag());
}

int UpgradeTalentController::UpgradeTalentCount() { return TalentTable::UpgradeTalentCount(Player()); }

bool UpgradeTalentController::IsUpgradeMax() { return Table().IsUpgradeMax(Player(), DispatchFlag()); }

bool UpgradeTalentController::IsAnyTalentDrawable() {
    std::vector<int> weights;
    // Works out the weights without drawing, so asking changes no talent level.
    Table().ComputeWeights(Player(), DispatchFlag(), weights);
    for (int w : weights)
        if (w > 0) return true;
    return false;
}

// ---- upgrades -----------------------------------------------------------------------------------

Quenzo::AnalyticParamsPtr UpgradeTalentController::TalentParams(TalentType talent, int talentLevel) {
    const Quenzo::PlayerSecret& player = *Quenzo::Pool::Get<Quenzo::PlayerSecret>();
    // The player's level is sent one higher than it is stored: a stored level of 4 goes out as 5.
    // The talent level is sent just as the caller gives it.
    return Quenzo::MakeAnalyticParams({{"talent_id", static_cast<int32_t>(talent)},
                                       {"talent_level", int32_t{talentLevel}},
                                       {"level", static_cast<int32_t>(player.level + 1)},
                                       {"level_offset", player.levelOffset}});
}

TalentType UpgradeTalentController::UpgradeTalent(TalentType chooseTalent) {
    Quenzo::PlayerSecret& player = Player();
    TalentType talent = chooseTalent;
    // Only Random is drawn; a talent asked for by name skips the weights. The draw can itself give
    // None, so the check for None has to follow it.
    if (chooseTalent == TalentType::Random) talent = Table().DrawTalent(player, DispatchFlag());
    if (talent == TalentType::None) return TalentType::None;
    engine::Log::Info("talent Choose:" + TalentTypes::Name(talent));
    // The level rises before the prices are refreshed and before it is read back for the event, so
    // both see the new level. For a talent going from 2 to 3, the event carries 3.
    player.UpgradeTalent(talent);
    UpdateTalent();
    const int level = player.GetTalentLevel(talent);
    // Without a services hub the upgrade still stands and only the event is left out.
    if (Quenzo::ServicesController* hub = Quenzo::ServicesController::s_Instance)
        hub->PushEvent("buy_talent", static_cast<float>(static_cast<int>(talent)), TalentParams(talent, level));
    return talent;
}

TalentType UpgradeTalentController::UpgradeTalent(TalentType chooseTalent, int count) {
    TalentType last = TalentType::Random;
    // Each round of a Random request draws again, so the levels can go to different talents. Only
    // the last result is returned: if the first two of three draws raise a talent and the third
    // finds none, the caller gets None although two levels were gained.
    for (int i = 0; i < count; ++i) last = UpgradeTalent(chooseTalent);
    return last;
}

void UpgradeTalentController::UpdateTalent() {
    if (GameController* gc = Controllers::Get<GameController>()) gc->UpdatePriceText();
}

// ---- host ---------------------------------------------------------------------------------------

void UpgradeTalentController::BehaviourAwake() {
    RegisterCheatCodes();
    GiveReadersTheValues();
}

void UpgradeTalentController::BehaviourStart() {
    // The caches must be dropped before the dictionary is asked for, or a view cached under an
    // earlier flag value could be kept. Asking for it here fills the view at start instead of at
    // the first query.
    m_Table.ClearCaches();
    Table().TalentDictionary(DispatchFlag());
}

void UpgradeTalentController::GiveReadersTheValues() {
    // The lambda captures a handle, not this, because the Game object that stores it may outlive
    // the controller.
    engine::Handle<UpgradeTalentController> self(this);
    Quenzo::Pool::Get<Quenzo::Game>()->talentValueSource = [self](TalentType t) {
        UpgradeTalentController* c = self.Get();
        return c ? c->GetTalentValue(t) : 0.0f;
    };
    // One source object is shared by all the readers below; it holds the controller by handle as
    // well.
    auto source = std::make_shared<TalentControllerSource>(this);
    if (GameController* gc = Controllers::Get<GameController>()) {
        gc->SetTalentValueSource(source);
        gc->formulaController().SetTalentValueSource(source);
    }
    // The formula controller found in the scene is set separately from the one the battle
    // controller gives. SingleFind caches its first result for the whole process, even an empty
    // one, so the object has to exist by the first lookup.
    if (FormulaController* formula = SingleFind<FormulaController>()) formula->SetTalentValueSource(source);
}

void UpgradeTalentController::RegisterCheatCodes() {
    CheatCode* cheat = QuenzoModules::ModuleController::CheatCodeAs<CheatCode>();
    if (!cheat) return;
    std::vector<std::string> names;
    int random = 0;
    for (TalentType t : TalentTypes::kAll) {
        // Taken before the push, so it is the index Random is about to get: with two names already
        // in the list, it is 2.
        if (t == TalentType::Random) random = static_cast<int>(names.size());
        names.push_back(TalentTypes::Name(t));
    }
    // The callback is empty because this entry only holds the choice; the level-up command below
    // reads it when pressed.
    cheat->AddCheatCodeButtonWithDropdown(kChooseTalentEntry, [](CheatCode::CheatCodeParam&) {}, names, random);
    engine::Handle<UpgradeTalentController> self(this);
    engine::Handle<CheatCode> console(cheat);
    cheat->AddCheatCodeButtonWithInput(
        kLevelUpTalentEntry,
        [self, console](CheatCode::CheatCodeParam& entry) {
            UpgradeTalentController* c = self.Get();
            CheatCode* cheatCode = console.Get();
            if (!c || !cheatCode) return;
            TalentType chosen = TalentType::Random;
            // Random remains the choice when the entry is not found or its selected text does not
            // parse as a talent.
            if (auto choose = cheatCode->GetCheatCodeParam(kChooseTalentEntry))
                chosen = TalentTypes::Parse(choose->dropdownParam.selected()).value_or(TalentType::Random);
            // A missing input counts as 1. An entered 0 or negative number upgrades nothing, and
            // the result is then Random.
            const int count = entry.inputParams.empty() ? 1 : entry.inputParams[0].ToInt();
            const TalentType result = c->UpgradeTalent(chosen, count);
            Quenzo::PlayerSecret& player = c->Player();
            // Looked up with Find because the result may be None or Random, which need not have a
            // level; the button then shows 0.
            const int* level = player.talentLevelDictionary.Find(result);
            entry.buttonText = TalentTypes::Name(result) + ": " + engine::NumberText::ToString(static_cast<int32_t>(level ? *level : 0));
            nlohmann::ordered_json levels = nlohmann::ordered_json::object();
            for (const auto& [talent, level] : player.talentLevelDictionary) levels[TalentTypes::Name(talent)] = level;
            engine::Log::Info(levels.dump());
        },
        {CheatCode::InputParam("Count", 1)});
}
