/*
 * Turns a Picture into the bytes of a PNG file and can write them to disk. The pixels become
 * filtered rows; Deflate packs these, while Adler32 runs over the same unpacked rows to close the
 * zlib stream. Header, stream and end mark each go through AppendChunk, which frames them with a
 * length and a checksum. The compressed bits pass through a BitWriter, which must be flushed after
 * the last symbol because up to seven bits may still wait in it.
 */
#include "png.h"

#include <stdio.h>

namespace {

// Deflate's bit order: plain values go least significant bit first, Huffman
// codes most significant bit first.
struct BitWriter {
    std::string& out;
    uint32_t bits;
    int count;

    void Put(uint32_t value, int length)
    {
        // Fewer than 8 bits wait here between calls. The value must have no bits set above its
        // length, or they would mix with the next one.
        bits |= value << count;
        count += length;
        for (; count >= 8; count -= 8) {
            out.push_back(char(bits & 0xFF));
            bits >>= 8;
        }
    }

    void PutCode(uint32_t code, int length)
    {
        for (int bit = length - 1; bit >= 0; --bit)
            Put(code >> bit & 1, 1);
    }

    void Flush()
    {
        if (count > 0)
            out.push_back(char(bits & 0xFF));
        bits = 0;
        count = 0;
    }
};

// The fixed literal/length code of the deflate format.
void PutSymbol(BitWriter& writer, int symbol)
{
    if (symbol < 144)
        writer.PutCode(0x30 + symbol, 8);
    else if (symbol < 256)
        writer.PutCode(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        writer.PutCode(symbol - 256, 7);
    else
        writer.PutCode(0xC0 + symbol - 280, 8);
}

const int LengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                            31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const int LengthExtraBits[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

// A copy of the byte just written, length times (3 to 258): distance 1.
void PutRepeat(BitWriter& writer, int length)
{
    // Finds the largest base not above the length; a length under 3 would run off the table. For
    // 20 it stops at code 12 (base 19), so symbol 269 goes out, then 1 in two extra bits.
    int code = 28;
    while (LengthBase[code] > length)
        --code;
    PutSymbol(writer, 257 + code);
    writer.Put(length - LengthBase[code], LengthExtraBits[code]);
    writer.PutCode(0, 5);  // distance code 0 stands for distance 1
}

std::string Deflate(const std::string& data)
{
    std::string out;
    BitWriter writer = {out, 0, 0};
    writer.Put(1, 1);  // the final block
    writer.Put(1, 2);  // with the fixed codes
    size_t at = 0;
    while (at < data.size()) {
        const char byte = data[at++];
        PutSymbol(writer, uint8_t(byte));
        // The literal just written gives distance 1 a byte to copy. A run of 1000 equal bytes
        // becomes one literal and copies of 258, 258, 258 and 225; a remainder of one or two goes
        // out as literals.
        for (;;) {
            int run = 0;
            while (run < 258 && at + run < data.size() && data[at + run] == byte)
                ++run;
            if (run < 3)
                break;
            PutRepeat(writer, run);
            at += run;
        }
    }
    PutSymbol(writer, 256);  // end of block
    writer.Flush();
    return out;
}

uint32_t Adler32(const std::string& data)
{
    uint32_t low = 1, high = 0;
    for (char byte : data) {
        low = (low + uint8_t(byte)) % 65521;
        high = (high + low) % 65521;
    }
    return high << 16 | low;
}

uint32_t Crc32(const std::string& data)
{
    uint32_t crc = 0xFFFFFFFF;
    for (char byte : data) {
        crc ^= uint8_t(byte);
        // The subtraction gives a mask of all ones when the low bit is set, otherwise zero, so the
        // polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = crc >> 1 ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

void AppendBigEndian(std::string& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(char(value >> shift & 0xFF));
}

void AppendChunk(std::string& out, const char* type, const std::string& data)
{
    AppendBigEndian(out, uint32_t(data.size()));
    // The checksum covers the type and the data, but not the length.
    const std::string typed = type + data;
    out += typed;
    AppendBigEndian(out, Crc32(typed));
}

// Each row as red-green-blue bytes behind the "Sub" filter, so that flat
// areas turn into runs of zeros.
std::string FilteredRows(const Picture& picture)
{
    std::string rows;
    for (int y = 0; y < picture.height; ++y) {
        rows.push_back(1);  // filter type Sub
        uint32_t left = 0;
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t pixel = picture.At(x, y);
            // The cast keeps the low eight bits, so channels above this one and borrows drop out:
            // 0x20 after 0x21 gives 0xFF.
            for (int shift = 16; shift >= 0; shift -= 8)
                rows.push_back(char((pixel >> shift) - (left >> shift)));
            left = pixel;
        }
    }
    return rows;
}

}  // namespace

std::string EncodePng(const Picture& picture)
{
    std::string png = "\x89PNG\r\n\x1A\n";
    std::string header;
    AppendBigEndian(header, uint32_t(picture.width));
    AppendBigEndian(header, uint32_t(picture.height));
    // The explicit length keeps the zero bytes, which would otherwise end the string.
    header += std::string("\x08\x02\x00\x00\x00",
                          5);  // 8 bits per sample, RGB, deflate, standard filters, no interlace
    AppendChunk(png, "IHDR", header);

    const std::string rows = FilteredRows(picture);
    std::string stream = "\x78\x01";  // zlib header: deflate, 32 KiB window
    stream += Deflate(rows);
    AppendBigEndian(stream, Adler32(rows));
    AppendChunk(png, "IDAT", stream);
    AppendChunk(png, "IEND", "");
    return png;
}

bool WritePng(const std::string& path, const Picture& picture)
{
    const std::string png = EncodePng(picture);
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = fwrite(png.data(), 1, png.size(), file) == png.size();
    // Closing comes first so that it happens after a short write too, and its result counts
    // because buffered bytes may fail only then.
    return fclose(file) == 0 && written;
}
