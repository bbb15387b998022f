// The running program fed arbitrary input: a screen size, then a sequence
// of messages sent and posted to the main window and its controls, cursor
// places, window moves and resizes, and About boxes that take further
// input while they are open. After every step, what must always hold is
// checked; a break aborts, which libFuzzer reports with the input.
//
// Input layout, read front to back; missing bytes read as zero:
//   screen width (2 bytes, little-endian, unsigned), screen height (2)
//   then actions until the input ends, each an action byte (modulo the
//   number of actions, in the order of enum Action) and its operands:
//     message     1 byte: below 0x80 an index into the handled messages
//                 (HandledMessages), below 0xF0 one into OtherMessages
//                 from 0x80 on, else a raw 4-byte message number follows
//     wParam      4 bytes, lParam 4 bytes (sign-extended from 32 bits)
//     control     1 byte: which of the seven panel controls (modulo 7)
//     x, y        4 bytes each for the cursor, 2 (signed) for a window
//     box         when a box opens: 1 byte, the number of actions (modulo
//                 8) that run while it is open, then those actions
#include "tests/app/program_harness.h"
#include "tests/support/handled_messages.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

namespace {

// ---- Reading the input ------------------------------------------------------

const uint8_t* InputData;
size_t InputSize;
size_t InputAt;

bool InputLeft()
{
    return InputAt < InputSize;
}

uint8_t Byte()
{
    return InputLeft() ? InputData[InputAt++] : 0;
}

uint32_t Bytes(int count)
{
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value |= static_cast<uint32_t>(Byte()) << (8 * i);
    return value;
}

int32_t Signed32()
{
    return static_cast<int32_t>(Bytes(4));
}

int Signed16()
{
    return static_cast<int16_t>(Bytes(2));
}

// ---- Breaking --------------------------------------------------------------------

[[noreturn]] void Broken(const char* what)
{
    fprintf(stderr, "zelvimo fuzzer: %s\n", what);
    abort();
}

void Require(bool holds, const char* what)
{
    if (!holds)
        Broken(what);
}

// ---- What must always hold -------------------------------------------------------

// The program's template arrays and the lines they start as, with the
// zeros behind them.
struct Template {
    const char* text;
    const ReadoutTemplate& line;
};

const Template Templates[] = {
    {SizeText, SizeTemplate},
    {PositionText, PositionTemplate},
    {MouseText, MouseTemplate},
};

// Bytes from..to (exclusive) as in the blank line.
bool AsAtStart(const Template& t, int from, int to)
{
    char blank[sizeof SizeText] = {};
    strncpy(blank, t.line.blank, sizeof blank);
    return memcmp(t.text + from, blank + from, to - from) == 0;
}

// Four digits, or the four spaces of the template.
bool FieldHolds(const char* field)
{
    int digits = 0;
    int spaces = 0;
    for (int i = 0; i < 4; ++i) {
        digits += field[i] >= '0' && field[i] <= '9';
        spaces += field[i] == ' ';
    }
    return digits == 4 || spaces == 4;
}

// Length, terminator, the zeros behind it and every byte outside the two
// fields as at start.
void CheckTemplates()
{
    for (const Template& t : Templates) {
        const int x = t.line.fieldX, y = t.line.fieldY;
        Require(AsAtStart(t, 0, x) && AsAtStart(t, x + 4, y) &&
                    AsAtStart(t, y + 4, sizeof SizeText),
                "a template byte outside its digit fields changed");
        Require(FieldHolds(t.text + x) && FieldHolds(t.text + y),
                "a digit field holds neither four digits nor four spaces");
    }
}

// The line, and nothing but zeros behind it to the end of its array.
bool WellFormedResolution(const char* text)
{
    if (ResolutionNumbers(text).empty())
        return false;
    for (size_t at = strlen(text); at < sizeof ResolutionText; ++at) {
        if (text[at] != '\0')
            return false;
    }
    return true;
}

// The line as first seen once the window exists: from then on it never
// changes, whatever arrives.
char FirstResolution[sizeof ResolutionText];
bool ResolutionSeen;

void CheckResolution()
{
    if (!ResolutionSeen) {
        Require(WellFormedResolution(ResolutionText), "the resolution line is malformed");
        memcpy(FirstResolution, ResolutionText, sizeof FirstResolution);
        ResolutionSeen = true;
    }
    Require(memcmp(FirstResolution, ResolutionText, sizeof FirstResolution) == 0,
            "the resolution line changed after it was built");
}

const int PanelSize = PanelChildren;

struct PanelSnapshot {
    HWND handles[PanelSize];
};

PanelSnapshot CurrentPanel()
{
    PanelSnapshot panel;
    for (int i = 0; i < PanelSize; ++i)
        panel.handles[i] = *PanelHandles[i];
    return panel;
}

bool Shows(HWND label, const char* text)
{
    const SimWindow* window = SimFindWindow(label);
    return window != nullptr && strcmp(window->text, text) == 0;
}

// Besides the program's windows only the probe window lives.
const int OwnWindows = 1;

// With a main window: its children are exactly the seven controls the
// program holds, in creation order, and every label shows its text.
// Without one: nothing of the program is left.
void CheckPanel()
{
    if (SimFindWindow(hMainWnd) == nullptr) {
        Require(SimWindowCount() == OwnWindows, "windows outlive the main window");
        return;
    }
    HWND children[PanelSize + 1];
    Require(SimChildren(hMainWnd, children, PanelSize + 1) == PanelSize,
            "the main window does not have exactly seven controls");
    for (int i = 0; i < PanelSize; ++i)
        Require(children[i] == *PanelHandles[i], "a control is not the one the program holds");
    Require(SimWindowCount() == OwnWindows + 1 + PanelSize, "a window outside the panel lives");
    Require(Shows(hResolutionLabel, ResolutionText) && Shows(hSizeLabel, SizeText) &&
                Shows(hPositionLabel, PositionText) && Shows(hMouseLabel, MouseText),
            "a label does not show its readout text");
}

void CheckAll()
{
    CheckTemplates();
    CheckResolution();
    CheckPanel();
    Require(SimFaultCount() == 0, SimFaultCount() > 0 ? SimFaultAt(0) : "");
}

// A size message replaces every control: none of the old ones is left.
void CheckReplaced(const PanelSnapshot& before)
{
    for (HWND old : before.handles)
        Require(SimFindWindow(old) == nullptr, "a control survived a size message");
}

// ---- The probe window: a check after every posted message ---------------------

const UINT ProbeMessage = 0x8000;  // WM_APP
int PostedEntries;    // queue entries that this fuzzer posted
int ConsumedEntries;  // of those, taken before the last probe that arrived
int ProbesPosted;
int ProbesSeen;
HWND Probe;

// A probe carries the number of entries posted up to it: when it arrives,
// every one of them has been taken.
LRESULT CALLBACK ProbeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != ProbeMessage)
        return DefWindowProcA(window, message, wParam, lParam);
    ++ProbesSeen;
    ConsumedEntries = static_cast<int>(lParam);
    CheckAll();
    return 0;
}

void CreateProbe()
{
    WNDCLASSEXA probeClass = {};
    probeClass.cbSize = sizeof probeClass;
    probeClass.lpfnWndProc = ProbeProcedure;
    probeClass.lpszClassName = "Probe";
    RegisterClassExA(&probeClass);
    Probe = CreateWindowExA(0, "Probe", "", 0, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
}

// The queue holds 256 entries; a group and its probe are at most three.
const int MostOutstanding = 200;

void Pump();

void MakeRoom()
{
    if (PostedEntries - ConsumedEntries > MostOutstanding)
        Pump();
}

// Follows a group of posted messages, to check after them.
void PostProbe()
{
    ++PostedEntries;
    ++ProbesPosted;
    Require(SimPostMessage(Probe, ProbeMessage, 0, PostedEntries), "the probe could not be posted");
}

// A loop like the program's until every probe has arrived; while one is
// outstanding the queue is not empty, so GetMessageA never waits.
void Pump()
{
    MSG message;
    while (ProbesSeen < ProbesPosted) {
        const BOOL got = GetMessageA(&message, NULL, 0, 0);
        Require(SimFaultCount() == 0, "the queue ran dry before the probes arrived");
        if (got) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}

// ---- Actions -----------------------------------------------------------------------

// Besides every handled message, the fuzzer favours these: they reach the
// controls or the default path, or end the loop. The handled ones have a
// range of their own, so that adding one moves no seed's message.
const UINT OtherMessages[] = {
    WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_SETFONT, STM_SETIMAGE, WM_NULL, WM_QUIT, WM_PAINT, WM_USER,
};
const int OtherCount = sizeof OtherMessages / sizeof OtherMessages[0];
const uint8_t OtherFirst = 0x80;  // the first index byte of OtherMessages
const uint8_t RawFirst = 0xF0;    // from here on a raw number follows

struct Message {
    UINT number;
    WPARAM wParam;
    LPARAM lParam;
};

// Where a WM_GETTEXT puts the text: a sender gives a buffer and its size,
// never an arbitrary address.
char TextBuffer[256];

Message ReadMessage()
{
    const uint8_t pick = Byte();
    Message m;
    m.number = pick < OtherFirst ? HandledMessages[pick % HandledCount]
               : pick < RawFirst ? OtherMessages[(pick - OtherFirst) % OtherCount]
                                 : Bytes(4);
    m.wParam = Bytes(4);
    m.lParam = Signed32();
    if (m.number == WM_GETTEXT) {
        m.wParam %= sizeof TextBuffer + 1;
        m.lParam = reinterpret_cast<LPARAM>(TextBuffer);
    }
    return m;
}

// What a message sent to the main window must give: 0 for one it handles,
// else what the default procedure gave for it unchanged, the first call of
// a log cleared just before the message was sent.
bool ResultHolds(HWND window, const Message& m, LRESULT result)
{
    if (IsHandled(m.number))
        return result == 0;
    if (SimCallCount() == 0)
        return false;
    const SimCall& first = SimCallAt(0);
    return first.function == CallDefWindowProcA && first.window == window &&
           first.message == m.number && first.wParam == m.wParam && first.lParam == m.lParam &&
           first.result == result;
}

// The simulation nests at most eight boxes; this many openings per input
// keep below that whatever order they come in.
const int MostBoxes = 7;
int BoxesLeft;
bool QuitPosted;  // the input posted a WM_QUIT of its own

// A command with the About identifier to the main window, or a release of
// the left button on the About button, opens a box.
bool OpensBox(HWND window, UINT message, WPARAM wParam)
{
    return (window == hMainWnd && message == WM_COMMAND && LOWORD(wParam) == AboutButtonId) ||
           (window == hAboutButton && message == WM_LBUTTONUP);
}

// False when the message would open one box too many.
bool Allowed(HWND window, const Message& m)
{
    if (!OpensBox(window, m.number, m.wParam))
        return true;
    if (BoxesLeft == 0)
        return false;
    --BoxesLeft;
    return true;
}

void Send(HWND window, const Message& m)
{
    if (!Allowed(window, m))
        return;
    const bool toMain = window == hMainWnd && SimFindWindow(hMainWnd) != nullptr;
    const bool resize = toMain && m.number == WM_SIZE;
    const PanelSnapshot before = CurrentPanel();
    SimClearCalls();
    const LRESULT result = SimSendMessage(window, m.number, m.wParam, m.lParam);
    Require(!toMain || ResultHolds(window, m, result),
            "a message to the main window gave neither 0 nor the default procedure's result");
    if (resize)
        CheckReplaced(before);
}

void Post(HWND window, const Message& m)
{
    if (!Allowed(window, m))
        return;
    QuitPosted = QuitPosted || m.number == WM_QUIT;
    MakeRoom();
    PostedEntries += SimPostMessage(window, m.number, m.wParam, m.lParam) ? 1 : 0;
    PostProbe();
}

HWND ReadControl()
{
    return *PanelHandles[Byte() % PanelSize];
}

void ResizeMainWindow(int width, int height)
{
    const bool live = SimFindWindow(hMainWnd) != nullptr;
    const PanelSnapshot before = CurrentPanel();
    SimResizeWindow(hMainWnd, width, height);
    if (live)
        CheckReplaced(before);
}

// x, then y: the order of the operands in the input.
void PlaceCursor32()
{
    const int32_t x = Signed32();
    SimSetCursorPos(x, Signed32());
}

enum Action {
    SendToMain,
    PostToMain,
    SendToControl,
    PostToControl,
    PlaceCursor,
    MouseMoveTo,
    MoveMainWindow,
    ResizeMain,
    ClickAbout,
    PumpQueue,
    ChangeScreen,
    ActionCount
};

void RunAction()
{
    switch (Byte() % ActionCount) {
    case SendToMain:
        Send(hMainWnd, ReadMessage());
        break;
    case PostToMain:
        Post(hMainWnd, ReadMessage());
        break;
    case SendToControl: {
        const HWND control = ReadControl();
        Send(control, ReadMessage());
        break;
    }
    case PostToControl: {
        const HWND control = ReadControl();
        Post(control, ReadMessage());
        break;
    }
    case PlaceCursor:
        PlaceCursor32();
        break;
    case MouseMoveTo:
        PlaceCursor32();
        Send(hMainWnd, Message{WM_MOUSEMOVE, 0, 0});
        break;
    case MoveMainWindow: {
        const int x = Signed16();
        SimMoveWindow(hMainWnd, x, Signed16());
        break;
    }
    case ResizeMain: {
        const int width = Signed16();
        ResizeMainWindow(width, Signed16());
        break;
    }
    case ClickAbout:
        if (BoxesLeft > 0) {
            --BoxesLeft;
            MakeRoom();
            PostedEntries += SimFindWindow(hAboutButton) != nullptr ? 2 : 0;  // press, release
            SimClickButton(hAboutButton);
            PostProbe();
        }
        break;
    case PumpQueue:
        Pump();
        break;
    case ChangeScreen: {
        const int width = static_cast<int>(Bytes(2));
        SimSetScreenSize(width, static_cast<int>(Bytes(2)));
        break;
    }
    }
    CheckAll();
}

// While a box is open, the input goes on with what the user does then.
bool WhileBoxIsOpen(int depth)
{
    Require(depth <= MostBoxes, "more boxes nested than were opened");
    const int actions = Byte() % 8;
    for (int i = 0; i < actions && InputLeft(); ++i)
        RunAction();
    return false;
}

void RunInput()
{
    while (InputLeft())
        RunAction();
}

void StartInput(const uint8_t* data, size_t size)
{
    InputData = data;
    InputSize = size;
    InputAt = 0;
    PostedEntries = ConsumedEntries = ProbesPosted = ProbesSeen = 0;
    BoxesLeft = MostBoxes;
    QuitPosted = false;
    ResolutionSeen = false;
    SimReset();
    ResetProgram();
    CreateProbe();
    SimSetMessageBoxAction(WhileBoxIsOpen);
}

// A line every few seconds, so that a long run shows it is alive between
// libFuzzer's own lines, which come only when something new is found.
const time_t ProgressEvery = 5;  // seconds
time_t NextProgress;
long InputsRun;

void ReportProgress()
{
    ++InputsRun;
    if ((InputsRun & 0xFF) != 0)
        return;
    const time_t now = time(nullptr);
    if (NextProgress == 0)
        NextProgress = now + ProgressEvery;
    if (now < NextProgress)
        return;
    NextProgress = now + ProgressEvery;
    fprintf(stderr, "zelvimo fuzzer: %ld inputs run\n", InputsRun);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReportProgress();
    StartInput(data, size);
    const int width = static_cast<int>(Bytes(2));
    SimSetScreenSize(width, static_cast<int>(Bytes(2)));
    const int result = RunProgram(RunInput);
    CheckTemplates();
    CheckResolution();
    Require(SimFaultCount() == 0, SimFaultCount() > 0 ? SimFaultAt(0) : "");
    // Unless the input ended the loop with a quit of its own, the window
    // was closed and the program ended as it should.
    if (!QuitPosted) {
        Require(result == 0, "the program did not end with exit code 0");
        Require(SimWindowCount() == OwnWindows, "windows outlive the program");
    }
    return 0;
}
