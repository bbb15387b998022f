// The program harness: the program's state as the process starts with it,
// its reset, and the run of WinMain with a scenario.
#include "tests/app/program_harness.h"

#include <string.h>

namespace {

const ProgramState AtProcessStart = TakeProgramState();

Scenario PendingScenario;
bool ScenarioRan;

void OnIdle()
{
    if (!ScenarioRan) {
        ScenarioRan = true;
        if (PendingScenario)
            PendingScenario();
    }
    // No window, nothing to close: a loop left waiting then ends starved,
    // with a fault, rather than on closes posted to no window.
    if (SimFindWindow(hMainWnd) != nullptr)
        SimPostMessage(hMainWnd, WM_CLOSE, 0, 0);
}

}  // namespace

void ResetProgram()
{
    PutProgramState(AtProcessStart);
}

int RunProgram(Scenario whileRunning, int showState, const char* commandLine)
{
    PendingScenario = whileRunning;
    ScenarioRan = false;
    SimSetIdleAction(OnIdle);
    char line[128];
    strncpy(line, commandLine, sizeof line - 1);
    line[sizeof line - 1] = '\0';
    const int result = WinMain(SimModuleInstance(), NULL, line, showState);
    PendingScenario = nullptr;  // what it captured may not outlive the run
    return result;
}

std::string ShownFields(HWND label, const ReadoutTemplate& line)
{
    const SimWindow* window = SimFindWindow(label);
    return window == nullptr ? "(no label)" : FieldsOf(window->text, line);
}

void ProgramTest::SetUp()
{
    SimTest::SetUp();
    ResetProgram();
}
