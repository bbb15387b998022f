// The information panel: the calls of one build, where the panel lands for
// a client size, what is left after many builds, and the builds that
// happen while the main window or the banner picture is missing.
#include "panel/panel.h"
#include "readout/readout.h"
#include "tests/support/panel_layout.h"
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

const char kResolutionLine[] = "R\xE9solution de l'Ecran:     X = 1024    Y = 768";
const char kSizeLine[] = "Taille de la Fen\xEAtre:    X = 0492    Y = 0373     ";
const char kPositionLine[] = "Position de la Fen\xEAtre:    X = 0262    Y = 0184     ";
const char kMouseLine[] = "Coordonn\xE9" "es de la Souris:    X =         Y =          ";

// The creation of a part of the panel, with its fixed text or the line
// given, in a 500 x 400 client area: the panel's corner at (100, 50).
ExpectedCall Made(int part, const char* line = nullptr)
{
    const PanelPart& p = PanelParts[part];
    return Create(New(part), p.className, line ? line : p.text)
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
ExpectedCall Remade(int part, const char* line = nullptr)
{
    return Create(New(part), PanelParts[part].className, line ? line : PanelParts[part].text);
}

ExpectedCall Font(int part)
{
    return SendTo(New(part), WM_SETFONT,
                  reinterpret_cast<WPARAM>(SimStockHandle(DEFAULT_GUI_FONT)), 1);
}

// BuildPanel() in a 500 x 400 client area with no panel before: nothing to
// destroy, then the seven controls in their fixed order, each with its font
// but the banner, which gets the picture; only the frame is shown.
const ExpectedCall kFirstBuild[] = {
    Destroy(NoWindow),
    Made(InfoFrame),
    Show(New(InfoFrame), SW_SHOWNORMAL),
    Stock(DEFAULT_GUI_FONT),
    Font(InfoFrame),
    Destroy(NoWindow),
    Made(AboutButton),
    Stock(DEFAULT_GUI_FONT),
    Font(AboutButton),
    Destroy(NoWindow),
    Made(Banner),
    SendTo(New(Banner), STM_SETIMAGE, IMAGE_BITMAP, PictureValue),
    Destroy(NoWindow),
    Made(ResolutionLabel, kResolutionLine),
    Stock(DEFAULT_GUI_FONT),
    Font(ResolutionLabel),
    Destroy(NoWindow),
    Made(SizeLabel, kSizeLine),
    Stock(DEFAULT_GUI_FONT),
    Font(SizeLabel),
    Destroy(NoWindow),
    Made(PositionLabel, kPositionLine),
    Stock(DEFAULT_GUI_FONT),
    Font(PositionLabel),
    Destroy(NoWindow),
    Made(MouseLabel, kMouseLine),
    Stock(DEFAULT_GUI_FONT),
    Font(MouseLabel),
    EndOfCalls,
};

// BuildPanel() over a panel: the old frame goes first, then each old
// control right before its successor is made.
const ExpectedCall kRebuild[] = {
    Destroy(Old(InfoFrame)),
    Remade(InfoFrame),
    Show(New(InfoFrame), SW_SHOWNORMAL),
    Stock(DEFAULT_GUI_FONT),
    Font(InfoFrame),
    Destroy(Old(AboutButton)),
    Remade(AboutButton),
    Stock(DEFAULT_GUI_FONT),
    Font(AboutButton),
    Destroy(Old(Banner)),
    Remade(Banner),
    SendTo(New(Banner), STM_SETIMAGE, IMAGE_BITMAP, PictureValue),
    Destroy(Old(ResolutionLabel)),
    Remade(ResolutionLabel, kResolutionLine),
    Stock(DEFAULT_GUI_FONT),
    Font(ResolutionLabel),
    Destroy(Old(SizeLabel)),
    Remade(SizeLabel, kSizeLine),
    Stock(DEFAULT_GUI_FONT),
    Font(SizeLabel),
    Destroy(Old(PositionLabel)),
    Remade(PositionLabel, kPositionLine),
    Stock(DEFAULT_GUI_FONT),
    Font(PositionLabel),
    Destroy(Old(MouseLabel)),
    Remade(MouseLabel, kMouseLine),
    Stock(DEFAULT_GUI_FONT),
    Font(MouseLabel),
    EndOfCalls,
};

// The program's handles in the order of the panel's table.
HWND* const kPanelHandles[PanelChildren] = {&hInfoFrame,       &hAboutButton, &hBanner,       &hResolutionLabel,
                                &hSizeLabel,       &hPositionLabel, &hMouseLabel};

void WritePair(char* text, int fieldX, int fieldY, int32_t x, int32_t y)
{
    SplitDigits(x);
    WriteDigits(text, fieldX);
    SplitDigits(y);
    WriteDigits(text, fieldY);
}

const char kSizeTemplate[] = "Taille de la Fen\xEAtre:    X =         Y =          ";
const char kPositionTemplate[] = "Position de la Fen\xEAtre:    X =         Y =          ";

class Panel : public SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        for (HWND* handle : kPanelHandles)
            *handle = NULL;
        PanelOrigin = POINT{0, 0};
        ClientSize = Extent{500, 400};
        hInstance = SimModuleInstance();
        BannerBitmap = reinterpret_cast<HBITMAP>(PictureValue);
        memset(ResolutionText, 0, sizeof ResolutionText);
        BuildResolutionText(1024, 768);
        strcpy(SizeText, kSizeTemplate);
        WritePair(SizeText, SizeFieldX, SizeFieldY, 492, 373);
        strcpy(PositionText, kPositionTemplate);
        WritePair(PositionText, PositionFieldX, PositionFieldY, 262, 184);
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
            NameWindow(Old(part), *kPanelHandles[part]);
    }

    static std::vector<HWND> PanelHandles()
    {
        std::vector<HWND> handles;
        for (HWND* handle : kPanelHandles)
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
    ok_sequence(kFirstBuild, "first build");
    EXPECT_EQ(Children(), PanelHandles());
}

TEST_F(Panel, ControlsKeepTheirFontAndPicture)
{
    BuildPanel();
    const HFONT font = static_cast<HFONT>(SimStockHandle(DEFAULT_GUI_FONT));
    for (HWND* handle : kPanelHandles) {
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
    ok_sequence(kRebuild, "second build");
}

struct OriginCase {
    Extent client;
    POINT origin;
    POINT button;
};

// Signed halving truncates toward zero, and both axes centre 300 pixels.
const OriginCase kOriginCases[] = {
    {{500, 400}, {100, 50}, {305, 295}},
    {{0, 0}, {-150, -150}, {55, 95}},
    {{299, 400}, {0, 50}, {205, 295}},
    {{500, 1}, {100, -149}, {305, 96}},
    {{300, 270}, {0, -15}, {205, 230}},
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
        const SimWindow* button = SimFindWindow(hAboutButton);
        ASSERT_NE(button, nullptr) << context;
        EXPECT_EQ(button->x, c.button.x) << context;
        EXPECT_EQ(button->y, c.button.y) << context;
        EXPECT_EQ(button->width, 95) << context;
        EXPECT_EQ(button->height, 25) << context;
        for (int part = 0; part < PanelChildren; ++part) {
            const SimWindow* control = SimFindWindow(*kPanelHandles[part]);
            ASSERT_NE(control, nullptr) << context;
            EXPECT_EQ(control->x, c.origin.x + PanelParts[part].x) << context << ", " << control->text;
            EXPECT_EQ(control->y, c.origin.y + PanelParts[part].y) << context << ", " << control->text;
        }
        SimClearCalls();
    }
}

TEST_F(Panel, ManyBuildsLeaveExactlyTheLastSeven)
{
    std::vector<HWND> earlier;
    for (int build = 0; build < 2000; ++build) {
        const std::vector<HWND> before = PanelHandles();
        earlier.insert(earlier.end(), before.begin(), before.end());
        ClientSize = Extent{300 + build % 700, 200 + build % 500};
        WritePair(SizeText, SizeFieldX, SizeFieldY, ClientSize.width, ClientSize.height);
        BuildPanel();
        SimClearCalls();
    }
    const std::vector<HWND> now = PanelHandles();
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
    EXPECT_STREQ(sizeLabel->text, SizeText);
    EXPECT_STREQ(sizeLabel->text, "Taille de la Fen\xEAtre:    X = 0899    Y = 0699     ");
}

TEST_F(Panel, BuildWithoutMainWindowCreatesNothingAndLeavesNothingToDestroy)
{
    const HWND main = hMainWnd;
    hMainWnd = NULL;
    ClientSize = Extent{492, 373};
    BuildPanel();
    EXPECT_EQ(PanelOrigin.x, 96);
    EXPECT_EQ(PanelOrigin.y, 36);
    for (HWND* handle : kPanelHandles)
        EXPECT_EQ(*handle, nullptr);
    EXPECT_EQ(SimWindowCount(), 1);

    hMainWnd = main;
    ClientSize = Extent{500, 400};
    SimClearCalls();
    BuildPanel();
    ok_sequence(kFirstBuild, "first build after one without main window");
}

TEST_F(Panel, NullPictureStillGivesABanner)
{
    BannerBitmap = NULL;
    BuildPanel();
    const SimWindow* banner = SimFindWindow(hBanner);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->image, nullptr);
    EXPECT_EQ(Children().size(), 7u);
    int pictures = 0;
    for (int i = 0; i < SimCallCount(); ++i) {
        const SimCall& call = SimCallAt(i);
        if (call.function != CallSendMessageA || call.message != STM_SETIMAGE)
            continue;
        ++pictures;
        EXPECT_EQ(call.window, hBanner);
        EXPECT_EQ(call.lParam, 0);
    }
    EXPECT_EQ(pictures, 1);
}

}  // namespace
