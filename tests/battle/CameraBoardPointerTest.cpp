// The real pointer service: a press at the screen point of each slot's centre, through an
// orthographic and a perspective main camera, the ray cast on the merge plane's layer, reports that
// slot; beside the board or beyond the ray's reach nothing; a collider in front of the plane is
// skipped; a touch wins over the mouse. And one drag through the real input, end to end.
#include <gtest/gtest.h>

#include <array>

#include "BoardTestSupport.h"
#include "battle/CameraBoardPointer.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Physics.h"

using namespace board_test;
using C = CharacterClass;
using T = CharacterGroupTier;
using engine::Vector3;

namespace {

struct CameraCase {
    const char* name;
    bool orthographic;
    Vector3 position;
};

const CameraCase kCameras[] = {
    {"orthographic, looking down", true, {-5, 20, -9}},
    {"perspective, from behind and above", false, {-5, 18, -30}},
};

class CameraBoardPointerTest : public BoardFixture {
protected:
    engine::Camera* MakeCamera(const CameraCase& c) {
        engine::GameObject* g = engine::GameObject::Create("Main Camera");
        g->tag = "MainCamera";
        g->transform().SetPosition(c.position);
        if (c.orthographic)
            g->transform().SetEulerAngles({90, 0, 0});  // straight down, up along +z
        else
            g->transform().LookAt({-5, 0, -9});
        auto* camera = g->AddComponent<engine::Camera>();
        camera->orthographic = c.orthographic;
        camera->orthographicSize = 10;
        return camera;
    }
    // A fresh scene with the board and that camera.
    engine::Camera* FreshBoard(const CameraCase& c) {
        TearDown();
        SetUp();
        BuildBoard();
        return MakeCamera(c);
    }
    Vector3 Centre(int slot) {
        const Vector3 corner = Ally().GetGroupPos(slot);
        return {corner.x + 1, 0, corner.z + 1};
    }
    // The slot the service reports for a mouse press at the screen point, -1 for no hit.
    int SlotAtScreen(Quenzo::CameraBoardPointer& service, Vector3 screen) {
        engine::Input::Script().Press(screen.x, screen.y);
        Frame();
        const Quenzo::BoardPointerRead read = service.Read(Ally());
        engine::Input::Script().Release();
        Frame();
        EXPECT_TRUE(read.isDown);
        return read.hasHit ? Ally().GetGroupFromPos(read.point.x, read.point.y, read.point.z) : -1;
    }
};

TEST_F(CameraBoardPointerTest, APressOnASlotsScreenPointReportsThatSlot) {
    for (const CameraCase& c : kCameras) {
        SCOPED_TRACE(c.name);
        engine::Camera* camera = FreshBoard(c);
        Frame();
        Quenzo::CameraBoardPointer service;  // the main camera
        for (int slot = 0; slot < Ally().totalGroupPos; ++slot)
            EXPECT_EQ(SlotAtScreen(service, camera->WorldToScreenPoint(Centre(slot))), slot) << "slot " << slot;
        EXPECT_EQ(SlotAtScreen(service, camera->WorldToScreenPoint({5, 0, -9})), -1) << "beside the board";
        const Quenzo::BoardPointerRead up = service.Read(Ally());
        EXPECT_FALSE(up.isDown);
        EXPECT_FALSE(up.hasHit);
    }
}

TEST_F(CameraBoardPointerTest, ACollidersInFrontOfThePlaneIsSkippedAndTheReachIsFifty) {
    for (const CameraCase& c : kCameras) {
        SCOPED_TRACE(c.name);
        engine::Camera* camera = FreshBoard(c);
        // A box on the merge plane's layer standing over slot 12.
        engine::GameObject* block = engine::GameObject::Create("Block");
        block->layer = Quenzo::BoardScene::kMergePlaneLayer;
        block->transform().SetPosition(Centre(12) + Vector3(0, 2, 0));
        auto* blockCollider = block->AddComponent<engine::BoxCollider>();
        blockCollider->size = {3, 2, 3};
        Frame();
        std::array<engine::RaycastHit, 4> hits{};
        const engine::Ray ray = camera->ScreenPointToRay(camera->WorldToScreenPoint(Centre(12)));
        ASSERT_EQ(engine::Physics::RaycastAll(ray, hits, 50, Ally().mergePlaneLayerMask), 2);
        ASSERT_EQ(hits[0].collider, blockCollider) << "the ray meets the block first";
        Quenzo::CameraBoardPointer service(camera);
        EXPECT_EQ(SlotAtScreen(service, camera->WorldToScreenPoint(Centre(12))), 12);

        camera->transform().SetPosition(c.position + (c.position - Vector3(-5, 0, -9)) * 2.0f);  // over 50 away
        EXPECT_EQ(SlotAtScreen(service, camera->WorldToScreenPoint(Centre(12))), -1);
    }
}

TEST_F(CameraBoardPointerTest, TheFirstTouchWinsOverTheMouse) {
    BuildBoard();
    engine::Camera* camera = MakeCamera(kCameras[0]);
    Frame();
    Quenzo::CameraBoardPointer service;
    const Vector3 touch = camera->WorldToScreenPoint(Centre(3));
    const Vector3 mouse = camera->WorldToScreenPoint(Centre(30));
    engine::Input::simulateMouseWithTouches = false;
    engine::Input::Script().Move(mouse.x, mouse.y).TouchBegin(1, touch.x, touch.y);
    Frame();
    const Quenzo::BoardPointerRead read = service.Read(Ally());
    engine::Input::simulateMouseWithTouches = true;
    ASSERT_TRUE(read.isDown && read.hasHit);
    EXPECT_EQ(Ally().GetGroupFromPos(read.point.x, read.point.y, read.point.z), 3);
}

TEST_F(CameraBoardPointerTest, ADragThroughTheRealInputMerges) {
    for (const CameraCase& c : kCameras) {
        SCOPED_TRACE(c.name);
        engine::Camera* camera = FreshBoard(c);
        board.mergeController->SetPointer(std::make_unique<Quenzo::CameraBoardPointer>());
        SetBoard({{C::PunchMan, T::Tier2, 7}, {C::PunchMan, T::Tier2, 33}});
        const Vector3 from = camera->WorldToScreenPoint(Centre(7));
        const Vector3 to = camera->WorldToScreenPoint(Centre(33));
        engine::Input::Script().Press(from.x, from.y);
        Frame();
        engine::Input::Script().Move(to.x, to.y);
        Frame();
        engine::Input::Script().Release();
        Frame();
        EXPECT_EQ(BoardText(), "-@7 PunchMan/Tier3@33");
    }
}

}  // namespace
