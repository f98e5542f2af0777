/*
 * Gathers renderers once a frame and paints them as flat-coloured polygons from back to front,
 * with no depth buffer, so the order of painting alone decides what covers what. The calls go
 * Begin, then Add for each renderer, then Draw, which sorts the items and draws shapes first and
 * labels after. DrawBox and DrawFlat put world-space corners into m_World and hand over to
 * FillWorldPolygon, which clips through m_Cut and projects into m_Screen. These vectors are shared
 * scratch space, kept as members to reuse their memory.
 */
#include "frontend/WorldPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "frontend/Painter2D.h"
#include "frontend/TextRenderer.h"

namespace frontend {
namespace {

using engine::Renderer;
using engine::Vector2;
using engine::Vector3;

constexpr int kDiscSegments = 32;
const engine::Color kNoMaterial{0.6f, 0.6f, 0.6f, 1.0f};

// The main camera is taken without the checks made on the others; with no camera at all the result
// is null and Draw paints nothing.
engine::Camera* ViewCamera() {
    if (engine::Camera* c = engine::Camera::main()) return c;
    for (engine::Camera* c : engine::Camera::allCameras())
        if (c->isActiveAndEnabled() && !c->IsDestroyRequested()) return c;
    return nullptr;
}

Vector3 LocalCentre(const Renderer& r) {
    // A box stands on its origin and spans y from 0 to size.y, so its centre is half its height
    // up; a flat shape is centred on its origin.
    return r.shape == Renderer::Shape::Box ? Vector3{0, r.size.y * 0.5f, 0} : Vector3{};
}

// Box corners: bit 0 picks +x, bit 1 the top, bit 2 +z.
struct Face {
    // Listed around the face's edge so that they form a closed outline. Which way a face looks is
    // taken from normal, not from the order of the corners.
    int corners[4];
    Vector3 normal;
    float shade;
};
constexpr Face kBoxFaces[6] = {
    {{2, 3, 7, 6}, {0, 1, 0}, 1.0f},    {{0, 1, 5, 4}, {0, -1, 0}, 0.55f}, {{1, 3, 7, 5}, {1, 0, 0}, 0.8f},
    {{0, 2, 6, 4}, {-1, 0, 0}, 0.8f},   {{4, 5, 7, 6}, {0, 0, 1}, 0.68f},  {{0, 1, 3, 2}, {0, 0, -1}, 0.68f},
};

engine::Color Shaded(engine::Color c, float shade) { return {c.r * shade, c.g * shade, c.b * shade, c.a}; }

}  // namespace

void WorldPainter::Add(Renderer& renderer) {
    if (renderer.shape == Renderer::Shape::None || !renderer.enabled() || renderer.IsDestroyRequested()) return;
    // Draw fills in the depth later. Whatever is not a Box counts as flat.
    m_Items.push_back({&renderer, renderer.shape != Renderer::Shape::Box, 0.0f, renderer.GetInstanceID()});
}

void WorldPainter::Draw() {
    engine::Camera* camera = ViewCamera();
    if (!camera || m_Items.empty()) return;
    const Vector3 eye = camera->transform().position();
    const Vector3 forward = camera->transform().forward();
    for (Item& item : m_Items) {
        Vector3 centre = item.renderer->transform().TransformPoint(LocalCentre(*item.renderer));
        // Depth is measured along the view direction, not as straight distance: with the eye at z
        // = -10 looking along +z, a centre at z = 5 has depth 15 whatever its x.
        item.depth = Vector3::Dot(centre - eye, forward);
    }
    // std::sort does not keep equal items in order, so the id settles ties; without it, shapes at
    // the same depth could swap between frames.
    std::sort(m_Items.begin(), m_Items.end(), [](const Item& a, const Item& b) {
        if (a.flat != b.flat) return a.flat;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.id < b.id;
    });
    for (const Item& item : m_Items) {
        if (item.depth > camera->farClipPlane) continue;
        const Renderer& r = *item.renderer;
        const engine::MaterialRef& material = r.sharedMaterial();
        const engine::Color color = material ? material->color : kNoMaterial;
        if (item.flat)
            DrawFlat(*camera, r, color);
        else
            DrawBox(*camera, r, color);
    }
    // A second pass, so that no shape covers a label; the same order puts nearer labels over
    // farther ones.
    for (const Item& item : m_Items)
        if (!item.renderer->label.empty() && item.depth <= camera->farClipPlane) DrawLabel(*camera, *item.renderer);
}

void WorldPainter::DrawBox(const engine::Camera& camera, const Renderer& r, engine::Color color) {
    const engine::Transform& t = r.transform();
    // half.y holds the full height because the base is at 0. A size of (2, 3, 4) spans x -1 to 1,
    // y 0 to 3 and z -2 to 2; corner 5 (bits 0 and 2) is then (1, 0, 2).
    const Vector3 half{r.size.x * 0.5f, r.size.y, r.size.z * 0.5f};
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i)
        corners[i] = t.TransformPoint({(i & 1) ? half.x : -half.x, (i & 2) ? half.y : 0.0f, (i & 4) ? half.z : -half.z});
    const Vector3 eye = camera.transform().position();
    const Vector3 forward = camera.transform().forward();
    for (const Face& face : kBoxFaces) {
        Vector3 centre{};
        for (int c : face.corners) centre += corners[c] * 0.25f;
        const Vector3 normal = t.TransformDirection(face.normal);
        // Under perspective the line of sight differs from face to face; in an orthographic view
        // it is the same everywhere. The faces left after this test belong to a convex solid and
        // cannot cover each other, so they need no sorting.
        const Vector3 view = camera.orthographic ? forward : centre - eye;
        if (Vector3::Dot(normal, view) >= 0.0f) continue;  // turned away
        m_World.clear();
        for (int c : face.corners) m_World.push_back(corners[c]);
        FillWorldPolygon(camera, Shaded(color, face.shade));
    }
}

void WorldPainter::DrawFlat(const engine::Camera& camera, const Renderer& r, engine::Color color) {
    const engine::Transform& t = r.transform();
    const float hx = r.size.x * 0.5f, hy = r.size.y * 0.5f;
    m_World.clear();
    if (r.shape == Renderer::Shape::GroundQuad) {
        for (Vector3 p : {Vector3{-hx, -hy, 0}, Vector3{hx, -hy, 0}, Vector3{hx, hy, 0}, Vector3{-hx, hy, 0}})
            m_World.push_back(t.TransformPoint(p));
    } else {
        // 32 points, 11.25 degrees apart. The first is not repeated at the end, since
        // FillWorldPolygon joins the last point to it; unequal sizes give an ellipse.
        for (int i = 0; i < kDiscSegments; ++i) {
            const float a = static_cast<float>(i) * (2.0f * 3.14159265358979f / kDiscSegments);
            m_World.push_back(t.TransformPoint({std::cos(a) * hx, std::sin(a) * hy, 0}));
        }
    }
    FillWorldPolygon(camera, color);
}

void WorldPainter::FillWorldPolygon(const engine::Camera& camera, engine::Color color) {
    const Vector3 eye = camera.transform().position();
    const Vector3 forward = camera.transform().forward();
    // The lower bound keeps points in the eye's own plane out of the projection even when the
    // camera's near plane is 0.
    const float nearPlane = std::max(camera.nearClipPlane, 1e-4f);
    auto distance = [&](Vector3 p) { return Vector3::Dot(p - eye, forward) - nearPlane; };
    // Keeps the part in front of the near plane (one pass of polygon clipping).
    m_Cut.clear();
    for (size_t i = 0; i < m_World.size(); ++i) {
        const Vector3 a = m_World[i], b = m_World[(i + 1) % m_World.size()];
        const float da = distance(a), db = distance(b);
        if (da >= 0) m_Cut.push_back(a);
        // An edge crossing the plane adds its crossing point: with da = 3 and db = -1 that is 3 /
        // 4 of the way from a to b. The sides differ here, so da - db is never 0.
        if ((da >= 0) != (db >= 0)) m_Cut.push_back(Vector3::LerpUnclamped(a, b, da / (da - db)));
    }
    // Nothing with an area is left in front of the near plane. What does remain of a convex shape
    // is still convex, as filling it as a fan requires.
    if (m_Cut.size() < 3) return;
    m_Screen.clear();
    for (const Vector3& p : m_Cut) {
        const Vector3 s = camera.WorldToScreenPoint(p);
        m_Screen.push_back({s.x, s.y});
    }
    m_Painter.FillFan(m_Screen, Painter2D::ToSdl(color));
}

void WorldPainter::DrawLabel(const engine::Camera& camera, const Renderer& r) {
    const Vector3 anchor =
        r.transform().TransformPoint(r.shape == Renderer::Shape::Box ? Vector3{0, r.size.y, 0} : Vector3{});
    const Vector3 s = camera.WorldToScreenPoint(anchor);
    // A label is not clipped like a shape: it is dropped whole when its anchor is nearer than the
    // near plane.
    if (s.z < camera.nearClipPlane) return;
    TextRequest request;
    request.text = r.label;
    // Text grows with the screen: 960 pixels of height give size 20 and a lift of 4, while 432
    // would give 9 and is raised to 10.
    request.pixelSize = std::max(10, m_Painter.screenHeight() / 48);
    request.horizontalAlign = 0.5f;
    const float lift = static_cast<float>(request.pixelSize) * 0.2f;
    // A dark copy one pixel down and right keeps the label readable on any ground.
    for (int pass = 0; pass < 2; ++pass) {
        request.color = pass == 0 ? engine::Color::Black() : engine::Color::White();
        const TextBlock* block = m_Text.Block(request);
        if (!block) return;
        const float offset = pass == 0 ? 1.0f : 0.0f;
        // Rounded before the offset is added, so the text sits on whole pixels and the dark copy
        // stays exactly one pixel away. y points up here, so subtracting the offset moves it down.
        const float left = std::round(s.x - static_cast<float>(block->width) * 0.5f) + offset;
        const float bottom = std::round(s.y + lift) - offset;
        const float w = static_cast<float>(block->width), h = static_cast<float>(block->height);
        const Vector2 quad[4] = {{left, bottom}, {left + w, bottom}, {left + w, bottom + h}, {left, bottom + h}};
        m_Painter.TexturedQuad(block->texture, quad, SDL_Color{255, 255, 255, 255});
    }
}

}  // namespace frontend
