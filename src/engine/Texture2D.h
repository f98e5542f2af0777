#pragma once
// A texture's pixels: width x height RGBA bytes, rows from the top. Headless runs keep the pixels;
// the window front end draws them. A new texture is 1 x 1 white.
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

struct Texture2D {
    int width = 1;
    int height = 1;
    std::vector<uint8_t> pixels{255, 255, 255, 255};

    // Decodes PNG or JPEG bytes into this texture (its size becomes the image's). Bytes that are
    // no such image leave the texture as it was and give false.
    bool LoadImage(std::string_view bytes);
};

}  // namespace engine
