// The simulation's arithmetic on the platform's numbers (platform/sim/
// measures.cpp) against the platform's own answers, at the numbers read
// from the platform it runs on (platform_reading.h): a window of the
// program's size and style, centred on the screen, its client area at
// several sizes, every point's hit-test code, the sizes a resize ends at,
// the minimised and maximised places; and the default procedure's answers
// that the simulation gives.
#include <windows.h>

#include "platform/sim/measures.h"
#include "tests/scenarios/platform_reading.h"
#include "tests/scenarios/scenarios.h"
#include "tests/support/program_texts.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

namespace {

PlatformHead Platform;

class Measures : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Platform = ReadPlatform();
        for (const std::string& line : HeadLines(Platform))
            printf("%s\n", line.c_str());
    }

    void SetUp() override
    {
        WNDCLASSEXA windowClass = {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(NULL);
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
        windowClass.lpszClassName = "Measured";
        RegisterClassExA(&windowClass);
        window = CreateWindowExA(0, "Measured", "Measured window", MainStyle,
                                 (Platform.screen.x - MainWidth) / 2,
                                 (Platform.screen.y - MainHeight) / 2, MainWidth, MainHeight, NULL,
                                 NULL, GetModuleHandleA(NULL), NULL);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override { DestroyWindow(window); }

    RECT Outer() const
    {
        RECT r;
        GetWindowRect(window, &r);
        return r;
    }

    void Resize(int width, int height) const
    {
        SetWindowPos(window, NULL, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    const SimMeasures& m = Platform.measures;
    HWND window = NULL;
};

std::string Text(const RECT& r)
{
    char text[64];
    snprintf(text, sizeof text, "%ld,%ld %ldx%ld", static_cast<long>(r.left),
             static_cast<long>(r.top), static_cast<long>(r.right - r.left),
             static_cast<long>(r.bottom - r.top));
    return text;
}

// Outer sizes asked for: the program's, larger and smaller ones, one at
// the least the platform allows and one beyond the screen.
struct Size {
    int width, height;
};
const Size Sizes[] = {{MainWidth, MainHeight}, {640, 480}, {301, 250}, {50, 10}, {1, 1},
                      {3000, 2000}, {600, 3000}};

TEST_F(Measures, ClientAreaAndTrackingSizes)
{
    for (const Size& asked : Sizes) {
        Resize(asked.width, asked.height);
        const RECT outer = Outer();
        const POINT tracked = sim::TrackedSize(m, Platform.screen, asked.width, asked.height);
        EXPECT_EQ(outer.right - outer.left, tracked.x) << "asked " << asked.width << " wide";
        EXPECT_EQ(outer.bottom - outer.top, tracked.y) << "asked " << asked.height << " high";
        RECT client;
        GetClientRect(window, &client);
        MapWindowPoints(window, NULL, reinterpret_cast<POINT*>(&client), 2);
        EXPECT_EQ(Text(client), Text(sim::ClientArea(m, MainStyle, outer)))
            << "client area of " << Text(outer);
    }
}

TEST_F(Measures, MinimisedAndMaximisedPlaces)
{
    ShowWindow(window, SW_MINIMIZE);
    EXPECT_EQ(Text(Outer()), Text(sim::MinimisedRect(m, Platform.screen)));
    ShowWindow(window, SW_RESTORE);
    ShowWindow(window, SW_MAXIMIZE);
    EXPECT_EQ(Text(Outer()), Text(sim::MaximisedRect(m, MainStyle, Platform.screen)));
    RECT client;
    GetClientRect(window, &client);
    const POINT extent = sim::ClientExtent(m, MainStyle, Outer());
    EXPECT_EQ(client.right, extent.x);
    EXPECT_EQ(client.bottom, extent.y);
}

// Every point of the window and a band around it but for the inside of
// the client area, which is all HTCLIENT, at the program's size and at the
// least the platform allows: any part one pixel wider or narrower than the
// simulation's, any corner reaching further along an edge, fails.
TEST_F(Measures, HitTestCodesAtEveryPoint)
{
    for (const Size& asked : {Sizes[0], Sizes[4]}) {
        Resize(asked.width, asked.height);
        const RECT outer = Outer();
        RECT inside;
        GetClientRect(window, &inside);
        MapWindowPoints(window, NULL, reinterpret_cast<POINT*>(&inside), 2);
        InflateRect(&inside, -2, -2);
        int wrong = 0;
        for (int y = outer.top - 2; y < outer.bottom + 2; ++y) {
            for (int x = outer.left - 2; x < outer.right + 2; ++x) {
                if (PtInRect(&inside, POINT{x, y}))
                    continue;
                const LRESULT platform = DefWindowProcA(window, WM_NCHITTEST, 0, MAKELPARAM(x, y));
                const LRESULT simulation = sim::HitTestCode(m, MainStyle, outer, POINT{x, y});
                if (platform != simulation && ++wrong <= 10)
                    ADD_FAILURE() << "at " << x - outer.left << "," << y - outer.top << " of "
                                  << Text(outer) << ": the platform " << platform
                                  << ", the simulation " << simulation;
            }
        }
        EXPECT_EQ(wrong, 0) << "points where the codes differ, of " << Text(outer);
    }
}

// The scenario recorder reads the frame off the program's own window, the
// head off a window of its own: both must find the same numbers.
TEST_F(Measures, FrameReadOffAnotherWindowOfTheStyle)
{
    SimMeasures read = {};
    ReadFrame(window, read);
    EXPECT_EQ(read.frame, m.frame);
    EXPECT_EQ(read.caption, m.caption);
    EXPECT_EQ(read.iconWidth, m.iconWidth);
    EXPECT_EQ(read.closeWidth, m.closeWidth);
    EXPECT_EQ(read.maximiseWidth, m.maximiseWidth);
    EXPECT_EQ(read.minimiseWidth, m.minimiseWidth);
    EXPECT_EQ(read.cornerAlongSides, m.cornerAlongSides);
    EXPECT_EQ(read.cornerAlongEnds, m.cornerAlongEnds);
}

// The scenarios' points given from the window's lines land on the part
// their rows mean, on each side of every line that bounds a part, at the
// program's size and at a larger one.
TEST_F(Measures, FrameMarksLandOnTheirParts)
{
    struct Mark {
        FrameMark x;
        int dx;
        FrameMark y;
        int dy;
        LRESULT code;
    };
    const Mark Marks[] = {
        {IconMiddle, 0, CaptionMiddle, 0, HTSYSMENU},
        {MinimiseMiddle, 0, CaptionMiddle, 0, HTMINBUTTON},
        {MaximiseMiddle, 0, CaptionMiddle, 0, HTMAXBUTTON},
        {CloseMiddle, 0, CaptionMiddle, 0, HTCLOSE},
        {WindowLeft, MainWidth / 2, CaptionMiddle, 0, HTCAPTION},
        {WindowLeft, MainWidth / 2, ClientTop, -2, HTCAPTION},
        {WindowLeft, MainWidth / 2, ClientTop, 0, HTCLIENT},
        {LeftCornerReach, -1, WindowTop, 1, HTTOPLEFT},
        {LeftCornerReach, 0, WindowTop, 1, HTTOP},
        {RightCornerReach, -1, WindowTop, 1, HTTOP},
        {RightCornerReach, 0, WindowTop, 1, HTTOPRIGHT},
        {WindowRight, -2, TopCornerReach, -1, HTTOPRIGHT},
        {WindowRight, -2, TopCornerReach, 0, HTRIGHT},
        {WindowLeft, 1, BottomCornerReach, -1, HTLEFT},
        {WindowLeft, 1, BottomCornerReach, 0, HTBOTTOMLEFT},
        {RightCornerReach, -1, WindowBottom, -2, HTBOTTOM},
        {RightCornerReach, 0, WindowBottom, -2, HTBOTTOMRIGHT},
    };
    for (const Size& asked : {Sizes[0], Sizes[1]}) {
        Resize(asked.width, asked.height);
        const RECT outer = Outer();
        for (const Mark& mark : Marks) {
            const Step placed =
                PlacedOnFrame(MouseFrom(mark.x, mark.dx, mark.y, mark.dy), m, outer);
            EXPECT_EQ(DefWindowProcA(window, WM_NCHITTEST, 0, MAKELPARAM(placed.a, placed.b)),
                      mark.code)
                << "at " << placed.a - outer.left << "," << placed.b - outer.top << " of "
                << Text(outer) << ", marks " << mark.x << " and " << mark.y;
        }
    }
}

TEST_F(Measures, DefaultProcedureResults)
{
    char text[64] = "";
    EXPECT_EQ(DefWindowProcA(window, WM_GETTEXTLENGTH, 0, 0), 15);
    EXPECT_EQ(DefWindowProcA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text)), 15);
    EXPECT_STREQ(text, "Measured window");
    EXPECT_EQ(DefWindowProcA(window, WM_GETTEXT, 5, reinterpret_cast<LPARAM>(text)), 4);
    EXPECT_EQ(DefWindowProcA(window, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(window),
                             MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
              MA_ACTIVATE);
    HDC dc = GetDC(window);
    EXPECT_EQ(DefWindowProcA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), TRUE);
    EXPECT_NE(DefWindowProcA(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), 0), 0);
    EXPECT_NE(DefWindowProcA(window, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), 0), 0);
    ReleaseDC(window, dc);
    EXPECT_EQ(DefWindowProcA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                             MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              0);
    EXPECT_EQ(DefWindowProcA(window, WM_USER + 5, 1, 2), 0);
    EXPECT_EQ(DefWindowProcA(window, WM_CLOSE, 0, 0), 0);
    EXPECT_FALSE(IsWindow(window)) << "the default procedure destroys the window on WM_CLOSE";
}

}  // namespace
