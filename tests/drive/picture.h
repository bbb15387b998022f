// A picture as 0x00RRGGBB pixels, top row first: what a capture of the
// screen gives and what a PNG file is written from.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <vector>

struct Picture {
    int width;
    int height;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

inline uint32_t Rgb(int red, int green, int blue)
{
    return uint32_t(red) << 16 | uint32_t(green) << 8 | uint32_t(blue);
}
