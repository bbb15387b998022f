// Running the whole program against the simulation: every process-wide
// value back as the program itself starts with it, and WinMain run to its
// end with a test's actions while its loop waits.
#pragma once

#include "app/app.h"
#include "readout/readout.h"
#include "tests/support/panel_handles.h"
#include "tests/support/program_texts.h"
#include "tests/support/program_values.h"
#include "tests/support/sequence.h"

#include <functional>
#include <string>

// Every process-wide value of the program back as at process start: as it
// initialises them, copied before any test runs (they are all
// constant-initialised).
void ResetProgram();

// What the user does while the program runs; it may send or post messages
// and check what they did. The window is closed afterwards. A scenario
// carries its case as what it captures: a pointer or two, which the
// function keeps without the heap.
typedef std::function<void()> Scenario;

// Runs WinMain with the module instance, the show state and command line
// given, the scenario at the loop's first wait, then a WM_CLOSE to the main
// window if there is one.
int RunProgram(Scenario whileRunning, int showState = SW_SHOWDEFAULT,
               const char* commandLine = "");

// A label's two digit fields as it shows them now, as "XXXX YYYY".
std::string ShownFields(HWND label, const ReadoutTemplate& line);

// A fresh simulation and a program as at process start, for every test.
class ProgramTest : public SimTest {
protected:
    void SetUp() override;
};

// The same for each case of a table, under a name of the test's own:
//   using Centring = ProgramCases<CentringCase>;
//   TEST_P(Centring, ...) { const CentringCase& c = GetParam(); ... }
//   INSTANTIATE_TEST_SUITE_P(Screens, Centring, testing::ValuesIn(table),
//                            CaseName<CentringCase>);
// (CaseName comes with the sequence checker).
template <typename Case>
class ProgramCases : public ProgramTest, public testing::WithParamInterface<Case> {};
