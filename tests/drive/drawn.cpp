/*
 * Draws text and icons into off-screen bitmaps and compares the resulting pixels with other
 * pictures. Each drawing passes through a Canvas: OpenCanvas makes the DC and bitmap and fills the
 * background, GDI draws, and CloseCanvas copies the pixels out and frees both. DrawTight first
 * measures the text through Layout, then draws it with DrawReference. Compare, Find and InkColumns
 * work on finished pictures alone and need no DC.
 */
#include "drawn.h"

#include <algorithm>

uint32_t PixelOf(COLORREF colour)
{
    return Rgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

namespace {

// A memory DC over a 32-bit top-down DIB, filled with one colour.
struct Canvas {
    // Owns the DC and the bitmap, and bits points into that bitmap, so it must not be used after
    // CloseCanvas.
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ previous;
    uint32_t* bits;
    int width, height;
};

Canvas OpenCanvas(int width, int height, uint32_t background)
{
    Canvas canvas = {};
    canvas.width = width;
    canvas.height = height;
    HDC screen = GetDC(NULL);
    canvas.dc = CreateCompatibleDC(screen);
    void* bits = NULL;
    canvas.bitmap = TopDownBitmap(screen, width, height, bits);
    ReleaseDC(NULL, screen);
    canvas.bits = static_cast<uint32_t*>(bits);
    canvas.previous = SelectObject(canvas.dc, canvas.bitmap);
    // The cast comes first so that the product is computed as size_t rather than int.
    std::fill(canvas.bits, canvas.bits + size_t(width) * height, background);
    return canvas;
}

Picture CloseCanvas(Canvas& canvas)
{
    // GDI may batch its drawing calls; without the flush the bits read below could lack the last
    // of them.
    GdiFlush();
    Picture picture = {canvas.width, canvas.height, {}};
    picture.pixels.resize(size_t(canvas.width) * canvas.height);
    // The top byte of a 32-bit DIB pixel is no part of the colour, and left in it would make equal
    // colours compare unequal.
    for (size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = canvas.bits[i] & 0xFFFFFF;
    // A bitmap cannot be deleted while it is selected into a DC, so the previous one goes back
    // first.
    SelectObject(canvas.dc, canvas.previous);
    DeleteObject(canvas.bitmap);
    DeleteDC(canvas.dc);
    return picture;
}

// The reverse of PixelOf: pixel 0x112233 becomes COLORREF 0x00332211.
COLORREF ColourOf(uint32_t pixel)
{
    return RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
}

// The width and height that DrawTextA gives text in font and format, lines
// broken (with DT_WORDBREAK) at width.
SIZE Layout(HFONT font, const std::string& text, int width, UINT format)
{
    HDC dc = CreateCompatibleDC(NULL);
    HGDIOBJ previous = SelectObject(dc, font);
    RECT rect = {0, 0, width, 0};
    // DT_CALCRECT draws nothing and only adjusts the rectangle; as that starts at 0,0, its right
    // and bottom are the width and height.
    DrawTextA(dc, text.c_str(), int(text.size()), &rect, format | DT_CALCRECT);
    SelectObject(dc, previous);
    DeleteDC(dc);
    SIZE size = {rect.right, rect.bottom};
    return size;
}

}  // namespace

Picture DrawIcon(HICON icon, int width, int height, uint32_t background)
{
    Canvas canvas = OpenCanvas(width, height, background);
    DrawIconEx(canvas.dc, 0, 0, icon, width, height, 0, NULL, DI_NORMAL);
    return CloseCanvas(canvas);
}

Picture DrawReference(const std::string& text, int width, int height, const TextLook& look)
{
    Canvas canvas = OpenCanvas(width, height, look.background);
    HGDIOBJ font = SelectObject(canvas.dc, look.font);
    SetTextColor(canvas.dc, ColourOf(look.ink));
    SetBkColor(canvas.dc, ColourOf(look.background));
    SetBkMode(canvas.dc, TRANSPARENT);
    RECT rect = {0, 0, width, height};
    DrawTextA(canvas.dc, text.c_str(), int(text.size()), &rect, look.format);
    // The caller keeps ownership of the font, so it is taken out of the DC before the DC is
    // deleted.
    SelectObject(canvas.dc, font);
    return CloseCanvas(canvas);
}

Picture DrawTight(const std::string& text, const TextLook& look)
{
    const SIZE size = Layout(look.font, text, 0, look.format);
    // Empty text can measure 0, and a bitmap needs at least one pixel each way.
    return DrawReference(text, std::max(1L, size.cx), std::max(1L, size.cy), look);
}

Difference Compare(const Picture& expected, const Picture& actual)
{
    Difference difference = {0, {-1, -1}, 0, 0};
    // Only the area common to both is compared, so a difference in size is not counted.
    for (int y = 0; y < expected.height && y < actual.height; ++y)
        for (int x = 0; x < expected.width && x < actual.width; ++x)
            if (expected.At(x, y) != actual.At(x, y) && difference.pixels++ == 0) {
                difference.first = POINT{x, y};
                difference.expected = expected.At(x, y);
                difference.actual = actual.At(x, y);
            }
    return difference;
}

// Whether the part of shown at offset equals reference pixel for pixel.
static bool MatchesAt(const Picture& shown, const Picture& reference, POINT offset)
{
    // Keeps every read below inside shown.
    if (offset.x < 0 || offset.y < 0 || offset.x + reference.width > shown.width ||
        offset.y + reference.height > shown.height)
        return false;
    for (int y = 0; y < reference.height; ++y)
        for (int x = 0; x < reference.width; ++x)
            if (reference.At(x, y) != shown.At(offset.x + x, offset.y + y))
                return false;
    return true;
}

bool Find(const Picture& shown, const Picture& reference, POINT& offset)
{
    // offset is the loop counter as well as the result, so after false it holds where the scan
    // stopped, not a place. With shown 5 wide and reference 3 wide, x takes 0, 1 and 2.
    for (offset.y = 0; offset.y + reference.height <= shown.height; ++offset.y)
        for (offset.x = 0; offset.x + reference.width <= shown.width; ++offset.x)
            if (MatchesAt(shown, reference, offset))
                return true;
    return false;
}

int InkColumns(const Picture& picture, int left, int right, int top, int bottom,
               uint32_t background)
{
    int columns = 0;
    // Limits outside the picture are cut to it: left -2 and right 4 on a picture 3 wide examine
    // columns 0 to 2.
    for (int x = std::max(left, 0); x < std::min(right, picture.width); ++x) {
        bool ink = false;
        for (int y = std::max(top, 0); y < std::min(bottom, picture.height) && !ink; ++y)
            ink = picture.At(x, y) != background;
        columns += ink;
    }
    return columns;
}

HFONT GuiFont()
{
    // A stock object belongs to the system, so callers need not delete it.
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

SIZE TextExtent(HFONT font, const std::string& text, size_t length)
{
    HDC dc = CreateCompatibleDC(NULL);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE size = {};
    // A length beyond the end of the text measures all of it.
    GetTextExtentPoint32A(dc, text.c_str(), int(std::min(length, text.size())), &size);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return size;
}

long TextHeight(HFONT font, const std::string& text, int width, UINT format)
{
    return Layout(font, text, width, format).cy;
}
