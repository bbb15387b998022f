// Program start: what WinMain asks of the platform and in which order, the
// class and the window it makes, where the window lands, the values the
// program starts with, and how the program ends.
#include "tests/app/program_harness.h"
#include "tests/support/panel_calls.h"

#include <string.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

// Names of the windows in the logs: the main window, then the controls of
// the first panel by their place in the panel's table.
enum { Main = 1 };
int New(int part)
{
    return 2 + part;
}

// The readouts of a 1024 x 768 screen, where the window is asked for at
// (262, 184) and gets a client area of 492 x 373.
const std::string kResolutionLine = StartText(ResolutionLabel, true);
const std::string kSizeLine = StartText(SizeLabel, true);
const std::string kPositionLine = StartText(PositionLabel, true);

// What the main window's procedure passes on when a control has been made:
// the platform's note to the parent, with the control's identifier.
ExpectedCall ControlMade(UINT_PTR id)
{
    return Call(CallDefWindowProcA)
        .Window(Main)
        .Message(WM_PARENTNOTIFY)
        .WParam(MAKEWPARAM(WM_CREATE, id))
        .Result(0);
}

int Refused(int)
{
    return NoWindow;
}

std::vector<ExpectedCall> Appended(std::vector<ExpectedCall> calls,
                                   const std::vector<ExpectedCall>& more)
{
    calls.insert(calls.end(), more.begin(), more.end());
    return calls;
}

// WinMain up to its loop's first wait, on a 1024 x 768 screen: the class,
// the screen size, the window, whose creation passes the non-client
// creation on and already runs the size handler, whose panel build the
// platform refuses for want of a parent, and the move handler; then the
// first real panel in the 492 x 373 client area, whose corner is at
// (96, 36), which shows what those handlers wrote; the platform's note of
// each new control takes the default path.
std::vector<ExpectedCall> StartUpCalls()
{
    std::vector<ExpectedCall> calls = {
        Call(CallLoadIconA).Instance(SimModuleInstance()).Name(IconName),
        Call(CallLoadCursorA).Instance(NULL).Name("#32512"),
        Stock(LTGRAY_BRUSH),
        Call(CallRegisterClassExA).Instance(SimModuleInstance()).Name(MainClass).Style(CS_DBLCLKS),
        Call(CallGetSystemMetrics).Number(SM_CXSCREEN),
        Call(CallGetSystemMetrics).Number(SM_CYSCREEN),
        Create(Main, MainClass, Caption)
            .ExStyle(0)
            .Style(MainStyle)
            .Place(262, 184)
            .Size(MainWidth, MainHeight)
            .Parent(NoWindow)
            .Id(0)
            .Instance(SimModuleInstance())
            .LParam(0),
        Call(CallDefWindowProcA).Window(Main).Message(WM_NCCREATE).Result(TRUE),
    };
    // WM_SIZE inside the creation
    calls = Appended(calls, PanelBuildCalls(
                                [](int part) {
                                    return std::vector<ExpectedCall>{
                                        Destroy(NoWindow),
                                        Create(NoWindow, PanelParts[part].className,
                                               StartText(part, false))
                                            .Parent(NoWindow)};
                                },
                                Refused, 0));
    calls = Appended(calls, {
                                // WM_MOVE inside the creation
                                Call(CallGetWindowRect).Window(Main),
                                SetText(NoWindow, kPositionLine.c_str()),
                                // back in WinMain
                                Show(Main, SW_SHOWNORMAL),
                                Call(CallLoadBitmapA).Instance(SimModuleInstance()).Name(BannerName),
                            });
    calls = Appended(calls, PanelBuildCalls(
                                [](int part) {
                                    const PanelPart& p = PanelParts[part];
                                    return std::vector<ExpectedCall>{
                                        Destroy(NoWindow),
                                        Create(New(part), p.className, StartText(part, true))
                                            .Parent(Main)
                                            .Place(96 + p.x, 36 + p.y)
                                            .Id(p.id),
                                        ControlMade(p.id)};
                                },
                                New,
                                reinterpret_cast<LPARAM>(SimResourceHandle(SimBannerResource))));
    return Appended(calls, {Call(CallGetMessageA).Window(NoWindow), EndOfCalls});
}

// The messages of the creation, as the procedure receives them, and then
// the platform's notes of the first panel's seven controls.
const ExpectedMessage kCreationMessages[] = {
    {Main, WM_NCCREATE, Sent | CheckResult, 0, 0, TRUE},
    {Main, WM_CREATE, Sent | CheckResult, 0, 0, 0},
    {Main, WM_SIZE, Sent | CheckLParam | CheckResult, 0, (373 << 16) | 492, 0},
    {Main, WM_MOVE, Sent | CheckResult, 0, 0, 0},
    {Main, WM_PARENTNOTIFY, Sent | CheckWParam, MAKEWPARAM(WM_CREATE, 0)},
    {Main, WM_PARENTNOTIFY, Sent | CheckWParam, MAKEWPARAM(WM_CREATE, AboutButtonId)},
    {Main, WM_PARENTNOTIFY, Sent | CheckWParam, MAKEWPARAM(WM_CREATE, 0)},
    {Main, WM_PARENTNOTIFY, Sent | CheckWParam, MAKEWPARAM(WM_CREATE, 0)},
    {Main, WM_PARENTNOTIFY, Sent | CheckWParam, MAKEWPARAM(WM_CREATE, 0)},
    {Main, WM_PARENTNOTIFY, Sent | CheckWParam, MAKEWPARAM(WM_CREATE, 0)},
    {Main, WM_PARENTNOTIFY, Sent | CheckWParam, MAKEWPARAM(WM_CREATE, 0)},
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
        ok_sequence(StartUpCalls().data(), "start-up");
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
    const SimCall* registration = FirstCall(CallRegisterClassExA);
    ASSERT_NE(registration, nullptr);
    const WNDCLASSEXA& record = registration->classRecord;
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
    EXPECT_STREQ(record.lpszClassName, MainClass);
}

// What the program holds before WinMain runs, as it initialises it and the
// harness puts it back: no window, no panel, blank template lines and no
// resolution line yet, the mouse last shown at (0, 0), and the client size
// of a window as it is asked for, which the first size message replaces.
TEST_F(ProgramTest, ValuesAreAsTheProgramInitialisesThem)
{
    EXPECT_EQ(ClientSize.width, 500);
    EXPECT_EQ(ClientSize.height, 400);
    EXPECT_EQ(LastMouse.x, 0);
    EXPECT_EQ(LastMouse.y, 0);
    EXPECT_EQ(CurrentMouse.x, 0);
    EXPECT_EQ(CurrentMouse.y, 0);
    EXPECT_EQ(PanelOrigin.x, 0);
    EXPECT_EQ(PanelOrigin.y, 0);
    EXPECT_EQ(ScreenSize.width, 0);
    EXPECT_EQ(ScreenSize.height, 0);
    EXPECT_EQ(hInstance, nullptr);
    EXPECT_EQ(hMainWnd, nullptr);
    EXPECT_EQ(BannerBitmap, nullptr);
    for (int part = 0; part < PanelChildren; ++part)
        EXPECT_EQ(*PanelHandles[part], nullptr) << PanelParts[part].role;
    // Every byte: the template and the zeros behind it.
    const struct {
        const ReadoutTemplate& line;
        const char* text;
        size_t size;
    } lines[] = {
        {SizeTemplate, SizeText, sizeof SizeText},
        {PositionTemplate, PositionText, sizeof PositionText},
        {MouseTemplate, MouseText, sizeof MouseText},
    };
    for (const auto& l : lines) {
        std::string expected(l.line.blank);
        expected.resize(l.size, '\0');
        EXPECT_EQ(std::string(l.text, l.size), expected) << l.line.name;
    }
    EXPECT_EQ(std::string(ResolutionText, sizeof ResolutionText),
              std::string(sizeof ResolutionText, '\0'));
}

// Centred with the quotient truncated toward zero; a small screen puts the
// window partly off it, and one smaller than the window also keeps the
// window within the largest size the platform allows (the screen and 12
// pixels each way). The first panel shows the creation's readouts.
struct CentringCase {
    const char* name;
    int width, height;  // the screen
    int x, y;           // where the window is asked for
    const char* position;
    const char* size;
    POINT panel;  // the panel's origin in the client area
};

void PrintTo(const CentringCase& c, std::ostream* out)
{
    PrintCase(out, c.name, "screen", std::to_string(c.width) + " x " + std::to_string(c.height),
              "asked for at", std::to_string(c.x) + ", " + std::to_string(c.y), "position",
              c.position, "size", c.size, "panel",
              std::to_string(c.panel.x) + ", " + std::to_string(c.panel.y));
}

const CentringCase kCentringCases[] = {
    {"screen_1024x768", 1024, 768, 262, 184, "0262 0184", "0492 0373", {96, 36}},
    {"screen_800x600", 800, 600, 150, 100, "0150 0100", "0492 0373", {96, 36}},
    {"screen_1280x1024", 1280, 1024, 390, 312, "0390 0312", "0492 0373", {96, 36}},
    {"screen_499_wide", 499, 600, 0, 100, "0000 0100", "0492 0373", {96, 36}},
    {"screen_501x401", 501, 401, 0, 0, "0000 0000", "0492 0373", {96, 36}},
    {"screen_320x200_smaller_than_the_window", 320, 200, -90, -100, "0000 0000", "0324 0185",
     {12, -57}},
};

using Centring = ProgramCases<CentringCase>;

TEST_P(Centring, CentresTheWindowOnTheScreen)
{
    const CentringCase& c = GetParam();
    SimSetScreenSize(c.width, c.height);
    std::string shownPosition, shownSize;
    RunProgram([&] {
        shownPosition = SimFindWindow(hPositionLabel)->text;
        shownSize = SimFindWindow(hSizeLabel)->text;
        EXPECT_EQ(PanelOrigin.x, c.panel.x);
        EXPECT_EQ(PanelOrigin.y, c.panel.y);
    });
    // The first window made is the main window.
    const SimCall* creation = FirstCall(CallCreateWindowExA);
    ASSERT_NE(creation, nullptr);
    EXPECT_STREQ(creation->name, MainClass);
    EXPECT_EQ(creation->x, c.x);
    EXPECT_EQ(creation->y, c.y);
    EXPECT_EQ(FieldsOf(shownPosition, PositionTemplate), c.position);
    EXPECT_EQ(FieldsOf(shownSize, SizeTemplate), c.size);
}

INSTANTIATE_TEST_SUITE_P(Screens, Centring, testing::ValuesIn(kCentringCases),
                         CaseName<CentringCase>);

// Neither the requested show state nor the command line changes anything.
struct StartCase {
    const char* name;
    int showState;
    const char* commandLine;
};

void PrintTo(const StartCase& c, std::ostream* out)
{
    PrintCase(out, c.name, "show state", c.showState, "command line",
              std::string("\"") + c.commandLine + "\"");
}

const StartCase kStartCases[] = {
    {"default", SW_SHOWDEFAULT, ""},
    {"minimised", SW_SHOWMINIMIZED, ""},
    {"hidden_with_an_option", SW_HIDE, "/x"},
    {"normal_with_two_words", SW_SHOWNORMAL, "a b"},
    {"maximised_with_options", 3 /* SW_SHOWMAXIMIZED */, "-minimise --hide"},
};

using Starts = ProgramCases<StartCase>;

TEST_P(Starts, IgnoresShowStateAndCommandLine)
{
    const StartCase& c = GetParam();
    EXPECT_EQ(RunProgram(nullptr, c.showState, c.commandLine), 0);
    int shows = 0;
    for (int i = 0; i < SimCallCount(); ++i) {
        const SimCall& call = SimCallAt(i);
        if (call.function == CallShowWindow && call.window == hMainWnd) {
            ++shows;
            EXPECT_EQ(call.number, SW_SHOWNORMAL);
        }
    }
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(ResolutionText, kResolutionLine);
}

INSTANTIATE_TEST_SUITE_P(ShowStates, Starts, testing::ValuesIn(kStartCases),
                         CaseName<StartCase>);

TEST_F(ProgramTest, MissingIconLeavesTheClassWithoutOne)
{
    SimSetResourceMissing(SimIconResource, true);
    RunProgram([] {
        EXPECT_EQ(SimChildren(hMainWnd, nullptr, 0), 7);
        EXPECT_EQ(SimFindWindow(hSizeLabel)->text, kSizeLine);
    });
    const SimCall* registration = FirstCall(CallRegisterClassExA);
    ASSERT_NE(registration, nullptr);
    EXPECT_EQ(registration->classRecord.hIcon, nullptr);
    EXPECT_EQ(registration->classRecord.hIconSm, nullptr);
}

TEST_F(ProgramTest, MissingBannerLeavesAnEmptyBannerControl)
{
    SimSetResourceMissing(SimBannerResource, true);
    RunProgram([] {
        EXPECT_EQ(SimChildren(hMainWnd, nullptr, 0), 7);
        const SimWindow* banner = SimFindWindow(hBanner);
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->image, nullptr);
        EXPECT_EQ(banner->style, PanelParts[Banner].style);
        EXPECT_EQ(Child(Banner), hBanner);
    });
}

// With no class or no window there is nothing to wait for: the program
// ends at once with a failure code instead of a loop that no window ends,
// shows nothing and builds no panel.
struct RefusalCase {
    const char* name;
    void (*refuse)();
    int creations;  // CreateWindowExA calls made
};

void PrintTo(const RefusalCase& c, std::ostream* out)
{
    PrintCase(out, c.name, "creations", c.creations);
}

void TakeTheClassName()
{
    WNDCLASSEXA taken = {};
    taken.cbSize = sizeof taken;
    taken.lpfnWndProc = DefWindowProcA;
    taken.lpszClassName = MainClass;
    ASSERT_NE(RegisterClassExA(&taken), 0);
}

void RefuseTheWindow()
{
    SimSetTopLevelRefused(true);
}

const RefusalCase kRefusalCases[] = {
    {"class_name_already_taken", TakeTheClassName, 0},
    {"main_window_refused", RefuseTheWindow, 1},
};

using Refusals = ProgramCases<RefusalCase>;

TEST_P(Refusals, RefusedStartEndsTheProgramAtOnce)
{
    const RefusalCase& c = GetParam();
    c.refuse();
    bool scenarioRan = false;
    EXPECT_EQ(RunProgram([&] { scenarioRan = true; }), 1);
    EXPECT_FALSE(scenarioRan) << "a loop ran";
    EXPECT_EQ(SimWindowCount(), 0);
    EXPECT_EQ(CountCalls(CallCreateWindowExA), c.creations);
    EXPECT_EQ(CountCalls(CallGetMessageA), 0);
    EXPECT_EQ(CountCalls(CallShowWindow), 0);
    EXPECT_EQ(CountCalls(CallLoadBitmapA), 0);
    EXPECT_EQ(CountCalls(CallDestroyWindow), 0) << "a panel was built";
}

INSTANTIATE_TEST_SUITE_P(Start, Refusals, testing::ValuesIn(kRefusalCases),
                         CaseName<RefusalCase>);

// The exit code is the parameter of the quit message that ends the loop,
// whoever posts it and however the window goes.
struct EndCase {
    const char* name;
    void (*whileRunning)();
    int exitCode;
    int windowsLeft;
};

void PrintTo(const EndCase& c, std::ostream* out)
{
    PrintCase(out, c.name, "exit code", InHex(c.exitCode), "windows left", c.windowsLeft);
}

void NothingMore() {}

void PostQuitSeven()
{
    SimPostMessage(NULL, WM_QUIT, 7, 0);
}

void PostQuitLarge()
{
    SimPostMessage(NULL, WM_QUIT, 0x12345678, 0);
}

bool PostQuitNineInTheBox(int)
{
    SimPostMessage(NULL, WM_QUIT, 9, 0);
    return false;
}

// A box's own loop leaves the quit for the program's loop.
void QuitWhileTheBoxIsOpen()
{
    SimSetMessageBoxAction(PostQuitNineInTheBox);
    SimSendMessage(hMainWnd, WM_COMMAND, AboutButtonId, 0);
}

void DestroyTheWindow()
{
    DestroyWindow(hMainWnd);
}

const EndCase kEndCases[] = {
    {"window_closed", NothingMore, 0, 0},
    {"window_destroyed", DestroyTheWindow, 0, 0},
    {"quit_posted_with_7", PostQuitSeven, 7, 8},
    {"quit_posted_with_a_large_code", PostQuitLarge, 0x12345678, 8},
    {"quit_posted_while_a_box_is_open", QuitWhileTheBoxIsOpen, 9, 8},
};

using Ends = ProgramCases<EndCase>;

TEST_P(Ends, ExitCodeIsTheQuitParameter)
{
    const EndCase& c = GetParam();
    EXPECT_EQ(RunProgram(c.whileRunning), c.exitCode);
    EXPECT_EQ(SimWindowCount(), c.windowsLeft);
    // The loop's last fetch is the quit; a scenario's calls are logged after
    // the fetch that it ran in.
    const SimCall* last = LastCall(CallGetMessageA);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(last->wParam, static_cast<WPARAM>(c.exitCode));
}

INSTANTIATE_TEST_SUITE_P(Quits, Ends, testing::ValuesIn(kEndCases), CaseName<EndCase>);

// A window that appears under a still cursor gets a movement at the loop's
// first wait, once the program has passed back the platform's answer that
// the cursor is in its client area: the mouse line shows the cursor before
// the user does anything. Here the cursor is at the screen's centre, where
// Wine's desktop starts it.
const ExpectedMessage kFirstWaitUnderTheCursor[] = {
    {Main, WM_NCHITTEST, Sent | CheckLParam | CheckResult, 0, MAKELPARAM(512, 384), HTCLIENT},
    {Main, WM_SETCURSOR, Sent | CheckResult, 0, 0, 0},
    {Main, WM_MOUSEMOVE, Posted | CheckLParam | CheckResult, 0, MAKELPARAM(246, 177), 0},
    EndOfMessages,
};

TEST_F(ProgramTest, FirstWaitUnderTheCursorShowsTheMouse)
{
    SimSetCursorPos(512, 384);
    RunProgram([] {
        EXPECT_EQ(ShownFields(hMouseLabel, MouseTemplate), "0512 0384");
        NameWindow(Main, hMainWnd);
        std::vector<ExpectedMessage> expected(std::begin(kCreationMessages),
                                              std::end(kCreationMessages) - 1);
        expected.insert(expected.end(), std::begin(kFirstWaitUnderTheCursor),
                        std::end(kFirstWaitUnderTheCursor));
        ok_messages(expected.data(), "start under the cursor");
    });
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
        EXPECT_EQ(ResolutionText, kResolutionLine);
        EXPECT_EQ(SimFindWindow(hResolutionLabel)->text, kResolutionLine);
    });
}

}  // namespace
