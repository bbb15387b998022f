// Named cases and what they found, for every program that drives the real
// program from outside: one verdict line per case (ok, FAIL with expected
// against actual, or n/a), and a closing count, with the failed cases'
// names, that decides the exit code.
#pragma once

#include "reasons.h"
#include "session.h"

#include <source_location>
#include <string>
#include <vector>

// How each verdict line begins, all as wide, and the lines of a failure's
// details after it: what the test kit's runner reads the lines by.
constexpr char VerdictOk[] = "ok    ";
constexpr char VerdictFail[] = "FAIL  ";
constexpr char VerdictNotApplicable[] = "n/a   ";
constexpr char VerdictDetail[] = "      ";
constexpr size_t VerdictWidth = sizeof VerdictOk - 1;

// Shows a text byte for byte: printable ASCII as is, anything else escaped
// as \xNN, so that two texts that differ show where.
std::string Quoted(const std::string& text);

// For two texts that Quoted shows one above the other, each after the same
// indent: a line to print under them, after that indent, whose caret
// stands under the first byte in which they differ, naming its column and
// both bytes; empty when they are equal.
std::string DifferenceMark(const std::string& expected, const std::string& actual);

std::string Hex(unsigned long value);
std::string Point(long x, long y);
std::string Rectangle(const RECT& rect);  // "(x, y) w x h"

// Where a check stands in the source: the last argument of each check,
// left to its default, so that a finding names the file and line that made
// it.
using Where = std::source_location;

// What a look at the program found wrong, each with expected and actual.
class Findings {
public:
    bool Expect(bool holds, const std::string& what, const std::string& expected,
                const std::string& actual, Where where = Where::current());
    bool ExpectText(const std::string& what, const std::string& expected,
                    const std::string& actual, Where where = Where::current());
    bool ExpectNumber(const std::string& what, long expected, long actual,
                      Where where = Where::current());
    bool ExpectBits(const std::string& what, unsigned long expected, unsigned long actual,
                    Where where = Where::current());
    void Fail(const std::string& what, Where where = Where::current());
    // A line for the report of a failure already found.
    void Note(const std::string& line);
    void Take(const Findings& other);
    bool Clean() const { return problems_.empty(); }

protected:
    std::vector<std::string> problems_;
};

// How long the waits of a case may spend that come to their deadline,
// unless it asks for another budget: ResultDeadlineMs, or what the run sets.
void SetCaseBudget(DWORD budgetMs);

// The budgets of the cases ended so far, and what their waits spent of them.
struct Budgets {
    DWORD givenMs, spentMs;
};
Budgets CaseBudgets();

// One named case; it prints its verdict when it ends. Its waits spend a
// budget of its own, so that one case that waits out its deadlines leaves
// the next case's waits whole.
class Case : public Findings {
public:
    explicit Case(std::string name);
    Case(std::string name, DWORD budgetMs);
    Case(const Case&) = delete;
    Case& operator=(const Case&) = delete;
    ~Case();

    // The case cannot be done on this screen, for a reason of the table;
    // it counts neither way.
    void NotApplicable(Reason reason, const std::vector<std::string>& pieces = {})
    {
        notApplicable_ = ReasonText(reason, pieces);
    }
    void NotApplicable(const NotJudged& why) { NotApplicable(why.reason, why.pieces); }

private:
    std::string name_;
    DWORD start_;
    std::string notApplicable_;
    DWORD budgetMs_, budgetLeftMs_;
    DWORD* outerBudget_;  // what the waits spent before the case
};

// Looks again and again until look() finds nothing wrong or the deadline
// passes, and keeps what the last look found. The program and the system
// pass through in-between states (a window restored but not yet resized, a
// panel half rebuilt), which only the end state has to get right. A case
// that has failed already looks once: its later steps would each wait out
// the deadline of a program known to be wrong (as would every wait once
// the case's budget is spent, see WaitFor).
template <class Look>
bool Settle(Findings& findings, Look look)
{
    Findings last;
    const auto clean = [&] {
        last = Findings();
        look(last);
        return last.Clean();
    };
    const bool failedBefore = !findings.Clean(), ended = WatchedProgramEnded();
    const bool waited = !failedBefore && !ended && DeadlineLeft() > 0;
    if (!(waited ? WaitFor(clean) : clean()) && !waited)
        findings.Note(failedBefore ? "looked once, not waited for, as the case had failed already:"
                      : ended      ? "looked once, not waited for, as the program has ended:"
                                   : "looked once, not waited for, as the case had spent its budget:");
    findings.Take(last);
    return last.Clean();
}

// Waits for a state of the platform that a case needs before it acts or
// judges (a window's rectangle, the controls made), whatever the case has
// found so far; a state not reached within the budget fails the case.
template <class Ready>
bool Await(Findings& findings, const std::string& state, Ready ready, Where where = Where::current())
{
    if (WaitFor(ready))
        return true;
    findings.Fail("not reached: " + state + (WatchedProgramEnded() ? " (the program has ended)" : ""),
                  where);
    return false;
}

// Ends whatever is left of the program, prints the closing count and gives
// the exit code: 0 when no case failed.
int FinishRun(Program& program);
