// The host side of a scenario: the program's code run against the platform
// simulation, the steps taken by the simulation's own means, and the
// record made from its log of messages and its windows. Compared with the
// record that the Windows recorder made under Wine.
//
//   scenario_host NAME              prints the simulation's record
//   scenario_host NAME WINE_RECORD  compares the two; exit code 1 if they differ
//
// Steps run where the Windows side runs them: one when the loop has
// nothing else to do, then a thread message (the Windows side's timer
// tick) so that the loop goes on; inside an About box, one each time the
// box's loop has taken what the last one made, up to the step that closes
// it. What the user sees is recorded before each step and after the last.
#include "app/app.h"
#include "platform/sim/sim_control.h"
#include "tests/scenarios/compare.h"
#include "tests/scenarios/record.h"
#include "tests/scenarios/scenarios.h"
#include "tests/support/program_texts.h"

#include <stdio.h>

#include <fstream>

namespace {

const Scenario* Running;
ScreenExtent RowScreen;  // the one the row runs on
int NextStep;
bool Finished;
std::vector<Seen> SeenAtSteps;

// The main window's messages so far.
size_t MainMessages()
{
    size_t count = 0;
    for (int i = 0; i < SimDeliveryCount(); ++i)
        count += SimDeliveryAt(i).window == hMainWnd ? 1 : 0;
    return count;
}

void Click(HWND button)
{
    SimSendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    SimSendMessage(button, WM_LBUTTONUP, 0, 0);
}

void Run(const Step& step)
{
    switch (step.kind) {
    case SizeBySetWindowPos:
        SimResizeWindow(hMainWnd, step.a, step.b);
        break;
    case PlaceBySetWindowPos:
        SimMoveWindow(hMainWnd, step.a, step.b);
        break;
    case MoveWindowTo:
        SimMoveWindow(hMainWnd, step.a, step.b);
        SimResizeWindow(hMainWnd, step.c, step.d);
        break;
    case Minimise:
        SimMinimizeWindow(hMainWnd);
        break;
    case Maximise:
        SimMaximizeWindow(hMainWnd);
        break;
    case Restore:
        SimRestoreWindow(hMainWnd);
        break;
    case MouseTo:
        SimMoveMouse(step.a, step.b);
        break;
    case LeftPressAt:
        SimPressLeftButton(step.a, step.b);
        break;
    case AboutButton:
        Click(hAboutButton);
        break;
    case SendCommand:
        SimSendMessage(hMainWnd, WM_COMMAND, static_cast<WPARAM>(step.a), 0);
        break;
    case CloseBox:       // outside a box: nothing to close
    case CursorAtStart:  // taken before the start
    case EndOfSteps:
        break;
    }
}

// What the user sees now: the panel and the main window.
void RecordSeen(int openBoxes)
{
    Seen seen{MainMessages(), {SeenLine(openBoxes, NextStep)}};
    HWND children[16];
    const int count = SimChildren(hMainWnd, children, 16);
    for (int i = 0; i < count && i < 16; ++i) {
        const SimWindow& c = *SimFindWindow(children[i]);
        seen.lines.push_back(ChildLine(openBoxes, c.className, c.x, c.y, c.width, c.height,
                                       c.style, c.exStyle, static_cast<int>(c.id), c.text));
    }
    const RECT outer = SimScreenRect(hMainWnd);
    const RECT client = SimClientRect(hMainWnd);
    seen.lines.push_back(WindowLine(openBoxes, outer.left, outer.top, outer.right - outer.left,
                                    outer.bottom - outer.top, client.right, client.bottom));
    SeenAtSteps.push_back(seen);
}

// What the user sees is recorded, then the next step is run; after the
// last, the window is closed. The step run, null after the last.
const Step* NextTurn(int openBoxes)
{
    RecordSeen(openBoxes);
    if (HasStep(*Running, NextStep)) {
        // Kept, since a step that opens a box is still running when the
        // box's loop takes the next.
        static Step placed[MaxSteps];
        Step& step = placed[NextStep];
        step = PlacedOnFrame(StepOn(*Running, NextStep++, RowScreen), SimMeasuresInUse(),
                             SimScreenRect(hMainWnd));
        Run(step);
        return &step;
    }
    Finished = true;
    SimPostMessage(hMainWnd, WM_CLOSE, 0, 0);
    return nullptr;
}

// What the user does in a box, a step at a time, until a step closes it.
bool InTheBox(int depth)
{
    const Step* step = NextTurn(depth);
    return step != nullptr && step->kind != CloseBox;
}

// Outside the boxes: when the program's loop has nothing else to do.
void WhenIdle()
{
    if (!Finished && hMainWnd != NULL && NextTurn(0) != nullptr)
        SimPostMessage(NULL, WM_NULL, 0, 0);
}

// The head as the simulation has it: the platform's name and numbers that
// it was given, and the places that its own arithmetic makes of them.
Record SimulationHead(const PlatformHead& platform)
{
    PlatformHead head = platform;
    head.screen = POINT{RowScreen.width, RowScreen.height};
    head.measures = SimMeasuresInUse();
    head.minimised = sim::MinimisedRect(head.measures, head.screen);
    head.maximised = sim::MaximisedRect(head.measures, MainStyle, head.screen);
    return HeadLines(head);
}

// The scenario on the simulation with the numbers of the platform's head.
Record SimulationRecord(const PlatformHead& platform)
{
    SimReset();
    RowScreen = RunsOn(*Running, ScreenExtent{int(platform.screen.x), int(platform.screen.y)});
    SimSetScreenSize(RowScreen.width, RowScreen.height);
    SimSetMeasures(platform.measures);
    int x, y;
    StartingCursor(*Running, RowScreen, x, y);
    SimSetCursorPos(x, y);
    SimSetIdleAction(WhenIdle);
    SimSetMessageBoxAction(InTheBox);
    char commandLine[] = "";
    const int exitCode = WinMain(SimModuleInstance(), NULL, commandLine, SW_SHOWDEFAULT);
    Record messageLines;
    for (int i = 0; i < SimDeliveryCount(); ++i) {
        const SimDelivery& d = SimDeliveryAt(i);
        if (d.window == hMainWnd)
            messageLines.push_back(MessageLine(MessageRecord{
                d.route == SimPosted, d.message, d.wParam, d.lParam, d.result, d.openBoxes}));
    }
    Record record = SimulationHead(platform);
    for (const std::string& line : RecordLines(messageLines, SeenAtSteps, exitCode))
        record.push_back(line);
    for (int i = 0; i < SimFaultCount(); ++i)
        record.push_back(std::string("simulation fault: ") + SimFaultAt(i));
    return record;
}

bool ReadRecord(const char* path, Record& record)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')  // a Windows program's text output
            line.pop_back();
        record.push_back(line);
    }
    return in.eof() && !record.empty();
}

}  // namespace

int main(int argc, char** argv)
{
    Running = argc >= 2 && argc <= 3 ? FindScenario(argv[1]) : nullptr;
    if (Running == nullptr) {
        fprintf(stderr, "usage: scenario_host NAME [WINE_RECORD], NAME one of the scenarios\n");
        return 2;
    }
    if (argc == 2) {
        SimReset();
        const PlatformHead defaults = {"the simulation's own",
                                       {Running->screenWidth, Running->screenHeight},
                                       SimMeasuresInUse(), {}, {}};
        for (const std::string& line : SimulationRecord(defaults))
            printf("%s\n", line.c_str());
        return 0;
    }
    Record wine;
    PlatformHead platform;
    if (!ReadRecord(argv[2], wine) || !ReadHead(wine, platform)) {
        fprintf(stderr, "scenario %s: no record from Wine with the platform at its head in %s\n",
                Running->name, argv[2]);
        return 1;
    }
    const Record simulation = SimulationRecord(platform);
    std::string listing;
    const bool same = SameRecords(wine, simulation, platform.platform, listing);
    printf("scenario %s on %s: %s\n%s", Running->name, platform.platform.c_str(),
           same ? "the platform and the simulation agree"
                : "the platform and the simulation differ",
           listing.c_str());
    return same ? 0 : 1;
}
