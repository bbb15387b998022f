// The numbers that the simulation takes from the platform (platform/sim/
// measures.h), and the default procedure's answers that it gives, read
// from the platform itself: a window of the program's size and style,
// centred on a 1024 x 768 screen.
#include <windows.h>

#include "platform/sim/measures.h"
#include "tests/support/program_texts.h"

#include <gtest/gtest.h>

#include <string.h>

namespace {

const int ScreenWidth = 1024;
const int ScreenHeight = 768;
const int Left = (ScreenWidth - MainWidth) / 2;
const int Top = (ScreenHeight - MainHeight) / 2;

class Measures : public testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSEXA windowClass = {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(NULL);
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
        windowClass.lpszClassName = "Measured";
        RegisterClassExA(&windowClass);
        window = CreateWindowExA(0, "Measured", "Measured window", MainStyle, Left, Top, MainWidth,
                                 MainHeight, NULL, NULL, GetModuleHandleA(NULL), NULL);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), ScreenWidth) << "run on a 1024 x 768 screen";
        ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), ScreenHeight);
    }
    void TearDown() override { DestroyWindow(window); }

    RECT Outer() const
    {
        RECT r;
        GetWindowRect(window, &r);
        return r;
    }

    LRESULT HitAt(int x, int y) const
    {
        return DefWindowProcA(window, WM_NCHITTEST, 0, MAKELPARAM(x, y));
    }

    HWND window = NULL;
};

TEST_F(Measures, FrameAndCaption)
{
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ((MainWidth - client.right) / 2, measures::FrameBorder);
    EXPECT_EQ(MainHeight - client.bottom - 2 * measures::FrameBorder, measures::CaptionHeight);
}

// The platform keeps a resize within the tracking sizes.
TEST_F(Measures, TrackingSizes)
{
    const UINT still = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    SetWindowPos(window, NULL, 0, 0, 50, 10, still);
    RECT r = Outer();
    EXPECT_EQ(r.right - r.left, measures::SmallestTrackWidth);
    EXPECT_EQ(r.bottom - r.top, measures::SmallestTrackHeight);
    SetWindowPos(window, NULL, 0, 0, 3000, 2000, still);
    r = Outer();
    EXPECT_EQ(r.right - r.left, ScreenWidth + measures::TrackMargin);
    EXPECT_EQ(r.bottom - r.top, ScreenHeight + measures::TrackMargin);
}

TEST_F(Measures, MinimisedBarAtTheBottomLeftCorner)
{
    ShowWindow(window, SW_MINIMIZE);
    const RECT r = Outer();
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, ScreenHeight - measures::IconicHeight);
    EXPECT_EQ(r.right - r.left, measures::IconicWidth);
    EXPECT_EQ(r.bottom - r.top, measures::IconicHeight);
}

TEST_F(Measures, MaximisedFrameBeyondTheScreen)
{
    ShowWindow(window, SW_MAXIMIZE);
    const RECT r = Outer();
    EXPECT_EQ(r.left, -measures::FrameBorder);
    EXPECT_EQ(r.top, -measures::FrameBorder);
    EXPECT_EQ(r.right, ScreenWidth + measures::FrameBorder);
    EXPECT_EQ(r.bottom, ScreenHeight + measures::FrameBorder);
}

// Points of the window, and the code for each.
struct Hit {
    const char* where;
    int x, y;
    LRESULT code;
};

// Each part of the frame and caption at its edges, so that a part one
// pixel wider or narrower than the simulation's fails.
TEST_F(Measures, HitTestCodes)
{
    using namespace measures;
    const int left = Left, top = Top, right = Left + MainWidth, bottom = Top + MainHeight;
    const int innerLeft = left + FrameBorder, innerRight = right - FrameBorder;
    const int captionY = top + FrameBorder + CaptionHeight / 2;
    const int button = CaptionButtonWidth;
    const Hit hits[] = {
        {"client area", left + 140, top + FrameBorder + CaptionHeight, HTCLIENT},
        {"line under the caption", left + 140, top + FrameBorder + CaptionHeight - 1, HTNOWHERE},
        {"caption, last row", left + 140, top + FrameBorder + CaptionHeight - 2, HTCAPTION},
        {"caption icon, last column", innerLeft + button - 1, captionY, HTSYSMENU},
        {"caption after the icon", innerLeft + button, captionY, HTCAPTION},
        {"close button, last column", innerRight - 1, captionY, HTCLOSE},
        {"close button, first column", innerRight - button, captionY, HTCLOSE},
        {"maximise button", innerRight - button - 1, captionY, HTMAXBUTTON},
        {"minimise button, first column", innerRight - 3 * button, captionY, HTMINBUTTON},
        {"caption before the buttons", innerRight - 3 * button - 1, captionY, HTCAPTION},
        {"left frame, inner column", innerLeft - 1, top + 200, HTLEFT},
        {"right frame, inner column", innerRight, top + 200, HTRIGHT},
        {"top frame, inner row", left + 240, top + FrameBorder - 1, HTTOP},
        {"bottom frame, outer row", left + 240, bottom - 1, HTBOTTOM},
        {"top edge within the corner", left + CornerReach - 1, top, HTTOPLEFT},
        {"top edge past the corner", left + CornerReach, top, HTTOP},
        {"left edge within the corner", left, top + CornerReach - 1, HTTOPLEFT},
        {"left edge past the corner", left, top + CornerReach, HTLEFT},
        {"right edge within the bottom corner", right - 1, bottom - CornerReach, HTBOTTOMRIGHT},
        {"outside", 100, 100, HTNOWHERE},
    };
    for (const Hit& h : hits)
        EXPECT_EQ(HitAt(h.x, h.y), h.code) << h.where << " at " << h.x << "," << h.y;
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
