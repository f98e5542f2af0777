/*
 * Builds the board's objects in code and wires them together. Materials come first, then a root
 * object of its own with the plane, templates, markers and tooltip, and last the two controllers
 * under the host. The order matters because the controllers are handed objects that must already
 * exist. The returned BoardScene gives the caller access to the main parts.
 */
#include "battle/BoardScene.h"

#include <memory>
#include <string>

#include "battle/DragInfo.h"
#include "battle/MergeController.h"
#include "battle/SpawnController.h"
#include "engine/Material.h"
#include "engine/PlaneCollider.h"
#include "engine/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Quenzo {
namespace {

// The position is set after parenting and through SetPosition, not SetLocalPosition, so the
// coordinates in Build are world coordinates.
engine::GameObject* Child(const char* name, engine::GameObject* parent, engine::Vector3 position = {}) {
    engine::GameObject* g = engine::GameObject::Create(name, parent);
    g->transform().SetPosition(position);
    return g;
}

engine::Handle<engine::BoxCollider> Box(const char* name, engine::GameObject* root, engine::Vector3 center) {
    auto* box = Child(name, root, center)->AddComponent<engine::BoxCollider>();
    // 5 by 8 slots matches the default spawnAreaSize of BoardGrid. If one changes without the
    // other, the slots computed from this box are no longer squares of kSlotSize, while the quads
    // keep their size.
    box->size = {5 * BoardScene::kSlotSize, 1.0f, 8 * BoardScene::kSlotSize};
    box->isTrigger = true;
    return box;
}

engine::Handle<engine::Image> StarImage(const char* name, engine::GameObject* parent, const char* sprite, engine::Color color) {
    auto* image = engine::GameObject::Create(name, parent)->AddComponent<engine::Image>();
    engine::RectTransform::Of(image->gameObject()).SetSizeDelta({36, 36});
    image->sprite = sprite;
    image->color = color;
    return image;
}

DragInfo* BuildDragInfo(engine::GameObject* root) {
    // A screen-space canvas spans the screen; the tooltip moves inside it, on a canvas of its own
    // that it switches on and off.
    engine::GameObject* ui = engine::GameObject::Create("BoardCanvas", root);
    ui->AddComponent<engine::Canvas>()->sortingOrder = 10;
    engine::GameObject* tooltip = engine::GameObject::Create("DragInfo", ui);
    tooltip->AddComponent<engine::Canvas>();
    engine::RectTransform::Of(*tooltip).SetSizeDelta({200, 80});
    auto* info = tooltip->AddComponent<DragInfo>();
    engine::GameObject* badge = engine::GameObject::Create("LevelUp", tooltip);
    // 40 up from the middle of a tooltip 80 high puts the badge on its upper edge.
    engine::RectTransform::Of(*badge).SetAnchoredPosition({0, 40});
    info->levelUpObj = badge;
    // The stars stand at -80, -40, 0, 40 and 80; being 36 wide, they leave gaps of 4. They are
    // stored from left to right, so an index in `stars` is also a place in the row.
    for (int i = 0; i < 5; ++i) {
        auto star = StarImage(("Star" + std::to_string(i)).c_str(), tooltip, "star", engine::Color::White());
        engine::RectTransform::Of(star->gameObject()).SetAnchoredPosition({-80.0f + 40.0f * static_cast<float>(i), 0});
        info->stars.push_back(star);
    }
    engine::GameObject* looks = engine::GameObject::Create("StarLooks", tooltip);
    // Under an inactive parent these images are not drawn themselves; the tooltip only gets
    // references to them as samples. StarNotActive alone has a different sprite, the others differ
    // by colour.
    looks->SetActive(false);
    info->starActive = StarImage("StarActive", looks, "star", {1.0f, 0.85f, 0.1f});
    info->starNotActive = StarImage("StarNotActive", looks, "star_empty", {0.35f, 0.35f, 0.35f});
    info->starLowTier = StarImage("StarLowTier", looks, "star", {0.55f, 0.45f, 0.1f});
    info->starLowTier15 = StarImage("StarLowTier15", looks, "star", {0.1f, 0.35f, 0.55f});
    info->starLowTier20 = StarImage("StarLowTier20", looks, "star", {0.45f, 0.1f, 0.45f});
    info->starHighTier = StarImage("StarHighTier", looks, "star", {1.0f, 0.5f, 0.1f});
    info->starHighTierNew = StarImage("StarHighTierNew", looks, "star", {1.0f, 0.4f, 0.0f});
    info->starHighTier15 = StarImage("StarHighTier15", looks, "star", {0.2f, 0.7f, 1.0f});
    info->starHighTier20 = StarImage("StarHighTier20", looks, "star", {0.9f, 0.3f, 1.0f});
    return info;
}

}  // namespace

// Every call creates a complete new set of objects and materials, so calling it twice gives two
// boards.
BoardScene BoardScene::Build(engine::GameObject& host) {
    BoardScene scene;
    // The materials are shared, not copied: this one goes to the quad template, the player's area
    // and the merge controller, so a change to its colour shows wherever it is used.
    scene.quadNormalMat = std::make_shared<engine::Material>("QuadNormal", 1, engine::Color(1, 1, 1, 0.4f));
    scene.quadSelectMat = std::make_shared<engine::Material>("QuadSelect", 2, engine::Color(0.3f, 1, 0.3f, 0.6f));
    scene.quadLockMat = std::make_shared<engine::Material>("QuadLock", 3, engine::Color(0.2f, 0.2f, 0.2f, 0.6f));
    scene.hintMergeMat = std::make_shared<engine::Material>("QuadHintMerge", 4, engine::Color(1, 0.9f, 0.2f, 0.6f));

    engine::GameObject* root = engine::GameObject::Create("Board");
    scene.mergePlane = Child("MergePlane", root);
    // Has to agree with the mergePlaneLayerMask set further down, which is built from the same
    // constant; with different layers a query by that mask would miss the plane.
    scene.mergePlane->layer = kMergePlaneLayer;
    scene.mergePlane->AddComponent<engine::PlaneCollider>();
    engine::GameObject* templates = Child("Templates", root);
    // Only the parent is switched off. The quad itself stays active, so a copy placed under an
    // active parent is visible without another call.
    templates->SetActive(false);
    // Raised by 0.01 so that the quad does not coincide with the merge plane at height 0.
    engine::GameObject* quad = Child("QuadGroup", templates, {0, 0.01f, 0});
    quad->transform().SetEulerAngles({90, 0, 0});
    auto* quadRenderer = quad->AddComponent<engine::MeshRenderer>();
    quadRenderer->SetSharedMaterial(scene.quadNormalMat);
    quadRenderer->shape = engine::Renderer::Shape::GroundQuad;
    // The size is given in the quad's own x and y, which the turn of 90 degrees about x lays onto
    // the ground. At 0.9 of a slot, neighbouring quads leave a gap of a tenth of a slot.
    quadRenderer->size = {kSlotSize * 0.9f, kSlotSize * 0.9f, 0.0f};
    scene.city = Child("City", root, {0, -0.5f, 45});
    scene.tutorialHand = Child("TutorialHand", root);
    scene.tutorialHand->SetActive(false);
    // The hand's stand-in look: a small bright marker that says what to do.
    auto* handRenderer = scene.tutorialHand->AddComponent<engine::MeshRenderer>();
    // Unlike the quad materials, this one is not stored in the scene struct, so it is reached
    // through the renderer.
    handRenderer->SetSharedMaterial(std::make_shared<engine::Material>("TutorialHand", 0, engine::Color(1.0f, 0.85f, 0.2f)));
    handRenderer->shape = engine::Renderer::Shape::Box;
    handRenderer->size = {0.6f, 0.6f, 0.6f};
    handRenderer->label = "DRAG";
    scene.dragInfo = BuildDragInfo(root);

    // The player's board in front of the road (x -10..0, z -17..-1), the enemy's behind the enemy
    // side (z 14..30).
    auto* spawn = engine::GameObject::Create("SpawnController", &host)->AddComponent<SpawnController>();
    scene.spawnController = spawn;
    // A reference into the controller: the assignments below fill its own area, not a copy.
    SpawnArea& ally = spawn->spawnArea();
    // The depth is 16, so a centre at z -9 gives the range -17 to -1; the enemy's centre at 22
    // gives 14 to 30.
    ally.spawnBox = Box("SpawnBox", root, {-5, 0.5f, -9});
    // Relies on the collider added to the plane above; asked for earlier, it would not be found.
    ally.mergePlane = scene.mergePlane->GetComponent<engine::PlaneCollider>();
    ally.mergePlaneLayerMask = 1 << kMergePlaneLayer;
    ally.quadGroupParent = Child("QuadGroups", root);
    ally.quadGroupLockParent = Child("QuadGroupsLock", root);
    ally.quadGroupTemplate = quad;
    ally.quadLockMat = scene.quadLockMat;
    ally.quadNormalMat = scene.quadNormalMat;
    ally.quadSelectMat = scene.quadSelectMat;
    ally.spawnUnitsParent = Child("SpawnUnits", root);
    ally.dragUnitsParent = Child("DragUnits", root);
    // The enemy's area gets only a box, the quad template and a parent for its units. Its merge
    // plane, quad parents, materials and drag parent stay as SpawnArea initialises them, so code
    // that works on both areas must not count on them.
    SpawnArea& enemy = spawn->spawnAreaEnemy();
    enemy.spawnBox = Box("SpawnBoxEnemy", root, {-5, 0.5f, 22});
    enemy.quadGroupTemplate = quad;
    enemy.spawnUnitsParent = Child("SpawnUnitsEnemy", root);
    spawn->SetCity(scene.city, {{0, 0, 45}, {-10, 180, 45}});

    auto* merge = engine::GameObject::Create("MergeController", &host)->AddComponent<MergeController>();
    scene.mergeController = merge;
    merge->m_IsChangeGroundMergeMat = true;
    merge->m_DragInfo = scene.dragInfo;
    merge->m_DragPosY = 2.0f;
    merge->m_TutorialHand = scene.tutorialHand;
    merge->m_MatHintMerge = scene.hintMergeMat;
    // The same object the quads start with, so assigning it to a quad again restores the initial
    // look exactly.
    merge->m_MatNormal = scene.quadNormalMat;
    return scene;
}

}  // namespace Quenzo
