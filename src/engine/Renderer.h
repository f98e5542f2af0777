#pragma once
// Something drawn in the world: its materials (shared, in slot order) and whether it is drawn
// (`enabled`). Headless nothing is drawn and the shape, size and label are data only; the window
// fills the shape with the first material's colour and writes the label above it.
// MeshRenderer and SkinnedMeshRenderer name the usual kinds; they add nothing.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Math.h"

namespace engine {

class Renderer : public Cloneable<Renderer> {
public:
    // The stand-in shape, in the object's space (its transform scales and turns it):
    //   Box         size.x wide, size.y high, size.z deep, standing on the object's position
    //   Disc        a flat ellipse on the local x-y plane, size.x by size.y across, centred on the
    //               position
    //   GroundQuad  a flat rectangle on that plane, size.x by size.y, centred on the position
    // The flat shapes lie as a quad mesh does: an object turned 90 degrees about x lays them on the
    // ground. None draws nothing.
    enum class Shape { None, Box, Disc, GroundQuad };
    Shape shape = Shape::None;
    Vector3 size{1.0f, 1.0f, 1.0f};
    std::string label;

    // The first material (null when there is none); setting it replaces the first slot, or adds one.
    const MaterialRef& sharedMaterial() const;
    void SetSharedMaterial(MaterialRef material);
    const std::vector<MaterialRef>& sharedMaterials() const { return m_Materials; }
    void SetSharedMaterials(std::vector<MaterialRef> materials) { m_Materials = std::move(materials); }

private:
    std::vector<MaterialRef> m_Materials;
};

class MeshRenderer : public Cloneable<MeshRenderer, Renderer> {};
class SkinnedMeshRenderer : public Cloneable<SkinnedMeshRenderer, Renderer> {};

}  // namespace engine
