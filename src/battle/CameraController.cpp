/*
 * Frames a changing set of targets with one camera. LateUpdate hands the frame time to Frame,
 * which has CollectTargets refill m_CacheList, turns the bounds of those targets into a goal and a
 * zoom, and moves the camera part of the way there. The smoothing carries over between frames in
 * m_Velocity and in the camera's own size, so a change of targets pans instead of cutting. Awake
 * has to run first, because it sets the margin and shifts one of the offsets.
 */
#include "battle/CameraController.h"

#include <algorithm>

#include "battle/BaseCharacter.h"
#include "battle/GameController.h"
#include "battle/SpawnController.h"
#include "core/Controllers.h"
#include "core/Pool.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "state/Game.h"
#include "state/GroupUnit.h"

namespace {
constexpr float kPhone = 1.7777778f;    // 16:9
constexpr float kTallSpan = 0.38888896f;  // 19.5:9 - 16:9
constexpr float kTallDelta = 1.98f;
constexpr float kZoomMargin = 2.0f;
// An orthographic size of 6.66 corresponds to a field of view of 35 degrees, and other sizes scale
// linearly.
constexpr float kFieldOfViewPerSize = 35.0f / 6.66f;
}  // namespace

// For 1080 x 2340, r = 2.1667 and t = 1, which gives 1.98. Taller screens are not capped: 1080 x
// 2400 gives t = 1.143 and about 2.12. The width must not be zero.
float CameraController::DeltaFor(int width, int height) {
    const float r = static_cast<float>(height) / static_cast<float>(width);
    if (r <= kPhone) return 1.0f;
    const float t = (r - kPhone) / kTallSpan;
    return 1.0f + t * (kTallDelta - 1.0f);
}

void CameraController::Bind(GameController* game, Quenzo::SpawnController* spawn) {
    m_GameController = game;
    m_SpawnController = spawn;
}

void CameraController::Awake() {
    // Controllers set earlier through Bind are kept.
    if (!m_GameController) m_GameController = Controllers::Get<GameController>();
    if (!m_SpawnController) m_SpawnController = Controllers::Get<Quenzo::SpawnController>();
    if (mainCam) {
        m_OriginalPosition = mainCam->transform().position();
        m_OriginalZoom = mainCam->orthographicSize;
    }
    m_Delta = DeltaFor(engine::Screen::width(), engine::Screen::height());
    // Just this one offset is shifted; mainCamOffsetZoomAlly2 and the fight offset keep their
    // configured x.
    if (m_Delta != 1.0f) mainCamOffsetZoomAlly.x -= m_Delta;
}

void CameraController::LateUpdate() { Frame(engine::Time::deltaTime()); }

// Fills the list by priority: before a fight a traded slot's quad wins over the enemies, and those
// over the slot quads. The raw pointers are meant for the current frame, so the list is rebuilt on
// each call.
void CameraController::CollectTargets(bool beforeFight) {
    m_CacheList.clear();
    if (beforeFight) {
        const auto& trade = Quenzo::Pool::Get<Quenzo::Game>()->groupTrade;
        if (trade && trade->groundObj) {
            m_CacheList.push_back(&trade->groundObj->transform());
            return;
        }
        if (shouldPeekEnemies) {
            for (const auto& e : m_GameController->listEnemy.items())
                if (BaseCharacter* u = e.Get()) m_CacheList.push_back(&u->transform());
        } else if (m_SpawnController) {
            if (engine::GameObject* parent = m_SpawnController->spawnArea().quadGroupParent.Get())
                for (engine::Transform* child : parent->transform().children()) m_CacheList.push_back(child);
        }
        return;
    }
    for (const auto& e : m_GameController->listUnit.items())
        if (BaseCharacter* u = e.Get()) m_CacheList.push_back(&u->transform());
}

void CameraController::Frame(float deltaTime) {
    // The host may wake its controllers after this component: look again until they are there.
    if (!m_GameController) m_GameController = Controllers::Get<GameController>();
    // The spawn controller is optional: without it there are no slot quads to frame, while a
    // missing camera or game controller skips the whole step.
    if (!m_SpawnController) m_SpawnController = Controllers::Get<Quenzo::SpawnController>();
    if (!mainCam || !m_GameController) return;
    using State = GameController::GameState;
    const State state = m_GameController->currentGameState;
    const bool beforeFight = state == State::Init || state == State::OpeningCard || state == State::PrepareToFight;
    CollectTargets(beforeFight);
    // With nothing to frame the camera stays where it is, and m_LastGoal and m_LastZoom keep the
    // values of the last framed frame.
    if (m_CacheList.empty()) return;

    auto px = [](const engine::Transform* t) { return t->position().x; };
    auto pz = [](const engine::Transform* t) { return t->position().z; };
    float minX = px(m_CacheList[0]), maxX = minX, minZ = pz(m_CacheList[0]), maxZ = minZ;
    for (const engine::Transform* t : m_CacheList) {
        minX = std::min(minX, px(t));
        maxX = std::max(maxX, px(t));
        minZ = std::min(minZ, pz(t));
        maxZ = std::max(maxZ, pz(t));
    }
    // The margin also gives a lone target an extent: with a delta of 1 its bounds become 2 x 2
    // instead of a point.
    minX -= m_Delta;
    maxX += m_Delta;
    minZ -= m_Delta;
    maxZ += m_Delta;

    const engine::Vector3 offset = !beforeFight ? mainCamOffset
                                   : static_cast<int>(m_CacheList.size()) < kWideOffsetTargets ? mainCamOffsetZoomAlly
                                                                                              : mainCamOffsetZoomAlly2;
    // Targets spanning 8 in x and 14 in z with a delta of 1 give extents of 10 and 16, so the zoom
    // is 16 before clamping. The lower bound must not exceed maxZoom, as std::clamp requires.
    float zoom = std::max(maxX - minX, maxZ - minZ);
    zoom = std::clamp(zoom, beforeFight ? minZoomAlly : minZoom, maxZoom);
    // The height comes from the offset alone; the targets' own y is ignored.
    const engine::Vector3 goal{(minX + maxX) * 0.5f + offset.x, offset.y, (minZ + maxZ) * 0.5f + offset.z};
    m_LastGoal = goal;
    m_LastZoom = zoom;

    engine::Transform& cam = mainCam->transform();
    cam.SetPosition(engine::Vector3::SmoothDamp(cam.position(), goal, m_Velocity, kSmoothTime, deltaTime));
    // Capping the factor at 1 keeps a very long frame from overshooting the target size.
    const float t = std::clamp(deltaTime, 0.0f, 1.0f);
    // From size 10 toward 16 + 2 with a frame of 0.02 s, the step is 8 x 0.02, giving 10.16.
    mainCam->orthographicSize += (zoom + kZoomMargin - mainCam->orthographicSize) * t;
    const bool perspective = Quenzo::Pool::Get<Quenzo::Game>()->isCameraPerspective;
    mainCam->orthographic = !perspective;
    // The field of view follows the size just eased above, so the two stay in step.
    if (perspective)
        mainCam->fieldOfView += (mainCam->orthographicSize * kFieldOfViewPerSize - mainCam->fieldOfView) * t;
}
