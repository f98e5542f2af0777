/*
 * Treats slot 0 of the material list as the shared material.
 */
#include "engine/Renderer.h"

namespace engine {

const MaterialRef& Renderer::sharedMaterial() const {
    // Static, so the returned reference stays valid after the call.
    static const MaterialRef none;
    return m_Materials.empty() ? none : m_Materials.front();
}

void Renderer::SetSharedMaterial(MaterialRef material) {
    if (m_Materials.empty())
        m_Materials.push_back(std::move(material));
    else
        m_Materials.front() = std::move(material);
}

}  // namespace engine
