/*
 * Turns checks into report lines and verdicts. The Findings checks append text to problems_, and
 * Case, built on them, judges that list in its destructor, prints the verdict and adds to the
 * file's shared counters. While a Case lives, waits draw on its own budget; its end hands back the
 * budget that was in force before. FinishRun reads the counters, so cases must have ended before
 * it is called.
 */
#include "verdict.h"

#include <stdio.h>

namespace {
int PassedCount, FailedCount;
// Named again in the closing count, which a log's tail shows.
std::string FailedNames;
DWORD CaseBudgetMs = ResultDeadlineMs;
Budgets Tally;
}

std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    // The unsigned type keeps a byte such as 0xE9 from being sign-extended, so it prints as \xE9.
    // Quotes and backslashes are escaped too, so an escape shown always stands for one byte.
    for (unsigned char c : text) {
        char escaped[8];
        snprintf(escaped, sizeof escaped,
                 c >= 0x20 && c < 0x7F && c != '"' && c != '\\' ? "%c" : "\\x%02X", c);
        quoted += escaped;
    }
    return quoted + "\"";
}

// For "ab" against "ac", at stops at 1; the shared part quoted is three characters, less its
// closing quote two, so two spaces put the caret under the b, at column 2. Where one text is the
// start of the other, the shorter reports "its end".
std::string DifferenceMark(const std::string& expected, const std::string& actual)
{
    size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    if (at == expected.size() && at == actual.size())
        return "";
    const auto byte = [at](const std::string& text) {
        return at < text.size() ? Quoted(text.substr(at, 1)) : std::string("its end");
    };
    // Both texts show the same bytes before it, so the same columns.
    return std::string(Quoted(expected.substr(0, at)).size() - 1, ' ') + "^ column " +
           std::to_string(at + 1) + ": " + byte(expected) + " expected, " + byte(actual) +
           " actual";
}

// A place in the source, from the project's top (the build maps it there).
static std::string Place(const Where& where)
{
    return std::string(where.file_name()) + ":" + std::to_string(where.line());
}

std::string Hex(unsigned long value)
{
    char text[16];
    snprintf(text, sizeof text, "0x%08lX", value);
    return text;
}

std::string Point(long x, long y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::string Rectangle(const RECT& rect)
{
    return Point(rect.left, rect.top) + " " + std::to_string(rect.right - rect.left) + " x " +
           std::to_string(rect.bottom - rect.top);
}

// A finding's lines: the check's place and what it judged, then what it
// expected and what it found, each after the same indent.
static const char ExpectedIndent[] = "\n        expected ";
static const char ActualIndent[] = "\n        actual   ";

bool Findings::Expect(bool holds, const std::string& what, const std::string& expected,
                      const std::string& actual, Where where)
{
    if (!holds)
        problems_.push_back(Place(where) + ": " + what + ExpectedIndent + expected + ActualIndent +
                            actual);
    return holds;
}

// Under the two texts, where they part.
bool Findings::ExpectText(const std::string& what, const std::string& expected,
                          const std::string& actual, Where where)
{
    // sizeof counts the leading newline and the closing NUL; without these two, 17 columns remain,
    // where the quoted texts begin.
    const std::string markIndent = "\n" + std::string(sizeof ActualIndent - 2, ' ');
    return Expect(expected == actual, what, Quoted(expected),
                  Quoted(actual) + markIndent + DifferenceMark(expected, actual), where);
}

bool Findings::ExpectNumber(const std::string& what, long expected, long actual, Where where)
{
    return Expect(expected == actual, what, std::to_string(expected), std::to_string(actual), where);
}

bool Findings::ExpectBits(const std::string& what, unsigned long expected, unsigned long actual,
                          Where where)
{
    return Expect(expected == actual, what, Hex(expected), Hex(actual), where);
}

void Findings::Fail(const std::string& what, Where where)
{
    problems_.push_back(Place(where) + ": " + what);
}

void Findings::Note(const std::string& line)
{
    // Counts as a problem like any other, so a note alone makes Clean() false.
    problems_.push_back(line);
}

void Findings::Take(const Findings& other)
{
    // The lines already carry their places. other must be a different object, as insert may not
    // read from the vector it grows.
    problems_.insert(problems_.end(), other.problems_.begin(), other.problems_.end());
}

void SetCaseBudget(DWORD budgetMs)
{
    CaseBudgetMs = budgetMs;
}

Budgets CaseBudgets()
{
    return Tally;
}

Case::Case(std::string name) : Case(std::move(name), CaseBudgetMs) {}

// budgetLeftMs_ is declared before outerBudget_, so it holds its value before SpendFrom receives
// its address.
Case::Case(std::string name, DWORD budgetMs)
    : name_(std::move(name)), start_(GetTickCount()), budgetMs_(budgetMs),
      budgetLeftMs_(budgetMs), outerBudget_(SpendFrom(&budgetLeftMs_))
{
}

Case::~Case()
{
    // Must come before the members go, or later waits would spend through a dangling pointer.
    SpendFrom(outerBudget_);
    Tally.givenMs += budgetMs_;
    Tally.spentMs += budgetMs_ - budgetLeftMs_;
    // Unsigned subtraction stays right when the tick count wraps past zero.
    const unsigned long ms = GetTickCount() - start_;
    // What the screen cannot show of a program that has ended is no
    // matter of the screen.
    if (!notApplicable_.empty() && WatchedProgramEnded()) {
        problems_.push_back("not judged, as the program has ended: " + notApplicable_);
        // Without this the case would still take the n/a branch below and not count as failed.
        notApplicable_.clear();
    }
    if (!notApplicable_.empty()) {
        printf("%s%s: %s\n", VerdictNotApplicable, name_.c_str(), notApplicable_.c_str());
    } else if (problems_.empty()) {
        ++PassedCount;
        printf("%s%s (%lu ms)\n", VerdictOk, name_.c_str(), ms);
    } else {
        ++FailedCount;
        // Builds the tail of the closing count, as in "3 passed, 2 failed: A; B".
        FailedNames += (FailedNames.empty() ? ": " : "; ") + name_;
        printf("%s%s (%lu ms)\n", VerdictFail, name_.c_str(), ms);
        for (const std::string& problem : problems_)
            printf("%s%s\n", VerdictDetail, problem.c_str());
    }
    // Output to a file or pipe is buffered; flushing keeps this verdict should a later case bring
    // the driver down.
    fflush(stdout);
}

int FinishRun(Program& program)
{
    AbandonProgram(program);
    printf("%d passed, %d failed%s\n", PassedCount, FailedCount, FailedNames.c_str());
    // Cases not applicable enter neither counter, so they leave the exit code alone.
    return FailedCount == 0 ? 0 : 1;
}
