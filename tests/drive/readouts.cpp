// The lines and places every outside driver expects of the running panel.
#include "readouts.h"

#include <stdlib.h>

std::string SizeLine(SIZE client)
{
    return LineFor(SizeTemplate, client.cx, client.cy);
}

std::string PositionLine(POINT corner)
{
    return LineFor(PositionTemplate, corner.x, corner.y);
}

std::string MouseLine(POINT point)
{
    return LineFor(MouseTemplate, point.x, point.y);
}

bool ShowsSomePlace(const std::string& line)
{
    const std::string fields = FieldsOf(line, MouseTemplate);
    // The length is tested before the index, so fields of another length are never read out of
    // range. Index 4, between the two numbers, is left to the comparison below.
    for (size_t i : {0, 1, 2, 3, 5, 6, 7, 8})
        if (fields.size() != 9 || fields[i] < '0' || fields[i] > '9')
            return false;
    const POINT place = {atol(fields.substr(0, 4).c_str()), atol(fields.substr(5, 4).c_str())};
    // Rebuilding the whole line from the two numbers also judges the text around the digits; atol
    // reads base ten, so "0012" gives 12 despite its zeros.
    return line == MouseLine(place);
}

POINT PanelCorner(SIZE client)
{
    // Negative where the client area is smaller than the panel; the division drops the fraction
    // towards zero, so a difference of -5 gives -2, not -3.
    const POINT corner = {(client.cx - PanelSpan) / 2, (client.cy - PanelSpan) / 2};
    return corner;
}

SIZE ClientAreaSize(HWND window)
{
    RECT client = {};
    GetClientRect(window, &client);
    // A client rectangle starts at (0, 0), so its right and bottom are the width and height; a
    // failed call leaves 0 by 0.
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
    // The cast makes a negative index huge, so it too gives null.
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
        return SizeLine(ClientAreaSize(window));
    // Every other label is judged as the position line, from the window's outer corner, frame
    // included.
    const RECT outer = ScreenRect(window);
    return PositionLine(POINT{outer.left, outer.top});
}

void ExpectFixedReadouts(Findings& f, HWND window)
{
    const struct {
        int label;
        const char* what;
    } lines[] = {{ResolutionLabel, "resolution line"},
                 {SizeLabel, "size line"},
                 {PositionLabel, "position line"}};
    for (const auto& line : lines)
        f.ExpectText(line.what, ExpectedLine(window, line.label), PanelText(window, line.label));
}

bool PanelComplete(HWND window)
{
    const std::vector<HWND> children = ChildWindows(window);
    int visible = 0;
    for (HWND child : children)
        visible += IsWindowVisible(child) ? 1 : 0;
    // Both counts must match: a hidden child fails the second, an extra one the first.
    return children.size() == PanelChildren && visible == PanelChildren;
}
