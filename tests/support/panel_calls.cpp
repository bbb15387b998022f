// The calls of one panel build, from the panel's table.
#include "tests/support/panel_calls.h"

const char* StartText(int part, bool moved)
{
    // Static, so that the returned pointers stay valid after the call. The size line's fields read
    // 0492 and 0373.
    static const std::string resolution = ResolutionLine(1024, 768);
    static const std::string size = LineFor(SizeTemplate, 492, 373);
    static const std::string position = LineFor(PositionTemplate, 262, 184);
    switch (part) {
    case ResolutionLabel:
        return resolution.c_str();
    case SizeLabel:
        return size.c_str();
    case PositionLabel:
        return moved ? position.c_str() : PositionTemplate.blank;
    case MouseLabel:
        return MouseTemplate.blank;
    }
    return PanelParts[part].text;
}

std::vector<ExpectedCall> FontGiven(int window)
{
    return {Stock(DEFAULT_GUI_FONT),
            SendTo(window, WM_SETFONT, reinterpret_cast<WPARAM>(SimStockHandle(DEFAULT_GUI_FONT)),
                   1)};
}

std::vector<ExpectedCall> PanelBuildCalls(const PartReplaced& replaced,
                                          const std::function<int(int part)>& window,
                                          LPARAM picture)
{
    // Besides what replaced gives, the list holds 14 calls: two for the font of each of six
    // controls, one showing the frame and one setting the banner's picture.
    std::vector<ExpectedCall> calls;
    for (int part = 0; part < PanelChildren; ++part) {
        // For each part replaced runs before window, so window can name a control that replaced
        // has just set up.
        const std::vector<ExpectedCall> made = replaced(part);
        calls.insert(calls.end(), made.begin(), made.end());
        const int control = window(part);
        if (part == InfoFrame)
            calls.push_back(Show(control, SW_SHOWNORMAL));
        if (part == Banner) {
            calls.push_back(SendTo(control, STM_SETIMAGE, IMAGE_BITMAP, picture));
            // Without this the banner would also get the two font calls.
            continue;
        }
        const std::vector<ExpectedCall> font = FontGiven(control);
        calls.insert(calls.end(), font.begin(), font.end());
    }
    return calls;
}
