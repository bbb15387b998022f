// The kit's runner: on any Windows, runs every part of the kit beside it
// (the file test, the end-to-end driver and the soak), each with a time
// limit and with whatever it started ended when it ends, and writes one
// report that tools/kit-compare.sh reads on Linux.
//
//   run-tests.exe
//
// Before anything runs, it reads the desktop: a setting under which a case
// cannot judge makes that case n/a, with the setting as the reason, never
// a failure. The report, zelvimo-kit-report.txt, lies beside the runner;
// whatever the parts write (failure pictures) goes to the results folder.
#include "contained.h"
#include "desktop.h"
#include "platform_name.h"
#include "verdict.h"

#include <stdio.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// How a part's outcome is read: from its case lines (ok, FAIL, n/a, as
// tests/drive/verdict.h begins them), or from its exit code alone.
enum Judged { ByCases, ByExitCode };

struct Part {
    const char* name;
    const char* program;    // beside the runner
    const char* programFile;  // the program under test, beside the runner; "" for none
    const char* more;         // arguments after it
    DWORD limitSeconds;
    Judged judged;
    unsigned leastWindows;    // the major version it needs
    bool takesPictures;       // told where to leave its failure pictures
};

// The kit holds the MinGW build of the program, whose row of the file
// test's table of toolchains is "mingw". The file test is a GoogleTest
// program, whose threads need Windows Vista; the others run on XP.
const unsigned Xp = 5, Vista = 6;
const Part Parts[] = {
    {"file test", "file_test.exe", "zelvimo.exe", "mingw", 60, ByExitCode, Vista, false},
    {"end-to-end", "e2e_driver.exe", "zelvimo.exe", "", 180, ByCases, Xp, true},
    {"soak", "soak_driver.exe", "zelvimo.exe", "", 300, ByCases, Xp, false},
};

// The cases that a desktop setting keeps from judging: in that part, every
// case whose name begins so ("" for all of them).
struct Voided {
    const char* setting;  // as Hindrances() names it
    const char* part;
    const char* casePrefix;
};

const Voided VoidedCases[] = {
    {"scaled", "end-to-end", "pixels:"},
    {"scaled", "end-to-end", "drawn:"},
    {"scaled", "end-to-end", "legibility:"},
    {"scaled", "end-to-end", "mouse:"},
    {"scaled", "end-to-end", "About: the box's text is drawn"},
    {"scaled", "soak", "along the way:"},
    {"code page", "end-to-end", ""},
    {"code page", "soak", "readouts"},
    {"swapped", "end-to-end", "mouse: a left press"},
    {"swapped", "end-to-end", "About:"},
    {"snap", "end-to-end", "About:"},
};

std::string Folder;   // the runner's own, with a backslash at its end
std::string Results;  // what the parts write, and their output

std::string OwnFolder()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(NULL, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

std::vector<std::string> ReadLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path.c_str());
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

std::string Seconds(double seconds)
{
    char text[32];
    snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

struct Tally {
    int passed, failed, notApplicable;
};

// One part's outcome, as the verdicts list it and the report heads it.
struct Outcome {
    std::string verdict;  // "ok", "FAIL", "n/a", "info"
    std::string line;     // "end-to-end: 45 ok, 4 n/a (24.1 s)"
    std::vector<std::string> output;
};

// The reason a case of the part cannot judge on this desktop, or "".
std::string VoidReason(const std::vector<Hindrance>& hindrances, const char* part,
                       const std::string& caseName)
{
    for (const Voided& v : VoidedCases)
        for (const Hindrance& h : hindrances)
            if (h.setting == std::string(v.setting) && std::string(part) == v.part &&
                StartsWith(caseName, v.casePrefix))
                return h.reason;
    return "";
}

// A case line's name: what follows its verdict, less the time it took.
std::string CaseName(const std::string& line)
{
    std::string name = line.substr(VerdictWidth);
    const size_t took = name.rfind(" (");
    if (took != std::string::npos && name.compare(name.size() - 4, 4, " ms)") == 0)
        name.erase(took);
    return name;
}

// The part's case lines with those that cannot judge here turned n/a, and
// the part's own closing count replaced by the runner's.
std::vector<std::string> JudgeCases(const std::vector<std::string>& lines, const char* part,
                                    const std::vector<Hindrance>& hindrances, Tally& tally)
{
    std::vector<std::string> judged;
    bool voiding = false;  // the detail lines of a failure that does not count go too
    for (const std::string& line : lines) {
        const bool verdict = StartsWith(line, VerdictOk) || StartsWith(line, VerdictFail);
        if (StartsWith(line, VerdictDetail) && voiding)
            continue;
        voiding = false;
        const bool closingCount = line.find(" passed, ") != std::string::npos &&
                                  line.find(" failed") != std::string::npos && !StartsWith(line, " ");
        if (closingCount)
            continue;
        if (StartsWith(line, VerdictNotApplicable))
            ++tally.notApplicable;
        if (!verdict) {
            judged.push_back(line);
            continue;
        }
        const std::string name = CaseName(line);
        const std::string reason = VoidReason(hindrances, part, name);
        if (!reason.empty()) {
            judged.push_back(VerdictNotApplicable + name + ": " + reason);
            ++tally.notApplicable;
            voiding = true;
            continue;
        }
        ++(StartsWith(line, VerdictOk) ? tally.passed : tally.failed);
        judged.push_back(line);
    }
    return judged;
}

std::string Beside(const std::string& file)
{
    return "\"" + Folder + file + "\"";
}

// Runs one program of the kit and reads its output; the outcome says
// whether it ended within its limit and left nothing running.
Outcome RunPart(const std::string& name, const std::string& program, const std::string& arguments,
                DWORD limitSeconds, PartRun& run)
{
    Outcome outcome;
    const std::string outputPath = Results + name + ".txt";
    run = RunContained(Beside(program) + " " + arguments, Results, outputPath, limitSeconds * 1000);
    if (!run.started) {
        outcome.verdict = "FAIL";
        outcome.line = name + ": " + program + " could not be started (error " +
                       std::to_string(GetLastError()) + ")";
        return outcome;
    }
    outcome.output = ReadLines(outputPath);
    if (run.timedOut) {
        outcome.verdict = "FAIL";
        outcome.line = name + ": did not end within " + std::to_string(limitSeconds) + " s";
    } else if (!run.leftBehind.empty()) {
        outcome.verdict = "FAIL";
        outcome.line = name + ": left running, and ended by the runner: " + run.leftBehind;
    }
    return outcome;
}

Outcome JudgePart(const Part& part, const std::vector<Hindrance>& hindrances)
{
    const unsigned windows = WindowsMajorVersion();
    if (windows != 0 && windows < part.leastWindows)
        return Outcome{"n/a", std::string(part.name) + ": needs Windows Vista or later", {}};
    PartRun run;
    std::string arguments = (*part.programFile ? Beside(part.programFile) + " " : "") + part.more;
    // Without its last backslash, which would quote the closing quote.
    if (part.takesPictures)
        arguments += "--pictures \"" + Results.substr(0, Results.size() - 1) + "\"";
    Outcome outcome = RunPart(part.name, part.program, arguments, part.limitSeconds, run);
    const std::string took = " (" + Seconds(run.seconds) + ")";
    if (!outcome.verdict.empty())
        return outcome;
    if (part.judged == ByExitCode) {
        outcome.verdict = run.exitCode == 0 ? "ok" : "FAIL";
        outcome.line =
            std::string(part.name) + ": exit code " + std::to_string(run.exitCode) + took;
        return outcome;
    }
    Tally tally = {};
    outcome.output = JudgeCases(outcome.output, part.name, hindrances, tally);
    // A part that failed with no failing case left ended for another reason.
    const bool failed = tally.failed > 0 || (run.exitCode != 0 && tally.notApplicable == 0);
    outcome.verdict = failed ? "FAIL" : "ok";
    outcome.line = std::string(part.name) + ": " + std::to_string(tally.passed) + " ok, " +
                   std::to_string(tally.failed) + " failed, " +
                   std::to_string(tally.notApplicable) + " n/a, exit code " +
                   std::to_string(run.exitCode) + took;
    return outcome;
}

// The console stays minimised while the parts drive the desktop, so that
// it covers nothing they click or read, and comes back for the verdicts.
HWND ConsoleAside()
{
    HWND console = GetConsoleWindow();
    if (console)
        ShowWindow(console, SW_SHOWMINNOACTIVE);
    return console;
}

// Started by a double-click, the runner has a console of its own, which
// would close with the verdicts in it.
void WaitIfOwnConsole()
{
    DWORD mode, processes[2];
    if (GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) &&
        GetConsoleProcessList(processes, 2) == 1) {
        printf("Press Enter to close this window.\n");
        getchar();
    }
}

}  // namespace

int main()
{
    // A part that cannot load, or that crashes, ends with its error code
    // instead of waiting with a dialog for someone to close it.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    Folder = OwnFolder();
    Results = Folder + "results\\";
    CreateDirectoryA(Results.c_str(), NULL);
    const Desktop desktop = ReadDesktop();
    const std::vector<Hindrance> hindrances = Hindrances(desktop);
    printf("Zelvimo test kit: the parts now move the mouse and open windows for a few minutes;\n"
           "please leave the mouse and keyboard alone until the verdicts show.\n");
    fflush(stdout);
    HWND console = ConsoleAside();

    std::vector<Outcome> outcomes;
    for (const Part& part : Parts)
        outcomes.push_back(JudgePart(part, hindrances));

    const std::string reportPath = Folder + "zelvimo-kit-report.txt";
    FILE* report = fopen(reportPath.c_str(), "w");
    if (report == NULL) {
        fprintf(stderr, "run-tests: cannot write %s\n", reportPath.c_str());
        return 1;
    }
    fprintf(report, "Zelvimo test kit report\n");
    for (const std::string& line : DesktopLines(desktop))
        fprintf(report, "%s\n", line.c_str());
    for (const Hindrance& h : hindrances)
        fprintf(report, "cannot judge here: %s\n", h.reason.c_str());
    fprintf(report, "containment %s\n", Containment().c_str());
    Tally total = {};
    for (const Outcome& o : outcomes) {
        fprintf(report, "=== %s %s\n", o.verdict.c_str(), o.line.c_str());
        for (const std::string& line : o.output)
            fprintf(report, "%s\n", line.c_str());
        ++(o.verdict == "FAIL"  ? total.failed
           : o.verdict == "n/a" ? total.notApplicable
                                : total.passed);
    }
    fprintf(report, "=== verdicts\n");
    if (console)
        ShowWindow(console, SW_RESTORE);
    for (FILE* out : {report, stdout}) {
        for (const Outcome& o : outcomes)
            fprintf(out, "%-5s %s\n", o.verdict.c_str(), o.line.c_str());
        fprintf(out, "%d passed, %d failed, %d n/a\n", total.passed, total.failed,
                total.notApplicable);
    }
    fclose(report);
    printf("The report: %s\nPlease send it back.\n", reportPath.c_str());
    WaitIfOwnConsole();
    return total.failed == 0 ? 0 : 1;
}
