// The program's two pictures, made from a drawing kept in the source and
// from a font, as the bytes of the files that the resource script includes;
// and what the font's part was made with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// zelvimo.ico: one 32 x 32, 16-colour image.
Bytes IconFile();

// banner.bmp: the 300 x 100, 24-bit banner, lettered in the given font.
Bytes BannerFile(const std::string& fontPath);

// The one line that names what drew the banner's letters: the FreeType
// in use and the font file, by name and SHA-256. Another of either may
// set other letter pixels; nothing else in either picture depends on them.
std::string BannerMadeWith(const std::string& fontPath, const std::string& fontSha256);
