// The information panel: the calls of one build, where the panel lands for
// a client size, what is left after many builds, and the builds that
// happen while the main window or the banner picture is missing.
#include "panel/panel.h"
#include "readout/readout.h"
#include "tests/support/panel_calls.h"
#include "tests/support/panel_handles.h"
#include "tests/support/sequence.h"

#include <string.h>

#include <string>
#include <vector>

namespace {

// Names of the windows in the logs: the main window, the controls of the
// build under test by their place in the panel's table, and those of the
// build before.
enum { MainWindow = 1 };
int New(int part)
{
    return 2 + part;
}
int Old(int part)
{
    return 2 + PanelChildren + part;
}

const uintptr_t PictureValue = 0xB17;  // stands for the loaded banner

// The panel is built with the readouts of a start on a 1024 x 768 screen.
const char* LineOf(int part)
{
    return StartText(part, true);
}

// The creation of a part of the panel with its text in a 500 x 400 client
// area: the panel's corner at (100, 50).
ExpectedCall Made(int part)
{
    const PanelPart& p = PanelParts[part];
    return Create(New(part), p.className, LineOf(part))
        .ExStyle(p.exStyle)
        .Style(p.style)
        .Place(100 + p.x, 50 + p.y)
        .Size(p.width, p.height)
        .Parent(MainWindow)
        .Id(UINT_PTR(p.id))
        .Instance(SimModuleInstance())
        .LParam(0);
}

// The same creation where only its class and text are looked at.
ExpectedCall Remade(int part)
{
    return Create(New(part), PanelParts[part].className, LineOf(part));
}

// The calls of a build that ends the log.
std::vector<ExpectedCall> Ended(std::vector<ExpectedCall> calls)
{
    calls.push_back(EndOfCalls);
    return calls;
}

// BuildPanel() in a 500 x 400 client area with no panel before: nothing to
// destroy, then the seven controls in their fixed order, each with its font
// but the banner, which gets the picture; only the frame is shown.
const std::vector<ExpectedCall> kFirstBuild = Ended(PanelBuildCalls(
    [](int part) { return std::vector<ExpectedCall>{Destroy(NoWindow), Made(part)}; }, New,
    PictureValue));

// BuildPanel() over a panel: the old frame goes first, then each old
// control right before its successor is made.
const std::vector<ExpectedCall> kRebuild = Ended(PanelBuildCalls(
    [](int part) { return std::vector<ExpectedCall>{Destroy(Old(part)), Remade(part)}; }, New,
    PictureValue));

// Puts a readout text as the window procedure leaves it.
void SetLine(char* text, const std::string& line)
{
    strcpy(text, line.c_str());
}

class Panel : public SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        for (HWND* handle : PanelHandles)
            *handle = NULL;
        PanelOrigin = POINT{0, 0};
        ClientSize = Extent{500, 400};
        hInstance = SimModuleInstance();
        BannerBitmap = reinterpret_cast<HBITMAP>(PictureValue);
        SetLine(ResolutionText, LineOf(ResolutionLabel));
        SetLine(SizeText, LineOf(SizeLabel));
        SetLine(PositionText, LineOf(PositionLabel));
        SetLine(MouseText, LineOf(MouseLabel));
        // The panel's parent: a plain top-level window with no procedure of
        // its own, so that the log holds the panel's calls alone.
        hMainWnd = CreateWindowExA(0, "STATIC", "host", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 262,
                                   184, 500, 400, NULL, NULL, SimModuleInstance(), NULL);
        SimClearCalls();
        NameWindow(MainWindow, hMainWnd);
    }

    static void NameOldControls()
    {
        for (int part = 0; part < PanelChildren; ++part)
            NameWindow(Old(part), *PanelHandles[part]);
    }

    static std::vector<HWND> HandlesNow()
    {
        std::vector<HWND> handles;
        for (HWND* handle : PanelHandles)
            handles.push_back(*handle);
        return handles;
    }

    static std::vector<HWND> Children()
    {
        HWND children[16];
        const int count = SimChildren(hMainWnd, children, 16);
        return std::vector<HWND>(children, children + (count < 16 ? count : 16));
    }
};

TEST_F(Panel, FirstBuildCreatesTheSevenControlsInOrder)
{
    BuildPanel();
    ok_sequence(kFirstBuild.data(), "first build");
    EXPECT_EQ(Children(), HandlesNow());
}

TEST_F(Panel, ControlsKeepTheirFontAndPicture)
{
    BuildPanel();
    const HFONT font = static_cast<HFONT>(SimStockHandle(DEFAULT_GUI_FONT));
    for (HWND* handle : PanelHandles) {
        const SimWindow* control = SimFindWindow(*handle);
        ASSERT_NE(control, nullptr);
        const bool banner = *handle == hBanner;
        EXPECT_EQ(control->font, banner ? nullptr : font) << control->text;
        EXPECT_EQ(control->fontRedraw, !banner) << control->text;
        EXPECT_EQ(control->image, banner ? BannerBitmap : nullptr) << control->text;
        EXPECT_TRUE(control->visible) << control->text;
    }
}

TEST_F(Panel, RebuildReplacesEachControlRightBeforeItsSuccessor)
{
    BuildPanel();
    NameOldControls();
    SimClearCalls();
    BuildPanel();
    ok_sequence(kRebuild.data(), "second build");
}

struct OriginCase {
    Extent client;
    POINT origin;
};

// Signed halving truncates toward zero, and both axes centre 300 pixels;
// every control keeps its place from the corner.
const OriginCase kOriginCases[] = {
    {{500, 400}, {100, 50}}, {{0, 0}, {-150, -150}},  {{299, 400}, {0, 50}},
    {{500, 1}, {100, -149}}, {{300, 270}, {0, -15}},
};

TEST_F(Panel, OriginCentresThePanelInTheClientArea)
{
    for (const OriginCase& c : kOriginCases) {
        const std::string context =
            std::to_string(c.client.width) + " x " + std::to_string(c.client.height);
        ClientSize = c.client;
        BuildPanel();
        EXPECT_EQ(PanelOrigin.x, c.origin.x) << context;
        EXPECT_EQ(PanelOrigin.y, c.origin.y) << context;
        for (int part = 0; part < PanelChildren; ++part) {
            const SimWindow* control = SimFindWindow(*PanelHandles[part]);
            const std::string what = context + ", " + PanelParts[part].role;
            ASSERT_NE(control, nullptr) << what;
            EXPECT_EQ(control->x, c.origin.x + PanelParts[part].x) << what;
            EXPECT_EQ(control->y, c.origin.y + PanelParts[part].y) << what;
            EXPECT_EQ(control->width, PanelParts[part].width) << what;
            EXPECT_EQ(control->height, PanelParts[part].height) << what;
        }
    }
}

TEST_F(Panel, ManyBuildsLeaveExactlyTheLastSeven)
{
    std::vector<HWND> earlier;
    for (int build = 0; build < 2000; ++build) {
        const std::vector<HWND> before = HandlesNow();
        earlier.insert(earlier.end(), before.begin(), before.end());
        ClientSize = Extent{300 + build % 700, 200 + build % 500};
        SetLine(SizeText, LineFor(SizeTemplate, ClientSize.width, ClientSize.height));
        BuildPanel();
    }
    const std::vector<HWND> now = HandlesNow();
    EXPECT_EQ(Children(), now);
    EXPECT_EQ(SimWindowCount(), 8);
    for (HWND old : earlier) {
        if (old != NULL) {
            EXPECT_EQ(SimFindWindow(old), nullptr) << "a control of an earlier build is alive";
        }
        for (HWND current : now)
            EXPECT_NE(old, current) << "an old handle names a new control";
    }
    const SimWindow* sizeLabel = SimFindWindow(hSizeLabel);
    ASSERT_NE(sizeLabel, nullptr);
    EXPECT_EQ(sizeLabel->text, LineFor(SizeTemplate, 899, 699));
}

TEST_F(Panel, BuildWithoutMainWindowCreatesNothingAndLeavesNothingToDestroy)
{
    const HWND main = hMainWnd;
    hMainWnd = NULL;
    ClientSize = Extent{492, 373};
    BuildPanel();
    EXPECT_EQ(PanelOrigin.x, 96);
    EXPECT_EQ(PanelOrigin.y, 36);
    for (HWND* handle : PanelHandles)
        EXPECT_EQ(*handle, nullptr);
    EXPECT_EQ(SimWindowCount(), 1);

    hMainWnd = main;
    ClientSize = Extent{500, 400};
    SimClearCalls();
    BuildPanel();
    ok_sequence(kFirstBuild.data(), "first build after one without main window");
}

TEST_F(Panel, NullPictureStillGivesABanner)
{
    BannerBitmap = NULL;
    BuildPanel();
    const SimWindow* banner = SimFindWindow(hBanner);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->image, nullptr);
    EXPECT_EQ(Children().size(), 7u);
    const std::vector<const SimCall*> pictures = MessageCalls(CallSendMessageA, STM_SETIMAGE);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]->window, hBanner);
    EXPECT_EQ(pictures[0]->lParam, 0);
}

}  // namespace
