// The record lines of a scenario, the same on both sides.
#include "tests/scenarios/record.h"

#include "platform/sim/message_table.h"

#include <stdio.h>
#include <string.h>

namespace {

// Turns a platform head and a scenario's events into lines of text, and reads the head back from
// such lines. One table of formats serves both directions, with the numbers passed between as a
// flat array whose order HeadNumbers and SetHead must share. Message lines join a name, decoded
// parameters and, for sent messages, a result. RecordLines finally merges the message lines with
// what was seen among them and adds the exit code.
struct Named {
    unsigned number;
    const char* name;
};

const Named HitCodes[] = {
    {0, "HTNOWHERE"}, {1, "HTCLIENT"},   {2, "HTCAPTION"},     {3, "HTSYSMENU"},
    {8, "HTMINBUTTON"}, {9, "HTMAXBUTTON"}, {10, "HTLEFT"},     {11, "HTRIGHT"},
    {12, "HTTOP"},      {13, "HTTOPLEFT"},  {14, "HTTOPRIGHT"}, {15, "HTBOTTOM"},
    {16, "HTBOTTOMLEFT"}, {17, "HTBOTTOMRIGHT"}, {18, "HTBORDER"}, {20, "HTCLOSE"},
};

const char* const SizeKinds[] = {"restored", "minimised", "maximised"};

// The head's lines after the platform's name, each with its numbers in
// the order of HeadNumbers; the same text writes a line and reads it.
struct HeadLine {
    const char* format;
    // Must equal the count of conversions in the format: ReadHead compares it with what sscanf
    // returns, and both directions step through the array by it.
    int numbers;
};
constexpr HeadLine HeadFormats[] = {
    {"screen %dx%d work area at %d,%d %dx%d", 6},
    {"frame %d caption %d", 2},
    {"caption icon %d close %d maximise %d minimise %d", 4},
    {"corners along the sides %d along the top and bottom %d", 2},
    {"tracking at least %dx%d at most the screen and %d", 3},
    {"minimised at %d,%d %dx%d", 4},
    {"maximised at %d,%d %dx%d", 4},
};
// Adds up to 25 for the lines above: 2 for the screen, 4 for each of three rectangles and 11
// stated numbers. Being constexpr, it can size the arrays.
constexpr int HeadNumberCount()
{
    int count = 0;
    for (const HeadLine& line : HeadFormats)
        count += line.numbers;
    return count;
}
// Every line's routine passes six numbers, of which its format takes its own.
const int HeadNumberRoom = HeadNumberCount() + 6;
const char PlatformStart[] = "platform ";

// The numbers of the set that the head states as they are, in its order.
constexpr int SimMeasures::*const StatedNumbers[] = {
    &SimMeasures::frame,
    &SimMeasures::caption,
    &SimMeasures::iconWidth,
    &SimMeasures::closeWidth,
    &SimMeasures::maximiseWidth,
    &SimMeasures::minimiseWidth,
    &SimMeasures::cornerAlongSides,
    &SimMeasures::cornerAlongEnds,
    &SimMeasures::smallestTrackWidth,
    &SimMeasures::smallestTrackHeight,
    &SimMeasures::trackMargin,
};

// Writes place and size instead of edges, and moves the caller's pointer past the four numbers. A
// rectangle with edges 10,20,110,70 becomes 10,20,100,50.
void PutRect(int*& n, const RECT& r)
{
    *n++ = r.left;
    *n++ = r.top;
    *n++ = r.right - r.left;
    *n++ = r.bottom - r.top;
}

// The inverse of PutRect: adds the size to the place to get the right and bottom edges back.
RECT TakeRect(const int*& n)
{
    const RECT r = {n[0], n[1], n[0] + n[2], n[1] + n[3]};
    n += 4;
    return r;
}

// The head's numbers in the order of the lines' formats.
void HeadNumbers(const PlatformHead& h, int* n)
{
    const SimMeasures& m = h.measures;
    *n++ = h.screen.x;
    *n++ = h.screen.y;
    // The head holds no work area, only the margins reserved around it, so it is worked out here
    // from those and the screen.
    PutRect(n, sim::WorkArea(m, h.screen));
    for (int SimMeasures::*number : StatedNumbers)
        *n++ = m.*number;
    PutRect(n, h.minimised);
    PutRect(n, h.maximised);
}

// Takes the numbers in exactly the order HeadNumbers puts them. The platform's name must already
// be in the head, since CompleteHead reads it.
void SetHead(const int* n, PlatformHead& h)
{
    SimMeasures& m = h.measures;
    h.screen = POINT{n[0], n[1]};
    n += 2;
    // Kept aside until the end, because turning it into margins is left to CompleteHead, which
    // also needs the minimised place read further down.
    const RECT work = TakeRect(n);
    for (int SimMeasures::*number : StatedNumbers)
        m.*number = *n++;
    h.minimised = TakeRect(n);
    h.maximised = TakeRect(n);
    CompleteHead(h, work);
}

// The arguments go through as long, so a format must use long conversions such as %ld or %lx; one
// with a single conversion ignores b. Text beyond 63 characters is cut.
std::string Format(const char* format, long a, long b = 0)
{
    char text[64];
    snprintf(text, sizeof text, format, a, b);
    return text;
}

// The name that the table gives the number, null if it gives none.
template <size_t Count>
const char* NameIn(const Named (&table)[Count], unsigned number)
{
    for (const Named& n : table) {
        if (n.number == number)
            return n.name;
    }
    return nullptr;
}

std::string HitName(long code)
{
    // A negative code is kept from the unsigned lookup and written as a number, so -2 gives "hit
    // -2".
    const char* name = code >= 0 ? NameIn(HitCodes, static_cast<unsigned>(code)) : nullptr;
    return name != nullptr ? name : Format("hit %ld", code);
}

int Low(uintptr_t value)
{
    // The cast to short keeps the sign: 0xFFFF becomes -1, as coordinates left of or above the
    // origin need.
    return static_cast<short>(value & 0xFFFF);
}

int High(uintptr_t value)
{
    return static_cast<short>((value >> 16) & 0xFFFF);
}

// For words that are sizes, message numbers or identifiers, where 0xFFFF must stay 65535 and not
// turn into -1.
unsigned UnsignedLow(uintptr_t value)
{
    return static_cast<unsigned>(value & 0xFFFF);
}

std::string Point(intptr_t lParam)
{
    const uintptr_t value = static_cast<uintptr_t>(lParam);
    return Format(" at %ld,%ld", Low(value), High(value));
}

// What follows the message's name: its parameters as the reader wants them.
std::string Parameters(const MessageRecord& r)
{
    const uintptr_t l = static_cast<uintptr_t>(r.lParam);
    switch (r.message) {
    case 0x0001:  // WM_CREATE, WM_NCCREATE: the creation record is a pointer
    case 0x0081:
    case 0x0002:  // WM_DESTROY, WM_CLOSE: nothing
    case 0x0010:
        return "";
    case 0x0005: {  // WM_SIZE
        // The test keeps wParam inside the table of three kinds; other values are written as
        // numbers.
        const std::string kind =
            r.wParam < 3 ? SizeKinds[r.wParam] : Format("kind %ld", static_cast<long>(r.wParam));
        return " " + kind + Format(" %ldx%ld", UnsignedLow(l), UnsignedLow(l >> 16));
    }
    case 0x0003:  // WM_MOVE, WM_NCHITTEST
    case 0x0084:
        return Point(r.lParam);
    case 0x0200:  // mouse messages: the keys and the client point
    case 0x0201:
    case 0x0202:
        return Format(" keys 0x%lx", static_cast<long>(r.wParam)) + Point(r.lParam);
    case 0x00A0:  // WM_NCMOUSEMOVE and the left button's: the part and the screen point
    case 0x00A1:
    case 0x00A2:
        return " " + HitName(static_cast<long>(r.wParam)) + Point(r.lParam);
    case 0x0020:  // WM_SETCURSOR: for which hit-test code and which mouse message
        // The low word is read with its sign because hit-test codes can be negative, the high word
        // without it because it is a message number.
        return " " + HitName(Low(l)) + " for " + MessageName(UnsignedLow(l >> 16));
    case 0x0210:  // WM_PARENTNOTIFY: the event and the child's identifier
        return " " + MessageName(UnsignedLow(r.wParam)) +
               Format(" id %ld", static_cast<long>(UnsignedLow(r.wParam >> 16)));
    case 0x0111:  // WM_COMMAND: identifier, code, and whether a control sent it
        // The lParam is a control's handle, which differs from run to run, so only whether there
        // is one goes into the line.
        return Format(" id %ld code %ld", UnsignedLow(r.wParam), UnsignedLow(r.wParam >> 16)) +
               (r.lParam != 0 ? " from a control" : "");
    }
    return Format(" w=0x%lx l=0x%lx", static_cast<long>(r.wParam), static_cast<long>(r.lParam));
}

std::string Result(const MessageRecord& r)
{
    if (r.posted)
        return "";
    // A hit test's result is itself a code, so it is written by name like the codes among the
    // parameters.
    if (r.message == 0x0084)
        return " = " + HitName(r.result);
    return Format(" = %ld", static_cast<long>(r.result));
}

// Bytes outside printable ASCII as \xNN, so a listing shows the text's
// Windows-1252 letters unambiguously.
std::string Quoted(const char* text)
{
    std::string out = "\"";
    for (const char* p = text; *p != '\0'; ++p) {
        // Where char is signed, a letter such as 0xE9 would be negative and fail to print as two
        // hex digits; the cast keeps it at 233, written \xE9.
        const unsigned char byte = static_cast<unsigned char>(*p);
        // The quote and the backslash are escaped too, so neither can be taken for the end of the
        // text or the start of an escape.
        if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\')
            out += *p;
        else
            out += Format("\\x%02lX", byte);
    }
    return out + "\"";
}

}  // namespace

std::vector<std::string> HeadLines(const PlatformHead& head)
{
    int numbers[HeadNumberRoom] = {};
    HeadNumbers(head, numbers);
    std::vector<std::string> lines = {PlatformStart + head.platform};
    const int* n = numbers;
    for (const HeadLine& line : HeadFormats) {
        char text[128];
        // Six numbers are read whatever the format uses. The last line starts at index 21 and so
        // reads up to 26, past the 25 real numbers, which is what the spare room is for.
        snprintf(text, sizeof text, line.format, n[0], n[1], n[2], n[3], n[4], n[5]);
        lines.push_back(text);
        n += line.numbers;
    }
    return lines;
}

// Expects the platform's line and then one line for each format, in order. The name is stored
// before the numbers are checked, so on false the head may already hold a new name while its
// numbers are untouched.
bool ReadHead(const std::vector<std::string>& lines, PlatformHead& head)
{
    const size_t count = 1 + sizeof HeadFormats / sizeof HeadFormats[0];
    if (lines.size() < count || lines[0].compare(0, strlen(PlatformStart), PlatformStart) != 0)
        return false;
    head.platform = lines[0].substr(strlen(PlatformStart));
    int numbers[HeadNumberRoom] = {};
    int* n = numbers;
    for (size_t i = 1; i < count; ++i) {
        const HeadLine& line = HeadFormats[i - 1];
        // A line counts only if all its numbers were read; fixed words that differ stop sscanf
        // early and give a smaller count.
        if (sscanf(lines[i].c_str(), line.format, &n[0], &n[1], &n[2], &n[3], &n[4], &n[5]) !=
            line.numbers)
            return false;
        n += line.numbers;
    }
    SetHead(numbers, head);
    return true;
}

// Needs the screen, the minimised place and the platform's name set beforehand. On a screen 768
// high, a work area ending at 738 leaves 30 reserved at the bottom.
void CompleteHead(PlatformHead& head, const RECT& workArea)
{
    SimMeasures& m = head.measures;
    m.reservedLeft = workArea.left;
    m.reservedTop = workArea.top;
    m.reservedRight = head.screen.x - workArea.right;
    m.reservedBottom = head.screen.y - workArea.bottom;
    m.minimisedWidth = head.minimised.right - head.minimised.left;
    m.minimisedHeight = head.minimised.bottom - head.minimised.top;
    // Counts as parked only if both coordinates are at that place.
    m.minimisedParked =
        head.minimised.left == sim::ParkedPlace && head.minimised.top == sim::ParkedPlace;
    m.stillCursorHearsOfChanges = StillCursorHearsOfChanges(head.platform);
}

bool StillCursorHearsOfChanges(const std::string& platform)
{
    int major = 0;
    // "Wine 8.0" reads 8 and gives false, "Wine 10.0" gives true. "Windows 10.0.19045" stops
    // matching at its fourth letter, so no number is read and the answer is true.
    return sscanf(platform.c_str(), "Wine %d", &major) != 1 || major >= 10;
}

std::string MessageName(unsigned message)
{
    const SimMessageEntry* entry = SimFindMessage(message);
    return entry != nullptr ? entry->name : Format("0x%04lX", static_cast<long>(message));
}

std::string InBoxes(int openBoxes, const std::string& line)
{
    return Format("[boxes %ld] ", openBoxes) + line;
}

std::string WithoutBoxes(const std::string& line)
{
    const char* const start = "[boxes ";
    const size_t end = line.find("] ");
    // A line without the count comes back unchanged, so callers may pass either kind.
    if (line.compare(0, strlen(start), start) != 0 || end == std::string::npos)
        return line;
    // Skips the bracket and the space: in "[boxes 1] sent" they are found at 8, and the rest
    // starts at 10.
    return line.substr(end + 2);
}

std::string MessageLine(const MessageRecord& record)
{
    return InBoxes(record.openBoxes, std::string(record.posted ? "posted " : "sent ") +
                                         MessageName(record.message) + Parameters(record) +
                                         Result(record));
}

std::string SeenLine(int openBoxes, int stepsRun)
{
    // Zero steps means the moment after the start, before the first step has run.
    return InBoxes(openBoxes, stepsRun == 0 ? "after the start" : Format("after step %ld", stepsRun));
}

std::string ChildLine(int openBoxes, const char* className, int x, int y, int width, int height,
                      uint32_t style, uint32_t exStyle, int id, const char* text)
{
    // The platform reports a system class in its own mixed case.
    std::string upper = className;
    // Changes only the letters a to z, whatever the locale, so "Button" and "BUTTON" give the same
    // line.
    for (char& c : upper)
        c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return InBoxes(openBoxes, "child " + upper + Format(" at %ld,%ld", x, y) +
                                  Format(" %ldx%ld", width, height) +
                                  Format(" style 0x%08lX", static_cast<long>(style)) +
                                  Format(" ex 0x%lX", static_cast<long>(exStyle)) +
                                  Format(" id %ld", id) + " " + Quoted(text));
}

std::string WindowLine(int openBoxes, int x, int y, int width, int height, int clientWidth,
                       int clientHeight)
{
    return InBoxes(openBoxes, "window" + Format(" at %ld,%ld", x, y) +
                                  Format(" %ldx%ld", width, height) +
                                  Format(" client %ldx%ld", clientWidth, clientHeight));
}

std::string ExitLine(int code)
{
    return InBoxes(0, Format("exit %ld", code));
}

// Expects seen in ascending order of afterMessages, since it is walked once and never searched.
std::vector<std::string> RecordLines(const std::vector<std::string>& messageLines,
                                     const std::vector<Seen>& seen, int exitCode)
{
    std::vector<std::string> lines;
    size_t next = 0;  // of seen
    // Runs one pass beyond the last message, so that what was seen after all of them is still
    // written.
    for (size_t i = 0; i <= messageLines.size(); ++i) {
        // Goes before the message of the same index: an entry with afterMessages 2 lands after
        // messages 0 and 1. Several entries with the same count keep their order.
        for (; next < seen.size() && seen[next].afterMessages <= i; ++next)
            lines.insert(lines.end(), seen[next].lines.begin(), seen[next].lines.end());
        if (i < messageLines.size())
            lines.push_back(messageLines[i]);
    }
    lines.push_back(ExitLine(exitCode));
    return lines;
}
