/*
 * Loads textures by path in two ways: one asks the engine's resources directly, the other reads a
 * text asset and decodes its content as an image. Both go through Guarded, which turns an empty
 * path or a std::exception into a null pointer, so callers must check the result.
 */
#include "engine/Log.h"
#include "engine/Resources.h"
#include "services/ILoadResourceService.h"

namespace Root {
namespace {
// A bad resource name is reported, never thrown to the caller.
template <class F>
std::shared_ptr<engine::Texture2D> Guarded(const std::string& path, F&& load) {
    if (path.empty()) return nullptr;
    try {
        return load();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("load texture: ") + e.what());
        return nullptr;
    }
}
}  // namespace

std::shared_ptr<engine::Texture2D> EngineLoadResource::LoadTexture2D(const std::string& path) {
    return Guarded(path, [&] { return engine::Resources::LoadTexture(path); });
}

std::shared_ptr<engine::Texture2D> BinaryLoadResource::LoadTexture2D(const std::string& path) {
    return Guarded(path, [&]() -> std::shared_ptr<engine::Texture2D> {
        std::optional<engine::TextAsset> asset = engine::Resources::TryLoadText(path);
        // An asset that is not found gives null without a log line, unlike undecodable content
        // below.
        if (!asset) return nullptr;
        auto texture = std::make_shared<engine::Texture2D>();
        if (!texture->LoadImage(asset->text)) {
            engine::Log::Warning("load texture: \"" + path + "\" is not a PNG or JPEG image");
            return nullptr;
        }
        return texture;
    });
}

}  // namespace Root
