// GameController: the neutral units (see the header's neutral block).
#include <algorithm>
#include <string>

#include "battle/BaseCharacter.h"
#include "battle/GameController.h"
#include "battle/NeutralUnit.h"
#include "balance/NeutralUnitRules.h"
#include "battle/SpawnArea.h"
#include "core/GameEvents.h"
#include "core/MathHelper.h"
#include "core/Pool.h"
#include "core/RandomUtils.h"
#include "engine/Log.h"
#include "engine/ObjectPool.h"
#include "engine/Sequence.h"
#include "engine/Tweens.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"

using engine::Handle;
using engine::Vector3;
using NeutralUnitType = Quenzo::Game::NeutralUnitType;

// One drawn figure: the row of the neutral table and what its capture makes.
struct GameController::NeutralDraw {
    // Stays at -1 until a class is drawn. The row, template and capture can be relied on only
    // after DrawNeutralUnit has returned true.
    int classIndex = -1;
    std::shared_ptr<UnitValueConfig> row;  // template, tier and unit count
    Handle<BaseCharacter> figureTemplate;
    NeutralUnitRules::Capture capture;
};

namespace {
const char* BoolText(bool value) { return value ? "True" : "False"; }
}  // namespace

void GameController::SetupNeutralUnit() {
    Quenzo::Game& g = game();
    // One roll serves the whole battle. IsNeutralUnitAllowed compares this same number on each
    // spawn request, so the chance is decided per level and not per figure.
    m_RandLevelNeutral = static_cast<float>(RandomUtils::Next(0, 100));
    engine::Log::Info("---------------- Rand Level Neutral:" + std::to_string(static_cast<int>(m_RandLevelNeutral)) +
                      "-----------------");
    m_CountSpawnNeutralLeft = m_CountSpawnNeutralRight = 0;
    // With both conditions at zero the first track request on either side spawns at once; the
    // waiting starts after it.
    m_SpawnNeutralLeftCondition = m_SpawnNeutralRightCondition = 0;
    g.currentNeutralType = g.neutralUnitType;
    // Combination is turned into one concrete kind for the battle, because OnSpawnNeutralUnit
    // compares against currentNeutralType and has nothing to spawn for Combination itself.
    if (g.neutralUnitType == NeutralUnitType::Combination)
        g.currentNeutralType = static_cast<NeutralUnitType>(m_Rng.Range(0, 3));
}

bool GameController::IsNeutralUnitAllowed() {
    const Quenzo::Game& g = game();
    return NeutralUnitRules::IsAllowed(g.isHaveNeutralUnit, Quenzo::Pool::Get<Quenzo::PlayerSecret>()->level,
                                       g.levelUnlockNeutral, m_RandLevelNeutral, g.ratioSpawnNeutral);
}

void GameController::OnSpawnNeutralUnit(const Quenzo::EventParam& param) {
    const NeutralUnitType kind = Quenzo::Events::NeutralUnitKind<NeutralUnitType>(param);
    // Requests for other kinds are dropped here, which lets callers announce several kinds without
    // knowing which one was drawn.
    if (kind != game().currentNeutralType) return;
    switch (kind) {
        case NeutralUnitType::Rectangle: SpawnNeutralUnitRectangle(); break;
        case NeutralUnitType::Circle: SpawnNeutralUnitCircle(); break;
        case NeutralUnitType::OnTrack: {
            const Quenzo::Events::NeutralTrackPayload track = Quenzo::Events::NeutralTrack(param);
            SpawnNeutralUnitOnTrack(track.isLeft, track.runTime, track.startPosition, track.endPosition);
            break;
        }
        case NeutralUnitType::Combination: break;
    }
}

// Picks a class by weight, then its row for the current level, then the template named in that
// row. Each step can fail, and false tells the caller to spawn nothing. The text in what serves
// the warning alone.
bool GameController::DrawNeutralUnit(NeutralDraw& draw, const char* what) {
    std::shared_ptr<BaseGameConfig> config =
        baseGameConfig ? baseGameConfig : Quenzo::Pool::GetShared<BaseGameConfig>();
    std::shared_ptr<SetClassData> set = config ? config->neutralUnits() : nullptr;
    if (!set || set->classTierData.empty()) {
        engine::Log::Warning(std::string("Neutral unit (") + what + "): no neutral classes");
        return false;
    }
    m_NeutralWeights.clear();
    // A null entry gets weight 0 instead of being left out, so that the indices still match
    // classTierData. With weights 50, 0 and 30, index 2 is still the third class.
    for (const auto& entry : set->classTierData) m_NeutralWeights.push_back(entry ? entry->weight : 0);
    const int classCount = static_cast<int>(m_NeutralWeights.size());
    draw.classIndex = MathHelper::GetRandomIndexByRatioList(m_NeutralWeights, classCount);
    // Covers a draw that yields no index as well as one that lands on a null entry, before the
    // entry is dereferenced below.
    if (draw.classIndex < 0 || static_cast<size_t>(draw.classIndex) >= set->classTierData.size() ||
        !set->classTierData[static_cast<size_t>(draw.classIndex)])
        return false;
    const Quenzo::ClassTierData& data = *set->classTierData[static_cast<size_t>(draw.classIndex)];
    const size_t rowIndex = NeutralUnitRules::RowIndex(Quenzo::Pool::Get<Quenzo::PlayerSecret>()->level);
    // A class without a row for this level ends the attempt; no lower row and no other class is
    // tried in its place.
    if (rowIndex >= data.tierConfig.size() || !data.tierConfig[rowIndex]) {
        engine::Log::Warning("Neutral unit: " + CharacterClasses::Name(data.unitClass) + " has no row " +
                             std::to_string(rowIndex));
        return false;
    }
    draw.row = data.tierConfig[rowIndex];
    draw.figureTemplate = FindUnitTemplate(draw.row->unitTemplate);
    if (!draw.figureTemplate) {
        engine::Log::Warning("Neutral unit: no unit template \"" + draw.row->unitTemplate + "\"");
        return false;
    }
    // The figure's look comes from the row's template, while the units a capture makes come from
    // this lookup on the class, so the two can differ.
    draw.capture = NeutralUnitRules::CaptureOf(data.unitClass);
    return true;
}

// Takes an object from the pool and turns it into a passive figure; placing and moving it is left
// to the caller. The draw has to come from a successful DrawNeutralUnit, because the template is
// used without a check.
NeutralUnit* GameController::TakeNeutralFigure(const NeutralDraw& draw, engine::GameObject* parent) {
    BaseCharacter* figureTemplate = draw.figureTemplate.Get();
    engine::GameObject* object = engine::ObjectPool::Instance().Take(&figureTemplate->gameObject(), parent);
    if (!object) return nullptr;
    // The unit part stays out of every fight: dead, without handlers, its agent off.
    if (auto* body = object->GetComponent<BaseCharacter>()) {
        // The order matters: the reset from the template comes first, so that it cannot bring back
        // the hit points cleared two lines below.
        body->ResetCharacter(*figureTemplate);
        body->OnSetDestroy();
        body->hitPoint = 0.0f;
        // The path tweens move the figure's transform directly, and an active navigation agent
        // would compete with them for the position.
        if (engine::NavMeshAgent* agent = body->navMeshAgent()) agent->SetEnabled(false);
    }
    auto* figure = object->GetComponent<NeutralUnit>();
    // An object that was a figure before may still have the component from its earlier use, so one
    // is added only when it is missing.
    if (!figure) figure = object->AddComponent<NeutralUnit>();
    // This entry is what marks the object as a figure. DestroyAllRemainingUnit leaves it alone
    // because of it, and ReturnNeutralFigure refuses figures that are not listed.
    m_NeutralFigures.emplace_back(figure);
    return figure;
}

// Gives a figure back at most once. The end of a track, a capture and the set-up's clean-up can
// all ask for it; whoever comes later finds it unlisted and does nothing.
void GameController::ReturnNeutralFigure(NeutralUnit* figure) {
    if (!figure) return;
    const auto it = std::find_if(m_NeutralFigures.begin(), m_NeutralFigures.end(),
                                 [figure](const Handle<NeutralUnit>& h) { return h.Get() == figure; });
    if (it == m_NeutralFigures.end()) return;
    // Taken off the list before the release, so a call arriving during Release or Return already
    // finds it gone.
    m_NeutralFigures.erase(it);
    figure->Release();
    engine::ObjectPool::Instance().Return(&figure->gameObject());
}

bool GameController::IsNeutralFigureInPlay(const engine::GameObject& object) const {
    for (const auto& h : m_NeutralFigures)
        if (const NeutralUnit* figure = h.Get(); figure && &figure->gameObject() == &object) return true;
    return false;
}

void GameController::SpawnNeutralUnitOnTrack(bool isLeft, float runTime, Vector3 startPos, float endPos) {
    if (!IsNeutralUnitAllowed()) return;
    int& count = isLeft ? m_CountSpawnNeutralLeft : m_CountSpawnNeutralRight;
    int& condition = isLeft ? m_SpawnNeutralLeftCondition : m_SpawnNeutralRightCondition;
    // Each side keeps its own counter. With a condition of 3 the next three requests only raise
    // the count from 0 to 3, and the fourth one spawns.
    if (count < condition) {
        ++count;
        return;
    }
    NeutralDraw draw;
    if (DrawNeutralUnit(draw, "track")) {
        if (NeutralUnit* figure = TakeNeutralFigure(draw, nullptr)) {
            engine::Transform& t = figure->transform();
            t.SetEulerAngles({0.0f, isLeft ? 90.0f : -90.0f, 0.0f});
            // The height is fixed and the y of startPos is ignored; the tween below changes x
            // alone, so the figure keeps its z as well.
            t.SetPosition({startPos.x, kNeutralTrackY, startPos.z});
            Handle<GameController> self(this);
            Handle<NeutralUnit> handle(figure);
            engine::Tween move = engine::Tweens::MoveX(t, endPos, runTime)
                                     .SetEase(engine::Ease::Linear)
                                     .OnComplete([self, handle] {
                                         // A figure that reaches the end untouched goes back to
                                         // the pool. If it is already gone the handle gives null,
                                         // which ReturnNeutralFigure accepts.
                                         if (GameController* gc = self.Get()) gc->ReturnNeutralFigure(handle.Get());
                                     });
            m_ListNeutralUnitTween.push_back(move);
            figure->ResetCharacter(kNeutralRunTime);
            // draw is captured by value because the local one ends with this function. Its
            // shared_ptr keeps the row alive until the capture reads the unit count and tier.
            figure->onActive = [self, handle, draw, move](BaseCharacter& toucher) {
                GameController* gc = self.Get();
                NeutralUnit* f = handle.Get();
                if (gc && f) gc->CaptureNeutralUnit(*f, draw, toucher, true, move);
            };
        }
    }
    // Runs even when no figure could be made, so a failed draw also makes this side wait before
    // the next attempt.
    condition = RandomUtils::Next(2, 5);
    count = 0;
}

void GameController::SpawnNeutralUnitCircle() {
    if (!IsNeutralUnitAllowed()) return;
    engine::GameObject* parent = neutralCircleParent.Get();
    if (!parent) {
        engine::Log::Warning("Neutral unit (circle): no circle parent");
        return;
    }
    // A uniform draw in [0, 1).
    const float d = static_cast<float>(m_Rng.NextUInt() >> 8) / 16777216.0f;
    // The figure sits at a fixed place under this parent, so the parent's yaw decides where on the
    // circle it starts. A draw of 0.25 gives 90 degrees.
    parent->transform().SetLocalEulerAngles({0.0f, d * 360.0f, 0.0f});
    NeutralDraw draw;
    if (!DrawNeutralUnit(draw, "circle")) return;
    NeutralUnit* figure = TakeNeutralFigure(draw, parent);
    if (!figure) return;
    const bool isClockwise = m_Rng.Range(0, 2) == 0;
    engine::Log::Info(std::string("isClockwise:") + BoolText(isClockwise));
    figure->transform().SetLocalPosition({kNeutralCircleRadius, 0.0f, 0.0f});
    // The figure faces along the circle, and the half turn makes it look the way it travels when
    // the direction is reversed.
    figure->transform().SetLocalEulerAngles({0.0f, isClockwise ? 180.0f : 0.0f, 0.0f});
    neutralUnit = figure;
    // The parent turns and carries the figure round. The turn is added to the random start angle,
    // and it repeats without end, so it runs until a capture or DestroyAllNeutralUnitTween kills
    // it.
    engine::Tween turn = engine::Tweens::LocalRotate(parent->transform(), {0.0f, isClockwise ? 360.0f : -360.0f, 0.0f},
                                                     timeRun, engine::RotateMode::LocalAxisAdd)
                             .SetEase(engine::Ease::Linear)
                             .SetLoops(-1, engine::LoopType::Restart);
    m_ListNeutralUnitTween.push_back(turn);
    figure->ResetCharacter(kNeutralRunTime);
    Handle<GameController> self(this);
    Handle<NeutralUnit> handle(figure);
    figure->onActive = [self, handle, draw, turn](BaseCharacter& toucher) {
        GameController* gc = self.Get();
        NeutralUnit* f = handle.Get();
        if (gc && f) gc->CaptureNeutralUnit(*f, draw, toucher, false, turn);
    };
}

void GameController::SpawnNeutralUnitRectangle() {
    if (!IsNeutralUnitAllowed()) return;
    engine::GameObject* parent = neutralRectangleParent.Get();
    std::vector<Vector3> corners;
    // Corners that no longer exist are left out, so the path may have fewer points. The positions
    // are local, which fits the figure's place under the rectangle parent.
    for (const auto& corner : neutralRectanglePoints)
        if (corner) corners.push_back(corner->transform().localPosition());
    if (!parent || corners.empty()) {
        engine::Log::Warning("Neutral unit (rectangle): no rectangle parent or corners");
        return;
    }
    const bool isClockwise = m_Rng.Range(0, 2) == 0;  // drawn and logged; the path always runs clockwise
    engine::Log::Info(std::string("isClockwise:") + BoolText(isClockwise));
    const int count = static_cast<int>(corners.size());
    const int k = m_Rng.Range(0, count);
    std::vector<Vector3> path(corners.size());
    // Rotates the corner list by k so that the start varies. With corners A, B, C, D and k = 1 the
    // path is D, A, B, C. Adding count before the second remainder keeps the index from going
    // negative for i below k.
    for (int i = 0; i < count; ++i)
        path[static_cast<size_t>(i)] = corners[static_cast<size_t>(((i - k) % count + count) % count)];
    NeutralDraw draw;
    if (!DrawNeutralUnit(draw, "rectangle")) return;
    engine::Log::Info("charId:" + std::to_string(draw.classIndex));
    NeutralUnit* figure = TakeNeutralFigure(draw, parent);
    if (!figure) return;
    engine::Transform& t = figure->transform();
    // The figure starts on the last point because the first leg leads to path[0]. The loop also
    // ends on the last point, so the restart shows no jump.
    t.SetLocalPosition(path.back());
    t.SetLocalEulerAngles(GetAngleByCorner(path.back(), true));
    neutralUnit = figure;
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    Handle<NeutralUnit> handle(figure);
    for (int i = 0; i < count; ++i) {
        const Vector3 angle = GetAngleByCorner(path[static_cast<size_t>(i)], true);
        // Leg i starts at second i and lasts one second, so four corners make a loop of four
        // seconds. The new facing is set on arrival, which keeps the figure looking along the
        // current leg until it reaches the corner.
        sequence.Insert(static_cast<float>(i), engine::Tweens::LocalMove(t, path[static_cast<size_t>(i)], 1.0f)
                                                   .SetEase(engine::Ease::Linear)
                                                   .OnComplete([handle, angle] {
                                                       if (NeutralUnit* f = handle.Get())
                                                           f->transform().SetLocalEulerAngles(angle);
                                                   }));
    }
    sequence.SetLoops(-1, engine::LoopType::Restart);
    const engine::Tween loop(sequence);
    m_ListNeutralUnitTween.push_back(loop);
    figure->ResetCharacter(kNeutralRunTime);
    Handle<GameController> self(this);
    figure->onActive = [self, handle, draw, loop](BaseCharacter& toucher) {
        GameController* gc = self.Get();
        NeutralUnit* f = handle.Get();
        if (gc && f) gc->CaptureNeutralUnit(*f, draw, toucher, false, loop);
    };
}

// Replaces the touched figure with units for the toucher's side, placed where the figure stood.
// The figure is used up even if the row's count is 0 or no unit could be added.
void GameController::CaptureNeutralUnit(NeutralUnit& figure, const NeutralDraw& draw, BaseCharacter& toucher,
                                        bool isOnTrack, const engine::Tween& path) {
    const bool isAlly = !toucher.isEnemy;
    // Off the track, the new units fight at once if the toucher can itself be targeted. Units won
    // from a track, or by a toucher that is no target yet, go through MoveToBattleArea first.
    const bool joinsFight = !isOnTrack && toucher.isCanTarget;
    const Vector3 position = figure.transform().position();
    engine::GameObject* parent = nullptr;
    if (isAlly) {
        const Quenzo::SpawnArea* board = game().spawnArea.Get();
        parent = board && board->spawnUnitsParent ? board->spawnUnitsParent.Get() : allyGroup.Get();
    } else if (!enemyGroup.empty()) {
        parent = enemyGroup.front().Get();
    }
    for (int i = 0; i < draw.row->unitCount; ++i) {
        BaseCharacter* unit =
            AddUnit(isAlly, draw.capture.unitClass, draw.row->unitTier, position, Vector3::Zero(), parent);
        if (!unit) continue;
        engine::Transform& t = unit->transform();
        // Multiplies the scale the unit already has, so the sizing done by AddUnit is kept.
        if (draw.capture.isBoss) t.SetLocalScale(t.localScale() * kNeutralBossScale);
        t.SetLocalEulerAngles(Vector3::Zero());
        AddNeutralUnitEvent(unit);
        unit->PlayStartFx();
        unit->IsNeutralTransform = true;
        if (joinsFight) {
            // These units skip MoveToBattleArea, so the fighting flags, the first target and the
            // arrival callback are all handled here.
            unit->isCanTarget = unit->isFighting = true;
            unit->SeekTarget();
            if (unit->onIsInBattleArea) unit->onIsInBattleArea();
        } else {
            unit->MoveToBattleArea();
        }
    }
    // path is const, so the kill goes through a copied handle to the same tween. It is killed
    // without asking for completion; the figure is returned explicitly below.
    engine::Tween running = path;
    running.Kill();
    // The figure's object may come back from the pool as a unit before the next set-up: the
    // set-up's clean-up must not take that unit off the field.
    if (neutralUnit.Get() == &figure) neutralUnit.Reset();
    // Has to stay last: figure, draw and path are references, and the latter two belong to the
    // figure's own onActive callback, which may not outlive its release.
    ReturnNeutralFigure(&figure);
}

void GameController::DestroyAllNeutralUnitTween() {
    std::vector<engine::Tween> tweens;
    // The member list is emptied before the first kill, so callbacks run by a completing tween
    // cannot disturb the loop.
    tweens.swap(m_ListNeutralUnitTween);
    for (engine::Tween& tween : tweens)
        if (tween) tween.Kill(true);
    if (NeutralUnit* figure = neutralUnit.Get()) ReturnNeutralFigure(figure);
    neutralUnit.Reset();
    // No figure outlives the set-up.
    while (!m_NeutralFigures.empty()) {
        // A live figure is removed from the list by ReturnNeutralFigure itself, while an empty
        // handle has to be popped here. Without that second branch the loop would never end.
        NeutralUnit* figure = m_NeutralFigures.back().Get();
        if (figure)
            ReturnNeutralFigure(figure);
        else
            m_NeutralFigures.pop_back();
    }
}

// The facing follows from the corner's x and z, so the corners have to be given in the rectangle
// parent's local space, as SpawnNeutralUnitRectangle does.
Vector3 GameController::GetAngleByCorner(Vector3 corner, bool isClockwise) {
    return {0.0f, NeutralUnitRules::CornerYaw(corner.x, corner.z, isClockwise), 0.0f};
}
