// The Windows side of a scenario: the real program's code (WinMain, its
// window procedure, the panel, the readouts) run in this process under the
// platform, with the steps of the scenario driven from a thread timer and
// every message at the main window recorded through the thread's hooks.
// Prints the record (record.h) on standard output: the platform's numbers
// at its head, read after the program has ended so that the reading's own
// window leaves no trace in the scenario, then the messages, and what the
// user sees at each step among them.
//
//   scenario_recorder.exe NAME
//
// A thread timer ticks whenever the thread's queue is empty, and every
// few ticks runs the next step; the About box's own loop runs it too, so
// steps go on while a box is open. The hooks see a sent message before and
// after the procedure (its result) and a posted one when a loop takes it.
#include "app/app.h"
#include "session.h"
#include "tests/scenarios/platform_reading.h"
#include "tests/scenarios/record.h"
#include "tests/scenarios/scenarios.h"
#include "tests/support/program_texts.h"

#include <stdio.h>

#include <string>
#include <vector>

namespace {

const UINT TickMs = 100;
// Ticks from one step to the next: the platform's own events of a step
// (the window newly under the cursor, the pointer's echo) arrive meanwhile,
// on a loaded machine too.
const int TicksPerStep = 3;

const Scenario* Running;
ScreenExtent RowScreen;  // the one the row runs on
int Settling = TicksPerStep;  // before the first step too: the start's own events
int NextStep;
bool Finished;

std::vector<MessageRecord> Messages;
std::vector<size_t> Unanswered;  // sent messages whose result is still to come
std::vector<Seen> SeenAtSteps;
std::vector<HWND> OpenBoxes;  // newest last
// The frame's numbers, read off the main window before the first step of
// a row that gives points from the window's lines.
SimMeasures Frame = {};

bool IsClass(HWND window, const char* name)
{
    char found[32] = "";
    GetClassNameA(window, found, sizeof found);
    return lstrcmpiA(found, name) == 0;
}

bool IsMain(HWND window)
{
    return window != NULL && IsClass(window, MainClass);
}

LRESULT CALLBACK BeforeSent(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT& m = *reinterpret_cast<CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && IsMain(m.hwnd)) {
        Unanswered.push_back(Messages.size());
        Messages.push_back(MessageRecord{false, m.message, m.wParam, m.lParam, 0,
                                         static_cast<int>(OpenBoxes.size())});
    }
    if (code == HC_ACTION && m.message == WM_INITDIALOG && IsClass(m.hwnd, "#32770"))
        OpenBoxes.push_back(m.hwnd);
    return CallNextHookEx(NULL, code, wParam, lParam);
}

LRESULT CALLBACK AfterSent(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPRETSTRUCT& m = *reinterpret_cast<CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && IsMain(m.hwnd) && !Unanswered.empty()) {
        MessageRecord& answered = Messages[Unanswered.back()];
        if (answered.message != m.message)
            fprintf(stderr, "unpaired result of 0x%x for 0x%x\n", m.message, answered.message);
        answered.result = m.lResult;
        Unanswered.pop_back();
    }
    if (code == HC_ACTION && m.message == WM_DESTROY && !OpenBoxes.empty() &&
        m.hwnd == OpenBoxes.back())
        OpenBoxes.pop_back();
    return CallNextHookEx(NULL, code, wParam, lParam);
}

LRESULT CALLBACK Taken(int code, WPARAM wParam, LPARAM lParam)
{
    const MSG& m = *reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && IsMain(m.hwnd))
        Messages.push_back(MessageRecord{true, m.message, m.wParam, m.lParam, 0,
                                         static_cast<int>(OpenBoxes.size())});
    return CallNextHookEx(NULL, code, wParam, lParam);
}

// With the drivers' own mouse (session.h), whose move is made again until
// the cursor holds there, as Wine may leave it a step behind.
void PressLeftAt(POINT screen)
{
    MoveMouse(screen);
    PressLeftButton(screen);
    ReleaseLeftButton(screen);
}

// What the user sees now: the panel and the main window.
void RecordSeen()
{
    const int boxes = static_cast<int>(OpenBoxes.size());
    Seen seen{Messages.size(), {SeenLine(boxes, NextStep)}};
    for (HWND child = GetWindow(hMainWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char className[32] = "", text[256] = "";
        GetClassNameA(child, className, sizeof className);
        GetWindowTextA(child, text, sizeof text);
        RECT r;
        GetWindowRect(child, &r);
        MapWindowPoints(NULL, hMainWnd, reinterpret_cast<POINT*>(&r), 2);
        seen.lines.push_back(ChildLine(boxes, className, r.left, r.top, r.right - r.left,
                                       r.bottom - r.top,
                                       static_cast<uint32_t>(GetWindowLongA(child, GWL_STYLE)),
                                       static_cast<uint32_t>(GetWindowLongA(child, GWL_EXSTYLE)),
                                       GetDlgCtrlID(child), text));
    }
    RECT outer, client;
    GetWindowRect(hMainWnd, &outer);
    GetClientRect(hMainWnd, &client);
    seen.lines.push_back(WindowLine(boxes, outer.left, outer.top, outer.right - outer.left,
                                    outer.bottom - outer.top, client.right, client.bottom));
    SeenAtSteps.push_back(seen);
}

void Run(const Step& step)
{
    const UINT still = SWP_NOZORDER | SWP_NOACTIVATE;
    switch (step.kind) {
    case SizeBySetWindowPos:
        SetWindowPos(hMainWnd, NULL, 0, 0, step.a, step.b, still | SWP_NOMOVE);
        break;
    case PlaceBySetWindowPos:
        SetWindowPos(hMainWnd, NULL, step.a, step.b, 0, 0, still | SWP_NOSIZE);
        break;
    case MoveWindowTo:
        MoveWindow(hMainWnd, step.a, step.b, step.c, step.d, TRUE);
        break;
    case Minimise:
        ShowWindow(hMainWnd, SW_MINIMIZE);
        break;
    case Maximise:
        ShowWindow(hMainWnd, SW_MAXIMIZE);
        break;
    case Restore:
        ShowWindow(hMainWnd, SW_RESTORE);
        break;
    case MouseTo:
        MoveMouse(POINT{step.a, step.b});
        break;
    case LeftPressAt:
        PressLeftAt(POINT{step.a, step.b});
        break;
    case AboutButton:  // as the simulation's click: press and release posted to the button
        PostMessageA(hAboutButton, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        PostMessageA(hAboutButton, WM_LBUTTONUP, 0, 0);
        break;
    case CloseBox:
        if (!OpenBoxes.empty())
            PostMessageA(OpenBoxes.back(), WM_COMMAND, IDOK, 0);
        break;
    case SendCommand:
        SendMessageA(hMainWnd, WM_COMMAND, static_cast<WPARAM>(step.a), 0);
        break;
    case CursorAtStart:  // taken before the start
    case EndOfSteps:
        break;
    }
}

// Every few ticks what the user sees is recorded and the next step run;
// after the last, the window is closed. A step that opens a box returns
// only when the box closes, and meanwhile the box's loop brings the
// following ticks, so the step is counted before it runs.
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (Finished || hMainWnd == NULL || --Settling > 0)
        return;
    Settling = TicksPerStep;
    RecordSeen();
    if (HasStep(*Running, NextStep)) {
        if (NextStep == 0 && GivenFromTheFrame(*Running))
            ReadFrame(hMainWnd, Frame);
        RECT outer;
        GetWindowRect(hMainWnd, &outer);
        Run(PlacedOnFrame(StepOn(*Running, NextStep++, RowScreen), Frame, outer));
        return;
    }
    Finished = true;
    PostMessageA(hMainWnd, WM_CLOSE, 0, 0);
}

}  // namespace

int main(int argc, char** argv)
{
    Running = argc == 2 ? FindScenario(argv[1]) : nullptr;
    if (Running == nullptr) {
        fprintf(stderr, "usage: scenario_recorder NAME, NAME one of the scenarios' names\n");
        return 2;
    }
    RowScreen = RunsOn(*Running,
                    ScreenExtent{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    int x, y;
    StartingCursor(*Running, RowScreen, x, y);
    SetCursorPos(x, y);
    const DWORD thread = GetCurrentThreadId();
    SetWindowsHookExA(WH_CALLWNDPROC, BeforeSent, NULL, thread);
    SetWindowsHookExA(WH_CALLWNDPROCRET, AfterSent, NULL, thread);
    SetWindowsHookExA(WH_GETMESSAGE, Taken, NULL, thread);
    SetTimer(NULL, 0, TickMs, Tick);
    char commandLine[] = "";
    const int exitCode = WinMain(GetModuleHandleA(NULL), NULL, commandLine, SW_SHOWDEFAULT);
    for (const std::string& line : HeadLines(ReadPlatform()))
        printf("%s\n", line.c_str());
    std::vector<std::string> messageLines;
    for (const MessageRecord& m : Messages)
        messageLines.push_back(MessageLine(m));
    for (const std::string& line : RecordLines(messageLines, SeenAtSteps, exitCode))
        printf("%s\n", line.c_str());
    return 0;
}
