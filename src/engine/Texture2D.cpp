/*
 * Decodes an image held in memory through stb_image and replaces the texture's size and pixels
 * only once decoding has succeeded.
 */
#include "engine/Texture2D.h"

#include <limits>

#include <stb_image.h>

namespace engine {

bool Texture2D::LoadImage(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                          &w, &h, &channels, 4);
    if (!data) return false;
    width = w;
    height = h;
    // Four bytes per pixel whatever the file holds, because the call above asks for 4 channels.
    pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace engine
