// Named cases and what they found, for every program that drives the real
// program from outside: one verdict line per case (ok, FAIL with expected
// against actual, or n/a), and a closing count, with the failed cases'
// names, that decides the exit code.
#pragma once

#include "session.h"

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

std::string Hex(unsigned long value);
std::string Point(long x, long y);
std::string Rectangle(const RECT& rect);  // "(x, y) w x h"

// What a look at the program found wrong, each with expected and actual.
class Findings {
public:
    bool Expect(bool holds, const std::string& what, const std::string& expected,
                const std::string& actual);
    bool ExpectText(const std::string& what, const std::string& expected,
                    const std::string& actual);
    bool ExpectNumber(const std::string& what, long expected, long actual);
    bool ExpectBits(const std::string& what, unsigned long expected, unsigned long actual);
    void Fail(const std::string& what);
    // A line for the report of a failure already found.
    void Note(const std::string& line);
    void Take(const Findings& other);
    bool Clean() const { return problems_.empty(); }

protected:
    std::vector<std::string> problems_;
};

// One named case; it prints its verdict when it ends.
class Case : public Findings {
public:
    explicit Case(std::string name);
    Case(const Case&) = delete;
    Case& operator=(const Case&) = delete;
    ~Case();

    // The case cannot be done on this screen; it counts neither way.
    void NotApplicable(const std::string& reason) { notApplicable_ = reason; }

private:
    std::string name_;
    DWORD start_;
    std::string notApplicable_;
};

// Looks again and again until look() finds nothing wrong or the deadline
// passes, and keeps what the last look found. The program and the system
// pass through in-between states (a window restored but not yet resized, a
// panel half rebuilt), which only the end state has to get right. A case
// that has failed already looks once: its later steps would each wait out
// the deadline of a program known to be wrong (as would every wait of a
// run that has spent its deadlines, see WaitFor).
template <class Look>
bool Settle(Findings& findings, Look look)
{
    Findings last;
    const auto clean = [&] {
        last = Findings();
        look(last);
        return last.Clean();
    };
    const bool failedBefore = !findings.Clean();
    const bool waited = !failedBefore && DeadlinesLeft();
    if (!(waited ? WaitFor(clean) : clean()) && !waited)
        findings.Note(failedBefore ? "looked once, not waited for, as the case had failed already:"
                                   : "looked once, not waited for, as the run had spent its deadlines:");
    findings.Take(last);
    return last.Clean();
}

// Ends whatever is left of the program, prints the closing count and gives
// the exit code: 0 when no case failed.
int FinishRun(Program& program);
