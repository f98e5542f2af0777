#pragma once
// Loads a texture by resource path.
#include <memory>
#include <string>

#include "engine/Texture2D.h"

namespace Root {

class ILoadResourceService {
public:
    virtual ~ILoadResourceService() = default;
    virtual std::shared_ptr<engine::Texture2D> LoadTexture2D(const std::string& path) = 0;
};

// The engine's image resource at the path; nothing for an empty path. Nothing builds it.
class EngineLoadResource : public ILoadResourceService {
public:
    std::shared_ptr<engine::Texture2D> LoadTexture2D(const std::string& path) override;
};

// The bytes of the text (bytes) asset at the path, decoded as PNG or JPEG into a new texture;
// nothing for an empty path, a missing asset or bytes that are no image. Nothing builds it.
class BinaryLoadResource : public ILoadResourceService {
public:
    std::shared_ptr<engine::Texture2D> LoadTexture2D(const std::string& path) override;
};

}  // namespace Root
