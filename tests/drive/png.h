// Writes a picture as a PNG file, through stb_image_write: the drivers'
// failure pictures and make run's screenshot.
#pragma once

#include "picture.h"

#include <string>

bool WritePng(const std::string& path, const Picture& picture);
