// Checking what the program did against tables of what it should do.
//
// Expected platform calls and expected window messages are static const
// tables, each ending in its end marker and headed by a comment naming the
// action that produces it. A record names the call (or message) and the
// fields that matter; its checks say which of them are compared.
//
// Windows are written as names: small numbers that a test picks
// (enum { Main = 1, Frame, ... }). NoWindow stands for the null handle.
// A name given a handle with NameWindow stands for that handle; any other
// name learns the handle it first meets during a comparison (which must be
// a real window not already named) and keeps it to the end of that
// comparison, so "the window just created is the one that gets the font"
// reads as two records with the same name.
//
// ok_sequence(table, "context") compares the call log with the table,
// ok_messages(table, "context") the log of messages that reached window
// procedures. Both walk expected and actual together, skip expected records
// marked Optional that are absent, fail on a difference or on leftovers on
// either side, print the two sides next to each other at the caller's file
// and line, and always clear their log afterwards.
#pragma once

#include "platform/sim/sim_control.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

enum { NoWindow = 0, MaxWindowName = 31 };

// Which fields of a record are compared.
enum Check : unsigned {
    CheckWindow = 1u << 0,
    CheckParent = 1u << 1,
    CheckInstance = 1u << 2,
    CheckName = 1u << 3,  // class, resource or caption; a null expected name means a null one
    CheckText = 1u << 4,  // a null expected text means a null one
    CheckExStyle = 1u << 5,
    CheckStyle = 1u << 6,
    CheckPlace = 1u << 7,  // x and y
    CheckSize = 1u << 8,   // width and height
    CheckId = 1u << 9,
    CheckMessage = 1u << 10,
    CheckWParam = 1u << 11,
    CheckLParam = 1u << 12,
    CheckNumber = 1u << 13,
    CheckResult = 1u << 14,
    Optional = 1u << 15,  // may be absent
    // Route of a message record; a record gives at least one.
    Sent = 1u << 16,
    Posted = 1u << 17,
};

// One expected platform call. Build records with Call() or a shorthand and
// add fields with the methods, each of which also marks its field checked.
struct ExpectedCall {
    SimFunction function;
    unsigned checks;
    SimCall values;  // what the checked fields hold, as a log entry would
    // Where the log entry has handles and strings, the record has window
    // names and plain strings (null for a null one).
    int window;
    int parent;
    const char* name;
    const char* text;

    ExpectedCall Window(int windowName) const;
    ExpectedCall Parent(int windowName) const;
    ExpectedCall Instance(HINSTANCE value) const;
    ExpectedCall Name(const char* value) const;
    ExpectedCall Text(const char* value) const;
    ExpectedCall ExStyle(DWORD value) const;
    ExpectedCall Style(DWORD value) const;
    ExpectedCall Place(int xValue, int yValue) const;
    ExpectedCall Size(int widthValue, int heightValue) const;
    ExpectedCall Id(UINT_PTR value) const;
    ExpectedCall Message(UINT value) const;
    ExpectedCall WParam(WPARAM value) const;
    ExpectedCall LParam(LPARAM value) const;
    ExpectedCall Number(int value) const;
    ExpectedCall Result(LRESULT value) const;
    ExpectedCall MayBeAbsent() const;
};

ExpectedCall Call(SimFunction function);  // only the function is checked
extern const ExpectedCall EndOfCalls;

// Shorthands for the calls that tables meet most.
ExpectedCall Create(int window, const char* className, const char* text);
ExpectedCall Destroy(int window);
ExpectedCall Show(int window, int command);
ExpectedCall SendTo(int window, UINT message, WPARAM wParam, LPARAM lParam);
ExpectedCall SetText(int window, const char* text);
ExpectedCall Stock(int index);

// One expected message at a window procedure, in the order of the fields:
// {window, message, flags, wParam, lParam, result}. flags holds the route
// (Sent, Posted, or both for either) and CheckWParam, CheckLParam,
// CheckResult, Optional.
struct ExpectedMessage {
    int window;
    UINT message;
    unsigned flags;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
};
extern const ExpectedMessage EndOfMessages;

// Names that keep their handle across comparisons, until forgotten.
void NameWindow(int windowName, HWND window);
void ForgetWindowNames();

bool CheckCalls(const ExpectedCall* expected, const char* context, const char* file, int line);
bool CheckMessages(const ExpectedMessage* expected, const char* context, const char* file,
                   int line);

// How many calls of the function the log holds now.
int CountCalls(SimFunction function);

// The first and the last call of the function that the log holds now, or
// null: a test finds the call it means by what it is, never by where it
// stands in the log, which any new call before it would shift.
const SimCall* FirstCall(SimFunction function);
const SimCall* LastCall(SimFunction function);
// Every call of the function that the log holds about the message
// (SendMessageA, DefWindowProcA and the loop's calls), in order.
std::vector<const SimCall*> MessageCalls(SimFunction function, UINT message);

// A failure names a function as the tables do ("CallCreateWindowExA"),
// never by its number in the enum.
void PrintTo(SimFunction function, std::ostream* out);

// The message's name from SIM_MESSAGES, or its number in hex.
std::string MessageName(UINT message);

#define ok_sequence(expected, context) CheckCalls((expected), (context), __FILE__, __LINE__)
#define ok_messages(expected, context) CheckMessages((expected), (context), __FILE__, __LINE__)

// A fresh simulation and no window names for every test; any fault that
// the simulation recorded fails the test.
class SimTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// The name of a case of a parameterised test: the case's own name, made of
// letters, digits and underscores. For INSTANTIATE_TEST_SUITE_P.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

// A number that a case record prints in hexadecimal: a message parameter,
// a style.
struct AsHex {
    unsigned long long value;
};
std::ostream& operator<<(std::ostream& out, AsHex number);

template <typename Number>
AsHex InHex(Number number)
{
    return AsHex{static_cast<unsigned long long>(number)};
}

// What a case record's PrintTo prints: its name, then each field by its
// label, so that a failing case reads "size_maximised {kind 2, lParam
// 0x2580320}", not as bytes.
//   void PrintTo(const SizeCase& c, std::ostream* out)
//   {
//       PrintCase(out, c.name, "kind", c.kind, "lParam", InHex(c.lParam));
//   }
inline void PrintFields(std::ostream&) {}

template <typename Value, typename... More>
void PrintFields(std::ostream& out, const char* label, const Value& value, const More&... more)
{
    out << ", " << label << " " << value;
    PrintFields(out, more...);
}

template <typename Value, typename... More>
void PrintCase(std::ostream* out, const char* name, const char* label, const Value& value,
               const More&... more)
{
    *out << name << " {" << label << " " << value;
    PrintFields(*out, more...);
    *out << "}";
}
