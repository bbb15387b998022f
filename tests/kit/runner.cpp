// The kit's runner: on any Windows, runs the parts of the kit beside it,
// each with a time limit and with whatever it started ended when it ends,
// and writes a report of their verdicts that anyone can read
// (tools/kit-report.sh on Linux).
//
//   run-tests.exe [--strict] [--parts NAME[,NAME]...]
//   run-tests.exe --reasons | --help
//
// Before anything runs, it reads the desktop: a setting under which a case
// cannot judge makes that case n/a, with the setting as the reason, never
// a failure, unless --strict asks every case to judge. The report,
// zelvimo-kit-report.txt, lies beside the runner, its head naming the
// kit's version, and grows as the parts end, so that a run cut short still
// shows what it had; each part's whole output goes to the results folder
// while it runs, with whatever else the parts write there (failure
// pictures). A wrong command line runs nothing and leaves no report.
#include "contained.h"
#include "desktop.h"
#include "kit_version.h"
#include "platform_name.h"
#include "reasons.h"
#include "verdict.h"

#include <stdio.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

// How a part's outcome is read: from its case lines (ok, FAIL, n/a, as
// tests/drive/verdict.h begins them), or from its exit code alone.
enum Judged { ByCases, ByExitCode };

struct Part {
    const char* name;         // as --parts names it; its output is results\NAME.txt
    const char* program;      // beside the runner
    const char* programFile;  // the program under test, beside the runner; "" for none
    const char* more;         // arguments after it
    DWORD limitSeconds;
    Judged judged;
    unsigned leastWindows;  // the major version it needs
    bool takesPictures;     // told where to leave its failure pictures
};

// The kit holds the MinGW build of the program, whose row of the file
// test's table of toolchains is "mingw". The file test is a GoogleTest
// program, whose threads need Windows Vista; the others run on XP. The
// in-process cases run with the seed that make test gives them, and the
// copy built without resources runs the cases of the start and the end.
constexpr unsigned Xp = 5, Vista = 6;
constexpr Part Parts[] = {
    {"file-test", "file_test.exe", "zelvimo.exe", "mingw", 60, ByExitCode, Vista, false},
    {"in-process", "inproc_tests.exe", "", "--seed 1", 60, ByCases, Xp, false},
    {"in-process-bare", "inproc_bare.exe", "", "start end", 30, ByCases, Xp, false},
    {"end-to-end", "e2e_driver.exe", "zelvimo.exe", "", 180, ByCases, Xp, true},
    {"soak", "soak_driver.exe", "zelvimo.exe", "", 240, ByCases, Xp, false},
};

constexpr size_t PartCount = sizeof Parts / sizeof Parts[0];

// The whole run's own limit, which the parts' limits fit in, with room
// for the runner's own work between them.
constexpr DWORD RunLimitSeconds = 600;
constexpr DWORD RunnerRoomSeconds = 30;

constexpr DWORD PartsLimitSeconds()
{
    DWORD sum = 0;
    for (const Part& part : Parts)
        sum += part.limitSeconds;
    return sum;
}
static_assert(PartsLimitSeconds() + RunnerRoomSeconds <= RunLimitSeconds,
              "the parts' time limits must fit in the run's");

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
    {"scaled", "end-to-end", "About: the box shows the system's information icon"},
    {"scaled", "soak", "along the way:"},
    {"code page", "end-to-end", ""},
    {"code page", "soak", "readouts"},
    {"swapped", "end-to-end", "mouse: a left press"},
    {"swapped", "end-to-end", "About:"},
    {"snap", "end-to-end", "About:"},
};

// The lines a failure's listing ends with where the part gave no failing
// case of its own (its exit code, or its limit, ended it): what it was
// doing last.
const size_t LastLines = 12;

// A listing's lines stand under their part's verdict line, indented so
// that none reads as a verdict of its own.
const char ListingIndent[] = "    ";

// The parts' output stands indented after the verdicts, so that no line a
// part prints reads as one of the runner's.
const char OutputIndent[] = "  ";

std::string Folder;   // the runner's own, with a backslash at its end
std::string Results;  // what the parts write, and their output
bool Strict;          // set by --strict: a case that cannot judge here fails its part

const char ReportName[] = "zelvimo-kit-report.txt";

// What a case or part that cannot judge says under --strict, below its
// reason, as the detail of its failure.
const char StrictFailure[] = "cannot judge here, which --strict counts as a failure";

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
    int voidedFailures;  // cases the part failed that cannot judge here
};

// One part's outcome, as the verdicts list it.
struct Outcome {
    std::string verdict;  // "ok", "FAIL", "n/a"
    std::string line;     // "end-to-end: 45 ok, 0 failed, 4 n/a, exit code 0 (24.1 s)"
    std::vector<std::string> listing;  // for a failure: what failed
    std::vector<std::string> output;   // the part's whole output, as judged
};

Outcome Failed(const Part& part, const std::string& why)
{
    return Outcome{"FAIL", std::string(part.name) + ": " + why, {}, {}};
}

Outcome NotApplicablePart(const Part& part, Reason reason)
{
    const std::string line = std::string(part.name) + ": " + ReasonText(reason);
    return Strict ? Outcome{"FAIL", line, {StrictFailure}, {}} : Outcome{"n/a", line, {}, {}};
}

// A case that cannot judge here, given by its name and reason: n/a, or
// under --strict a failure, listed with its reason.
void Unjudged(const std::string& nameAndReason, Tally& tally, std::vector<std::string>& judged,
              std::vector<std::string>& listing)
{
    if (!Strict) {
        judged.push_back(VerdictNotApplicable + nameAndReason);
        ++tally.notApplicable;
        return;
    }
    const std::string lines[] = {VerdictFail + nameAndReason,
                                 VerdictDetail + std::string(StrictFailure)};
    judged.insert(judged.end(), lines, lines + 2);
    listing.insert(listing.end(), lines, lines + 2);
    ++tally.failed;
}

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

// The part's case lines with those that cannot judge here turned n/a, its
// own closing count kept last, as it printed it; each failing case, with
// its details, goes to the listing too.
std::vector<std::string> JudgeCases(const std::vector<std::string>& lines, const char* part,
                                    const std::vector<Hindrance>& hindrances, Tally& tally,
                                    std::vector<std::string>& listing)
{
    std::vector<std::string> judged;
    bool voiding = false;  // the detail lines of a failure that does not count go too
    bool failing = false;  // the detail lines of a failure that counts are listed
    for (const std::string& line : lines) {
        const bool verdict = StartsWith(line, VerdictOk) || StartsWith(line, VerdictFail);
        if (StartsWith(line, VerdictDetail) && voiding)
            continue;
        if (StartsWith(line, VerdictDetail) && failing) {
            listing.push_back(line);
            judged.push_back(line);
            continue;
        }
        voiding = failing = false;
        if (StartsWith(line, VerdictNotApplicable)) {
            Unjudged(line.substr(VerdictWidth), tally, judged, listing);
            continue;
        }
        if (!verdict) {
            judged.push_back(line);
            continue;
        }
        const std::string name = CaseName(line);
        const std::string reason = VoidReason(hindrances, part, name);
        if (!reason.empty()) {
            Unjudged(name + ": " + reason, tally, judged, listing);
            tally.voidedFailures += StartsWith(line, VerdictFail);
            voiding = true;
            continue;
        }
        if (StartsWith(line, VerdictFail)) {
            ++tally.failed;
            listing.push_back(line);
            failing = true;
        } else {
            ++tally.passed;
        }
        judged.push_back(line);
    }
    return judged;
}

// The exit code of a part that ran to its end and failed some case (see
// FinishRun).
const DWORD ExitCasesFailed = 1;

// How many cases failed by the part's own closing count, its last line;
// -1 where its output ends otherwise (the part was cut short).
int ClosingFailures(const std::vector<std::string>& lines)
{
    int passed = 0, failed = 0, length = 0;
    if (lines.empty() ||
        sscanf(lines.back().c_str(), "%d passed, %d failed%n", &passed, &failed, &length) != 2 ||
        length == 0 || (lines.back()[length] != '\0' && lines.back()[length] != ':'))
        return -1;
    return failed;
}

std::string Beside(const std::string& file)
{
    return "\"" + Folder + file + "\"";
}

// The last lines of a part's output, for a failure that named no case.
void ListLastLines(Outcome& outcome)
{
    const size_t from = outcome.output.size() > LastLines ? outcome.output.size() - LastLines : 0;
    outcome.listing.push_back("its last lines:");
    outcome.listing.insert(outcome.listing.end(), outcome.output.begin() + from,
                           outcome.output.end());
}

Outcome JudgePart(const Part& part, const std::vector<Hindrance>& hindrances)
{
    const unsigned windows = WindowsMajorVersion();
    if (windows != 0 && windows < part.leastWindows)
        return NotApplicablePart(part, Reason::NeedsVista);
    std::string arguments = (*part.programFile ? Beside(part.programFile) + " " : "") + part.more;
    // Without its last backslash, which would quote the closing quote.
    if (part.takesPictures)
        arguments += "--pictures \"" + Results.substr(0, Results.size() - 1) + "\"";
    const std::string outputPath = Results + part.name + ".txt";
    const PartRun run = RunContained(Beside(part.program) + " " + arguments, Results, outputPath,
                                     part.limitSeconds * 1000);
    if (!run.started)
        return Failed(part, std::string(part.program) + " could not be started (error " +
                                std::to_string(run.startError) + ")");
    Outcome outcome;
    Tally tally = {};
    const std::vector<std::string> lines = ReadLines(outputPath);
    outcome.output =
        part.judged == ByCases ? JudgeCases(lines, part.name, hindrances, tally, outcome.listing)
                               : lines;
    // A part that failed with no failing case left ended for another
    // reason, unless its closing count shows that it failed just the cases
    // that cannot judge here.
    const bool onlyVoidedFailed = run.exitCode == ExitCasesFailed && tally.voidedFailures > 0 &&
                                  ClosingFailures(lines) == tally.voidedFailures;
    const bool casesFailed = part.judged == ByExitCode
                                 ? run.exitCode != 0
                                 : tally.failed > 0 || (run.exitCode != 0 && !onlyVoidedFailed);
    std::string ending = "exit code " + std::to_string(run.exitCode);
    if (run.timedOut)
        ending = "did not end within " + std::to_string(part.limitSeconds) + " s";
    else if (!run.leftBehind.empty())
        ending += "; left running, and ended by the runner: " + run.leftBehind;
    const bool failed = casesFailed || run.timedOut || !run.leftBehind.empty();
    outcome.verdict = failed ? "FAIL" : "ok";
    outcome.line = std::string(part.name) + ": ";
    if (part.judged == ByCases)
        outcome.line += std::to_string(tally.passed) + " ok, " + std::to_string(tally.failed) +
                        " failed, " + std::to_string(tally.notApplicable) + " n/a, ";
    outcome.line += ending + " (" + Seconds(run.seconds) + ")";
    if (failed && (run.timedOut || tally.failed == 0))
        ListLastLines(outcome);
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

// The exit codes, as --help and the kit's README.txt give them.
const int ExitPassed = 0, ExitFailed = 1, ExitUsage = 2, ExitIncomplete = 3;

// The width of the longest part's name, for --help's column.
constexpr int NameWidth()
{
    size_t widest = 0;
    for (const Part& part : Parts)
        widest = std::max(widest, std::char_traits<char>::length(part.name));
    return int(widest);
}

void Usage(FILE* out)
{
    fprintf(out, "usage: run-tests.exe [--strict] [--parts NAME[,NAME]...]\n"
                 "       run-tests.exe --reasons | --help\n"
                 "Runs the parts of the Zelvimo test kit, all of them or those named, and\n"
                 "writes %s beside itself. The whole run stops at %lu s.\n"
                 "  --parts NAMES  only the parts named, separated by commas\n"
                 "  --strict       a case that cannot judge on this desktop (n/a) fails its\n"
                 "                 part, with its reason: for a run that must judge\n"
                 "  --reasons      lists every reason a case can give for n/a\n"
                 "The parts, with their own time limits:\n",
            ReportName, (unsigned long)RunLimitSeconds);
    for (const Part& part : Parts)
        fprintf(out, "  %-*s %3lu s  %s\n", NameWidth(), part.name,
                (unsigned long)part.limitSeconds, part.program);
    fprintf(out, "Exit code: %d every part run and none failed, %d a part failed, %d a wrong\n"
                 "command line, %d the run did not finish (its limit, or no report).\n"
                 "This is kit version %s.\n",
            ExitPassed, ExitFailed, ExitUsage, ExitIncomplete, KitVersion);
}

// What the command line asks for.
struct Request {
    bool help, reasons;
    std::vector<const Part*> parts;  // in the table's order
};

// The parts that a --parts value names, each right and once; what is
// wrong with it, or "".
std::string ChooseParts(const std::string& value, bool (&chosen)[PartCount])
{
    const std::string names = value + ",";
    for (size_t from = 0, comma; (comma = names.find(',', from)) != std::string::npos;
         from = comma + 1) {
        const std::string name = names.substr(from, comma - from);
        size_t i = 0;
        while (i < PartCount && name != Parts[i].name)
            ++i;
        if (i == PartCount || chosen[i])
            return "\"" + name + "\" " + (i == PartCount ? "is no part's name" : "is named twice");
        chosen[i] = true;
    }
    return "";
}

// Reads the command line into the request (and Strict): all the parts, or
// those that one --parts names. What is wrong with it, or "".
std::string ReadCommandLine(int argc, char** argv, Request& request)
{
    bool chosen[PartCount] = {};
    bool partsNamed = false;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--help" || word == "/?") {
            request.help = true;
        } else if (word == "--reasons") {
            request.reasons = true;
        } else if (word == "--strict") {
            Strict = true;
        } else if (word == "--parts") {
            if (partsNamed)
                return "--parts given twice: name every part after one, separated by commas";
            if (i + 1 == argc)
                return "--parts needs the names of parts";
            partsNamed = true;
            const std::string wrong = ChooseParts(argv[++i], chosen);
            if (!wrong.empty())
                return wrong;
        } else if (StartsWith(word, "-") || StartsWith(word, "/")) {
            return "unknown option " + word;
        } else {
            return "\"" + word + "\" is no option: the parts go after --parts, separated by commas";
        }
    }
    if (!partsNamed)
        std::fill(chosen, chosen + PartCount, true);
    for (size_t i = 0; i < PartCount; ++i)
        if (chosen[i])
            request.parts.push_back(&Parts[i]);
    return "";
}

// A wrong command line runs nothing, so no report of an earlier run may
// stay beside the runner, to be sent back as this one's.
void RemoveEarlierReport(const std::string& path)
{
    if (!DeleteFileA(path.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND)
        fprintf(stderr, "run-tests: cannot remove the earlier run's report %s (error %lu)\n",
                path.c_str(), GetLastError());
}

void WriteLines(FILE* report, const char* indent, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        fprintf(report, "%s%s\n", indent, line.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    Folder = OwnFolder();
    const std::string reportPath = Folder + ReportName;
    Request request = {};
    const std::string wrong = ReadCommandLine(argc, argv, request);
    if (!wrong.empty()) {
        RemoveEarlierReport(reportPath);
        fprintf(stderr, "run-tests: %s\n", wrong.c_str());
        Usage(stderr);
        return ExitUsage;
    }
    if (request.help) {
        Usage(stdout);
        return ExitPassed;
    }
    if (request.reasons) {
        for (size_t i = 0; i < size_t(Reason::Count); ++i)
            printf("%s\n", ReasonTemplate(Reason(i)));
        return ExitPassed;
    }
    const std::vector<const Part*>& selected = request.parts;
    // A part that cannot load, or that crashes, ends with its error code
    // instead of waiting with a dialog for someone to close it.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    const DWORD start = GetTickCount();
    Results = Folder + "results\\";
    CreateDirectoryA(Results.c_str(), NULL);
    FILE* report = fopen(reportPath.c_str(), "w");
    if (report == NULL) {
        fprintf(stderr, "run-tests: cannot write %s\n", reportPath.c_str());
        return ExitIncomplete;
    }
    const Desktop desktop = ReadDesktop();
    const std::vector<Hindrance> hindrances = Hindrances(desktop);
    fprintf(report, "Zelvimo test kit report\nkit version %s\n", KitVersion);
    for (const std::string& line : DesktopLines(desktop))
        fprintf(report, "%s\n", line.c_str());
    for (const Hindrance& h : hindrances)
        fprintf(report, "cannot judge here: %s\n", h.reason.c_str());
    fprintf(report, "parts:");
    for (const Part* part : selected)
        fprintf(report, " %s", part->name);
    fprintf(report, "\nstrict %s\n=== verdicts\n", Strict ? "yes" : "no");
    fflush(report);
    printf("Zelvimo test kit: the parts now move the mouse and open windows for a few minutes;\n"
           "please leave the mouse and keyboard alone until the verdicts show.\n");
    fflush(stdout);
    HWND console = ConsoleAside();

    // Each verdict reaches the report as its part ends.
    std::vector<Outcome> outcomes;
    Tally total = {};
    std::string notRun;
    for (const Part* part : selected) {
        const DWORD spent = (GetTickCount() - start) / 1000;
        if (spent + part->limitSeconds > RunLimitSeconds) {
            notRun += std::string(notRun.empty() ? "" : ", ") + part->name;
            continue;
        }
        outcomes.push_back(JudgePart(*part, hindrances));
        const Outcome& o = outcomes.back();
        fprintf(report, "%-5s %s\n", o.verdict.c_str(), o.line.c_str());
        WriteLines(report, ListingIndent, o.listing);
        fflush(report);
        ++(o.verdict == "FAIL"  ? total.failed
           : o.verdict == "n/a" ? total.notApplicable
                                : total.passed);
    }
    // How the parts' leftovers were ended shows only once a part has run.
    if (!Containment().empty())
        fprintf(report, "=== containment %s\n", Containment().c_str());
    if (console)
        ShowWindow(console, SW_RESTORE);
    for (const Outcome& o : outcomes) {
        printf("%-5s %s\n", o.verdict.c_str(), o.line.c_str());
        WriteLines(stdout, ListingIndent, o.listing);
    }
    char count[96];
    snprintf(count, sizeof count, "%d passed, %d failed, %d n/a", total.passed, total.failed,
             total.notApplicable);
    printf("%s\nThe report: %s\nPlease send it back to whoever gave you the kit, or attach it to\n"
           "an issue of the Zelvimo project.\n",
           count, reportPath.c_str());
    if (!notRun.empty()) {
        // A run that ran out of time ends with what did not run, and
        // without the mark of a finished run.
        const std::string stopped = "not run, the run's limit of " +
                                    std::to_string(RunLimitSeconds) + " s reached: " + notRun;
        fprintf(report, "=== %s\n", stopped.c_str());
        fclose(report);
        printf("INCOMPLETE: %s\n", stopped.c_str());
        WaitIfOwnConsole();
        return ExitIncomplete;
    }
    fprintf(report, "=== %s\n", count);
    for (size_t i = 0; i < outcomes.size(); ++i) {
        fprintf(report, "=== output of %s\n", selected[i]->name);
        WriteLines(report, OutputIndent, outcomes[i].output);
    }
    fprintf(report, "=== the run finished: %d parts\n", int(outcomes.size()));
    fclose(report);
    WaitIfOwnConsole();
    return total.failed == 0 ? ExitPassed : ExitFailed;
}
