/*
 * Gathers what a case finds wrong as lines of text and prints one verdict when the case goes out
 * of scope. The typed checks all go through Expect, which stores a line only on failure, so an
 * empty list means a pass. Case destructors feed the file-wide counts, so a Case must have ended
 * before FinishRun if its result is to reach the closing count and the exit code.
 */
#include "verdict.h"

#include <stdio.h>

namespace {
int PassedCount, FailedCount;
// Named again in the closing count, which a log's tail shows.
std::string FailedNames;
}

std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    // Unsigned, so that byte 0xE9 gives \xE9 instead of being sign-extended. The quote and the
    // backslash are escaped too: a"b becomes "a\x22b".
    for (unsigned char c : text) {
        char escaped[8];
        snprintf(escaped, sizeof escaped,
                 c >= 0x20 && c < 0x7F && c != '"' && c != '\\' ? "%c" : "\\x%02X", c);
        quoted += escaped;
    }
    return quoted + "\"";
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

bool Findings::Expect(bool holds, const std::string& what, const std::string& expected,
                      const std::string& actual)
{
    if (!holds)
        problems_.push_back(what + "\n        expected " + expected + "\n        actual   " + actual);
    return holds;
}

bool Findings::ExpectText(const std::string& what, const std::string& expected,
                          const std::string& actual)
{
    return Expect(expected == actual, what, Quoted(expected), Quoted(actual));
}

bool Findings::ExpectNumber(const std::string& what, long expected, long actual)
{
    return Expect(expected == actual, what, std::to_string(expected), std::to_string(actual));
}

bool Findings::ExpectBits(const std::string& what, unsigned long expected, unsigned long actual)
{
    return Expect(expected == actual, what, Hex(expected), Hex(actual));
}

void Findings::Fail(const std::string& what)
{
    problems_.push_back(what);
}

// Goes into the same list as the failures, so a note alone would fail a clean case.
void Findings::Note(const std::string& line)
{
    problems_.push_back(line);
}

void Findings::Take(const Findings& other)
{
    problems_.insert(problems_.end(), other.problems_.begin(), other.problems_.end());
}

Case::Case(std::string name) : name_(std::move(name)), start_(GetTickCount()) {}

Case::~Case()
{
    // Unsigned subtraction stays right if the tick count wraps during the case.
    const unsigned long ms = GetTickCount() - start_;
    // Tested first: a case marked not applicable drops any problems it had already found.
    if (!notApplicable_.empty()) {
        printf("%s%s: %s\n", VerdictNotApplicable, name_.c_str(), notApplicable_.c_str());
    } else if (problems_.empty()) {
        ++PassedCount;
        printf("%s%s (%lu ms)\n", VerdictOk, name_.c_str(), ms);
    } else {
        ++FailedCount;
        // Failures A and B build ": A; B", which ends the closing line as "2 failed: A; B".
        FailedNames += (FailedNames.empty() ? ": " : "; ") + name_;
        printf("%s%s (%lu ms)\n", VerdictFail, name_.c_str(), ms);
        for (const std::string& problem : problems_)
            printf("%s%s\n", VerdictDetail, problem.c_str());
    }
    fflush(stdout);
}

int FinishRun(Program& program)
{
    AbandonProgram(program);
    printf("%d passed, %d failed%s\n", PassedCount, FailedCount, FailedNames.c_str());
    return FailedCount == 0 ? 0 : 1;
}
