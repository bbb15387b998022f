// The simulation's arithmetic on the platform's numbers: the frame and
// caption around a client area, the part of the window under a point, the
// tracking sizes and the places of the window states.
#include "platform/sim/measures.h"

namespace {

bool IsTopLevelStyle(DWORD style)
{
    return (style & WS_CHILD) == 0;
}

int AtLeastZero(int value)
{
    return value < 0 ? 0 : value;
}

int Clamp(int value, int least, int most)
{
    if (most < least)
        most = least;
    return value < least ? least : value > most ? most : value;
}

// Which part of the frame a point outside the window's inner rectangle is
// on: an edge, or a corner where the point is within the corner's reach
// along the edge it is on.
LRESULT FrameCode(const SimMeasures& m, const RECT& outer, POINT p, int border)
{
    const bool nearLeft = p.x < outer.left + m.cornerAlongEnds;
    const bool nearRight = p.x >= outer.right - m.cornerAlongEnds;
    const bool nearTop = p.y < outer.top + m.cornerAlongSides;
    const bool nearBottom = p.y >= outer.bottom - m.cornerAlongSides;
    if (p.y < outer.top + border)
        return nearLeft ? HTTOPLEFT : nearRight ? HTTOPRIGHT : HTTOP;
    if (p.y >= outer.bottom - border)
        return nearLeft ? HTBOTTOMLEFT : nearRight ? HTBOTTOMRIGHT : HTBOTTOM;
    if (p.x < outer.left + border)
        return nearTop ? HTTOPLEFT : nearBottom ? HTBOTTOMLEFT : HTLEFT;
    return nearTop ? HTTOPRIGHT : nearBottom ? HTBOTTOMRIGHT : HTRIGHT;
}

// Where on the caption, between the frame's sides: the icon, the buttons
// of a window with a system menu, or the caption itself.
LRESULT CaptionCode(const SimMeasures& m, DWORD style, int left, int right, int x)
{
    if ((style & WS_SYSMENU) == 0)
        return HTCAPTION;
    if (x < left + m.iconWidth)
        return HTSYSMENU;
    const int fromRight = right - x;  // 1 on the caption's last column
    if (fromRight <= m.closeWidth)
        return HTCLOSE;
    if (fromRight <= m.closeWidth + m.maximiseWidth)
        return HTMAXBUTTON;
    if (fromRight <= m.closeWidth + m.maximiseWidth + m.minimiseWidth)
        return HTMINBUTTON;
    return HTCAPTION;
}

}  // namespace

namespace sim {

int FrameWidth(const SimMeasures& m, DWORD style)
{
    return IsTopLevelStyle(style) && (style & WS_THICKFRAME) != 0 ? m.frame : 0;
}

int CaptionHeight(const SimMeasures& m, DWORD style)
{
    return IsTopLevelStyle(style) && (style & WS_CAPTION) == WS_CAPTION ? m.caption : 0;
}

RECT ClientArea(const SimMeasures& m, DWORD style, const RECT& outer)
{
    const int border = FrameWidth(m, style);
    const POINT size = ClientExtent(m, style, outer);
    const LONG left = outer.left + border;
    const LONG top = outer.top + border + CaptionHeight(m, style);
    return RECT{left, top, left + size.x, top + size.y};
}

POINT ClientExtent(const SimMeasures& m, DWORD style, const RECT& outer)
{
    const int border = FrameWidth(m, style);
    return POINT{AtLeastZero(outer.right - outer.left - 2 * border),
                 AtLeastZero(outer.bottom - outer.top - 2 * border - CaptionHeight(m, style))};
}

LRESULT HitTestCode(const SimMeasures& m, DWORD style, const RECT& outer, POINT p)
{
    if (p.x < outer.left || p.x >= outer.right || p.y < outer.top || p.y >= outer.bottom)
        return HTNOWHERE;
    const int border = FrameWidth(m, style);
    const int innerLeft = outer.left + border;
    const int innerRight = outer.right - border;
    const int captionTop = outer.top + border;
    if (p.x < innerLeft || p.x >= innerRight || p.y < captionTop || p.y >= outer.bottom - border)
        return FrameCode(m, outer, p, border);
    const int clientTop = captionTop + CaptionHeight(m, style);
    if (p.y >= clientTop)
        return HTCLIENT;
    return p.y < clientTop - 1 ? CaptionCode(m, style, innerLeft, innerRight, p.x) : HTNOWHERE;
}

POINT TrackedSize(const SimMeasures& m, POINT screen, int width, int height)
{
    return POINT{Clamp(width, m.smallestTrackWidth, screen.x + m.trackMargin),
                 Clamp(height, m.smallestTrackHeight, screen.y + m.trackMargin)};
}

RECT WorkArea(const SimMeasures& m, POINT screen)
{
    return RECT{m.reservedLeft, m.reservedTop, screen.x - m.reservedRight,
                screen.y - m.reservedBottom};
}

RECT MinimisedRect(const SimMeasures& m, POINT screen)
{
    const RECT work = WorkArea(m, screen);
    const POINT corner = m.minimisedParked ? POINT{ParkedPlace, ParkedPlace}
                                           : POINT{work.left, work.bottom - m.minimisedHeight};
    return RECT{corner.x, corner.y, corner.x + m.minimisedWidth, corner.y + m.minimisedHeight};
}

RECT MaximisedRect(const SimMeasures& m, DWORD style, POINT screen)
{
    const RECT work = WorkArea(m, screen);
    const int border = FrameWidth(m, style);
    return RECT{work.left - border, work.top - border, work.right + border, work.bottom + border};
}

}  // namespace sim
