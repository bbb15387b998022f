/*
 * Finds a process's windows, measures client area and memory, and formats the readout lines for
 * given numbers. Both window searches share one callback, which gets its filter and its result
 * list through the enumeration's LPARAM. The lines with four-digit fields go through one
 * formatter, while the resolution line has its own format. Memory is sampled repeatedly until it
 * stops changing, timed by the performance counter.
 */
#include "watch.h"

#include <psapi.h>
#include <stdio.h>

enum { PanelSpan = 300 };

POINT PanelCorner(SIZE client)
{
    // A 492 x 373 client gives (96, 36): integer division drops the odd half pixel.
    const POINT corner = {(client.cx - PanelSpan) / 2, (client.cy - PanelSpan) / 2};
    return corner;
}

SIZE ClientSize(HWND window)
{
    // Zeroed first, so a failed GetClientRect gives 0 x 0. A client rectangle starts at (0, 0), so
    // right and bottom are the size.
    RECT client = {};
    GetClientRect(window, &client);
    const SIZE size = {client.right, client.bottom};
    return size;
}

bool PanelComplete(HWND window)
{
    const std::vector<HWND> children = ChildWindows(window);
    int visible = 0;
    // IsWindowVisible also looks at the ancestors, so a hidden main window makes every child count
    // as hidden.
    for (HWND child : children)
        visible += IsWindowVisible(child) ? 1 : 0;
    return children.size() == PanelChildren && visible == PanelChildren;
}

// A field shows four digits; values beyond either end show as that end.
static std::string Readout(const char* caption, long x, long y)
{
    // -5 shows as 0000 and 12000 as 9999.
    const auto field = [](long value) { return value < 0 ? 0 : value > 9999 ? 9999 : value; };
    char line[80];
    snprintf(line, sizeof line, "%s    X = %04ld    Y = %04ld     ", caption, field(x), field(y));
    return line;
}

std::string ResolutionLine(int width, int height)
{
    char line[64];
    snprintf(line, sizeof line, "R\xE9solution de l'Ecran:     X = %02d    Y = %02d", width,
             height);
    return line;
}

std::string SizeLine(SIZE client)
{
    return Readout("Taille de la Fen\xEAtre:", client.cx, client.cy);
}

std::string PositionLine(POINT corner)
{
    return Readout("Position de la Fen\xEAtre:", corner.x, corner.y);
}

std::string MouseLine(POINT point)
{
    // Split after E9, since the hexadecimal escape would otherwise swallow the following e as
    // another digit.
    return Readout(
        "Coordonn\xE9"
        "es de la Souris:",
        point.x, point.y);
}

// The system's own per-thread windows, which no program makes.
static bool SystemWindow(HWND window)
{
    const std::string name = ClassName(window);
    return name == "IME" || name == "MSCTFIME UI";
}

namespace {
struct Collection {
    DWORD processId;  // 0: every window handed over
    std::vector<HWND> windows;
};
}  // namespace

static BOOL CALLBACK Collect(HWND window, LPARAM context)
{
    Collection& collection = *reinterpret_cast<Collection*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // With 0 the system's own windows are kept too, and the owner isn't compared.
    if (collection.processId == 0 || (owner == collection.processId && !SystemWindow(window)))
        collection.windows.push_back(window);
    return TRUE;
}

std::vector<HWND> ProcessWindows(DWORD processId)
{
    Collection collection = {processId, {}};
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&collection));
    return collection.windows;
}

std::vector<HWND> Descendants(HWND parent)
{
    Collection collection = {0, {}};
    EnumChildWindows(parent, Collect, reinterpret_cast<LPARAM>(&collection));
    return collection.windows;
}

Memory MemoryOf(HANDLE process)
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!K32GetProcessMemoryInfo(process, &counters, sizeof counters))
        return Memory{0, 0};
    return Memory{counters.WorkingSetSize, counters.PagefileUsage};
}

Memory SettledMemoryOf(HANDLE process, double settledMs)
{
    WaitForInputIdle(process, ResultDeadlineMs);
    Memory now = MemoryOf(process);
    double since = Milliseconds();
    PollFor(
        [&] {
            const Memory next = MemoryOf(process);
            if (next.workingSet != now.workingSet || next.privateBytes != now.privateBytes) {
                // A change in either figure restarts the quiet period; if it never completes, the
                // latest sample is still what comes back.
                now = next;
                since = Milliseconds();
            }
            return Milliseconds() - since >= settledMs;
        },
        10 * settledMs);
    return now;
}

double Milliseconds()
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    // Converted to double before the multiplication, which could overflow in 64-bit integers.
    return double(now.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

std::string Escaped(const std::string& text)
{
    std::string escaped = "\"";
    // Unsigned, so that byte E9 is written \xE9 and not sign-extended to \xFFFFFFE9.
    for (unsigned char c : text) {
        char code[8];
        snprintf(code, sizeof code, c >= 0x20 && c < 0x7F && c != '"' ? "%c" : "\\x%02X", c);
        escaped += code;
    }
    return escaped + "\"";
}
