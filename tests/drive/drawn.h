// What text looks like on the screen: reference drawings of a control's
// text made here in a memory DC, and comparisons of them with the pixels
// the platform drew. A text that is right byte for byte can still show
// nothing, wrapped or clipped away; only its pixels tell.
#pragma once

#include "session.h"

#include <string>

// COLORREF is blue-green-red; a Picture pixel is red-green-blue.
uint32_t PixelOf(COLORREF colour);

// How a reference is drawn: the font, the text's colour on its background,
// and DrawTextA's format flags.
struct TextLook {
    HFONT font;
    uint32_t ink;
    uint32_t background;
    UINT format;
};

// text drawn into a width x height picture from its top-left corner, clipped
// at its edges, as a control of that size draws it.
Picture DrawReference(const std::string& text, int width, int height, const TextLook& look);

// icon drawn into a width x height picture over background, stretched to
// that size, as an icon control draws it.
Picture DrawIcon(HICON icon, int width, int height, uint32_t background);

// The smallest picture that holds text as DrawTextA lays it out (its lines'
// full height, its widest line's width), with the background around it.
Picture DrawTight(const std::string& text, const TextLook& look);

// Where two pictures of one size differ: how many pixels, and the first.
struct Difference {
    long pixels;
    POINT first;
    uint32_t expected, actual;
};
Difference Compare(const Picture& expected, const Picture& actual);

// The first offset at which reference lies in shown pixel for pixel,
// scanning rows top down; false if nowhere.
bool Find(const Picture& shown, const Picture& reference, POINT& offset);

// Columns of x from left up to right (exclusive) that hold a pixel other
// than background anywhere in rows top to bottom (exclusive).
int InkColumns(const Picture& picture, int left, int right, int top, int bottom,
               uint32_t background);

// Height in pixels of text laid out by DrawTextA in format, broken into
// lines at width.
long TextHeight(HFONT font, const std::string& text, int width, UINT format);

// Width and height in pixels of the first length bytes of text in font, as
// one line.
SIZE TextExtent(HFONT font, const std::string& text, size_t length);

// The stock GUI font, which the panel's controls are given: one font for
// every process, so the drivers draw with it too (another process's font
// handle cannot be asked for under Wine).
HFONT GuiFont();
