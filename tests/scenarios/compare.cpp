// What of a record is compared, the known differences between the platform
// and the simulation, and the side-by-side listing of the comparison.
#include "tests/scenarios/compare.h"

#include "platform/sim/message_table.h"
#include "tests/scenarios/record.h"

#include <string.h>

#include <algorithm>

namespace {

enum Side { PlatformOnly, Both };

enum Treatment {
    LeftOut,         // the line is not compared
    ResultLeftOut,   // the line is compared up to its result
    EchoesMerged,    // the pointer's echoes of a movement are merged into it
    LoneLeftOut,     // a hit test that no WM_SETCURSOR follows is not compared
};

// The known differences between the records, each with its reason: on the
// platforms whose names start with the first text, lines that start so
// (after the route too) are treated so, on the side named.
struct KnownDifference {
    const char* platforms;
    Side side;
    const char* start;
    Treatment treatment;
    const char* reason;
};

const KnownDifference KnownDifferences[] = {
    {"", PlatformOnly, "WM_ERASEBKGND", LeftOut, "drawing: the simulation draws nothing"},
    {"", PlatformOnly, "WM_PAINT", LeftOut, "drawing: the simulation draws nothing"},
    {"", PlatformOnly, "WM_CTLCOLORSTATIC", LeftOut, "drawing: the labels ask for their colours"},
    {"", PlatformOnly, "WM_CTLCOLORBTN", LeftOut, "drawing: the buttons ask for their colours"},
    {"", PlatformOnly, "WM_GETTEXT", LeftOut, "drawing: the caption's text, read to draw it"},
    {"Wine 8.", Both, "sent WM_NCCREATE", ResultLeftOut,
     "Wine 8's WH_CALLWNDPROCRET reports 0 for a message whose lParam points at a structure; "
     "the window was made, so the procedure gave TRUE (Wine 10 reports it)"},
    {"Wine ", Both, "sent WM_NCHITTEST", EchoesMerged,
     "under Wine the mouse input's warp of the X pointer comes back as movements of its own: "
     "to the same place, or back to the place before and once more to the new one (Wine 10 "
     "keeps few of them)"},
    {"Wine 10.", PlatformOnly, "sent WM_NCHITTEST", LoneLeftOut,
     "Wine 10 asks the main window for the part under points at its child controls while they "
     "are made and destroyed, with no mouse event (no WM_SETCURSOR follows); the program leaves "
     "WM_NCHITTEST to the default procedure and reads nothing of it"},
};

bool AppliesTo(const KnownDifference& k, const std::string& platform)
{
    return platform.compare(0, strlen(k.platforms), k.platforms) == 0;
}

bool Begins(const std::string& line, const char* start)
{
    return line.compare(0, strlen(start), start) == 0;
}

// A line's own words, after the count of open boxes.
bool Says(const std::string& line, const char* start)
{
    return Begins(WithoutBoxes(line), start);
}

std::string WithoutRoute(const std::string& words)
{
    const size_t space = words.find(' ');
    return space == std::string::npos ? words : words.substr(space + 1);
}

bool IsMessage(const std::string& line)
{
    return Says(line, "sent ") || Says(line, "posted ");
}

bool StartsWith(const std::string& line, const char* start)
{
    return Says(line, start) || Begins(WithoutRoute(WithoutBoxes(line)), start);
}

// Whether the simulation models what the line records: a message as the
// one table of them says (platform/sim/message_table.h), anything else
// always.
bool Modelled(const std::string& line)
{
    if (!IsMessage(line))
        return true;
    const std::string rest = WithoutRoute(WithoutBoxes(line));
    const std::string message = rest.substr(0, rest.find(' '));
    for (const SimMessageEntry& entry : SimMessageTable) {
        if (message == entry.name)
            return entry.model == SimModelled;
    }
    return false;
}

// The platform's answer to one mouse event: the hit test, the cursor and,
// unless the point is on no part, the mouse message; where it happened (the
// hit test's screen point), whether it was a movement, and its lines.
struct MouseEvent {
    size_t first;
    size_t lines;
    std::string place;
    bool movement;
};

bool IsMouseMessage(const std::string& line)
{
    return Says(line, "posted WM_MOUSEMOVE ") || Says(line, "posted WM_LBUTTON") ||
           Says(line, "posted WM_NCMOUSEMOVE ") || Says(line, "posted WM_NCLBUTTON");
}

std::vector<MouseEvent> MouseEvents(const Record& lines)
{
    std::vector<MouseEvent> found;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        if (!Says(lines[i], "sent WM_NCHITTEST ") || !Says(lines[i + 1], "sent WM_SETCURSOR "))
            continue;
        const std::string& hit = lines[i];
        const size_t at = hit.find(" at ");
        const size_t count = i + 2 < lines.size() && IsMouseMessage(lines[i + 2]) ? 3 : 2;
        found.push_back(MouseEvent{i, count, hit.substr(at, hit.find(" = ") - at),
                                   lines[i + 1].find(" for WM_MOUSEMOVE") != std::string::npos});
    }
    return found;
}

// The pointer's echo of a mouse event, merged into the event: a movement
// to the place of the event right before it (a), or, right after events
// at B that a movement from A began, a movement back to A and once more to
// B (b). Each leaves the program where the event did.
void MergeEchoes(Record& lines)
{
    const std::vector<MouseEvent> events = MouseEvents(lines);
    std::vector<size_t> echoLines(lines.size(), 0);  // at an echo's first line, its length
    std::string before;  // the last place other than the current one
    auto follows = [&](size_t i) {
        return events[i].movement &&
               events[i].first == events[i - 1].first + events[i - 1].lines;
    };
    for (size_t i = 1; i < events.size(); ++i) {
        const std::string& current = events[i - 1].place;
        if (follows(i) && events[i].place == current) {
            echoLines[events[i].first] = events[i].lines;  // (a)
            continue;
        }
        if (follows(i) && i + 1 < events.size() && events[i].place == before && follows(i + 1) &&
            events[i + 1].place == current) {
            echoLines[events[i].first] = events[i].lines;  // (b)
            echoLines[events[i + 1].first] = events[i + 1].lines;
            ++i;
            continue;
        }
        if (events[i].place != current)
            before = current;
    }
    Record kept;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (echoLines[i] > 0)
            i += echoLines[i] - 1;
        else
            kept.push_back(lines[i]);
    }
    lines = kept;
}

// Hit tests that no mouse event's WM_SETCURSOR follows among the lines
// compared, whatever the platform's others in between.
void LeaveOutLoneHitTests(Record& lines)
{
    Record kept;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!Says(lines[i], "sent WM_NCHITTEST ") ||
            (i + 1 < lines.size() && Says(lines[i + 1], "sent WM_SETCURSOR ")))
            kept.push_back(lines[i]);
    }
    lines = kept;
}

Record Comparable(const Record& record, bool platformSide, const std::string& platform)
{
    Record out;
    bool leaveOutLone = false, mergeMovements = false;
    for (std::string line : record) {
        if (!Modelled(line))
            continue;
        bool dropped = false;
        for (const KnownDifference& k : KnownDifferences) {
            if ((k.side == PlatformOnly && !platformSide) || !AppliesTo(k, platform) ||
                !StartsWith(line, k.start))
                continue;
            if (k.treatment == LeftOut)
                dropped = true;
            else if (k.treatment == ResultLeftOut && line.find(" = ") != std::string::npos)
                line = line.substr(0, line.find(" = "));
            else if (k.treatment == LoneLeftOut)
                leaveOutLone = true;
            else if (k.treatment == EchoesMerged)
                mergeMovements = true;
        }
        if (!dropped)
            out.push_back(line);
    }
    if (leaveOutLone)
        LeaveOutLoneHitTests(out);
    if (mergeMovements)
        MergeEchoes(out);
    return out;
}

std::string Row(const char* mark, const std::string& left, size_t width, const std::string& right)
{
    std::string row = mark + left;
    row.resize(strlen(mark) + width, ' ');
    return row + " | " + right + "\n";
}

}  // namespace

bool SameRecords(const Record& wineRecord, const Record& simulationRecord,
                 const std::string& platform, std::string& listing)
{
    const Record wine = Comparable(wineRecord, true, platform);
    const Record simulation = Comparable(simulationRecord, false, platform);
    size_t width = strlen("under Wine");
    for (const std::string& line : wine)
        width = std::max(width, line.size());
    listing = Row("     ", "under Wine", width, "in the simulation");
    // After the first difference the rest is listed unjudged, as the
    // sequence checker does: one insertion would mark every later row.
    bool same = true;
    for (size_t i = 0; i < std::max(wine.size(), simulation.size()); ++i) {
        const std::string left = i < wine.size() ? wine[i] : "(nothing more)";
        const std::string right = i < simulation.size() ? simulation[i] : "(nothing more)";
        const bool first = same && left != right;
        same = same && !first;
        listing += Row(first ? "  >> " : "     ", left, width, right);
    }
    // What the simulation sends it must model, or the comparison would
    // leave out the very lines that judge it.
    for (const std::string& line : simulationRecord) {
        if (!Modelled(line)) {
            same = false;
            listing += "The simulation sent what platform/sim/message_table.h does not mark "
                       "SimModelled, so its lines go uncompared: " + line + "\n";
        }
    }
    if (!same) {
        listing += "Not compared, as known differences on " + platform + ":\n";
        for (const KnownDifference& k : KnownDifferences) {
            if (AppliesTo(k, platform))
                listing += std::string("  ") + k.start +
                           (k.side == PlatformOnly ? " (on the platform): " : ": ") + k.reason +
                           "\n";
        }
    }
    return same;
}
