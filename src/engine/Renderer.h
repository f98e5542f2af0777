#pragma once
// Something drawn in the world: its materials (shared, in slot order) and whether it is drawn
// (`enabled`). Headless nothing is drawn; the window may draw the first material's colour.
// MeshRenderer and SkinnedMeshRenderer name the usual kinds; they add nothing.
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"

namespace engine {

class Renderer : public Cloneable<Renderer> {
public:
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
