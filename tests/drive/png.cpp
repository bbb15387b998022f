#include "png.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

bool WritePng(const std::string& path, const Picture& picture)
{
    // The writer takes bytes, red, green and blue, where a Picture holds
    // each pixel in one word.
    std::vector<unsigned char> bytes;
    bytes.reserve(picture.pixels.size() * 3);
    for (uint32_t pixel : picture.pixels)
        for (int shift = 16; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<unsigned char>(pixel >> shift));
    return stbi_write_png(path.c_str(), picture.width, picture.height, 3, bytes.data(),
                          picture.width * 3) != 0;
}
