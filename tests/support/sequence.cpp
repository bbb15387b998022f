// The one comparison walk behind ok_sequence and ok_messages, the window
// names it resolves, and the listing it prints on a difference.
#include "tests/support/sequence.h"

#include <string.h>

#include <algorithm>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace {

const int NameCount = MaxWindowName + 1;

struct WindowNames {
    HWND handles[NameCount];
};

WindowNames Given;  // from NameWindow, kept across comparisons

// ---- Matching ---------------------------------------------------------------

// The names of one comparison: the given ones and those learned so far.
struct Binding {
    WindowNames learned;

    HWND Bound(int name) const
    {
        return Given.handles[name] != nullptr ? Given.handles[name] : learned.handles[name];
    }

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
        if (name <= NoWindow || name >= NameCount)
            return name == NoWindow && actual == nullptr;
        if (Bound(name) != nullptr)
            return Bound(name) == actual;
        if (actual == nullptr || Holds(actual))
            return false;
        learned.handles[name] = actual;
        return true;
    }

    int NameOf(HWND window) const
    {
        for (int name = 1; name < NameCount; ++name) {
            if (window != nullptr && Bound(name) == window)
                return name;
        }
        return NoWindow;
    }
};

bool SameString(const char* expected, bool actualPresent, const char* actual)
{
    if (expected == nullptr)
        return !actualPresent;
    return actualPresent && strcmp(expected, actual) == 0;
}

bool CallMatches(const ExpectedCall& e, const SimCall& a, Binding& binding)
{
    const unsigned c = e.checks;
    return e.function == a.function &&
           (!(c & CheckWindow) || binding.Matches(e.window, a.window)) &&
           (!(c & CheckParent) || binding.Matches(e.parent, a.parent)) &&
           (!(c & CheckInstance) || e.instance == a.instance) &&
           (!(c & CheckName) || SameString(e.name, a.hasName, a.name)) &&
           (!(c & CheckText) || SameString(e.text, a.hasText, a.text)) &&
           (!(c & CheckExStyle) || e.exStyle == a.exStyle) &&
           (!(c & CheckStyle) || e.style == a.style) &&
           (!(c & CheckPlace) || (e.x == a.x && e.y == a.y)) &&
           (!(c & CheckSize) || (e.width == a.width && e.height == a.height)) &&
           (!(c & CheckId) || e.id == a.id) &&
           (!(c & CheckMessage) || e.message == a.message) &&
           (!(c & CheckWParam) || e.wParam == a.wParam) &&
           (!(c & CheckLParam) || e.lParam == a.lParam) &&
           (!(c & CheckNumber) || e.number == a.number) &&
           (!(c & CheckResult) || e.result == a.result);
}

unsigned RouteFlag(SimRoute route)
{
    return route == SimPosted ? Posted : Sent;
}

bool MessageMatches(const ExpectedMessage& e, const SimDelivery& a, Binding& binding)
{
    const unsigned c = e.flags;
    return e.message == a.message && (c & RouteFlag(a.route)) != 0 &&
           binding.Matches(e.window, a.window) &&
           (!(c & CheckWParam) || e.wParam == a.wParam) &&
           (!(c & CheckLParam) || e.lParam == a.lParam) &&
           (!(c & CheckResult) || e.result == a.result);
}

// ---- Describing ---------------------------------------------------------------

std::string Hex(uintptr_t value)
{
    std::ostringstream out;
    out << "0x" << std::hex << std::uppercase << value;
    return out.str();
}

std::string Quoted(const char* text)
{
    if (text == nullptr)
        return "null";
    std::ostringstream out;
    out << '"';
    for (const char* p = text; *p != '\0'; ++p) {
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

std::string MessageName(UINT message)
{
    static const struct {
        UINT message;
        const char* name;
    } names[] = {
        {WM_CREATE, "WM_CREATE"},       {WM_DESTROY, "WM_DESTROY"},
        {WM_MOVE, "WM_MOVE"},           {WM_SIZE, "WM_SIZE"},
        {WM_CLOSE, "WM_CLOSE"},         {WM_QUIT, "WM_QUIT"},
        {WM_SETFONT, "WM_SETFONT"},     {WM_COMMAND, "WM_COMMAND"},
        {WM_MOUSEMOVE, "WM_MOUSEMOVE"}, {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
        {WM_LBUTTONUP, "WM_LBUTTONUP"}, {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
        {STM_SETIMAGE, "STM_SETIMAGE"},
    };
    for (const auto& entry : names) {
        if (entry.message == message)
            return entry.name;
    }
    return Hex(message);
}

std::string ExpectedWindow(int name)
{
    return name == NoWindow ? "null" : "#" + std::to_string(name);
}

std::string ActualWindow(HWND window, const Binding& binding)
{
    if (window == nullptr)
        return "null";
    const int name = binding.NameOf(window);
    return Hex(reinterpret_cast<uintptr_t>(window)) +
           (name != NoWindow ? " #" + std::to_string(name) : std::string());
}

// The fields that show in a description of each function, in print order.
unsigned FieldsOf(SimFunction function)
{
    const unsigned messageFields = CheckWindow | CheckMessage | CheckWParam | CheckLParam;
    switch (function) {
    case CallRegisterClassExA:
        return CheckName | CheckStyle | CheckInstance;
    case CallCreateWindowExA:
        return CheckExStyle | CheckName | CheckText | CheckStyle | CheckPlace | CheckSize |
               CheckParent | CheckId | CheckInstance | CheckLParam | CheckWindow;
    case CallDestroyWindow:
    case CallGetWindowRect:
        return CheckWindow;
    case CallShowWindow:
        return CheckWindow | CheckNumber;
    case CallSetWindowTextA:
        return CheckWindow | CheckText;
    case CallSendMessageA:
    case CallDefWindowProcA:
    case CallGetMessageA:
    case CallTranslateMessage:
    case CallDispatchMessageA:
        return messageFields;
    case CallGetSystemMetrics:
    case CallGetStockObject:
    case CallPostQuitMessage:
        return CheckNumber;
    case CallLoadIconA:
    case CallLoadCursorA:
    case CallLoadBitmapA:
        return CheckInstance | CheckName;
    case CallMessageBoxA:
        return CheckWindow | CheckText | CheckName | CheckNumber;
    default:
        return 0;
    }
}

// One call's fields as text, each shown by a printer that knows its value;
// a field the expectation leaves open shows as "*".
struct FieldPrinters {
    std::function<std::string()> window, parent, instance, name, text, exStyle, style, place,
        size, id, message, wParam, lParam, number, result;
};

std::string DescribeCall(SimFunction function, unsigned shown, const FieldPrinters& p)
{
    const struct {
        Check field;
        const char* label;
        const std::function<std::string()>* print;
    } order[] = {
        {CheckExStyle, "ex ", &p.exStyle}, {CheckName, "", &p.name},
        {CheckText, "", &p.text},          {CheckStyle, "style ", &p.style},
        {CheckPlace, "at ", &p.place},     {CheckSize, "", &p.size},
        {CheckParent, "parent ", &p.parent}, {CheckId, "id ", &p.id},
        {CheckInstance, "inst ", &p.instance}, {CheckMessage, "", &p.message},
        {CheckWParam, "", &p.wParam},      {CheckLParam, "", &p.lParam},
        {CheckNumber, "", &p.number},
    };
    const bool windowFirst = function != CallCreateWindowExA;
    std::string out = SimFunctionName(function);
    out += "(";
    bool first = true;
    auto add = [&](const std::string& piece) {
        out += (first ? "" : ", ") + piece;
        first = false;
    };
    if (windowFirst && (shown & CheckWindow))
        add(p.window());
    for (const auto& field : order) {
        // A creation's lParam is its creation parameter.
        const bool param = field.field == CheckLParam && !windowFirst;
        if (shown & field.field)
            add((param ? "param " : field.label) + (*field.print)());
    }
    out += ")";
    if (!windowFirst)
        out += " -> " + p.window();
    const std::string result = p.result();
    if (!result.empty())
        out += " = " + result;
    return out;
}

std::function<std::string()> Open(unsigned checks, Check field,
                                  std::function<std::string()> print)
{
    if (checks & field)
        return print;
    return [] { return std::string("*"); };
}

std::string DescribeExpected(const ExpectedCall& e)
{
    if (e.function == NoCall)
        return "";
    const unsigned c = e.checks;
    FieldPrinters p;
    p.window = Open(c, CheckWindow, [&] { return ExpectedWindow(e.window); });
    p.parent = Open(c, CheckParent, [&] { return ExpectedWindow(e.parent); });
    p.instance = Open(c, CheckInstance, [&] { return Hex(reinterpret_cast<uintptr_t>(e.instance)); });
    p.name = Open(c, CheckName, [&] { return Quoted(e.name); });
    p.text = Open(c, CheckText, [&] { return Quoted(e.text); });
    p.exStyle = Open(c, CheckExStyle, [&] { return Hex(e.exStyle); });
    p.style = Open(c, CheckStyle, [&] { return Hex(e.style); });
    p.place = Open(c, CheckPlace, [&] { return std::to_string(e.x) + "," + std::to_string(e.y); });
    p.size = Open(c, CheckSize,
                  [&] { return std::to_string(e.width) + "x" + std::to_string(e.height); });
    p.id = Open(c, CheckId, [&] { return std::to_string(e.id); });
    p.message = Open(c, CheckMessage, [&] { return MessageName(e.message); });
    p.wParam = Open(c, CheckWParam, [&] { return Hex(e.wParam); });
    p.lParam = Open(c, CheckLParam, [&] { return Hex(static_cast<uintptr_t>(e.lParam)); });
    p.number = Open(c, CheckNumber, [&] { return std::to_string(e.number); });
    p.result = [&] {
        return (c & CheckResult) ? Hex(static_cast<uintptr_t>(e.result)) : std::string();
    };
    return std::string((c & Optional) ? "(optional) " : "") +
           DescribeCall(e.function, FieldsOf(e.function), p);
}

std::string DescribeActual(const SimCall& a, const Binding& b)
{
    FieldPrinters p;
    p.window = [&] { return ActualWindow(a.window, b); };
    p.parent = [&] { return ActualWindow(a.parent, b); };
    p.instance = [&] { return Hex(reinterpret_cast<uintptr_t>(a.instance)); };
    p.name = [&] { return Quoted(a.hasName ? a.name : nullptr); };
    p.text = [&] { return Quoted(a.hasText ? a.text : nullptr); };
    p.exStyle = [&] { return Hex(a.exStyle); };
    p.style = [&] { return Hex(a.style); };
    p.place = [&] { return std::to_string(a.x) + "," + std::to_string(a.y); };
    p.size = [&] { return std::to_string(a.width) + "x" + std::to_string(a.height); };
    p.id = [&] { return std::to_string(a.id); };
    p.message = [&] { return MessageName(a.message); };
    p.wParam = [&] { return Hex(a.wParam); };
    p.lParam = [&] { return Hex(static_cast<uintptr_t>(a.lParam)); };
    p.number = [&] { return std::to_string(a.number); };
    p.result = [&] { return Hex(static_cast<uintptr_t>(a.result)); };
    std::string out = DescribeCall(a.function, FieldsOf(a.function), p);
    if (a.openBoxes > 0)
        out += " [in box " + std::to_string(a.openBoxes) + "]";
    return out;
}

std::string Route(unsigned flags)
{
    std::string out;
    if (flags & Sent)
        out += "sent";
    if (flags & Posted)
        out += out.empty() ? "posted" : "|posted";
    return out;
}

std::string DescribeExpected(const ExpectedMessage& e)
{
    const unsigned c = e.flags;
    std::string out = std::string((c & Optional) ? "(optional) " : "") + ExpectedWindow(e.window) +
                      " " + MessageName(e.message) + " " + Route(c);
    out += " w=" + ((c & CheckWParam) ? Hex(e.wParam) : std::string("*"));
    out += " l=" + ((c & CheckLParam) ? Hex(static_cast<uintptr_t>(e.lParam)) : std::string("*"));
    if (c & CheckResult)
        out += " = " + Hex(static_cast<uintptr_t>(e.result));
    return out;
}

std::string DescribeActual(const SimDelivery& a, const Binding& b)
{
    std::string out = ActualWindow(a.window, b) + " " + MessageName(a.message) + " " +
                      Route(RouteFlag(a.route)) + " w=" + Hex(a.wParam) +
                      " l=" + Hex(static_cast<uintptr_t>(a.lParam)) +
                      " = " + Hex(static_cast<uintptr_t>(a.result));
    if (a.openBoxes > 0)
        out += " [in box " + std::to_string(a.openBoxes) + "]";
    return out;
}

bool IsEnd(const ExpectedCall& e)
{
    return e.function == NoCall;
}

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
        Binding trial = binding;
        if (matches(expected[i], actualAt(j), trial)) {
            binding = trial;
            rows.push_back({DescribeExpected(expected[i]), DescribeActual(actualAt(j), binding),
                            false});
            ++i;
            ++j;
        } else if (FlagsOf(expected[i]) & Optional) {
            rows.push_back({DescribeExpected(expected[i]), "(absent)", false});
            ++i;
        } else {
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
        if (!failed && haveExpected && !haveActual && (FlagsOf(expected[i]) & Optional)) {
            rows.push_back({DescribeExpected(expected[i]), "(absent)", false});
            ++i;
            continue;
        }
        const bool wrong = first || !failed;
        rows.push_back({haveExpected ? DescribeExpected(expected[i]) : "(nothing more)",
                        haveActual ? DescribeActual(actualAt(j), binding) : "(nothing more)",
                        wrong});
        failed = true;
        first = false;
        i += haveExpected ? 1 : 0;
        j += haveActual ? 1 : 0;
    }
    if (dropped > 0) {
        failed = true;
        rows.push_back({"", "(the log was full: " + std::to_string(dropped) + " not kept)", true});
    }
    if (failed) {
        ADD_FAILURE_AT(file, line) << context << ": the " << what
                                   << " differ from what was expected\n"
                                   << Listing(rows);
    }
    return !failed;
}

}  // namespace

// ---- Records ------------------------------------------------------------------

const ExpectedCall EndOfCalls = {};
const ExpectedMessage EndOfMessages = {};

ExpectedCall Call(SimFunction function)
{
    ExpectedCall call = {};
    call.function = function;
    return call;
}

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
EXPECTED_FIELD(Instance, HINSTANCE, instance, CheckInstance)
EXPECTED_FIELD(Name, const char*, name, CheckName)
EXPECTED_FIELD(Text, const char*, text, CheckText)
EXPECTED_FIELD(ExStyle, DWORD, exStyle, CheckExStyle)
EXPECTED_FIELD(Style, DWORD, style, CheckStyle)
EXPECTED_FIELD(Id, UINT_PTR, id, CheckId)
EXPECTED_FIELD(Message, UINT, message, CheckMessage)
EXPECTED_FIELD(WParam, WPARAM, wParam, CheckWParam)
EXPECTED_FIELD(LParam, LPARAM, lParam, CheckLParam)
EXPECTED_FIELD(Number, int, number, CheckNumber)
EXPECTED_FIELD(Result, LRESULT, result, CheckResult)
#undef EXPECTED_FIELD

#define EXPECTED_PAIR(Method, first, second, check)               \
    ExpectedCall ExpectedCall::Method(int firstValue, int secondValue) const \
    {                                                                \
        ExpectedCall call = *this;                                   \
        call.first = firstValue;                                     \
        call.second = secondValue;                                   \
        call.checks |= check;                                        \
        return call;                                                 \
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

void SimTest::SetUp()
{
    SimReset();
    ForgetWindowNames();
}

void SimTest::TearDown()
{
    for (int i = 0; i < SimFaultCount(); ++i)
        ADD_FAILURE() << "simulation fault: " << SimFaultAt(i);
}
