// The in-process cases of the program, run one group after another in this
// process, each case under the platform itself:
//
//   inproc_tests.exe [--seed N] [PREFIX...]
//   inproc_tests.exe --list [PREFIX...]
//   inproc_tests.exe --guide
//
// runs the cases whose names start with one of the PREFIXes (all without) and prints
// one verdict line per case and the closing count; the random run takes its
// seed from --seed, else from the clock, and prints it. With --list it runs
// none and prints the names of those cases instead, one a line. With --guide
// it prints each handled input and the words with which the users' guides
// tell of it, a tab between.
#include "inproc.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

const char* RunningGroup = "";

// A trapped case (the undefined-behaviour checks end in an illegal
// instruction) or a fault ends the run at once, failing the case by its
// name with the exception's code, rather than in a wait for a debugger.
LONG WINAPI Trapped(EXCEPTION_POINTERS* exception)
{
    char code[64];
    snprintf(code, sizeof code, "exception 0x%08lX at %p", exception->ExceptionRecord->ExceptionCode,
             exception->ExceptionRecord->ExceptionAddress);
    {
        Case trapped(RunningCase() ? RunningCase() : RunningGroup);
        trapped.Fail(code);
    }
    Program none = {};
    FinishRun(none);
    fflush(stdout);
    ExitProcess(3);
}

// The platform may catch what a window procedure raises and go on; an
// illegal instruction, the undefined-behaviour trap, is seen first here.
LONG WINAPI TrappedFirst(EXCEPTION_POINTERS* exception)
{
    if (exception->ExceptionRecord->ExceptionCode == EXCEPTION_ILLEGAL_INSTRUCTION)
        return Trapped(exception);
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

std::string MessageName(UINT message)
{
    static const struct {
        UINT number;
        const char* name;
    } names[] = {
        {WM_CREATE, "WM_CREATE"},         {WM_DESTROY, "WM_DESTROY"},
        {WM_MOVE, "WM_MOVE"},             {WM_SIZE, "WM_SIZE"},
        {WM_COMMAND, "WM_COMMAND"},       {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
        {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"}, {WM_LBUTTONUP, "WM_LBUTTONUP"},
        {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"}, {WM_RBUTTONUP, "WM_RBUTTONUP"},
        {WM_MBUTTONDOWN, "WM_MBUTTONDOWN"}, {WM_MBUTTONUP, "WM_MBUTTONUP"},
        {WM_CLOSE, "WM_CLOSE"},           {WM_QUIT, "WM_QUIT"},
        {WM_PAINT, "WM_PAINT"},           {WM_SETTEXT, "WM_SETTEXT"},
        {WM_CONTEXTMENU, "WM_CONTEXTMENU"}, {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
        {WM_KEYDOWN, "WM_KEYDOWN"},       {WM_KEYUP, "WM_KEYUP"},
        {WM_CHAR, "WM_CHAR"},             {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
        {WM_SYSKEYUP, "WM_SYSKEYUP"},     {WM_SYSCHAR, "WM_SYSCHAR"},
        {WM_TIMER, "WM_TIMER"},
    };
    for (const auto& n : names) {
        if (n.number == message)
            return n.name;
    }
    char number[16];
    snprintf(number, sizeof number, "message 0x%04X", message);
    return number;
}

// Whether the entry judges the input: its message, and for a keyboard's
// message its key.
static bool JudgesInput(const Expect& e, const HandledInput& input)
{
    return e.kind == Message && e.message == input.message &&
           (!IsKeyMessage(input.message) || ((e.flags & CheckW) && WPARAM(e.a) == input.key));
}

static bool AnyRowJudges(const std::vector<const std::vector<Row>*>& groups,
                         const HandledInput& input)
{
    for (const std::vector<Row>* rows : groups) {
        for (const Row& row : *rows) {
            for (const Expect& e : row.atEnd) {
                if (JudgesInput(e, input))
                    return true;
            }
            for (const Step& step : row.steps) {
                for (const Expect& e : step.log) {
                    if (JudgesInput(e, input))
                        return true;
                }
            }
        }
    }
    return false;
}

// A handled input that no row judges in its record, as it arrives, would
// be judged by the sweep and the random run alone, and what it shows by
// none.
void InputsCase(const std::vector<const std::vector<Row>*>& groups, const Prefixes& prefix)
{
    const char name[] = "inputs: every handled input is judged in the record of an in-process row";
    if (!Selected(name, prefix))
        return;
    Case c(name);
    for (const HandledInput& input : HandledInputs) {
        if (AnyRowJudges(groups, input))
            continue;
        const std::string what =
            MessageName(input.message) +
            (IsKeyMessage(input.message) ? " with key " + Hex(input.key) : std::string());
        c.Fail(what + " is handled (tests/support/inputs.h), but no in-process row has it in "
               "its Records(...)");
        c.Note(std::string("      add a row that gives it and shows what it does to ") +
               (IsKeyMessage(input.message) ? "tests/inproc/key_cases.cpp"
                                            : "tests/inproc/message_cases.cpp"));
    }
}

// What tests/inproc/guide_test.sh looks for in the users' guides.
static int PrintGuide()
{
    for (const HandledInput& input : HandledInputs) {
        printf("%s%s\t%s\n", MessageName(input.message).c_str(),
               IsKeyMessage(input.message) ? (" with key " + Hex(input.key)).c_str() : "",
               input.guide);
    }
    return 0;
}

int main(int argc, char** argv)
{
    if (argc == 2 && strcmp(argv[1], "--guide") == 0)
        return PrintGuide();
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(Trapped);
    AddVectoredExceptionHandler(1, TrappedFirst);
    unsigned seed = GetTickCount();
    Prefixes prefix;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
            seed = static_cast<unsigned>(strtoul(argv[++i], nullptr, 10));
        else if (strcmp(argv[i], "--list") == 0)
            ListCasesOnly();
        else
            prefix.push_back(argv[i]);
    }
    if (!Listing())
        StartHarness();
    const struct {
        const char* name;
        const std::vector<Row>& rows;
    } groups[] = {
        {"start", StartRows},
        {"messages", MessageRows},
        {"keys", KeyRows},
        {"idle", IdleRows},
    };
    for (const auto& group : groups) {
        RunningGroup = group.name;
        RunRows(group.rows, prefix);
    }
    RunningGroup = "values";
    ValuesCases(prefix);
    RunningGroup = "inputs";
    InputsCase({&StartRows, &MessageRows, &KeyRows, &IdleRows}, prefix);
    RunningGroup = "random";
    RandomRun(prefix, seed);
    if (Listing())
        return 0;
    Program none = {};
    return FinishRun(none);
}
