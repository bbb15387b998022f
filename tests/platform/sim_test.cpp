// The rules of the platform simulation that the program's tests lean on,
// and the sequence checker that reads its logs.
#include "tests/support/sequence.h"

#include <gtest/gtest-spi.h>

#include <string>

namespace {

// Runs a small window program against the simulated Win32 calls and compares what the simulation
// logged, API calls in one log and delivered messages in another, with tables of expected entries.
// The fixture registers the window class and empties the call log; a test then creates its window,
// clears the entries it does not want to check, acts, and hands the rest to ok_sequence or
// ok_messages. The window procedure, the idle actions and the message box actions share plain
// globals with the tests, so a test has to set these before it enters the loop or opens a box. The
// last tests turn the checker on itself and expect it to fail.
enum { Main = 1, Child, Other };

// ---- A window of a registered class, run like the program's -----------------

HWND Created;          // what CreateWindowExA returned; null while it runs
// Counts what the procedure receives during creation. CreateMain sets it back to 0, so it speaks
// of the latest CreateMain alone.
int MessagesBeforeReturn;
// The answer of the box that closed last. With nested boxes the inner call returns first, so the
// outer one has the final word.
int BoxResult;

// Handles only what the tests need and leaves the rest to the default procedure. Closing relies on
// that: WM_CLOSE falls through to DefWindowProcA, which destroys the window, and the WM_DESTROY
// sent from there posts the quit that ends RunLoop.
LRESULT CALLBACK TestProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // CreateMain assigns this only after CreateWindowExA has returned, so a null here means the
    // message was sent from inside the creation.
    if (Created == NULL)
        ++MessagesBeforeReturn;
    switch (message) {
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_COMMAND:
        // The low word is the control's id, the high word its notification code. A command with
        // another id, such as the button with id 7 in the click test, is answered with 0 and opens
        // nothing.
        if (LOWORD(wParam) == 101)
            BoxResult = MessageBoxA(NULL, "About", "Caption", MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Called from SetUp, so the class "Test" exists before a test body creates a window.
void RegisterTestClass()
{
    // Zeroed, so the class has neither a background brush nor a cursor. The default-procedure
    // cases for WM_ERASEBKGND and WM_SETCURSOR, which expect FALSE and 0, depend on that.
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = TestProcedure;
    windowClass.hInstance = SimModuleInstance();
    windowClass.lpszClassName = "Test";
    RegisterClassExA(&windowClass);
}

// Makes the 500 x 400 window that the expected tables are computed for: a frame of 4 pixels on
// each side and 19 more at the top leave a client area of 492 x 373, whose corner lies at (x + 4,
// y + 23).
HWND CreateMain(int x, int y)
{
    // Has to come before the creation: a handle left from an earlier window would keep
    // TestProcedure from counting.
    Created = NULL;
    MessagesBeforeReturn = 0;
    Created = CreateWindowExA(0, "Test", "Main", WS_VISIBLE | WS_OVERLAPPEDWINDOW, x, y, 500, 400,
                              NULL, NULL, SimModuleInstance(), NULL);
    return Created;
}

// The added style picks the kind of static: SS_BITMAP for a picture, 0 or SS_LEFT for text. The
// menu argument is NULL, so the child's id is 0, which the parent sees in WM_PARENTNOTIFY.
HWND CreateChild(HWND parent, DWORD style)
{
    return CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | style, 10, 20, 100, 50,
                           parent, NULL, SimModuleInstance(), NULL);
}

// Returns the code given to PostQuitMessage: GetMessageA answers 0 for WM_QUIT, which ends the
// loop with that message still in the structure and the code in its wParam.
int RunLoop()
{
    MSG message;
    while (GetMessageA(&message, NULL, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}

class Sim : public SimTest {
protected:
    // The base class sets up first, then the class is registered; clearing the calls last lets
    // each test start with an empty call log, whatever the setup wrote to it.
    void SetUp() override
    {
        SimTest::SetUp();
        BoxResult = 0;
        RegisterTestClass();
        SimClearCalls();
    }
};

// The same for each case of a table.
template <typename Case>
class SimCases : public Sim, public testing::WithParamInterface<Case> {};

// CreateWindowExA of a 500 x 400 overlapped window at (262, 184): the
// procedure hears of creation, client size and client origin.
const ExpectedMessage kCreation[] = {
    {Main, WM_NCCREATE, Sent | CheckResult, 0, 0, TRUE},
    {Main, WM_CREATE, Sent},
    {Main, WM_SIZE, Sent | CheckWParam | CheckLParam, SIZE_RESTORED, MAKELPARAM(492, 373)},
    {Main, WM_MOVE, Sent | CheckLParam, 0, MAKELPARAM(266, 207)},
    EndOfMessages,
};

// The four messages counted are those of kCreation. The outer rectangle is the one asked for, 262
// + 500 = 762 and 184 + 400 = 584, while WM_MOVE carries the client corner, (262 + 4, 184 + 23) =
// (266, 207).
TEST_F(Sim, CreationMessagesArriveBeforeCreateReturns)
{
    const HWND main = CreateMain(262, 184);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(MessagesBeforeReturn, 4);
    ok_messages(kCreation, "creation");
    RECT rect;
    ASSERT_TRUE(GetWindowRect(main, &rect));
    EXPECT_EQ(rect.left, 262);
    EXPECT_EQ(rect.top, 184);
    EXPECT_EQ(rect.right, 762);
    EXPECT_EQ(rect.bottom, 584);
}

// The same window created partly off the screen: the client origin travels
// as two signed 16-bit halves.
const ExpectedMessage kCreationOffScreen[] = {
    {Main, WM_NCCREATE, Sent},
    {Main, WM_CREATE, Sent},
    {Main, WM_SIZE, Sent | CheckLParam, 0, MAKELPARAM(492, 373)},
    {Main, WM_MOVE, Sent | CheckLParam, 0, MAKELPARAM(-86, -77)},
    EndOfMessages,
};

// The client corner is (-90 + 4, -100 + 23) = (-86, -77). SimScreenRect gives the outer corner
// instead, hence -90.
TEST_F(Sim, CreationOffTheScreenGivesNegativeOrigin)
{
    CreateMain(-90, -100);
    ok_messages(kCreationOffScreen, "creation at (-90, -100)");
    EXPECT_EQ(SimScreenRect(Created).left, -90);
}

// CreateWindowExA of a child control with a null parent.
const ExpectedCall kRefusedChild[] = {
    Create(NoWindow, "STATIC", "").Parent(NoWindow).Result(0),
    EndOfCalls,
};

// The refused call is still logged, with result 0, although no window comes of it.
TEST_F(Sim, ChildWithoutParentIsRefused)
{
    EXPECT_EQ(CreateChild(NULL, 0), nullptr);
    EXPECT_EQ(SimWindowCount(), 0);
    ok_sequence(kRefusedChild, "child without parent");
}

// Follows handles through a destruction: the children go with their parent, and none of the old
// handles finds a window again.
TEST_F(Sim, DestroyTakesTheChildrenAlongAndTellsTheProcedure)
{
    const HWND main = CreateMain(0, 0);
    const HWND first = CreateChild(main, 0);
    const HWND second = CreateChild(main, SS_BITMAP);
    HWND children[4];
    // The children are listed in the order of their creation; the panel's tests compare this list
    // with their handles in the same way.
    ASSERT_EQ(SimChildren(main, children, 4), 2);
    EXPECT_EQ(children[0], first);
    EXPECT_EQ(children[1], second);
    // Drops the messages of the creation and the two notices about the children, so that the log
    // below holds the destruction alone.
    SimClearDeliveries();

    EXPECT_TRUE(DestroyWindow(main));
    EXPECT_EQ(SimWindowCount(), 0);
    EXPECT_EQ(SimFindWindow(first), nullptr);
    EXPECT_EQ(SimFindWindow(second), nullptr);
    // One message for three windows: children that go with their parent cause no WM_PARENTNOTIFY.
    const ExpectedMessage destruction[] = {{Main, WM_DESTROY, Sent}, EndOfMessages};
    // The window no longer exists, but its handle still serves as the value that the logged
    // messages are matched by.
    NameWindow(Main, main);
    ok_messages(destruction, "destruction");

    // What is gone stays gone: its handle names nothing, even once its slot
    // serves a new window.
    EXPECT_FALSE(DestroyWindow(main));
    const HWND next = CreateMain(0, 0);
    EXPECT_NE(next, main);
    EXPECT_EQ(SimFindWindow(main), nullptr);
    EXPECT_NE(SimFindWindow(next), nullptr);
}

// Each call on a null window has to report failure or 0 and leave both existing windows as they
// were. The text set beforehand shows that "lost" did not land in the label.
TEST_F(Sim, NullWindowChangesNothing)
{
    const HWND main = CreateMain(0, 0);
    const HWND label = CreateChild(main, 0);
    SetWindowTextA(label, "kept");
    EXPECT_FALSE(DestroyWindow(NULL));
    EXPECT_FALSE(SetWindowTextA(NULL, "lost"));
    EXPECT_FALSE(ShowWindow(NULL, SW_SHOWNORMAL));
    EXPECT_EQ(SendMessageA(NULL, WM_SETFONT, 1, 1), 0);
    EXPECT_EQ(SimWindowCount(), 2);
    EXPECT_STREQ(SimFindWindow(label)->text, "kept");
}

// Each answer names the picture that was there before: 0 for the first message, then 0x111 once
// 0x222 replaces it.
TEST_F(Sim, SetImageReturnsThePreviousPicture)
{
    const HWND main = CreateMain(0, 0);
    const HWND banner = CreateChild(main, SS_BITMAP);
    // Made-up handle values: the test only compares them, so no real bitmaps have to be loaded.
    const LPARAM first = 0x111;
    const LPARAM second = 0x222;
    EXPECT_EQ(SendMessageA(banner, STM_SETIMAGE, IMAGE_BITMAP, first), 0);
    EXPECT_EQ(SendMessageA(banner, STM_SETIMAGE, IMAGE_BITMAP, second), first);
    EXPECT_EQ(reinterpret_cast<LPARAM>(SimFindWindow(banner)->image), second);
    // A text static shows no picture.
    const HWND label = CreateChild(main, SS_LEFT);
    EXPECT_EQ(SendMessageA(label, STM_SETIMAGE, IMAGE_BITMAP, first), 0);
    EXPECT_EQ(SimFindWindow(label)->image, nullptr);
}

// Two posted messages, the second of them WM_CLOSE, through the loop.
const ExpectedCall kLoopToClose[] = {
    Call(CallGetMessageA).Message(WM_MOUSEMOVE).Result(TRUE),
    Call(CallTranslateMessage).Message(WM_MOUSEMOVE),
    Call(CallDispatchMessageA).Window(Main).Message(WM_MOUSEMOVE),
    Call(CallDefWindowProcA).Window(Main).Message(WM_MOUSEMOVE),
    Call(CallGetMessageA).Message(WM_CLOSE).Result(TRUE),
    Call(CallTranslateMessage).Message(WM_CLOSE),
    Call(CallDispatchMessageA).Window(Main).Message(WM_CLOSE),
    Call(CallDefWindowProcA).Window(Main).Message(WM_CLOSE),
    Call(CallPostQuitMessage).Number(0),
    Call(CallGetMessageA).Message(WM_QUIT).WParam(0).Result(FALSE),
    EndOfCalls,
};

// WM_DESTROY is marked Sent because it comes from inside the handling of WM_CLOSE and never passes
// through the queue. WM_QUIT has no entry, since it ends the loop before anything is dispatched.
const ExpectedMessage kLoopMessages[] = {
    {Main, WM_MOUSEMOVE, Posted},
    {Main, WM_CLOSE, Posted},
    {Main, WM_DESTROY, Sent},
    EndOfMessages,
};

// Checks one run against both logs: the calls show the loop's steps for each message, the
// deliveries what reached the procedure and whether it was sent or posted.
TEST_F(Sim, LoopRunsTheQueueUntilTheQuit)
{
    const HWND main = CreateMain(0, 0);
    NameWindow(Main, main);
    SimClearCalls();
    SimClearDeliveries();
    SimPostMessage(main, WM_MOUSEMOVE, 0, 0);
    SimPostMessage(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(RunLoop(), 0);
    ok_sequence(kLoopToClose, "loop");
    ok_messages(kLoopMessages, "loop");
    EXPECT_EQ(SimWindowCount(), 0);
}

// The window that the idle actions work on. They take no argument, so a test sets this before it
// runs the loop.
HWND IdleTarget;

// Posts the close instead of destroying the window directly, so that it passes through the queue
// like a user's close and the procedure posts the quit.
void CloseWhenIdle()
{
    SimPostMessage(IdleTarget, WM_CLOSE, 0, 0);
}

// Nothing is posted before the loop starts, so it can end with code 0 only because the waiting
// GetMessageA called the idle action, which posted the close.
TEST_F(Sim, EmptyQueueRunsTheIdleAction)
{
    IdleTarget = CreateMain(0, 0);
    SimSetIdleAction(CloseWhenIdle);
    EXPECT_EQ(RunLoop(), 0);
    EXPECT_EQ(SimWindowCount(), 0);
}

// Without an idle action nothing could ever wake the wait. The simulation then records a fault and
// ends the loop with a quit code of its own, so the test finishes instead of hanging. The fault is
// expected, so it is cleared after being counted.
TEST_F(Sim, EmptyQueueWithNothingToDoEndsTheLoopWithAFault)
{
    CreateMain(0, 0);
    EXPECT_EQ(RunLoop(), SimStarvedQuitCode);
    EXPECT_EQ(SimFaultCount(), 1);
    SimClearFaults();
}

// The user presses the About button a second time while the first box is
// open, after a movement posted to the window: the second box opens inside
// the first, and the second box's own loop delivers the movement.
bool PressAgainWhileOpen(int depth)
{
    // Only the first box presses again. The nested box runs this same action with a greater depth,
    // and without the test each box would open another. The movement is posted before the command
    // is sent, so it is already queued when the nested box's loop looks for messages.
    if (depth == 1) {
        SimPostMessage(Created, WM_MOUSEMOVE, 0, 0);
        SimSendMessage(Created, WM_COMMAND, 101, 0);
    }
    // Asks for no further turn; an action that returns true is called again, as
    // MoveThenPressInTheBox shows.
    return false;
}

// The movement was posted before the second command yet arrives after it: a sent message goes
// straight to the procedure, a posted one waits for a loop to fetch it. Only the fields whose
// Check flag is set count, here the wParam of the commands.
const ExpectedMessage kNestedBoxes[] = {
    {Main, WM_COMMAND, Sent | CheckWParam, 101},
    {Main, WM_COMMAND, Sent | CheckWParam, 101},
    {Main, WM_MOUSEMOVE, Posted},
    EndOfMessages,
};

// Besides the order of messages, checks how many boxes were open at each one: the movement at
// index 2 arrives with both open.
TEST_F(Sim, BoxActionCanOpenANestedBox)
{
    SimSetCursorPos(700, 700);  // off the window, which a box's loop would tell of the cursor
    NameWindow(Main, CreateMain(0, 0));
    SimClearCalls();
    SimClearDeliveries();
    SimSetMessageBoxAction(PressAgainWhileOpen);
    SimSendMessage(Created, WM_COMMAND, 101, 0);
    // Written last by the outer box, so both boxes have closed by now.
    EXPECT_EQ(BoxResult, IDOK);
    ASSERT_EQ(SimDeliveryCount(), 3);
    EXPECT_EQ(SimDeliveryAt(2).openBoxes, 2);
    ok_messages(kNestedBoxes, "nested boxes");
    ASSERT_EQ(SimCallCount(), 3);  // two boxes, the movement's default handling
    // The count is taken as the call is made, before its own box is open: 0 for the first box, 1
    // for the nested one.
    EXPECT_EQ(SimCallAt(0).openBoxes, 0);
    EXPECT_EQ(SimCallAt(1).openBoxes, 1);
    EXPECT_STREQ(SimCallAt(1).text, "About");
    EXPECT_STREQ(SimCallAt(1).name, "Caption");
    // The type flags of the box: MB_OK is 0 and MB_ICONINFORMATION is 0x40.
    EXPECT_EQ(SimCallAt(1).number, 0x40);
}

// ---- Where the simulation follows Wine's measured behaviour --------------------

// A top-level window's outer size, asked for at creation and by a resize,
// and what the procedure is told, on a given screen.
struct TrackingCase {
    // Serves in the name of the GoogleTest case, hence letters, digits and underscores only.
    const char* name;
    int screenWidth, screenHeight;
    int width, height;              // asked for
    int outerWidth, outerHeight;    // what the window gets
    int clientWidth, clientHeight;  // what WM_SIZE carries
};

std::string Size(int width, int height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

// GoogleTest finds this by argument-dependent lookup when it prints a failing parameter, so it has
// to stay in the namespace of the type. Without it the parameter would be shown as raw bytes.
void PrintTo(const TrackingCase& c, std::ostream* out)
{
    PrintCase(out, c.name, "screen", Size(c.screenWidth, c.screenHeight), "asked for",
              Size(c.width, c.height), "outer", Size(c.outerWidth, c.outerHeight), "client",
              Size(c.clientWidth, c.clientHeight));
}

// The outer size is held between 112 x 27 and the screen plus 12 pixels each way: on 1024 x 768, a
// request for 3000 x 3000 gives 1036 x 780. The client area is always 8 narrower and 27 lower than
// that, here 1028 x 753, so the least window has a client height of 0.
const TrackingCase kTrackingCases[] = {
    {"fits", 1024, 768, 500, 400, 500, 400, 492, 373},
    {"larger_than_a_small_screen", 320, 200, 500, 400, 332, 212, 324, 185},
    {"larger_than_the_screen", 1024, 768, 3000, 3000, 1036, 780, 1028, 753},
    {"smaller_than_the_least", 1024, 768, 10, 10, 112, 27, 104, 0},
};

using Tracking = SimCases<TrackingCase>;

// The second WM_SIZE comes from SimResizeWindow, which asks for the same size again: it is held to
// the same limits, is reported even though nothing changed, and brings no WM_MOVE, as the corner
// stays put.
TEST_P(Tracking, SizeStaysWithinTheTrackingSizes)
{
    const TrackingCase& c = GetParam();
    // Has to precede the creation, because the limits come from the screen's size.
    SimSetScreenSize(c.screenWidth, c.screenHeight);
    const ExpectedMessage sized[] = {
        {Main, WM_NCCREATE, Sent},
        {Main, WM_CREATE, Sent},
        {Main, WM_SIZE, Sent | CheckLParam, 0, MAKELPARAM(c.clientWidth, c.clientHeight)},
        {Main, WM_MOVE, Sent},
        {Main, WM_SIZE, Sent | CheckLParam, 0, MAKELPARAM(c.clientWidth, c.clientHeight)},
        EndOfMessages,
    };
    // Creates the window directly because CreateMain has a fixed size; the procedure and the class
    // are the same.
    Created = CreateWindowExA(0, "Test", "Main", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0, 0, c.width,
                              c.height, NULL, NULL, SimModuleInstance(), NULL);
    EXPECT_EQ(SimFindWindow(Created)->width, c.outerWidth);
    EXPECT_EQ(SimFindWindow(Created)->height, c.outerHeight);
    SimResizeWindow(Created, c.width, c.height);
    ok_messages(sized, "creation and resize");
}

INSTANTIATE_TEST_SUITE_P(Sim, Tracking, testing::ValuesIn(kTrackingCases),
                         CaseName<TrackingCase>);

// A child of the window is created, then destroyed by DestroyWindow; a
// second one goes with the window itself and sends nothing.
TEST_F(Sim, ParentHearsOfItsChildrensCreationAndDestruction)
{
    // Of the creation's own messages none should remain in the log, hence the clearing before the
    // first child is made.
    const HWND main = CreateMain(262, 184);
    NameWindow(Main, main);
    SimClearDeliveries();
    // For a child window the menu argument is its id, so 101 comes back in the high word of the
    // notice's wParam, once with WM_CREATE and once with WM_DESTROY in the low word.
    const HWND child = CreateWindowExA(0, "BUTTON", "b", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, main,
                                       reinterpret_cast<HMENU>(101), SimModuleInstance(), NULL);
    DestroyWindow(child);
    CreateChild(main, 0);
    DestroyWindow(main);
    // The child is gone by now; its handle is used only as the number that both notices carried.
    const LPARAM childParam = reinterpret_cast<LPARAM>(child);
    const ExpectedMessage notified[] = {
        {Main, WM_PARENTNOTIFY, Sent | CheckWParam | CheckLParam | CheckResult,
         MAKEWPARAM(WM_CREATE, 101), childParam, 0},
        {Main, WM_PARENTNOTIFY, Sent | CheckWParam | CheckLParam, MAKEWPARAM(WM_DESTROY, 101),
         childParam},
        {Main, WM_PARENTNOTIFY, Sent | CheckWParam, MAKEWPARAM(WM_CREATE, 0)},
        {Main, WM_DESTROY, Sent},
        EndOfMessages,
    };
    ok_messages(notified, "a child made and destroyed, another gone with the window");
}

// Minimise, restore, maximise and restore a 500 x 400 window at (262, 184)
// on a 1024 x 768 screen: each change moves the window, then sizes it with
// its kind; the places are Wine's.
const ExpectedMessage kStateChanges[] = {
    {Main, WM_MOVE, Sent | CheckLParam, 0, MAKELPARAM(0, 744)},
    {Main, WM_SIZE, Sent | CheckWParam | CheckLParam, SIZE_MINIMIZED, 0},
    {Main, WM_MOVE, Sent | CheckLParam, 0, MAKELPARAM(266, 207)},
    {Main, WM_SIZE, Sent | CheckWParam | CheckLParam, SIZE_RESTORED, MAKELPARAM(492, 373)},
    {Main, WM_MOVE, Sent | CheckLParam, 0, MAKELPARAM(0, 19)},
    {Main, WM_SIZE, Sent | CheckWParam | CheckLParam, SIZE_MAXIMIZED, MAKELPARAM(1024, 749)},
    {Main, WM_MOVE, Sent | CheckLParam, 0, MAKELPARAM(266, 207)},
    {Main, WM_SIZE, Sent | CheckWParam | CheckLParam, SIZE_RESTORED, MAKELPARAM(492, 373)},
    EndOfMessages,
};

// On a 1024 x 768 screen the minimised window is 160 x 24 in the lower left corner, so its top is
// 768 - 24 = 744. The maximised one reaches 4 pixels past each screen edge, which hides its frame:
// the client area starts at (-4 + 4, -4 + 23) = (0, 19) and measures 1032 - 8 = 1024 by 776 - 27 =
// 749.
TEST_F(Sim, StateChangesMoveThenSizeWithTheirKind)
{
    const HWND main = CreateMain(262, 184);
    NameWindow(Main, main);
    SimClearDeliveries();
    SimMinimizeWindow(main);
    // Read here, between two changes, because the restore that follows gives the window its old
    // place back.
    const RECT minimised = SimScreenRect(main);
    SimRestoreWindow(main);
    SimMaximizeWindow(main);
    const RECT maximised = SimScreenRect(main);
    SimRestoreWindow(main);
    ok_messages(kStateChanges, "minimise, restore, maximise, restore");
    EXPECT_EQ(minimised.left, 0);
    EXPECT_EQ(minimised.top, 744);
    EXPECT_EQ(minimised.right - minimised.left, 160);
    EXPECT_EQ(minimised.bottom - minimised.top, 24);
    EXPECT_EQ(maximised.left, -4);
    EXPECT_EQ(maximised.top, -4);
    EXPECT_EQ(maximised.right, 1028);
    EXPECT_EQ(maximised.bottom, 772);
    EXPECT_EQ(SimScreenRect(main).left, 262);
    EXPECT_EQ(SimScreenRect(main).bottom, 584);
}

// What the default procedure gives a 500 x 400 window "Main" at (262, 184).
struct DefaultCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // What DefWindowProcA has to return; for WM_GETTEXT this is the number of characters copied,
    // without the terminating zero.
    LRESULT result;
    const char* copied;  // for WM_GETTEXT, into a buffer of wParam bytes
};

// The copied text is null in most cases, and a null string must not reach the stream, so "nothing"
// is printed in its place.
void PrintTo(const DefaultCase& c, std::ostream* out)
{
    PrintCase(out, c.name, "message", InHex(c.message), "wParam", InHex(c.wParam), "lParam",
              InHex(c.lParam), "result", c.result, "copied", c.copied ? c.copied : "nothing");
}

// The hit points are screen positions on a window covering x 262 to 762 and y 184 to 584. Down
// from the top come 4 pixels of frame, the caption, one line at y 206 that belongs to nothing, and
// the client area from 207. The corners reach further along the frame than its thickness: (283,
// 185) is 21 pixels from the left edge and still counts as top left. A buffer of 3 bytes takes
// "Ma" and the terminating zero.
const DefaultCase kDefaultCases[] = {
    {"creation_goes_on", WM_NCCREATE, 0, 0, TRUE, nullptr},
    {"hit_in_the_client_area", WM_NCHITTEST, 0, MAKELPARAM(362, 284), HTCLIENT, nullptr},
    {"hit_on_the_caption", WM_NCHITTEST, 0, MAKELPARAM(362, 194), HTCAPTION, nullptr},
    {"hit_on_the_left_frame", WM_NCHITTEST, 0, MAKELPARAM(263, 300), HTLEFT, nullptr},
    {"hit_on_the_bottom_frame", WM_NCHITTEST, 0, MAKELPARAM(500, 582), HTBOTTOM, nullptr},
    {"hit_on_the_top_left_corner", WM_NCHITTEST, 0, MAKELPARAM(283, 185), HTTOPLEFT, nullptr},
    {"hit_on_the_right_frame_near_the_bottom", WM_NCHITTEST, 0, MAKELPARAM(760, 570),
     HTBOTTOMRIGHT, nullptr},
    {"hit_on_the_line_under_the_caption", WM_NCHITTEST, 0, MAKELPARAM(362, 206), HTNOWHERE,
     nullptr},
    {"hit_on_the_caption_icon", WM_NCHITTEST, 0, MAKELPARAM(270, 194), HTSYSMENU, nullptr},
    {"hit_on_the_close_button", WM_NCHITTEST, 0, MAKELPARAM(750, 194), HTCLOSE, nullptr},
    {"hit_on_the_maximise_button", WM_NCHITTEST, 0, MAKELPARAM(730, 194), HTMAXBUTTON, nullptr},
    {"hit_on_the_minimise_button", WM_NCHITTEST, 0, MAKELPARAM(710, 194), HTMINBUTTON, nullptr},
    {"hit_outside", WM_NCHITTEST, 0, MAKELPARAM(10, 10), HTNOWHERE, nullptr},
    {"text_length", WM_GETTEXTLENGTH, 0, 0, 4, nullptr},
    {"text_into_a_large_buffer", WM_GETTEXT, 64, 0, 4, "Main"},
    {"text_into_a_small_buffer", WM_GETTEXT, 3, 0, 2, "Ma"},
    {"activation_by_the_mouse", WM_MOUSEACTIVATE, 0, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN),
     MA_ACTIVATE, nullptr},
    {"cursor_left_to_the_caller", WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), 0,
     nullptr},
    {"painting", WM_PAINT, 0, 0, 0, nullptr},
    {"background_without_a_class_brush", WM_ERASEBKGND, 0, 0, FALSE, nullptr},
    {"a_message_of_its_own", WM_USER, 1, 2, 0, nullptr},
};

using DefaultProcedure = SimCases<DefaultCase>;

// Calls the default procedure directly, so TestProcedure has no part in the result.
TEST_P(DefaultProcedure, GivesThePlatformsResult)
{
    const DefaultCase& c = GetParam();
    const HWND main = CreateMain(262, 184);
    // Has to hold at least the largest wParam given with WM_GETTEXT, which is 64. The initial text
    // makes it plain if nothing was copied.
    char buffer[64] = "untouched";
    // A table cannot hold the address of this local buffer, so the cases that copy text get it
    // here in place of their own lParam.
    const LPARAM lParam = c.copied != nullptr ? reinterpret_cast<LPARAM>(buffer) : c.lParam;
    EXPECT_EQ(DefWindowProcA(main, c.message, c.wParam, lParam), c.result);
    if (c.copied != nullptr) {
        EXPECT_STREQ(buffer, c.copied);
    }
}

INSTANTIATE_TEST_SUITE_P(Sim, DefaultProcedure, testing::ValuesIn(kDefaultCases),
                         CaseName<DefaultCase>);

// The answer is a brush handle, so it must not be null, and buttons and statics have to share the
// same one.
TEST_F(Sim, DefaultColourOfAControlIsABrush)
{
    const HWND main = CreateMain(262, 184);
    EXPECT_NE(DefWindowProcA(main, WM_CTLCOLORSTATIC, 0, 0), 0);
    EXPECT_EQ(DefWindowProcA(main, WM_CTLCOLORBTN, 0, 0),
              DefWindowProcA(main, WM_CTLCOLORSTATIC, 0, 0));
}

// The loop's first wait after a window appears under a still cursor: the
// window is asked where the cursor is and, in its client area, told to set
// the cursor and given a movement; over the caption, only asked. The
// cursor at the centre of a 1024 x 768 screen, as under Wine's desktop.
struct UnderCursorCase {
    const char* name;
    int x, y;
    // A pointer, since the tables differ in length; each one ends with EndOfMessages.
    const ExpectedMessage* expected;
};

void PrintTo(const UnderCursorCase& c, std::ostream* out)
{
    PrintCase(out, c.name, "cursor", std::to_string(c.x) + ", " + std::to_string(c.y));
}

// The hit test carries the screen position, the movement the client position: (512 - 266, 384 -
// 207) = (246, 177). The last two entries come from the idle action that closes the window.
const ExpectedMessage kAppearsUnderCursor[] = {
    {Main, WM_NCHITTEST, Sent | CheckLParam | CheckResult, 0, MAKELPARAM(512, 384), HTCLIENT},
    {Main, WM_SETCURSOR, Sent | CheckLParam, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)},
    {Main, WM_MOUSEMOVE, Posted | CheckWParam | CheckLParam, 0, MAKELPARAM(246, 177)},
    {Main, WM_CLOSE, Posted},
    {Main, WM_DESTROY, Sent},
    EndOfMessages,
};

// At y 190 the cursor is 6 pixels below the window's top, past the frame of 4 and on the caption.
// WM_NCMOUSEMOVE carries the hit code in its wParam and, unlike WM_MOUSEMOVE, the screen position
// in its lParam.
const ExpectedMessage kAppearsUnderCursorOnCaption[] = {
    {Main, WM_NCHITTEST, Sent | CheckResult, 0, 0, HTCAPTION},
    {Main, WM_SETCURSOR, Sent | CheckLParam, 0, MAKELPARAM(HTCAPTION, WM_MOUSEMOVE)},
    {Main, WM_NCMOUSEMOVE, Posted | CheckWParam | CheckLParam, HTCAPTION, MAKELPARAM(512, 190)},
    {Main, WM_CLOSE, Posted},
    {Main, WM_DESTROY, Sent},
    EndOfMessages,
};

// The cursor at (100, 100) is outside the window, so only the closing is heard.
const ExpectedMessage kAppearsAwayFromCursor[] = {
    {Main, WM_CLOSE, Posted},
    {Main, WM_DESTROY, Sent},
    EndOfMessages,
};

const UnderCursorCase kUnderCursorCases[] = {
    {"in_the_client_area", 512, 384, kAppearsUnderCursor},
    {"on_the_caption", 512, 190, kAppearsUnderCursorOnCaption},
    {"beside_the_window", 100, 100, kAppearsAwayFromCursor},
};

using UnderCursor = SimCases<UnderCursorCase>;

// The cursor is placed before the window exists and does not move afterwards, so whatever the
// window hears of it comes from the loop's wait and not from a mouse event.
TEST_P(UnderCursor, FirstWaitLooksUnderTheCursor)
{
    SimSetCursorPos(GetParam().x, GetParam().y);
    IdleTarget = CreateMain(262, 184);
    NameWindow(Main, IdleTarget);
    SimClearDeliveries();
    SimSetIdleAction(CloseWhenIdle);
    EXPECT_EQ(RunLoop(), 0);
    ok_messages(GetParam().expected, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Sim, UnderCursor, testing::ValuesIn(kUnderCursorCases),
                         CaseName<UnderCursorCase>);

// A window at (262, 184) under the still cursor at the screen's centre is
// changed once it has heard of the cursor; then closed. Where the platform's
// still cursor hears of changes (Windows, Wine 10) the window hears of the
// cursor once more, at the cursor's place in the changed window; where it
// hears only of a window newly under it (Wine 8, the default), not.
struct StillCursorCase {
    const char* name;
    // Run once, from the first idle, when the window has already heard of the cursor.
    void (*change)(HWND window);
    bool hearsOfChanges;
    int movements;       // WM_MOUSEMOVE that the window gets
    int lastX, lastY;    // the last one's client point
};

void PrintTo(const StillCursorCase& c, std::ostream* out)
{
    PrintCase(out, c.name, "movements", std::to_string(c.movements));
}

// Only the right and bottom edges move, so the client corner stays at (266, 207) and the cursor
// keeps its client point (246, 177).
void Resized(HWND window)
{
    SimResizeWindow(window, 600, 450);
}

// The client corner goes to (200 + 4, 150 + 23) = (204, 173), which puts the still cursor at
// client point (512 - 204, 384 - 173) = (308, 211).
void Moved(HWND window)
{
    SimMoveWindow(window, 200, 150);
}

// Two changes within one idle: the loop does not wait between them, so the window hears of the
// cursor once more and not twice, at its old place.
void MaximisedThenRestored(HWND window)
{
    SimMaximizeWindow(window);
    SimRestoreWindow(window);
}

// The window itself keeps its place and size here; a box that opened and closed over it counts as
// a change too.
void BoxOpened(HWND)
{
    MessageBoxA(NULL, "text", "caption", MB_OK);
}

// Two movements mean the first one plus one after the change. In the rows with one movement the
// point is that of the first, so the moved window still shows (246, 177) and not (308, 211).
const StillCursorCase kStillCursorCases[] = {
    {"resized", Resized, true, 2, 246, 177},
    {"moved", Moved, true, 2, 308, 211},
    {"maximised_then_restored", MaximisedThenRestored, true, 2, 246, 177},
    {"box_opened", BoxOpened, true, 2, 246, 177},
    {"resized_on_wine_8", Resized, false, 1, 246, 177},
    {"moved_on_wine_8", Moved, false, 1, 246, 177},
    {"box_opened_on_wine_8", BoxOpened, false, 1, 246, 177},
};

using StillCursor = SimCases<StillCursorCase>;

// The running case, for the idle action, which takes no argument.
const StillCursorCase* Changing;
// Tells the first idle from the later ones; the test sets it back to 0 because it outlives a case.
int ChangesMade;

// The first idle changes the window and lets the loop go on; the next
// closes it.
void ChangeOnceThenClose()
{
    if (ChangesMade++ == 0) {
        Changing->change(IdleTarget);
        // Addressed to no window: it gives the waiting GetMessageA something to return, so the
        // loop comes round to another wait, and adds nothing to what the window receives.
        SimPostMessage(NULL, WM_NULL, 0, 0);
    } else {
        SimPostMessage(IdleTarget, WM_CLOSE, 0, 0);
    }
}

// Counts the movements instead of comparing the whole log, because each kind of change brings
// size, move or box messages of its own.
TEST_P(StillCursor, WindowChangedUnderItHearsOfItWhereThePlatformSaysSo)
{
    // A copy of the measures in use with one field changed, so that the others keep their values.
    // It is set before the window is created and the loop first waits.
    SimMeasures measures = SimMeasuresInUse();
    measures.stillCursorHearsOfChanges = GetParam().hearsOfChanges;
    SimSetMeasures(measures);
    SimSetCursorPos(512, 384);
    IdleTarget = CreateMain(262, 184);
    NameWindow(Main, IdleTarget);
    SimClearDeliveries();
    Changing = &GetParam();
    ChangesMade = 0;
    SimSetIdleAction(ChangeOnceThenClose);
    EXPECT_EQ(RunLoop(), 0);
    int movements = 0;
    LPARAM last = 0;
    for (int i = 0; i < SimDeliveryCount(); ++i) {
        const SimDelivery& d = SimDeliveryAt(i);
        // Keeps the point of the latest movement; when the loop over the log ends, this is the one
        // heard after the change, if there was one.
        if (d.window == IdleTarget && d.message == WM_MOUSEMOVE) {
            ++movements;
            last = d.lParam;
        }
    }
    EXPECT_EQ(movements, GetParam().movements);
    EXPECT_EQ(last, MAKELPARAM(GetParam().lastX, GetParam().lastY));
    SimClearCalls();
}

INSTANTIATE_TEST_SUITE_P(Sim, StillCursor, testing::ValuesIn(kStillCursorCases),
                         CaseName<StillCursorCase>);

// The user's mouse over a still window at (262, 184), cursor away from it:
// each event after the posted messages, at its place, announced by the hit
// test and the cursor for its message; the button's state in the keys.
const ExpectedMessage kMouseInput[] = {
    {Main, WM_NCHITTEST, Sent | CheckLParam | CheckResult, 0, MAKELPARAM(300, 220), HTCLIENT},
    {Main, WM_SETCURSOR, Sent | CheckLParam, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)},
    {Main, WM_MOUSEMOVE, Posted | CheckWParam | CheckLParam, 0, MAKELPARAM(34, 13)},
    {Main, WM_NCHITTEST, Sent | CheckLParam, 0, MAKELPARAM(286, 507)},
    {Main, WM_SETCURSOR, Sent | CheckLParam, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)},
    {Main, WM_MOUSEMOVE, Posted | CheckWParam | CheckLParam, 0, MAKELPARAM(20, 300)},
    {Main, WM_NCHITTEST, Sent | CheckLParam, 0, MAKELPARAM(286, 507)},
    {Main, WM_SETCURSOR, Sent | CheckLParam, 0, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)},
    {Main, WM_LBUTTONDOWN, Posted | CheckWParam | CheckLParam, MK_LBUTTON, MAKELPARAM(20, 300)},
    {Main, WM_NCHITTEST, Sent | CheckLParam, 0, MAKELPARAM(286, 507)},
    {Main, WM_SETCURSOR, Sent | CheckLParam, 0, MAKELPARAM(HTCLIENT, WM_LBUTTONUP)},
    {Main, WM_LBUTTONUP, Posted | CheckWParam | CheckLParam, 0, MAKELPARAM(20, 300)},
    {Main, WM_CLOSE, Posted},
    {Main, WM_DESTROY, Sent},
    EndOfMessages,
};

// Where the user makes that movement and press: before the program's loop
// runs, or in an About box that the window opened, over two turns of the
// box, the second after the box's loop has taken the movement.
void MoveAndPress()
{
    // With the client corner at (266, 207), the movement lands at client point (34, 13) and the
    // press at (20, 300). The press brings a movement to its place, the button going down and the
    // button coming up, each with its hit test and cursor message.
    SimMoveMouse(300, 220);
    SimPressLeftButton(286, 507);
}

int BoxTurns;
// How many messages the box's loop had delivered when the action was called again.
int TakenBeforeTheSecondTurn;

// Returning true keeps the box open for another turn, and its loop takes the movement in between.
// The deliveries are counted before the press, so the number shows what that loop did by itself.
bool MoveThenPressInTheBox(int)
{
    if (BoxTurns++ == 0) {
        SimClearDeliveries();  // the command that opened the box is not what this checks
        SimMoveMouse(300, 220);
        return true;
    }
    TakenBeforeTheSecondTurn = SimDeliveryCount();
    SimPressLeftButton(286, 507);
    return false;
}

// The send returns only when the box has closed, so both turns are over when the counters are
// checked. They are reset first because they are globals that outlive a test.
void MoveAndPressInABox()
{
    BoxTurns = 0;
    TakenBeforeTheSecondTurn = 0;
    SimSetMessageBoxAction(MoveThenPressInTheBox);
    SimSendMessage(IdleTarget, WM_COMMAND, 101, 0);
    EXPECT_EQ(BoxTurns, 2);
    EXPECT_EQ(TakenBeforeTheSecondTurn, 3) << "the movement's hit test, cursor and message";
}

struct MouseInputCase {
    const char* name;
    void (*give)();
    int openBoxes;  // while the input is taken
};

// Both ways have to give the messages of the same table; they differ only in the loop that takes
// them, which the number of open boxes tells.
const MouseInputCase kMouseInputCases[] = {
    {"by_the_program_loop", MoveAndPress, 0},
    {"by_the_box_loop", MoveAndPressInABox, 1},
};

void PrintTo(const MouseInputCase& c, std::ostream* out)
{
    PrintCase(out, c.name, "boxes open", std::to_string(c.openBoxes));
}

using MouseInput = SimCases<MouseInputCase>;

// The number of open boxes at each message shows which loop delivered it, something the table of
// messages does not compare.
TEST_P(MouseInput, ReachesTheWindowUnderIt)
{
    // Away from the window, so that the loop's first wait adds no hit test or movement of its own
    // to the log.
    SimSetCursorPos(10, 10);
    IdleTarget = CreateMain(262, 184);
    NameWindow(Main, IdleTarget);
    SimClearDeliveries();
    // From the box, the input has been delivered when this returns; given directly, it waits in
    // the queue until RunLoop below.
    GetParam().give();
    SimSetIdleAction(CloseWhenIdle);
    EXPECT_EQ(RunLoop(), 0);
    // Four events, the movement and the three of the press, with three messages each.
    const int inputMessages = 12;  // all of the table but the close
    // Guards the loop below, which reads the first twelve entries by index.
    ASSERT_GE(SimDeliveryCount(), inputMessages);
    for (int i = 0; i < inputMessages; ++i)
        EXPECT_EQ(SimDeliveryAt(i).openBoxes, GetParam().openBoxes) << "message " << i;
    ok_messages(kMouseInput, GetParam().name);
    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 286);
    EXPECT_EQ(cursor.y, 507);
    SimClearCalls();
}

INSTANTIATE_TEST_SUITE_P(Sim, MouseInput, testing::ValuesIn(kMouseInputCases),
                         CaseName<MouseInputCase>);

// Here the platform refuses, so the procedure does not even get WM_NCCREATE. The creation that
// succeeds afterwards shows that the refusal was to blame and not the class.
TEST_F(Sim, RefusedTopLevelWindowIsNotMadeAndHearsNothing)
{
    SimSetTopLevelRefused(true);
    EXPECT_EQ(CreateMain(0, 0), nullptr);
    EXPECT_EQ(SimWindowCount(), 0);
    EXPECT_EQ(SimDeliveryCount(), 0);
    SimSetTopLevelRefused(false);
    EXPECT_NE(CreateMain(0, 0), nullptr);
}

// Answering FALSE to WM_NCCREATE makes CreateWindowExA give up and return null.
LRESULT CALLBACK RefusingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return message == WM_NCCREATE ? FALSE : DefWindowProcA(window, message, wParam, lParam);
}

// Unlike a refusal by the platform, this one reaches the procedure, so exactly one message is
// logged.
TEST_F(Sim, ProcedureRefusingNonClientCreationGetsNoWindow)
{
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = RefusingProcedure;
    windowClass.lpszClassName = "Refusing";
    RegisterClassExA(&windowClass);
    EXPECT_EQ(CreateWindowExA(0, "Refusing", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, NULL, NULL,
                              NULL, NULL),
              nullptr);
    EXPECT_EQ(SimWindowCount(), 0);
    ASSERT_EQ(SimDeliveryCount(), 1) << "neither WM_CREATE nor WM_DESTROY";
    EXPECT_EQ(SimDeliveryAt(0).message, static_cast<UINT>(WM_NCCREATE));
}

// ---- Environment ---------------------------------------------------------------

HANDLE LoadIcon(HINSTANCE instance, LPCSTR name)
{
    // This wrapper and the two after it return a plain HANDLE, so that one table column can point
    // to any of the three loaders, whose own return types differ.
    return LoadIconA(instance, name);
}

HANDLE LoadCursor(HINSTANCE instance, LPCSTR name)
{
    return LoadCursorA(instance, name);
}

HANDLE LoadBitmap(HINSTANCE instance, LPCSTR name)
{
    return LoadBitmapA(instance, name);
}

struct LoadCase {
    const char* name;
    HANDLE (*load)(HINSTANCE, LPCSTR);
    // Whether the loader gets the program's module or a null instance, which stands for the
    // system's own resources.
    bool fromModule;
    // Either a string or a small number in a pointer's place, as IDC_ARROW is.
    LPCSTR resource;
    int missing;     // a resource marked missing, or -1
    int expected;    // the resource loaded, or -1 for null
};

void PrintTo(const LoadCase& c, std::ostream* out)
{
    // A numbered resource must not be read as a string, since its pointer value is not an address;
    // it is printed as "#" and the number.
    const bool named = !IS_INTRESOURCE(c.resource);
    PrintCase(out, c.name, "from the module", c.fromModule, "resource",
              named ? std::string(c.resource)
                    : "#" + std::to_string(reinterpret_cast<uintptr_t>(c.resource)),
              "missing", c.missing, "expected", c.expected);
}

// Names are found whatever their case, but only for the right kind of resource: the icon loader
// does not find the banner. The arrow belongs to the system, so it loads with a null instance and
// not from the module. Marking one resource missing leaves the others loadable.
const LoadCase kLoads[] = {
    {"icon", LoadIcon, true, "ID_ICON", -1, SimIconResource},
    {"icon_in_lower_case", LoadIcon, true, "id_icon", -1, SimIconResource},
    {"icon_without_instance", LoadIcon, false, "ID_ICON", -1, -1},
    {"icon_by_the_banners_name", LoadIcon, true, "ID_ECRAN", -1, -1},
    {"icon_missing", LoadIcon, true, "ID_ICON", SimIconResource, -1},
    {"icon_with_the_banner_missing", LoadIcon, true, "ID_ICON", SimBannerResource,
     SimIconResource},
    {"arrow", LoadCursor, false, IDC_ARROW, -1, SimArrowCursor},
    {"arrow_from_the_module", LoadCursor, true, IDC_ARROW, -1, -1},
    {"arrow_missing", LoadCursor, false, IDC_ARROW, SimArrowCursor, -1},
    {"banner", LoadBitmap, true, "ID_ECRAN", -1, SimBannerResource},
    {"banner_without_instance", LoadBitmap, false, "ID_ECRAN", -1, -1},
    {"banner_missing", LoadBitmap, true, "ID_ECRAN", SimBannerResource, -1},
};

using Loads = SimCases<LoadCase>;

// The missing mark has to be set before the load. An expected value of -1 becomes a null handle,
// so failures and successes go through the same comparison.
TEST_P(Loads, ResourcesLoadFromTheModuleByName)
{
    const LoadCase& c = GetParam();
    if (c.missing >= 0)
        SimSetResourceMissing(static_cast<SimResource>(c.missing), true);
    const HANDLE expected =
        c.expected >= 0 ? SimResourceHandle(static_cast<SimResource>(c.expected)) : NULL;
    EXPECT_EQ(c.load(c.fromModule ? SimModuleInstance() : NULL, c.resource), expected);
}

INSTANTIATE_TEST_SUITE_P(Sim, Loads, testing::ValuesIn(kLoads),
                         CaseName<LoadCase>);

// The cursor's position may be negative, and a stock object gives the same handle each time it is
// asked for, different from that of another object.
TEST_F(Sim, ScreenCursorAndStockObjectsAreWhatTheTestSet)
{
    SimSetScreenSize(320, 200);
    SimSetCursorPos(-5, -10);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 320);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 200);
    POINT cursor;
    ASSERT_TRUE(GetCursorPos(&cursor));
    EXPECT_EQ(cursor.x, -5);
    EXPECT_EQ(cursor.y, -10);
    EXPECT_EQ(GetStockObject(LTGRAY_BRUSH), GetStockObject(LTGRAY_BRUSH));
    EXPECT_NE(GetStockObject(LTGRAY_BRUSH), GetStockObject(DEFAULT_GUI_FONT));
    EXPECT_NE(GetStockObject(DEFAULT_GUI_FONT), nullptr);
}

// The command carries the id 7 and BN_CLICKED in its wParam and the button's handle in its lParam.
// It is sent during the click, so it comes before the posted close.
TEST_F(Sim, ClickOnAButtonReachesItsParentAsACommand)
{
    const HWND main = CreateMain(0, 0);
    const HWND button = CreateWindowExA(0, "BUTTON", "&A Propos...", WS_CHILD | WS_VISIBLE, 0, 0,
                                        95, 25, main, reinterpret_cast<HMENU>(7),
                                        SimModuleInstance(), NULL);
    NameWindow(Main, main);
    SimClearDeliveries();
    SimClickButton(button);
    // Queued before the loop starts, so the loop ends without an idle action.
    SimPostMessage(main, WM_CLOSE, 0, 0);
    RunLoop();
    const ExpectedMessage click[] = {
        {Main, WM_COMMAND, Sent | CheckWParam | CheckLParam, MAKEWPARAM(7, BN_CLICKED),
         reinterpret_cast<LPARAM>(button)},
        {Main, WM_CLOSE, Posted},
        {Main, WM_DESTROY, Sent},
        EndOfMessages,
    };
    ok_messages(click, "click");
}

// ---- The checker ---------------------------------------------------------------

// ShowWindow(null, SW_SHOWNORMAL), as a single call.
const ExpectedCall kShowNull[] = {Show(NoWindow, SW_SHOWNORMAL), EndOfCalls};
// The same, with an optional destruction before it.
const ExpectedCall kShowNullMaybeAfterDestroy[] = {
    Destroy(NoWindow).MayBeAbsent(), Show(NoWindow, SW_SHOWNORMAL), EndOfCalls};
// Nothing at all.
const ExpectedCall kNothing[] = {EndOfCalls};
// A window created, its parent told, then the window given a font.
const ExpectedCall kCreateThenFont[] = {
    Call(CallCreateWindowExA).Window(Child),
    Call(CallDefWindowProcA).Message(WM_PARENTNOTIFY),
    Call(CallSendMessageA).Window(Child).Message(WM_SETFONT),
    EndOfCalls,
};

// The first check empties the log, so the second sees only the second ShowWindow. The destruction
// marked as optional did not happen and is passed over.
TEST_F(Sim, CheckerAcceptsTheSameSequenceAndSkipsAbsentOptionalCalls)
{
    ShowWindow(NULL, SW_SHOWNORMAL);
    EXPECT_TRUE(ok_sequence(kShowNull, "one call"));
    ShowWindow(NULL, SW_SHOWNORMAL);
    EXPECT_TRUE(ok_sequence(kShowNullMaybeAfterDestroy, "without the optional call"));
}

// Each macro passes only if the check inside it fails with the given text. In the report the
// expected call stands left of the bar and the logged one right of it, with ">>" before a line
// that differs; SW_SHOWNORMAL prints as 1.
TEST_F(Sim, CheckerFailsOnADifferenceOrLeftoversAndClearsTheLog)
{
    ShowWindow(NULL, SW_HIDE);
    EXPECT_NONFATAL_FAILURE(ok_sequence(kShowNull, "other command"), ">> ShowWindow(null, 1)");
    EXPECT_EQ(SimCallCount(), 0);

    ShowWindow(NULL, SW_SHOWNORMAL);
    EXPECT_NONFATAL_FAILURE(ok_sequence(kNothing, "unexpected call"), "(nothing more) | ShowWindow");
    EXPECT_EQ(SimCallCount(), 0);

    // The failed check before this one emptied the log, so here the expected call has nothing to
    // match.
    EXPECT_NONFATAL_FAILURE(ok_sequence(kShowNull, "missing call"), "| (nothing more)");
}

// Child in the table stands for whichever window the logged creation made. The font has to go to
// that same window: sending it to the older label has to fail the check, although the kinds of
// call are the same.
TEST_F(Sim, CheckerHoldsANameToTheWindowItFirstMet)
{
    const HWND main = CreateMain(0, 0);
    const HWND label = CreateChild(main, 0);
    // Takes the creation of the window and the label out of the log, so that the table's creation
    // can only match the child made next.
    SimClearCalls();
    const HWND other = CreateChild(main, 0);
    SendMessageA(other, WM_SETFONT, 0, 1);
    EXPECT_TRUE(ok_sequence(kCreateThenFont, "font to the new window"));

    CreateChild(main, 0);
    SendMessageA(label, WM_SETFONT, 0, 1);
    EXPECT_NONFATAL_FAILURE(ok_sequence(kCreateThenFont, "font to another window"),
                            "differ from what was expected");
}

// 5000 calls are more than the log holds. The check has to fail for that reason, since a cut log
// proves nothing about the calls that were dropped, and it sets the count of dropped calls back to
// 0.
TEST_F(Sim, FullLogFailsTheCheck)
{
    for (int i = 0; i < 5000; ++i)
        ShowWindow(NULL, SW_SHOWNORMAL);
    EXPECT_GT(SimCallsDropped(), 0);
    EXPECT_NONFATAL_FAILURE(ok_sequence(kShowNull, "full log"), "the log was full");
    EXPECT_EQ(SimCallsDropped(), 0);
}

}  // namespace
