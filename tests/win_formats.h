// Reading the Windows picture formats, field by field, from whole files in
// memory, and what the program's pictures must say in them. Shared by the
// tests of the picture files and of the program file that carries them.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline Bytes ReadFileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot open " + path);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A field that runs past the end is a broken file, not a crash.
inline uint8_t U8(const Bytes& bytes, size_t at)
{
    if (at >= bytes.size())
        throw std::out_of_range("field at " + std::to_string(at) + " past the end");
    return bytes[at];
}

inline uint16_t U16(const Bytes& bytes, size_t at)
{
    return uint16_t(U8(bytes, at) | U8(bytes, at + 1) << 8);
}

inline uint32_t U32(const Bytes& bytes, size_t at)
{
    return U16(bytes, at) | uint32_t(U16(bytes, at + 2)) << 16;
}

// BITMAPINFOHEADER.
struct InfoHeader {
    uint32_t size;
    int32_t width, height;
    uint16_t planes, bitCount;
    uint32_t compression, imageSize;
    int32_t xPerMetre, yPerMetre;
    uint32_t coloursUsed, coloursImportant;
};

inline InfoHeader ReadInfoHeader(const Bytes& bytes, size_t at)
{
    return {U32(bytes, at),           int32_t(U32(bytes, at + 4)),  int32_t(U32(bytes, at + 8)),
            U16(bytes, at + 12),      U16(bytes, at + 14),          U32(bytes, at + 16),
            U32(bytes, at + 20),      int32_t(U32(bytes, at + 24)), int32_t(U32(bytes, at + 28)),
            U32(bytes, at + 32),      U32(bytes, at + 36)};
}

inline bool operator==(const InfoHeader& a, const InfoHeader& b)
{
    return a.size == b.size && a.width == b.width && a.height == b.height &&
           a.planes == b.planes && a.bitCount == b.bitCount && a.compression == b.compression &&
           a.imageSize == b.imageSize && a.xPerMetre == b.xPerMetre &&
           a.yPerMetre == b.yPerMetre && a.coloursUsed == b.coloursUsed &&
           a.coloursImportant == b.coloursImportant;
}

inline std::ostream& operator<<(std::ostream& out, const InfoHeader& h)
{
    return out << "{size " << h.size << ", " << h.width << " x " << h.height << ", planes "
               << h.planes << ", bits " << h.bitCount << ", compression " << h.compression
               << ", image " << h.imageSize << ", per metre " << h.xPerMetre << " x "
               << h.yPerMetre << ", colours " << h.coloursUsed << "/" << h.coloursImportant
               << "}";
}

// The picture part of an icon directory entry, the same in an icon file
// and in an icon group resource; only what follows it differs.
struct IconEntry {
    uint8_t width, height, colours, reserved;
    uint16_t planes, bitCount;
    uint32_t bytes;
};

inline IconEntry ReadIconEntry(const Bytes& bytes, size_t at)
{
    return {U8(bytes, at),       U8(bytes, at + 1),   U8(bytes, at + 2), U8(bytes, at + 3),
            U16(bytes, at + 4),  U16(bytes, at + 6),  U32(bytes, at + 8)};
}

inline bool operator==(const IconEntry& a, const IconEntry& b)
{
    return a.width == b.width && a.height == b.height && a.colours == b.colours &&
           a.reserved == b.reserved && a.planes == b.planes && a.bitCount == b.bitCount &&
           a.bytes == b.bytes;
}

inline std::ostream& operator<<(std::ostream& out, const IconEntry& e)
{
    return out << "{" << int(e.width) << " x " << int(e.height) << ", colours " << int(e.colours)
               << ", reserved " << int(e.reserved) << ", planes " << e.planes << ", bits "
               << e.bitCount << ", " << e.bytes << " bytes}";
}

// The one icon image: 32 x 32 in 16 colours, the height counting the
// colour image and its mask together.
const uint32_t kIconImageBytes = 744;
const IconEntry kIconEntry = {32, 32, 16, 0, 1, 4, kIconImageBytes};
const InfoHeader kIconImageHeader = {40, 32, 64, 1, 4, 0, 640, 0, 0, 0, 0};

// The banner: 300 x 100, 24 bits, rows bottom-up, at 96 dots per inch.
const uint32_t kBannerDibBytes = 90040;
const InfoHeader kBannerHeader = {40, 300, 100, 1, 24, 0, 90000, 3780, 3780, 0, 0};
