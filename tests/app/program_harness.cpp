// The program harness: the texts as the process starts with them, the
// reset of the program's state, and the run of WinMain with a scenario.
#include "tests/app/program_harness.h"

#include <string.h>

namespace {

// Copies of the texts as the process starts with them, taken before any
// test writes into them (the arrays are constant-initialised).
struct InitialTexts {
    char size[64], position[64], mouse[64];
    InitialTexts()
    {
        memcpy(size, SizeText, 64);
        memcpy(position, PositionText, 64);
        memcpy(mouse, MouseText, 64);
    }
} const Initial;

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
    memcpy(SizeText, Initial.size, 64);
    memcpy(PositionText, Initial.position, 64);
    memcpy(MouseText, Initial.mouse, 64);
    memset(ResolutionText, 0, sizeof ResolutionText);
    DigitCells = DigitCellsRecord{};
    hInstance = NULL;
    hMainWnd = NULL;
    BannerBitmap = NULL;
    ClientSize = Extent{500, 400};
    ScreenSize = Extent{0, 0};
    HWND* const controls[] = {&hInfoFrame, &hAboutButton,   &hBanner,    &hResolutionLabel,
                              &hSizeLabel, &hPositionLabel, &hMouseLabel};
    for (HWND* control : controls)
        *control = NULL;
    PanelOrigin = POINT{0, 0};
    CurrentMouse = POINT{0, 0};
    LastMouse = POINT{0, 0};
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

std::string Field(const char* text, int first)
{
    return std::string(text + first, 4);
}

std::string InitialText(const char* text)
{
    if (text == SizeText)
        return Initial.size;
    if (text == PositionText)
        return Initial.position;
    return Initial.mouse;
}

void ProgramTest::SetUp()
{
    SimTest::SetUp();
    ResetProgram();
}
