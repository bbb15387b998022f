#include "dib.h"

void PutU16(Bytes& out, uint16_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void PutU32(Bytes& out, uint32_t value)
{
    PutU16(out, uint16_t(value));
    PutU16(out, uint16_t(value >> 16));
}

void PutInfoHeader(Bytes& out, int32_t width, int32_t height, uint16_t bitCount,
                   uint32_t imageSize, int32_t pixelsPerMetre)
{
    PutU32(out, InfoHeaderSize);
    PutU32(out, uint32_t(width));
    PutU32(out, uint32_t(height));
    PutU16(out, 1);  // planes
    PutU16(out, bitCount);
    PutU32(out, 0);  // BI_RGB
    PutU32(out, imageSize);
    PutU32(out, uint32_t(pixelsPerMetre));
    PutU32(out, uint32_t(pixelsPerMetre));
    PutU32(out, 0);  // every colour of the bit count may be used
    PutU32(out, 0);  // all of them matter
}
