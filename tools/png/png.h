// Writes a picture as a PNG file, with no image library: one deflate block
// of fixed codes that shortens runs of equal bytes, which is all that a
// screenshot of flat controls needs.
#pragma once

#include "picture.h"

#include <string>

std::string EncodePng(const Picture& picture);

bool WritePng(const std::string& path, const Picture& picture);
