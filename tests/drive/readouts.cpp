#include "readouts.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

const char ResolutionPrefix[] = "R\xE9solution de l'Ecran:     X = ";

std::string Field(long value)
{
    char digits[8];
    snprintf(digits, sizeof digits, "%04ld", value < 0 ? 0 : value > 9999 ? 9999 : value);
    return digits;
}

std::string ReadoutLine(const char* caption, const std::string& x, const std::string& y)
{
    return std::string(caption) + "    X = " + x + "    Y = " + y + "     ";
}

// The screen size with leading zeros dropped down to two digits.
std::string ResolutionLine(int width, int height)
{
    char line[64];
    snprintf(line, sizeof line, "%s%02d    Y = %02d", ResolutionPrefix, width, height);
    return line;
}

std::string SizeLine(SIZE client)
{
    return ReadoutLine(PanelParts[SizeLabel].text, Field(client.cx), Field(client.cy));
}

std::string PositionLine(POINT corner)
{
    return ReadoutLine(PanelParts[PositionLabel].text, Field(corner.x), Field(corner.y));
}

std::string MouseLine(POINT point)
{
    return ReadoutLine(PanelParts[MouseLabel].text, Field(point.x), Field(point.y));
}

const std::string BlankMouseLine = ReadoutLine(PanelParts[MouseLabel].text, "    ", "    ");

size_t FieldX(const char* caption)
{
    return strlen(caption) + 8;
}

size_t FieldY(const char* caption)
{
    return FieldX(caption) + 12;
}

bool ShowsSomePlace(const std::string& line)
{
    const char* caption = PanelParts[MouseLabel].text;
    if (line.size() != BlankMouseLine.size())
        return false;
    for (size_t field : {FieldX(caption), FieldY(caption)})
        for (size_t i = field; i < field + 4; ++i)
            if (line[i] < '0' || line[i] > '9')
                return false;
    const POINT place = {atol(line.substr(FieldX(caption), 4).c_str()),
                         atol(line.substr(FieldY(caption), 4).c_str())};
    return line == MouseLine(place);
}

POINT PanelCorner(SIZE client)
{
    const POINT corner = {(client.cx - PanelSpan) / 2, (client.cy - PanelSpan) / 2};
    return corner;
}

SIZE ClientSize(HWND window)
{
    RECT client = {};
    GetClientRect(window, &client);
    const SIZE size = {client.right, client.bottom};
    return size;
}

RECT PanelPartPlace(int index, SIZE client)
{
    const POINT corner = PanelCorner(client);
    const PanelPart& part = PanelParts[index];
    const RECT place = {corner.x + part.x, corner.y + part.y, corner.x + part.x + part.width,
                        corner.y + part.y + part.height};
    return place;
}

HWND PanelControl(HWND window, int index)
{
    const std::vector<HWND> children = ChildWindows(window);
    return size_t(index) < children.size() ? children[index] : NULL;
}

std::string PanelText(HWND window, int index)
{
    return WindowText(PanelControl(window, index));
}

std::string ExpectedLine(HWND window, int label)
{
    if (label == ResolutionLabel)
        return ResolutionLine(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    if (label == SizeLabel)
        return SizeLine(ClientSize(window));
    const RECT outer = ScreenRect(window);
    return PositionLine(POINT{outer.left, outer.top});
}

bool PanelComplete(HWND window)
{
    const std::vector<HWND> children = ChildWindows(window);
    int visible = 0;
    for (HWND child : children)
        visible += IsWindowVisible(child) ? 1 : 0;
    return children.size() == PanelChildren && visible == PanelChildren;
}
