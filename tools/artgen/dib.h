// Little-endian fields of the Windows bitmap formats that both pictures use.
#pragma once

#include "pictures.h"

void PutU16(Bytes& out, uint16_t value);
void PutU32(Bytes& out, uint32_t value);

// A BITMAPINFOHEADER with no compression and no colour count of its own.
void PutInfoHeader(Bytes& out, int32_t width, int32_t height, uint16_t bitCount,
                   uint32_t imageSize, int32_t pixelsPerMetre);

enum { InfoHeaderSize = 40 };
