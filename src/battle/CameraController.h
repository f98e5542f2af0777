#pragma once
// Keeps the main camera on what matters, in the late phase of every frame (after all other
// per-frame work): before a fight (Init, OpeningCard, PrepareToFight) the player's slot quads, or
// the enemy units with shouldPeekEnemies, or the quad of the slot the vendor trades alone; in a
// fight and at game over every unit. The targets' x-z bounds, widened by `delta` on every side,
// give the framed centre and the zoom (their larger extent, clamped to the phase's bounds); the
// camera follows centre + offset by a smooth damp of 0.5 s and eases its orthographic size toward
// zoom + 2 (and, when Game's isCameraPerspective is set, its field of view toward size x 35 / 6.66).
//
// When it wakes: on screens taller than 16:9 the margin grows, delta = 1 + t x 0.98 with
// t = (r - 16/9) / 0.38888896 (1 at 19.5:9), and the pre-fight offset's x moves by -delta.
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"

class GameController;
namespace Quenzo {
class SpawnController;
}

class CameraController : public engine::Cloneable<CameraController> {
public:
    static constexpr int kWideOffsetTargets = 20;
    static constexpr float kSmoothTime = 0.5f;

    // The margin of a screen of `width` x `height` pixels.
    static float DeltaFor(int width, int height);

    engine::Handle<engine::Camera> mainCam;
    engine::Vector3 mainCamOffsetZoomAlly;
    engine::Vector3 mainCamOffsetZoomAlly2;
    engine::Vector3 mainCamOffset;
    bool shouldPeekEnemies = false;
    float minZoom = 1.0f;
    float minZoomAlly = 1.0f;
    float maxZoom = 100.0f;

    float delta() const { return m_Delta; }
    engine::Vector3 originalPosition() const { return m_OriginalPosition; }
    float originalZoom() const { return m_OriginalZoom; }
    // The offset and zoom the last framed frame aimed at; targets framed (0: the frame did nothing).
    engine::Vector3 lastGoal() const { return m_LastGoal; }
    float lastZoom() const { return m_LastZoom; }
    int lastTargetCount() const { return static_cast<int>(m_CacheList.size()); }

    // Binds the controllers explicitly (tests); Awake finds them in the scene otherwise.
    void Bind(GameController* game, Quenzo::SpawnController* spawn);

    void Awake() override;
    void LateUpdate() override;
    // One framing step of `deltaTime` seconds.
    void Frame(float deltaTime);

private:
    void CollectTargets(bool beforeFight);

    GameController* m_GameController = nullptr;
    Quenzo::SpawnController* m_SpawnController = nullptr;
    engine::Vector3 m_Velocity;
    engine::Vector3 m_OriginalPosition;
    float m_OriginalZoom = 0.0f;
    float m_Delta = 1.0f;
    std::vector<engine::Transform*> m_CacheList;
    engine::Vector3 m_LastGoal;
    float m_LastZoom = 0.0f;
};
