// The one comparison walk behind ok_sequence and ok_messages, the window
// names it resolves, and the listing it prints on a difference.
#include "tests/support/sequence.h"

#include <string.h>

#include <algorithm>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace {

// There are 32 slots, for names 0 to 31. Slot 0 belongs to NoWindow and is never filled, so the
// loops over names start at 1.
const int NameCount = MaxWindowName + 1;

struct WindowNames {
    HWND handles[NameCount];
};

// A null slot means that the name was not given a handle and is free to learn one in each
// comparison.
WindowNames Given;  // from NameWindow, kept across comparisons

// ---- Matching ---------------------------------------------------------------

// The names of one comparison: the given ones and those learned so far.
struct Binding {
    // Empty at the start of each walk. A null slot is a name that has not met its window yet.
    WindowNames learned;

    // A given handle wins over a learned one, and null means that the name is still free. The name
    // is used as an index unchecked, so callers must keep it within 0 to 31.
    HWND Bound(int name) const
    {
        return Given.handles[name] != nullptr ? Given.handles[name] : learned.handles[name];
    }

    // The window must not be null: a free name is bound to null too, so a null window would count
    // as held. Matches tests for null first.
    bool Holds(HWND window) const
    {
        for (int name = 1; name < NameCount; ++name) {
            if (Bound(name) == window)
                return true;
        }
        return false;
    }

    // A name matches its handle, or learns a real window that no other
    // name holds.
    bool Matches(int name, HWND actual)
    {
        // NoWindow matches only the null handle. A name outside 1 to 31 matches nothing, and
        // returning here also keeps it from indexing the arrays.
        if (name <= NoWindow || name >= NameCount)
            return name == NoWindow && actual == nullptr;
        if (Bound(name) != nullptr)
            return Bound(name) == actual;
        // Two names cannot learn the same window: if name 1 holds a handle, a free name 2 that
        // meets that handle fails instead of becoming an alias.
        if (actual == nullptr || Holds(actual))
            return false;
        // This stays even if a later field of the same record differs, which is why Walk hands in
        // a trial copy.
        learned.handles[name] = actual;
        return true;
    }

    // The null test is needed because free names are bound to null and would otherwise be found.
    // NoWindow as the result means that the window has no name.
    int NameOf(HWND window) const
    {
        for (int name = 1; name < NameCount; ++name) {
            if (window != nullptr && Bound(name) == window)
                return name;
        }
        return NoWindow;
    }
};

unsigned RouteFlag(SimRoute route)
{
    return route == SimPosted ? Posted : Sent;
}

// Unlike a call record, a message record has its window compared whatever its flags say. Sent and
// Posted together accept either route, and a record with neither matches no delivery. The window
// is matched before the parameters, so a name may be learned by a record that then fails.
bool MessageMatches(const ExpectedMessage& e, const SimDelivery& a, Binding& binding)
{
    const unsigned c = e.flags;
    return e.message == a.message && (c & RouteFlag(a.route)) != 0 &&
           binding.Matches(e.window, a.window) &&
           (!(c & CheckWParam) || e.wParam == a.wParam) &&
           (!(c & CheckLParam) || e.lParam == a.lParam) &&
           (!(c & CheckResult) || e.result == a.result);
}

// ---- Describing and matching calls ----------------------------------------------

std::string Hex(uintptr_t value)
{
    std::ostringstream out;
    out << "0x" << std::hex << std::uppercase << value;
    return out.str();
}

// CallMatches compares these texts, so different strings must give different results. The quotes
// keep the string "null" apart from a null pointer, and escaping the quote and the backslash keeps
// a literal \x09 apart from a tab, which is written as \x09.
std::string Quoted(const char* text)
{
    if (text == nullptr)
        return "null";
    std::ostringstream out;
    out << '"';
    for (const char* p = text; *p != '\0'; ++p) {
        // Without the cast, a byte such as 0xE9 would be negative where char is signed, and would
        // print as FFFFFFE9 instead of E9.
        const unsigned char byte = static_cast<unsigned char>(*p);
        if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\')
            out << *p;
        else
            out << "\\x" << std::hex << std::uppercase << std::setw(2) << std::setfill('0')
                << static_cast<unsigned>(byte) << std::dec;
    }
    out << '"';
    return out.str();
}

std::string ExpectedWindow(int name)
{
    return name == NoWindow ? "null" : "#" + std::to_string(name);
}

// Gives the handle and, if the window has one, its name: handle 0x1A held by name 2 reads "0x1A
// #2". ExpectedWindow gives only "#2", so the two texts are for reading and not for comparing.
std::string ActualWindow(HWND window, const Binding& binding)
{
    if (window == nullptr)
        return "null";
    const int name = binding.NameOf(window);
    return Hex(reinterpret_cast<uintptr_t>(window)) +
           (name != NoWindow ? " #" + std::to_string(name) : std::string());
}

// The fields that a listing shows for each function.
unsigned FieldsOf(SimFunction function)
{
    // SIM_CALLS supplies one case for each call in its list, with the Check bits of that call's
    // fields. A function without a case gets 0 and is listed with no fields.
    switch (function) {
#define CHECK_FIELD(field) Check##field
#define FIELDS_OF(name, fields) \
    case Call##name:            \
        return fields;
        SIM_CALLS(FIELDS_OF, CHECK_FIELD)
#undef FIELDS_OF
#undef CHECK_FIELD
    default:
        return 0;
    }
}

// One side of a row, expected or actual: the values as a log entry holds
// them, with the windows as the listing names them and the two strings.
struct Side {
    // A reference, as name and text are borrowed pointers: the record or log entry that a Side is
    // built from must outlive it.
    const SimCall& values;
    std::string window;
    std::string parent;
    const char* name;
    const char* text;
};

std::string NumberPair(int first, const char* between, int second)
{
    return std::to_string(first) + between + std::to_string(second);
}

// The fields of a call in the order that a listing shows them, each with its
// label and its text. Matching compares the same texts, so that what the
// listing shows is what was compared.
struct CallField {
    Check field;
    const char* label;
    std::string (*text)(const Side& side);
};

// The order here is the order in a listing. CheckWindow and CheckResult have no row because
// CallMatches and DescribeCall treat them on their own. Any other checked field needs a row, or it
// is neither compared nor shown.
const CallField kCallFields[] = {
    {CheckExStyle, "ex ", [](const Side& s) { return Hex(s.values.exStyle); }},
    {CheckName, "", [](const Side& s) { return Quoted(s.name); }},
    {CheckText, "", [](const Side& s) { return Quoted(s.text); }},
    {CheckStyle, "style ", [](const Side& s) { return Hex(s.values.style); }},
    {CheckPlace, "at ", [](const Side& s) { return NumberPair(s.values.x, ",", s.values.y); }},
    {CheckSize, "", [](const Side& s) { return NumberPair(s.values.width, "x", s.values.height); }},
    {CheckParent, "parent ", [](const Side& s) { return s.parent; }},
    {CheckId, "id ", [](const Side& s) { return std::to_string(s.values.id); }},
    {CheckInstance, "inst ",
     [](const Side& s) { return Hex(reinterpret_cast<uintptr_t>(s.values.instance)); }},
    {CheckMessage, "", [](const Side& s) { return MessageName(s.values.message); }},
    {CheckWParam, "", [](const Side& s) { return Hex(s.values.wParam); }},
    {CheckLParam, "", [](const Side& s) { return Hex(static_cast<uintptr_t>(s.values.lParam)); }},
    {CheckNumber, "", [](const Side& s) { return std::to_string(s.values.number); }},
};

Side ExpectedSide(const ExpectedCall& e)
{
    return Side{e.values, ExpectedWindow(e.window), ExpectedWindow(e.parent), e.name, e.text};
}

// A log entry without a name or text becomes a null pointer here, which Quoted turns into the same
// "null" as an expected null.
Side ActualSide(const SimCall& a, const Binding& binding)
{
    return Side{a, ActualWindow(a.window, binding), ActualWindow(a.parent, binding),
                a.hasName ? a.name : nullptr, a.hasText ? a.text : nullptr};
}

// The function is compared first, so a record for another call learns no names. The window is then
// matched before the parent, and both may learn in one record. The result is compared as a number,
// having no row in kCallFields.
bool CallMatches(const ExpectedCall& e, const SimCall& a, Binding& binding)
{
    const unsigned c = e.checks;
    if (e.function != a.function || ((c & CheckWindow) && !binding.Matches(e.window, a.window)) ||
        ((c & CheckParent) && !binding.Matches(e.parent, a.parent)) ||
        ((c & CheckResult) && e.values.result != a.result))
        return false;
    const Side expected = ExpectedSide(e);
    const Side actual = ActualSide(a, binding);
    for (const CallField& f : kCallFields) {
        // The parent was already matched through the binding. Its texts differ even for the right
        // window, such as "#1" against "0x1A #1".
        if ((c & f.field) && f.field != CheckParent && f.text(expected) != f.text(actual))
            return false;
    }
    return true;
}

// A call as a listing shows it; a field in open shows as "*". A creation
// names its new window last and its lParam is the creation parameter.
std::string DescribeCall(SimFunction function, const Side& side, unsigned open, bool withResult)
{
    const unsigned shown = FieldsOf(function);
    const bool creation = function == CallCreateWindowExA;
    // An unchecked window must show as "*", since the record's window field is then still 0 and
    // would read as "null".
    const std::string window = (open & CheckWindow) ? "*" : side.window;
    std::string out = std::string(SimFunctionName(function)) + "(";
    bool first = true;
    auto add = [&](const std::string& piece) {
        out += (first ? "" : ", ") + piece;
        first = false;
    };
    // A creation leaves its window out of the arguments, because the window is what the call
    // returns; it follows the closing bracket instead.
    if (!creation && (shown & CheckWindow))
        add(window);
    for (const CallField& f : kCallFields) {
        if (shown & f.field)
            add(std::string(creation && f.field == CheckLParam ? "param " : f.label) +
                ((open & f.field) ? "*" : f.text(side)));
    }
    out += ")";
    if (creation)
        out += " -> " + window;
    if (withResult)
        out += " = " + Hex(static_cast<uintptr_t>(side.values.result));
    return out;
}

std::string OptionalMark(unsigned flags)
{
    return (flags & Optional) ? "(optional) " : "";
}

std::string BoxMark(int openBoxes)
{
    return openBoxes > 0 ? " [in box " + std::to_string(openBoxes) + "]" : "";
}

std::string DescribeExpected(const ExpectedCall& e)
{
    if (e.function == NoCall)
        return "";
    // Inverting the checks opens every field that the record does not compare, so those show as
    // "*". The result appears only when it is checked.
    return OptionalMark(e.checks) +
           DescribeCall(e.function, ExpectedSide(e), ~e.checks, (e.checks & CheckResult) != 0);
}

std::string DescribeActual(const SimCall& a, const Binding& b)
{
    // Nothing is open and the result is always added, so the actual side shows values that the
    // expected side leaves as "*".
    return DescribeCall(a.function, ActualSide(a, b), 0, true) + BoxMark(a.openBoxes);
}

// Both flags give "sent|posted", as in a record that accepts either route.
std::string Route(unsigned flags)
{
    std::string out;
    if (flags & Sent)
        out += "sent";
    if (flags & Posted)
        out += out.empty() ? "posted" : "|posted";
    return out;
}

// A message as a listing shows it; flags hold its route and which of its
// parameters and result are shown, the others as "*".
std::string DescribeMessage(const std::string& window, UINT message, unsigned flags,
                            WPARAM wParam, LPARAM lParam, LRESULT result)
{
    auto shown = [&](Check field, uintptr_t value) {
        return (flags & field) ? Hex(value) : std::string("*");
    };
    std::string out = window + " " + MessageName(message) + " " + Route(flags) +
                      " w=" + shown(CheckWParam, wParam) +
                      " l=" + shown(CheckLParam, static_cast<uintptr_t>(lParam));
    if (flags & CheckResult)
        out += " = " + Hex(static_cast<uintptr_t>(result));
    return out;
}

std::string DescribeExpected(const ExpectedMessage& e)
{
    return OptionalMark(e.flags) + DescribeMessage(ExpectedWindow(e.window), e.message, e.flags,
                                                   e.wParam, e.lParam, e.result);
}

std::string DescribeActual(const SimDelivery& a, const Binding& b)
{
    // The delivery's own route plus all three check bits, so that DescribeMessage prints no "*"
    // for an actual message.
    const unsigned everything = RouteFlag(a.route) | CheckWParam | CheckLParam | CheckResult;
    return DescribeMessage(ActualWindow(a.window, b), a.message, everything, a.wParam, a.lParam,
                           a.result) +
           BoxMark(a.openBoxes);
}

// The IsEnd and FlagsOf overloads are what let the one Walk template serve both kinds of table. A
// table without its end marker would be read past its last record.
bool IsEnd(const ExpectedCall& e)
{
    return e.function == NoCall;
}

// Both fields must be zero: message 0 is WM_NULL, a real message, and a record expecting it
// carries at least a route flag.
bool IsEnd(const ExpectedMessage& e)
{
    return e.message == 0 && e.flags == 0;
}

unsigned FlagsOf(const ExpectedCall& e)
{
    return e.checks;
}

unsigned FlagsOf(const ExpectedMessage& e)
{
    return e.flags;
}

// ---- The walk ---------------------------------------------------------------

struct Row {
    std::string expected;
    std::string actual;
    bool wrong;
};

std::string Listing(const std::vector<Row>& rows)
{
    // The expected column is as wide as its longest entry, but never narrower than its heading of
    // 8 characters.
    size_t width = strlen("expected");
    for (const Row& row : rows)
        width = std::max(width, row.expected.size());
    std::ostringstream out;
    out << "     " << std::left << std::setw(static_cast<int>(width)) << "expected"
        << " | actual\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        out << (rows[i].wrong ? "  >> " : "     ") << std::left
            << std::setw(static_cast<int>(width)) << rows[i].expected << " | " << rows[i].actual
            << "\n";
    }
    return out.str();
}

// Walks the expected table and the actual log together. Matching learns
// window names; a record that does not match leaves them as they were.
template <typename Expected, typename Actual>
bool Walk(const Expected* expected, int actualCount, const Actual& (*actualAt)(int),
          bool (*matches)(const Expected&, const Actual&, Binding&),
          int dropped, const char* what, const char* context, const char* file, int line)
{
    Binding binding = {};
    std::vector<Row> rows;
    bool failed = false;
    int i = 0;
    int j = 0;
    while (!IsEnd(expected[i]) && j < actualCount) {
        // A match attempt may learn a window and then fail on another field. Working on a copy,
        // and keeping it only on success, stops that name from leaking into the next records.
        Binding trial = binding;
        if (matches(expected[i], actualAt(j), trial)) {
            binding = trial;
            // Described after the binding is updated, so a window learned by this very record
            // already shows its name.
            rows.push_back({DescribeExpected(expected[i]), DescribeActual(actualAt(j), binding),
                            false});
            ++i;
            ++j;
        } else if (FlagsOf(expected[i]) & Optional) {
            // Only the expected side moves on, so the same actual entry is tried against the next
            // record. The walk never goes back: with an optional A followed by a required A, a
            // single A in the log goes to the optional one and the required one is left over.
            rows.push_back({DescribeExpected(expected[i]), "(absent)", false});
            ++i;
        } else {
            // Neither index moves, so the pair that differed becomes the first row of the loop
            // below.
            failed = true;
            break;
        }
    }
    // After a difference the rest of both sides is listed next to each
    // other, unjudged but for the first row.
    bool first = true;
    while (!IsEnd(expected[i]) || j < actualCount) {
        const bool haveExpected = !IsEnd(expected[i]);
        const bool haveActual = j < actualCount;
        // Optional records left at the end of a log that matched so far are still just absent.
        // Once there is a difference, they are listed like the others.
        if (!failed && haveExpected && !haveActual && (FlagsOf(expected[i]) & Optional)) {
            rows.push_back({DescribeExpected(expected[i]), "(absent)", false});
            ++i;
            continue;
        }
        // Marks only the first row that is not an absent optional. If A and B are expected and
        // only A was logged, the first loop ends without a failure, and the row "B | (nothing
        // more)" is marked here and fails the check.
        const bool wrong = first || !failed;
        // No names are learned from here on, so a window first met after the difference shows as a
        // bare handle.
        rows.push_back({haveExpected ? DescribeExpected(expected[i]) : "(nothing more)",
                        haveActual ? DescribeActual(actualAt(j), binding) : "(nothing more)",
                        wrong});
        failed = true;
        first = false;
        i += haveExpected ? 1 : 0;
        j += haveActual ? 1 : 0;
    }
    // An incomplete log cannot show that the sequence was right, so dropped entries fail the check
    // even when every row matched.
    if (dropped > 0) {
        failed = true;
        rows.push_back({"", "(the log was full: " + std::to_string(dropped) + " not kept)", true});
    }
    if (failed) {
        // This failure does not end the test. The returned bool lets a caller stop by itself.
        ADD_FAILURE_AT(file, line) << context << ": the " << what
                                   << " differ from what was expected\n"
                                   << Listing(rows);
    }
    return !failed;
}

}  // namespace

// ---- Records ------------------------------------------------------------------

const ExpectedCall EndOfCalls = {};
// The extern declarations in the header give both markers external linkage, which a const at
// namespace scope would not have otherwise.
const ExpectedMessage EndOfMessages = {};

ExpectedCall Call(SimFunction function)
{
    ExpectedCall call = {};
    call.function = function;
    return call;
}

// Each method changes a copy and returns it, so calls can be chained and a shared record can be
// extended without being altered. Call(CallShowWindow).Window(2).Number(5) ends with checks
// 0x2001, that is CheckWindow and CheckNumber. Strings are kept as pointers and must outlive the
// record, as literals do.
#define EXPECTED_FIELD(Method, Type, field, check) \
    ExpectedCall ExpectedCall::Method(Type value) const \
    {                                                   \
        ExpectedCall call = *this;                      \
        call.field = value;                             \
        call.checks |= check;                           \
        return call;                                    \
    }

EXPECTED_FIELD(Window, int, window, CheckWindow)
EXPECTED_FIELD(Parent, int, parent, CheckParent)
EXPECTED_FIELD(Name, const char*, name, CheckName)
EXPECTED_FIELD(Text, const char*, text, CheckText)
EXPECTED_FIELD(Instance, HINSTANCE, values.instance, CheckInstance)
EXPECTED_FIELD(ExStyle, DWORD, values.exStyle, CheckExStyle)
EXPECTED_FIELD(Style, DWORD, values.style, CheckStyle)
EXPECTED_FIELD(Id, UINT_PTR, values.id, CheckId)
EXPECTED_FIELD(Message, UINT, values.message, CheckMessage)
EXPECTED_FIELD(WParam, WPARAM, values.wParam, CheckWParam)
EXPECTED_FIELD(LParam, LPARAM, values.lParam, CheckLParam)
EXPECTED_FIELD(Number, int, values.number, CheckNumber)
EXPECTED_FIELD(Result, LRESULT, values.result, CheckResult)
#undef EXPECTED_FIELD

#define EXPECTED_PAIR(Method, first, second, check)                          \
    ExpectedCall ExpectedCall::Method(int firstValue, int secondValue) const \
    {                                                                        \
        ExpectedCall call = *this;                                           \
        call.values.first = firstValue;                                      \
        call.values.second = secondValue;                                    \
        call.checks |= check;                                                \
        return call;                                                         \
    }

EXPECTED_PAIR(Place, x, y, CheckPlace)
EXPECTED_PAIR(Size, width, height, CheckSize)
#undef EXPECTED_PAIR

ExpectedCall ExpectedCall::MayBeAbsent() const
{
    ExpectedCall call = *this;
    call.checks |= Optional;
    return call;
}

// Style, place, size and parent stay unchecked until added. A null text is compared too: it
// demands that the call had none.
ExpectedCall Create(int window, const char* className, const char* text)
{
    return Call(CallCreateWindowExA).Window(window).Name(className).Text(text);
}

ExpectedCall Destroy(int window)
{
    return Call(CallDestroyWindow).Window(window);
}

ExpectedCall Show(int window, int command)
{
    return Call(CallShowWindow).Window(window).Number(command);
}

// All four arguments are compared, but the result is not; add Result for that.
ExpectedCall SendTo(int window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return Call(CallSendMessageA).Window(window).Message(message).WParam(wParam).LParam(lParam);
}

ExpectedCall SetText(int window, const char* text)
{
    return Call(CallSetWindowTextA).Window(window).Text(text);
}

ExpectedCall Stock(int index)
{
    return Call(CallGetStockObject).Number(index);
}

// ---- Names and the two checks ---------------------------------------------------

void NameWindow(int windowName, HWND window)
{
    // Slot 0 must stay null for NoWindow to mean the null handle. Giving a name a null handle
    // makes it free to learn again.
    if (windowName > NoWindow && windowName < NameCount)
        Given.handles[windowName] = window;
    else
        ADD_FAILURE() << "window name " << windowName << " is outside 1 to " << MaxWindowName;
}

void ForgetWindowNames()
{
    Given = WindowNames();
}

bool CheckCalls(const ExpectedCall* expected, const char* context, const char* file, int line)
{
    // The log is cleared only after the walk, which reads it until the listing is built. The next
    // check then sees only later calls. Names learned here are gone by then, so a window that
    // several checks must share needs NameWindow.
    const bool same = Walk(expected, SimCallCount(), SimCallAt, CallMatches, SimCallsDropped(),
                           "platform calls", context, file, line);
    SimClearCalls();
    return same;
}

bool CheckMessages(const ExpectedMessage* expected, const char* context, const char* file,
                   int line)
{
    const bool same = Walk(expected, SimDeliveryCount(), SimDeliveryAt, MessageMatches,
                           SimDeliveriesDropped(), "messages", context, file, line);
    SimClearDeliveries();
    return same;
}

int CountCalls(SimFunction function)
{
    int count = 0;
    // Each comparison adds 0 or 1. Calls dropped from a full log are not counted.
    for (int i = 0; i < SimCallCount(); ++i)
        count += SimCallAt(i).function == function;
    return count;
}

// The pointer leads into the log and is no copy, so use it before ok_sequence clears the log, and
// test it for null.
const SimCall* FirstCall(SimFunction function)
{
    for (int i = 0; i < SimCallCount(); ++i) {
        if (SimCallAt(i).function == function)
            return &SimCallAt(i);
    }
    return nullptr;
}

const SimCall* LastCall(SimFunction function)
{
    // Searches from the end; with an empty log i starts at -1 and the result is null.
    for (int i = SimCallCount() - 1; i >= 0; --i) {
        if (SimCallAt(i).function == function)
            return &SimCallAt(i);
    }
    return nullptr;
}

// Holds pointers into the log, as FirstCall returns, and is empty when nothing matches.
std::vector<const SimCall*> MessageCalls(SimFunction function, UINT message)
{
    std::vector<const SimCall*> calls;
    for (int i = 0; i < SimCallCount(); ++i) {
        const SimCall& call = SimCallAt(i);
        if (call.function == function && call.message == message)
            calls.push_back(&call);
    }
    return calls;
}

// GoogleTest finds this overload through the argument's type when it prints a SimFunction in a
// failed assertion.
void PrintTo(SimFunction function, std::ostream* out)
{
    *out << (function == NoCall ? "NoCall" : std::string("Call") + SimFunctionName(function));
}

// Matching a call's message compares these texts too. A number without a name falls back to hex,
// so 0x401 without one reads "0x401".
std::string MessageName(UINT message)
{
    const char* name = SimMessageName(message);
    return name != nullptr ? name : Hex(message);
}

std::ostream& operator<<(std::ostream& out, AsHex number)
{
    // hex and uppercase stick to a stream. Without restoring the flags, a 10 printed after this
    // value in the same case record would read "A".
    const std::ios::fmtflags flags = out.flags();
    out << "0x" << std::hex << std::uppercase << number.value;
    out.flags(flags);
    return out;
}

// Names are forgotten along with the reset, so no handle from an earlier test stays bound. A
// fixture that overrides this must call it.
void SimTest::SetUp()
{
    SimReset();
    ForgetWindowNames();
}

// Runs after the test body and reports each fault as a failure of its own, so one does not hide
// the next.
void SimTest::TearDown()
{
    for (int i = 0; i < SimFaultCount(); ++i)
        ADD_FAILURE() << "simulation fault: " << SimFaultAt(i);
}
