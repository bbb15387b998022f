// Program start: what WinMain asks of the platform and in which order, the
// class and the window it makes, where the window lands, and how the
// program ends.
#include "tests/app/program_harness.h"

#include <string.h>

#include <string>

namespace {

enum { Main = 1, Frame, Button, Banner, ResolutionLabel, SizeLabel, PositionLabel, MouseLabel };

const char kCaption[] = "Zelvimo Version 1.0";
const DWORD kMainStyle = 0x10CF0000;  // visible overlapped window
const char kResolutionLine[] = "R\xE9solution de l'Ecran:     X = 1024    Y = 768";
const char kSizeLine[] = "Taille de la Fen\xEAtre:    X = 0492    Y = 0373     ";
const char kPositionLine[] = "Position de la Fen\xEAtre:    X = 0262    Y = 0184     ";
const char kBlankPositionLine[] = "Position de la Fen\xEAtre:    X =         Y =          ";
const char kBlankMouseLine[] = "Coordonn\xE9" "es de la Souris:    X =         Y =          ";

ExpectedCall Font(int window)
{
    return SendTo(window, WM_SETFONT, reinterpret_cast<WPARAM>(SimStockHandle(DEFAULT_GUI_FONT)),
                  1);
}

ExpectedCall Picture(int window, HANDLE picture)
{
    return SendTo(window, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
}

// One control of a panel build: the old one destroyed, the new one made.
#define CONTROL(window, className, text) \
    Destroy(NoWindow), Create(window, className, text).Parent(Main)
#define REFUSED(className, text) \
    Destroy(NoWindow), Create(NoWindow, className, text).Parent(NoWindow)

// WinMain up to its loop's first wait, on a 1024 x 768 screen: the class,
// the screen size, the window, whose creation already runs the size and
// move handlers with no parent for the panel, then the first real panel,
// which shows what those handlers wrote.
const ExpectedCall kStartUp[] = {
    Call(CallLoadIconA).Instance(SimModuleInstance()).Name("ID_ICON"),
    Call(CallLoadCursorA).Instance(NULL).Name("#32512"),
    Stock(LTGRAY_BRUSH),
    Call(CallRegisterClassExA).Instance(SimModuleInstance()).Name("Mouse").Style(CS_DBLCLKS),
    Call(CallGetSystemMetrics).Number(SM_CXSCREEN),
    Call(CallGetSystemMetrics).Number(SM_CYSCREEN),
    Create(Main, "Mouse", kCaption)
        .ExStyle(0)
        .Style(kMainStyle)
        .Place(262, 184)
        .Size(500, 400)
        .Parent(NoWindow)
        .Id(0)
        .Instance(SimModuleInstance())
        .LParam(0),
    // WM_SIZE inside the creation
    REFUSED("BUTTON", "Les Informations Relatives: "), Show(NoWindow, SW_SHOWNORMAL),
    Stock(DEFAULT_GUI_FONT), Font(NoWindow),
    REFUSED("BUTTON", "&A Propos..."), Stock(DEFAULT_GUI_FONT), Font(NoWindow),
    REFUSED("STATIC", ""), Picture(NoWindow, NULL),
    REFUSED("STATIC", kResolutionLine), Stock(DEFAULT_GUI_FONT), Font(NoWindow),
    REFUSED("STATIC", kSizeLine), Stock(DEFAULT_GUI_FONT), Font(NoWindow),
    REFUSED("STATIC", kBlankPositionLine), Stock(DEFAULT_GUI_FONT), Font(NoWindow),
    REFUSED("STATIC", kBlankMouseLine), Stock(DEFAULT_GUI_FONT), Font(NoWindow),
    // WM_MOVE inside the creation
    Call(CallGetWindowRect).Window(Main),
    SetText(NoWindow, kPositionLine),
    // back in WinMain
    Show(Main, SW_SHOWNORMAL),
    Call(CallLoadBitmapA).Instance(SimModuleInstance()).Name("ID_ECRAN"),
    CONTROL(Frame, "BUTTON", "Les Informations Relatives: ").Place(96, 36),
    Show(Frame, SW_SHOWNORMAL), Stock(DEFAULT_GUI_FONT), Font(Frame),
    CONTROL(Button, "BUTTON", "&A Propos...").Id(ID_APROPOS).Place(301, 281),
    Stock(DEFAULT_GUI_FONT), Font(Button),
    CONTROL(Banner, "STATIC", ""), Picture(Banner, SimResourceHandle(SimBannerResource)),
    CONTROL(ResolutionLabel, "STATIC", kResolutionLine), Stock(DEFAULT_GUI_FONT),
    Font(ResolutionLabel),
    CONTROL(SizeLabel, "STATIC", kSizeLine), Stock(DEFAULT_GUI_FONT), Font(SizeLabel),
    CONTROL(PositionLabel, "STATIC", kPositionLine), Stock(DEFAULT_GUI_FONT),
    Font(PositionLabel),
    CONTROL(MouseLabel, "STATIC", kBlankMouseLine), Stock(DEFAULT_GUI_FONT), Font(MouseLabel),
    Call(CallGetMessageA).Window(NoWindow),
    EndOfCalls,
};

// The messages of the creation, as the procedure receives them.
const ExpectedMessage kCreationMessages[] = {
    {Main, WM_CREATE, Sent | CheckResult, 0, 0, 0},
    {Main, WM_SIZE, Sent | CheckLParam | CheckResult, 0, (373 << 16) | 492, 0},
    {Main, WM_MOVE, Sent | CheckResult, 0, 0, 0},
    EndOfMessages,
};

// The user closes the window: the default procedure destroys it, and the
// quit message that WM_DESTROY posts ends the loop.
const ExpectedCall kClose[] = {
    Call(CallTranslateMessage).Window(Main).Message(WM_CLOSE),
    Call(CallDispatchMessageA).Window(Main).Message(WM_CLOSE),
    Call(CallDefWindowProcA).Window(Main).Message(WM_CLOSE),
    Call(CallPostQuitMessage).Number(0),
    Call(CallGetMessageA).Message(WM_QUIT).Result(0),
    EndOfCalls,
};

const ExpectedMessage kCloseMessages[] = {
    {Main, WM_CLOSE, Posted | CheckResult, 0, 0, 0},
    {Main, WM_DESTROY, Sent | CheckResult, 0, 0, 0},
    EndOfMessages,
};

int CountCalls(SimFunction function, HWND window)
{
    int count = 0;
    for (int i = 0; i < SimCallCount(); ++i)
        count += SimCallAt(i).function == function && SimCallAt(i).window == window;
    return count;
}

HWND Child(int index)
{
    HWND children[8] = {};
    SimChildren(hMainWnd, children, 8);
    return children[index];
}

TEST_F(ProgramTest, StartsUpRunsAndEndsInOrder)
{
    SimSetScreenSize(1024, 768);
    const int result = RunProgram([] {
        NameWindow(Main, hMainWnd);
        ok_sequence(kStartUp, "start-up");
        ok_messages(kCreationMessages, "creation");
    });
    ok_sequence(kClose, "close");
    ok_messages(kCloseMessages, "close");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(SimWindowCount(), 0) << "the window and its controls are gone";
}

TEST_F(ProgramTest, RegistersTheClassRecord)
{
    RunProgram(nullptr);
    ASSERT_EQ(SimCallAt(3).function, CallRegisterClassExA);
    const WNDCLASSEXA& record = SimCallAt(3).classRecord;
    EXPECT_EQ(record.cbSize, sizeof(WNDCLASSEXA));
    EXPECT_EQ(record.style, static_cast<UINT>(CS_DBLCLKS));
    EXPECT_EQ(record.lpfnWndProc, &WndProc);
    EXPECT_EQ(record.cbClsExtra, 0);
    EXPECT_EQ(record.cbWndExtra, 0);
    EXPECT_EQ(record.hInstance, SimModuleInstance());
    EXPECT_EQ(static_cast<HANDLE>(record.hIcon), SimResourceHandle(SimIconResource));
    EXPECT_EQ(record.hIconSm, record.hIcon) << "one icon serves both";
    EXPECT_EQ(static_cast<HANDLE>(record.hCursor), SimResourceHandle(SimArrowCursor));
    EXPECT_EQ(static_cast<HGDIOBJ>(record.hbrBackground), SimStockHandle(LTGRAY_BRUSH));
    EXPECT_EQ(record.lpszMenuName, nullptr);
    EXPECT_STREQ(record.lpszClassName, "Mouse");
    SimClearCalls();
}

// Centred with the quotient truncated toward zero; a small screen puts the
// window partly off it. The first panel shows the creation's readouts.
TEST_F(ProgramTest, CentresTheWindowOnTheScreen)
{
    static const struct {
        int width, height;
        int x, y;
        const char* position;
    } cases[] = {
        {1024, 768, 262, 184, "0262 0184"}, {800, 600, 150, 100, "0150 0100"},
        {1280, 1024, 390, 312, "0390 0312"}, {499, 600, 0, 100, "0000 0100"},
        {320, 200, -90, -100, "0000 0000"}, {501, 401, 0, 0, "0000 0000"},
    };
    for (const auto& c : cases) {
        SimReset();
        SetUp();
        SimSetScreenSize(c.width, c.height);
        static std::string shownPosition;
        RunProgram([] {
            shownPosition = SimFindWindow(hPositionLabel)->text;
        });
        const std::string context = std::to_string(c.width) + "x" + std::to_string(c.height);
        ASSERT_EQ(SimCallAt(6).function, CallCreateWindowExA) << context;
        EXPECT_EQ(SimCallAt(6).x, c.x) << context;
        EXPECT_EQ(SimCallAt(6).y, c.y) << context;
        EXPECT_EQ(Field(shownPosition.c_str(), PositionFieldX) + " " +
                      Field(shownPosition.c_str(), PositionFieldY),
                  c.position)
            << context;
        SimClearCalls();
        SimClearDeliveries();
    }
}

// Neither the requested show state nor the command line changes anything.
TEST_F(ProgramTest, IgnoresShowStateAndCommandLine)
{
    static const struct {
        int showState;
        const char* commandLine;
    } cases[] = {
        {SW_SHOWDEFAULT, ""},   {SW_SHOWMINIMIZED, ""},         {0 /* SW_HIDE */, "/x"},
        {SW_SHOWNORMAL, "a b"}, {3 /* SW_SHOWMAXIMIZED */, "-minimise --hide"},
    };
    for (const auto& c : cases) {
        SimReset();
        SetUp();
        EXPECT_EQ(RunProgram(nullptr, c.showState, c.commandLine), 0);
        int shows = 0;
        for (int i = 0; i < SimCallCount(); ++i) {
            const SimCall& call = SimCallAt(i);
            if (call.function == CallShowWindow && call.window == hMainWnd) {
                ++shows;
                EXPECT_EQ(call.number, SW_SHOWNORMAL) << "asked " << c.showState;
            }
        }
        EXPECT_EQ(shows, 1);
        EXPECT_STREQ(ResolutionText, kResolutionLine);
        SimClearCalls();
        SimClearDeliveries();
    }
}

TEST_F(ProgramTest, MissingIconLeavesTheClassWithoutOne)
{
    SimSetResourceMissing(SimIconResource, true);
    RunProgram([] {
        EXPECT_EQ(SimChildren(hMainWnd, nullptr, 0), 7);
        EXPECT_STREQ(SimFindWindow(hSizeLabel)->text, kSizeLine);
    });
    EXPECT_EQ(SimCallAt(3).classRecord.hIcon, nullptr);
    EXPECT_EQ(SimCallAt(3).classRecord.hIconSm, nullptr);
    SimClearCalls();
}

TEST_F(ProgramTest, MissingBannerLeavesAnEmptyBannerControl)
{
    SimSetResourceMissing(SimBannerResource, true);
    RunProgram([] {
        EXPECT_EQ(SimChildren(hMainWnd, nullptr, 0), 7);
        const SimWindow* banner = SimFindWindow(hBanner);
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->image, nullptr);
        EXPECT_EQ(banner->style, 0x5000000Eu);
        EXPECT_EQ(Child(2), hBanner);
    });
    SimClearCalls();
}

// With no class or no window there is nothing to wait for: the program
// ends at once with a failure code instead of a loop that no window ends.
TEST_F(ProgramTest, FailedRegistrationEndsTheProgram)
{
    WNDCLASSEXA taken = {};
    taken.cbSize = sizeof taken;
    taken.lpfnWndProc = DefWindowProcA;
    taken.lpszClassName = "Mouse";
    ASSERT_NE(RegisterClassExA(&taken), 0);
    EXPECT_EQ(RunProgram(nullptr), 1);
    EXPECT_EQ(SimWindowCount(), 0);
    EXPECT_EQ(CountCalls(CallCreateWindowExA, NULL), 0);
    EXPECT_EQ(CountCalls(CallGetMessageA, NULL), 0);
    SimClearCalls();
}

// The line is built from the screen size read at start, once.
TEST_F(ProgramTest, ResolutionLineIsBuiltOnce)
{
    SimSetScreenSize(1024, 768);
    RunProgram([] {
        SimSetScreenSize(1280, 1024);
        SimSendMessage(hMainWnd, WM_CREATE, 0, 0);
        SimResizeWindow(hMainWnd, 600, 500);
        SimMoveWindow(hMainWnd, 10, 20);
        EXPECT_STREQ(ResolutionText, kResolutionLine);
        EXPECT_STREQ(SimFindWindow(hResolutionLabel)->text, kResolutionLine);
    });
    SimClearCalls();
    SimClearDeliveries();
}

}  // namespace
