// The harness of the in-process cases: the program's values put back and
// its class unregistered between cases, the thread's hooks that record what
// the platform does, the few imports of this program answered otherwise for
// a case, the steps run from the program's own message loop, and the one
// routine that compares a record with its table.
#include "inproc.h"
#include "tests/support/panel_handles.h"
#include "tests/support/program_texts.h"
#include "tests/support/program_values.h"

#include <stdio.h>
#include <string.h>
#include <algorithm>

namespace {

// ---- Imports answered otherwise -------------------------------------------------

// The slot of this program's import address table through which its code,
// the program's own included, calls the function; null if it imports none.
void** ImportSlot(const char* dll, const char* function)
{
    BYTE* base = reinterpret_cast<BYTE*>(GetModuleHandleA(NULL));
    const IMAGE_NT_HEADERS* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(
        base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         entry->Name != 0; ++entry) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + entry->Name), dll) != 0)
            continue;
        auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(
            base + (entry->OriginalFirstThunk ? entry->OriginalFirstThunk : entry->FirstThunk));
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&slots->u1.Function);
        }
    }
    return nullptr;
}

// Puts answer into the slot and gives what stood there, the platform's own.
template <typename Function>
Function Intercept(const char* function, Function answer)
{
    void** slot = ImportSlot("user32.dll", function);
    if (slot == nullptr) {
        fprintf(stderr, "inproc: this program imports no %s to answer\n", function);
        ExitProcess(3);
    }
    DWORD was;
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &was);
    Function platform = reinterpret_cast<Function>(*slot);
    *slot = reinterpret_cast<void*>(answer);
    VirtualProtect(slot, sizeof *slot, was, &was);
    return platform;
}

// The screen size that a case gives the program; 0: the platform's.
SIZE Screen;
decltype(&GetSystemMetrics) PlatformMetrics;
int WINAPI ScreenMetrics(int index)
{
    if (index == SM_CXSCREEN && Screen.cx != 0)
        return Screen.cx;
    if (index == SM_CYSCREEN && Screen.cy != 0)
        return Screen.cy;
    return PlatformMetrics(index);
}

bool CursorSet;
POINT Cursor;
decltype(&GetCursorPos) PlatformCursor;
BOOL WINAPI CaseCursor(LPPOINT place)
{
    if (!CursorSet)
        return PlatformCursor(place);
    *place = Cursor;
    return TRUE;
}

bool Counting, Answering;
std::vector<DefaultCall> Defaults;
HWND Main;
decltype(&DefWindowProcA) PlatformDefault;
LRESULT WINAPI CountedDefault(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Whether the call is at the main window is known before: a close
    // destroys it within the call.
    if (!Counting || window != Main)
        return PlatformDefault(window, message, wParam, lParam);
    const size_t at = Defaults.size();
    Defaults.push_back(DefaultCall{message, wParam, lParam, Answering ? DefaultAnswer : 0});
    if (Answering)
        return DefaultAnswer;
    const LRESULT result = PlatformDefault(window, message, wParam, lParam);
    if (at < Defaults.size())
        Defaults[at].result = result;
    return result;
}

// The About box's call as the program made it, which the box it opens is
// recorded with; a box that no such call opened has none.
BoxCall Calling;
decltype(&MessageBoxA) PlatformBox;
int WINAPI RecordedBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    Calling = BoxCall{true, owner, text ? text : "", caption ? caption : "", type};
    return PlatformBox(owner, text, caption, type);
}

// The show states that the program gave the main window, in order.
std::vector<int> MainShown;
decltype(&ShowWindow) PlatformShow;
BOOL WINAPI RecordedShow(HWND window, int state)
{
    if (window != NULL && window == Main)
        MainShown.push_back(state);
    return PlatformShow(window, state);
}

// ---- The record -----------------------------------------------------------------

bool Recording;
std::vector<Record> TheRecord;
std::vector<HWND> Boxes;  // the About boxes open, newest last
struct Known {
    HWND window;
    int part;
};
std::vector<Known> KnownControls;  // every control made while recording, by its part

// The newest first: the platform may give a new control a handle that a
// destroyed one had.
const Known* Find(HWND window)
{
    for (auto known = KnownControls.rbegin(); known != KnownControls.rend(); ++known) {
        if (known->window == window)
            return &*known;
    }
    return nullptr;
}

Setup Refusing = AsIs;

// Byte for byte: the platform finds a class whatever its case, but keeps
// and reports the name as it was registered.
bool IsClass(HWND window, const char* name)
{
    return ClassName(window) == name;
}

// The main window is known by its class's procedure, the program's, so
// that a class of another name still runs the case, which then fails on it.
bool IsProgramsWindow(HWND window)
{
    return GetClassLongPtrA(window, GCLP_WNDPROC) == reinterpret_cast<ULONG_PTR>(&WndProc);
}

int KnownPart(HWND window)
{
    const Known* known = Find(window);
    return known ? known->part : -1;
}

const char* PartName(int part)
{
    return part >= 0 && part < PanelChildren ? PanelParts[part].role : "unknown control";
}

// The part a new control is, by its class, identifier and the start of its
// text, which differ between every two parts.
int PartOf(const Record& made)
{
    for (int part = 0; part < PanelChildren; ++part) {
        const PanelPart& p = PanelParts[part];
        const size_t start = strlen(p.text) < 8 ? strlen(p.text) : 8;
        if (made.className == p.className && made.id == p.id &&
            made.text.compare(0, start, p.text, start) == 0 && (start > 0 || made.text.empty()))
            return part;
    }
    return -1;
}

std::string ClassOf(LPCSTR className)
{
    if (IS_INTRESOURCE(className))
        return "#" + std::to_string(reinterpret_cast<UINT_PTR>(className));
    return className;
}

LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        const HWND window = reinterpret_cast<HWND>(wParam);
        const CREATESTRUCTA& c = *reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
        if (IsProgramsWindow(window)) {
            if (Refusing == CreationRefused)
                return 1;
            Main = window;
        } else if (Recording && c.hwndParent != NULL && c.hwndParent == Main) {
            Record made = RecordOf(Made);
            made.window = window;
            made.className = ClassOf(c.lpszClass);
            made.text = c.lpszName ? c.lpszName : "";
            made.style = static_cast<DWORD>(c.style);
            made.exStyle = c.dwExStyle;
            made.x = c.x, made.y = c.y, made.width = c.cx, made.height = c.cy;
            made.parent = c.hwndParent;
            made.id = static_cast<int>(reinterpret_cast<INT_PTR>(c.hMenu));
            made.part = PartOf(made);
            KnownControls.push_back(Known{window, made.part});
            TheRecord.push_back(made);
        } else if (IsClass(window, "#32770")) {
            Boxes.push_back(window);
            if (Recording) {
                Record box = RecordOf(BoxOpened);
                box.window = window;
                box.parent = c.hwndParent;
                box.call = Calling;
                TheRecord.push_back(box);
            }
            Calling = BoxCall{};
        }
    } else if (code == HCBT_DESTROYWND) {
        const HWND window = reinterpret_cast<HWND>(wParam);
        if (!Boxes.empty() && Boxes.back() == window)
            Boxes.pop_back();
        if (Recording && Find(window) != nullptr) {
            Record gone = RecordOf(Gone);
            gone.window = window;
            gone.part = KnownPart(window);
            TheRecord.push_back(gone);
        }
    }
    return CallNextHookEx(NULL, code, wParam, lParam);
}

std::vector<size_t> Unanswered;  // sent messages at the main window still inside the procedure
const size_t Forgotten = ~size_t(0);  // one whose record was cleared meanwhile

void ClearLog()
{
    TheRecord.clear();
    for (size_t& at : Unanswered)
        at = Forgotten;
}

// Every picture the program gave a control in this case, each once: the
// banner is loaded once, so every build gives the same.
std::vector<LPARAM> PicturesGiven;

void NotePicture(LPARAM picture)
{
    for (LPARAM given : PicturesGiven) {
        if (given == picture)
            return;
    }
    PicturesGiven.push_back(picture);
}

void NoteAtControl(const CWPSTRUCT& m)
{
    const Kind kind = m.message == WM_SETFONT    ? Font
                      : m.message == STM_SETIMAGE ? Picture
                      : m.message == WM_SETTEXT   ? Text
                                                  : EndOfLog;
    if (kind == EndOfLog || Main == NULL || GetParent(m.hwnd) != Main)
        return;
    Record r = RecordOf(kind);
    r.window = m.hwnd;
    r.part = KnownPart(m.hwnd);
    r.wParam = m.wParam;
    r.lParam = m.lParam;
    if (kind == Text && m.lParam != 0)
        r.text = reinterpret_cast<const char*>(m.lParam);
    if (kind == Picture)
        NotePicture(m.lParam);
    TheRecord.push_back(r);
}

LRESULT CALLBACK BeforeSent(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT& m = *reinterpret_cast<CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && Recording) {
        if (m.hwnd != NULL && m.hwnd == Main) {
            Unanswered.push_back(TheRecord.size());
            Record r = RecordOf(Message);
            r.sent = true;
            r.message = m.message;
            r.wParam = m.wParam;
            r.lParam = m.lParam;
            TheRecord.push_back(r);
        } else {
            NoteAtControl(m);
        }
    }
    return CallNextHookEx(NULL, code, wParam, lParam);
}

LRESULT CALLBACK AfterSent(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPRETSTRUCT& m = *reinterpret_cast<CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && Recording && m.hwnd != NULL && m.hwnd == Main && !Unanswered.empty()) {
        if (Unanswered.back() != Forgotten)
            TheRecord[Unanswered.back()].result = m.lResult;
        Unanswered.pop_back();
    }
    // The main window's last message: its handle may be another's from now on.
    if (code == HC_ACTION && m.hwnd != NULL && m.hwnd == Main && m.message == WM_NCDESTROY)
        Main = NULL;
    return CallNextHookEx(NULL, code, wParam, lParam);
}

LRESULT CALLBACK Taken(int code, WPARAM wParam, LPARAM lParam)
{
    const MSG& m = *reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && Recording && m.hwnd != NULL && m.hwnd == Main) {
        Record r = RecordOf(Message);
        r.message = m.message;
        r.wParam = m.wParam;
        r.lParam = m.lParam;
        TheRecord.push_back(r);
    }
    return CallNextHookEx(NULL, code, wParam, lParam);
}

// ---- The comparison ---------------------------------------------------------------

HBITMAP BannerOfModule()
{
    static HBITMAP banner = LoadBitmapA(GetModuleHandleA(NULL), BannerName);
    return banner;
}

// The panel entry spelt out: each part made, and given its font or, the
// banner, its picture; over an older panel each old part destroyed first.
std::vector<Expect> SpeltOut(const std::vector<Expect>& table)
{
    std::vector<Expect> entries;
    for (const Expect& e : table) {
        if (e.kind != Panel) {
            entries.push_back(e);
            continue;
        }
        for (int part = 0; part < PanelChildren; ++part) {
            if (e.flags & Rebuild)
                entries.push_back(Expect{Gone, 0, 0, part, 0, 0, 0});
            entries.push_back(Expect{Made, e.flags & StartClient, 0, part, e.a, e.b, 0});
            entries.push_back(Expect{part == Banner ? Picture : Font, 0, 0, part, 0, 0, 0});
        }
    }
    return entries;
}

// What is judged of the record: the main window's handled messages, and
// everything at its controls and about its boxes. The platform's own
// messages at the main window are its business; their passage through the
// program is judged by the sweep of every message number.
bool Judged(const Record& r)
{
    return r.kind != Message || IsHandled(r.message, r.wParam);
}

SIZE ClientOf(const Expect& e)
{
    if (e.flags & StartClient)
        return StartClientSize();
    return SIZE{e.a, e.b};
}

// A field that an expected entry leaves unjudged is shown as "*", so that
// only what is judged can read as a mismatch.
const char Unjudged[] = "*";

// A record for a listing; with an expected entry, the entry's own fields
// only, the others starred.
std::string Describe(const Record& r, const Expect* judging = nullptr)
{
    const bool all = judging == nullptr;
    const unsigned flags = all ? ~0u : judging->flags;
    char line[200];
    switch (r.kind) {
    case Message:
        snprintf(line, sizeof line, "%s %s w=%s l=%s -> %s", r.sent ? "sent" : "posted",
                 MessageName(r.message).c_str(),
                 flags & CheckW ? Hex(r.wParam).c_str() : Unjudged,
                 flags & (CheckL | StartClient) ? Hex(r.lParam).c_str() : Unjudged,
                 flags & CheckResult ? std::to_string(static_cast<long>(r.result)).c_str()
                                     : Unjudged);
        return line;
    case Made:
        // A readout label's text is its line of the moment, which the looks judge.
        snprintf(line, sizeof line, "made %s: %s %s style %s ex %s at %s id %d%s", PartName(r.part),
                 r.className.c_str(),
                 all || !IsReadoutLabel(r.part) ? Quoted(r.text).c_str() : Unjudged,
                 Hex(r.style).c_str(), Hex(r.exStyle).c_str(),
                 Rectangle(RECT{r.x, r.y, r.x + r.width, r.y + r.height}).c_str(), r.id,
                 r.parent == Main ? "" : " not a child of the main window");
        return line;
    case Gone:
        return std::string("destroyed ") + PartName(r.part);
    case Font:
        return std::string("font of ") + PartName(r.part) + " " + Hex(r.wParam) + " redraw " +
               std::to_string(r.lParam);
    case Picture:
        return std::string("picture of ") + PartName(r.part) + " type " +
               std::to_string(r.wParam) + " " + Hex(r.lParam);
    case Text:
        return std::string("text of ") + PartName(r.part) + " " + Quoted(r.text);
    case BoxOpened:
        if (!r.call.made)
            return "About box, owner " + Hex(reinterpret_cast<UINT_PTR>(r.parent)) +
                   ", opened by no MessageBoxA call";
        // The type first: a text of four lines would push it off the listing.
        return "About box, owner " + Hex(reinterpret_cast<UINT_PTR>(r.parent)) +
               ", MessageBoxA type " + Hex(r.call.type) + " owner " +
               Hex(reinterpret_cast<UINT_PTR>(r.call.owner)) + " caption " +
               Quoted(r.call.caption) + " text " +
               (r.call.text == AboutText ? "the About text" : Quoted(r.call.text));
    default:
        return "?";
    }
}

// The record that an expected entry stands for, in its judged fields.
Record Wanted(const Expect& e)
{
    Record r = RecordOf(e.kind);
    r.part = e.part;
    switch (e.kind) {
    case Message:
        r.sent = (e.flags & Sent) != 0;
        r.message = e.message;
        r.wParam = e.a;
        r.lParam = e.flags & StartClient
                       ? MAKELPARAM(StartClientSize().cx, StartClientSize().cy)
                       : e.b;
        r.result = e.result;
        break;
    case Made: {
        const PanelPart& p = PanelParts[e.part];
        const SIZE client = ClientOf(e);
        r.className = p.className;
        r.text = p.text;
        r.style = p.style;
        r.exStyle = p.exStyle;
        r.x = (client.cx - PanelSpan) / 2 + p.x;
        r.y = (client.cy - PanelSpan) / 2 + p.y;
        r.width = p.width;
        r.height = p.height;
        r.parent = Main;
        r.id = p.id;
        break;
    }
    case Font:
        r.wParam = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
        r.lParam = TRUE;
        break;
    case Picture:
        r.wParam = IMAGE_BITMAP;
        r.lParam = reinterpret_cast<LPARAM>(ModuleHasResources() ? BannerOfModule() : NULL);
        break;
    case Text:
        r.text = LineFor(*TemplateOf(e.part), e.a, e.b);
        break;
    case BoxOpened:
        r.parent = NULL;
        r.call = BoxCall{true, NULL, AboutText, Caption, AboutBoxFlags};
        break;
    default:
        break;
    }
    return r;
}

// Two pictures are the same when each is a bitmap of the same size: the
// program loads its own copy of the banner.
bool SamePicture(LPARAM expected, LPARAM actual)
{
    if (expected == 0 || actual == 0)
        return expected == actual;
    BITMAP a = {}, b = {};
    return GetObjectA(reinterpret_cast<HBITMAP>(expected), sizeof a, &a) == sizeof a &&
           GetObjectA(reinterpret_cast<HBITMAP>(actual), sizeof b, &b) == sizeof b &&
           a.bmWidth == b.bmWidth && a.bmHeight == b.bmHeight;
}

bool Matches(const Expect& e, const Record& wanted, const Record& r)
{
    if (e.kind != r.kind)
        return false;
    switch (e.kind) {
    case Message:
        return wanted.message == r.message && wanted.sent == r.sent &&
               (!(e.flags & CheckW) || wanted.wParam == r.wParam) &&
               (!(e.flags & (CheckL | StartClient)) || wanted.lParam == r.lParam) &&
               (!(e.flags & CheckResult) || wanted.result == r.result);
    case Made:
        // A readout label's text is its line of the moment, which the looks judge.
        return wanted.part == r.part && wanted.className == r.className &&
               (IsReadoutLabel(e.part) || wanted.text == r.text) && wanted.style == r.style &&
               wanted.exStyle == r.exStyle && wanted.x == r.x && wanted.y == r.y &&
               wanted.width == r.width && wanted.height == r.height && wanted.parent == r.parent &&
               wanted.id == r.id;
    case Gone:
        return wanted.part == r.part;
    case Font:
        return wanted.part == r.part && wanted.wParam == r.wParam && wanted.lParam == r.lParam;
    case Picture:
        return wanted.part == r.part && wanted.wParam == r.wParam &&
               SamePicture(wanted.lParam, r.lParam);
    case Text:
        return wanted.part == r.part && wanted.text == r.text;
    case BoxOpened:
        return wanted.parent == r.parent && r.call.made && wanted.call.owner == r.call.owner &&
               wanted.call.text == r.call.text && wanted.call.caption == r.call.caption &&
               wanted.call.type == r.call.type;
    default:
        return false;
    }
}

// The longest run of entries that the table and the record have in
// common, in order: for each table entry, the record entry it pairs with,
// or -1. The tables are a few dozen entries long.
std::vector<int> Aligned(const std::vector<Expect>& expected, const std::vector<Record>& wanted,
                         const std::vector<Record>& recorded)
{
    const size_t n = expected.size(), m = recorded.size();
    // common[i][j]: the longest common run of expected[i..] and recorded[j..].
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    for (size_t i = n; i-- > 0;) {
        for (size_t j = m; j-- > 0;) {
            common[i][j] = Matches(expected[i], wanted[i], recorded[j])
                               ? common[i + 1][j + 1] + 1
                               : std::max(common[i + 1][j], common[i][j + 1]);
        }
    }
    std::vector<int> pairedWith(n, -1);
    size_t i = 0, j = 0;
    while (i < n && j < m) {
        if (Matches(expected[i], wanted[i], recorded[j]) &&
            common[i][j] == common[i + 1][j + 1] + 1)
            pairedWith[i++] = static_cast<int>(j++);
        else if (common[i + 1][j] >= common[i][j + 1])
            ++i;
        else
            ++j;
    }
    return pairedWith;
}

// Compares the table with the judged record. On any difference both are
// listed side by side under the step's file and line, aligned on what they
// have in common: between two common entries, the table's entries and the
// record's stand beside each other, marked "!", and what one side has more
// stands against "(nothing)". Where platforms differ, the tables read the
// platform's numbers at run time (StartClient, the looks) rather than
// state them.
void Compare(Run& run, const std::vector<Expect>& table, const std::string& at,
             const char* what)
{
    const std::vector<Expect> expected = SpeltOut(table);
    std::vector<Record> wanted, recorded;
    for (const Expect& e : expected)
        wanted.push_back(Wanted(e));
    for (const Record& r : TheRecord) {
        if (Judged(r))
            recorded.push_back(r);
    }
    ClearLog();
    const std::vector<int> pairedWith = Aligned(expected, wanted, recorded);
    size_t common = 0;
    for (int j : pairedWith)
        common += j >= 0;
    if (common == expected.size() && common == recorded.size())
        return;
    run.verdict.Fail(std::string(what) + " differs from " + at + " (expected | recorded)");
    const auto list = [&](bool wrong, const std::string& left, const std::string& right) {
        char text[400];
        snprintf(text, sizeof text, "  %s %-62s | %s", wrong ? "!" : " ", left.c_str(),
                 right.c_str());
        run.verdict.Note(text);
    };
    const std::string nothing = "(nothing)";
    size_t i = 0, j = 0;
    while (i < expected.size() || j < recorded.size()) {
        // The entries of both sides up to the next common pair.
        size_t nextI = i;
        while (nextI < expected.size() && pairedWith[nextI] < 0)
            ++nextI;
        const size_t nextJ = nextI < expected.size() ? pairedWith[nextI] : recorded.size();
        for (; i < nextI || j < nextJ; ++i, ++j) {
            list(true, i < nextI ? Describe(wanted[i], &expected[i]) : nothing,
                 j < nextJ ? Describe(recorded[j]) : nothing);
        }
        i = nextI, j = nextJ;
        if (i < expected.size()) {
            list(false, Describe(wanted[i], &expected[i]), Describe(recorded[j]));
            ++i, ++j;
        }
    }
}

// ---- Running the steps ------------------------------------------------------------

const UINT StepMessage = WM_APP;
HWND Driver;  // a message-only window of this harness, which runs the steps
Run* Running;
size_t NextStep;  // of the running row's steps

void PostNextStep()
{
    PostMessageA(Driver, StepMessage, 0, 0);
}

// What the main window's control of that part shows now; nothing if the
// main window has no such control.
std::string Shown(int part)
{
    for (HWND child : Controls()) {
        if (KnownPart(child) == part) {
            char text[256] = "";
            GetWindowTextA(child, text, sizeof text);
            return text;
        }
    }
    return "(no " + std::string(PartName(part)) + ")";
}

void ExpectShown(Findings& f, int part, long x, long y, const std::string& at)
{
    const ReadoutTemplate& line = *TemplateOf(part);
    f.ExpectText(PartName(part) + at, x == Blank ? line.blank : LineFor(line, x, y), Shown(part));
}

// Where a step stands: its file and line, and its place among the row's
// steps, as the steps that one maker makes share its line. The build
// names the file from the project's top (-ffile-prefix-map), as grep
// takes it there.
std::string StepPlace(const Run& run, const Step& s)
{
    return std::string(s.file) + ":" + std::to_string(s.line) + ", step " +
           std::to_string(&s - run.row.steps.data() + 1) + " of " +
           std::to_string(run.row.steps.size());
}

void Judge(Run& run, const Step& s)
{
    Findings& f = run.verdict;
    const std::string at = " (" + StepPlace(run, s) + ")";
    switch (s.action) {
    case Shows:
        ExpectShown(f, s.part, s.place.x, s.place.y, at);
        break;
    case ShowsCorner: {
        RECT outer = {};
        GetWindowRect(Main, &outer);
        ExpectShown(f, PositionLabel, outer.left, outer.top, at);
        break;
    }
    case ShowsClient: {
        RECT client = {};
        GetClientRect(Main, &client);
        ExpectShown(f, SizeLabel, client.right, client.bottom, at);
        break;
    }
    case ShowsResolution:
        f.ExpectText("resolution label" + at, ResolutionLine(s.size.cx, s.size.cy),
                     Shown(ResolutionLabel));
        break;
    case WindowAt: {
        RECT outer = {};
        GetWindowRect(Main, &outer);
        f.ExpectText("the main window's outer rectangle" + at,
                     Rectangle(RECT{s.place.x, s.place.y, s.place.x + s.size.cx,
                                    s.place.y + s.size.cy}),
                     Rectangle(outer));
        break;
    }
    case BoxesOpen:
        f.ExpectNumber("About boxes open" + at, s.number, static_cast<long>(Boxes.size()));
        break;
    case Log:
        Compare(run, s.log, StepPlace(run, s), "the record");
        break;
    case Look:
        s.look(run);
        break;
    default:
        break;
    }
}

void Act(const Step& s)
{
    const UINT still = SWP_NOZORDER | SWP_NOACTIVATE;
    switch (s.action) {
    case Send:
        SendMessageA(Main, s.message, s.wParam, s.lParam);
        break;
    case Post:
        PostMessageA(Main, s.message, s.wParam, s.lParam);
        break;
    case PostQuit:
        PostQuitMessage(s.number);
        break;
    case Close:
        PostMessageA(Main, WM_CLOSE, 0, 0);
        break;
    case CloseBox:
        if (!Boxes.empty())
            PostMessageA(Boxes.back(), WM_COMMAND, IDOK, 0);
        break;
    case ClickAbout:
        for (HWND child : Controls()) {
            if (KnownPart(child) == AboutButton) {
                PostMessageA(child, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
                PostMessageA(child, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
            }
        }
        break;
    case CursorTo:
        SetCursor(s.place);
        break;
    case ScreenIs:
        Screen = s.size;
        break;
    case MoveTo:
        SetWindowPos(Main, NULL, s.place.x, s.place.y, 0, 0, still | SWP_NOSIZE);
        break;
    case SizeTo:
        SetWindowPos(Main, NULL, 0, 0, s.size.cx, s.size.cy, still | SWP_NOMOVE);
        break;
    case ShowAs:
        ShowWindow(Main, s.number);
        break;
    case Destroy:
        DestroyWindow(Main);
        break;
    default:
        Judge(*Running, s);
        break;
    }
}

// One step each time the program's loop, or a box's, takes the driver's
// message. A sent message may open a box whose loop runs the next steps,
// so the next is posted before; after any other action, so that what the
// action posted is taken first.
LRESULT CALLBACK DriverProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != StepMessage || Running == nullptr || NextStep >= Running->row.steps.size())
        return DefWindowProcA(window, message, wParam, lParam);
    const bool first = NextStep == 0;
    const Step& step = Running->row.steps[NextStep++];
    if (first && step.action != Log)
        ClearLog();
    if (step.action == Send)
        PostNextStep();
    Act(step);
    if (step.action != Send)
        PostNextStep();
    return 0;
}

// ---- A case -----------------------------------------------------------------------

const ProgramState AtProcessStart = TakeProgramState();

void TakeClass()
{
    WNDCLASSEXA taken = {};
    taken.cbSize = sizeof taken;
    taken.lpfnWndProc = DefWindowProcA;
    taken.hInstance = GetModuleHandleA(NULL);
    taken.lpszClassName = MainClass;
    RegisterClassExA(&taken);
}

// A window of the thread that outlived the program's run, but for the
// driver and the input method's windows, which the platform makes itself.
BOOL CALLBACK DestroyStray(HWND window, LPARAM count)
{
    if (window != Driver && !IsClass(window, "IME") && !IsClass(window, "MSCTFIME UI")) {
        ++*reinterpret_cast<int*>(count);
        DestroyWindow(window);
    }
    return TRUE;
}

// Whatever the case left: its windows, the quit of their destruction, the
// class, the banner's bitmap and the platform's answers of the case.
void Clear(Findings& findings)
{
    Recording = false;
    if (Main != NULL)
        DestroyWindow(Main);
    int stray = 0;
    EnumThreadWindows(GetCurrentThreadId(), DestroyStray, reinterpret_cast<LPARAM>(&stray));
    findings.ExpectNumber("windows left after the program's run", 0, stray);
    MSG m;
    while (PeekMessageA(&m, NULL, 0, 0, PM_REMOVE))
        ;
    UnregisterClassA(MainClass, GetModuleHandleA(NULL));
    if (BannerBitmap != NULL)
        DeleteObject(BannerBitmap);
    PutProgramState(AtProcessStart);
    Screen = SIZE{0, 0};
    ForgetCursor();
    Counting = false;
    Answering = false;
    Defaults.clear();
    MainShown.clear();
    PicturesGiven.clear();
    ClearLog();
    KnownControls.clear();
    Boxes.clear();
    Unanswered.clear();
    Refusing = AsIs;
    Main = NULL;
}

void RunRow(const Row& row)
{
    Case verdict(row.name);
    Run run{row, verdict};
    Running = &run;
    NextStep = 0;
    Screen = SIZE{row.screenWidth, row.screenHeight};
    Refusing = row.setup;
    if (row.setup == ClassTaken)
        TakeClass();
    // Unless the first step judges the start, the record begins with the
    // steps (DriverProcedure).
    Recording = true;
    PostNextStep();
    char commandLine[64];
    lstrcpynA(commandLine, row.commandLine, sizeof commandLine);
    const int exitCode = WinMain(GetModuleHandleA(NULL), NULL, commandLine, row.showState);
    verdict.ExpectNumber("exit code", row.exitCode, exitCode);
    if (NextStep < row.steps.size())
        verdict.Fail("the program ended before " + StepPlace(run, row.steps[NextStep]));
    if (row.endJudged)
        Compare(run, row.atEnd, "the row's end", "the record after the last step");
    std::string pictures;
    for (LPARAM picture : PicturesGiven)
        pictures += (pictures.empty() ? "" : ", ") + Hex(static_cast<UINT_PTR>(picture));
    verdict.Expect(PicturesGiven.size() <= 1, "the pictures given at the panel's builds",
                   "one, loaded once", pictures);
    Running = nullptr;
    Clear(verdict);
}

}  // namespace

void RunRows(const std::vector<Row>& rows, const Prefixes& prefix)
{
    for (const Row& row : rows) {
        if (Selected(row.name, prefix))
            RunRow(row);
    }
}

const char* RunningCase()
{
    return Running ? Running->row.name.c_str() : nullptr;
}

HWND MainWindow()
{
    return Main;
}

std::vector<HWND> Controls()
{
    std::vector<HWND> controls;
    for (HWND child = Main ? GetWindow(Main, GW_CHILD) : NULL; child;
         child = GetWindow(child, GW_HWNDNEXT))
        controls.push_back(child);
    return controls;
}

SIZE StartClientSize()
{
    RECT frame = {0, 0, 0, 0};
    AdjustWindowRectEx(&frame, MainStyle, FALSE, 0);
    return SIZE{MainWidth - (frame.right - frame.left), MainHeight - (frame.bottom - frame.top)};
}

HICON ModuleIcon()
{
    return LoadIconA(GetModuleHandleA(NULL), IconName);
}

bool ModuleHasResources()
{
    return INPROC_RESOURCES != 0;
}

void SetCursor(POINT place)
{
    CursorSet = true;
    Cursor = place;
}

POINT CursorPlace()
{
    return Cursor;
}

void ForgetCursor()
{
    CursorSet = false;
}

void CountDefaults(bool on)
{
    Counting = on;
    Defaults.clear();
}

void AnswerDefaults(bool on)
{
    Answering = on;
}

const std::vector<DefaultCall>& DefaultCalls()
{
    return Defaults;
}

const std::vector<int>& MainShowStates()
{
    return MainShown;
}

const std::vector<Record>& Recorded()
{
    return TheRecord;
}

const std::vector<HWND>& OpenBoxes()
{
    return Boxes;
}

HWND NewestBox()
{
    return Boxes.empty() ? NULL : Boxes.back();
}

void ExpectWholePanel(Findings& f, const std::string& at)
{
    const std::vector<HWND> controls = Controls();
    f.ExpectNumber("the main window's controls" + at, PanelChildren,
                   static_cast<long>(controls.size()));
    for (int part = 0; part < PanelChildren; ++part) {
        int count = 0;
        for (HWND control : controls) {
            if (KnownPart(control) == part) {
                ++count;
                f.Expect(*PanelHandles[part] == control,
                         std::string("the program's handle of the ") + PartName(part) + at,
                         "the live control", "another window");
            }
        }
        f.ExpectNumber(std::string("controls that are the ") + PartName(part) + at, 1, count);
    }
}

int PartOfControl(HWND control)
{
    return KnownPart(control);
}

namespace {
// While set, the cases selected are named, not run.
bool ListingNames = false;
}  // namespace

void ListCasesOnly()
{
    ListingNames = true;
}

bool Listing()
{
    return ListingNames;
}

bool Selected(const std::string& name, const Prefixes& prefixes)
{
    bool selected = prefixes.empty();
    for (const std::string& prefix : prefixes)
        selected |= name.compare(0, prefix.size(), prefix) == 0;
    if (selected && ListingNames)
        printf("%s\n", name.c_str());
    return selected && !ListingNames;
}

// Once for the process: the hooks, the driver, the imports answered.
void StartHarness()
{
    const DWORD thread = GetCurrentThreadId();
    SetWindowsHookExA(WH_CBT, CreationHook, NULL, thread);
    SetWindowsHookExA(WH_CALLWNDPROC, BeforeSent, NULL, thread);
    SetWindowsHookExA(WH_CALLWNDPROCRET, AfterSent, NULL, thread);
    SetWindowsHookExA(WH_GETMESSAGE, Taken, NULL, thread);
    WNDCLASSA driverClass = {};
    driverClass.lpfnWndProc = DriverProcedure;
    driverClass.hInstance = GetModuleHandleA(NULL);
    driverClass.lpszClassName = "InprocDriver";
    RegisterClassA(&driverClass);
    Driver = CreateWindowExA(0, "InprocDriver", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL,
                             GetModuleHandleA(NULL), NULL);
    PlatformMetrics = Intercept("GetSystemMetrics", ScreenMetrics);
    PlatformCursor = Intercept("GetCursorPos", CaseCursor);
    PlatformDefault = Intercept("DefWindowProcA", CountedDefault);
    PlatformBox = Intercept("MessageBoxA", RecordedBox);
    PlatformShow = Intercept("ShowWindow", RecordedShow);
}

// ---- The makers of the rows -------------------------------------------------------

namespace {

Steps One(Action action, const char* file, int line)
{
    Step s;
    s.action = action;
    s.file = file;
    s.line = line;
    return Steps{s};
}

Steps WithMessage(Action action, UINT message, WPARAM wParam, LPARAM lParam, const char* file,
                  int line)
{
    Steps steps = One(action, file, line);
    steps[0].message = message;
    steps[0].wParam = wParam;
    steps[0].lParam = lParam;
    return steps;
}

Steps WithPlace(Action action, long x, long y, const char* file, int line)
{
    Steps steps = One(action, file, line);
    steps[0].place = POINT{x, y};
    return steps;
}

Steps WithSize(Action action, long width, long height, const char* file, int line)
{
    Steps steps = One(action, file, line);
    steps[0].size = SIZE{width, height};
    return steps;
}

Steps WithNumber(Action action, int number, const char* file, int line)
{
    Steps steps = One(action, file, line);
    steps[0].number = number;
    return steps;
}

}  // namespace

Steps SendMessageTo(UINT message, WPARAM wParam, LPARAM lParam, const char* file, int line)
{
    return WithMessage(Send, message, wParam, lParam, file, line);
}

Steps PostMessageTo(UINT message, WPARAM wParam, LPARAM lParam, const char* file, int line)
{
    return WithMessage(Post, message, wParam, lParam, file, line);
}

Steps PostMouse(UINT message, long x, long y, const char* file, int line)
{
    return WithMessage(Post, message, MK_LBUTTON, MAKELPARAM(x, y), file, line);
}

LPARAM KeyData(WORD key, bool alt, bool up)
{
    const UINT scan = MapVirtualKeyA(key, MAPVK_VK_TO_VSC);
    return static_cast<LPARAM>(1 | (scan << 16) | (alt ? KF_ALTDOWN << 16 : 0) |
                               (up ? (KF_REPEAT | KF_UP) << 16 : 0));
}

Steps PostKey(UINT message, WORD key, bool alt, const char* file, int line)
{
    const bool up = message == WM_KEYUP || message == WM_SYSKEYUP;
    return WithMessage(Post, message, key, KeyData(key, alt, up), file, line);
}

Steps QuitWith(int code, const char* file, int line)
{
    return WithNumber(PostQuit, code, file, line);
}

Steps CloseWindow(const char* file, int line)
{
    return One(Close, file, line);
}

Steps DestroyWindowOf(const char* file, int line)
{
    return One(Destroy, file, line);
}

Steps CloseNewestBox(const char* file, int line)
{
    return One(CloseBox, file, line);
}

Steps PressAboutButton(const char* file, int line)
{
    return One(ClickAbout, file, line);
}

Steps CursorAt(long x, long y, const char* file, int line)
{
    return WithPlace(CursorTo, x, y, file, line);
}

Steps ScreenOf(long width, long height, const char* file, int line)
{
    return WithSize(ScreenIs, width, height, file, line);
}

Steps MoveWindowTo(long x, long y, const char* file, int line)
{
    return WithPlace(MoveTo, x, y, file, line);
}

Steps SizeWindowTo(long width, long height, const char* file, int line)
{
    return WithSize(SizeTo, width, height, file, line);
}

Steps ShowWindowAs(int state, const char* file, int line)
{
    return WithNumber(ShowAs, state, file, line);
}

Steps Records(std::vector<Expect> entries, const char* file, int line)
{
    Steps steps = One(Log, file, line);
    steps[0].log = std::move(entries);
    return steps;
}

Steps ShowsLine(int part, long x, long y, const char* file, int line)
{
    Steps steps = WithPlace(Shows, x, y, file, line);
    steps[0].part = part;
    return steps;
}

Steps ShowsBlank(int part, const char* file, int line)
{
    return ShowsLine(part, Blank, Blank, file, line);
}

Steps ShowsWindowCorner(const char* file, int line)
{
    return One(ShowsCorner, file, line);
}

Steps ShowsClientArea(const char* file, int line)
{
    return One(ShowsClient, file, line);
}

Steps ShowsScreen(long width, long height, const char* file, int line)
{
    return WithSize(ShowsResolution, width, height, file, line);
}

Steps WindowIsAt(long x, long y, long width, long height, const char* file, int line)
{
    Steps steps = WithPlace(WindowAt, x, y, file, line);
    steps[0].size = SIZE{width, height};
    return steps;
}

Steps BoxesAreOpen(int count, const char* file, int line)
{
    return WithNumber(BoxesOpen, count, file, line);
}

Steps Judges(LookAt look, const char* file, int line)
{
    Steps steps = One(Look, file, line);
    steps[0].look = std::move(look);
    return steps;
}

Steps Joined(std::initializer_list<Steps> parts)
{
    Steps steps;
    for (const Steps& part : parts)
        steps.insert(steps.end(), part.begin(), part.end());
    return steps;
}

Row Named(const std::string& name, std::initializer_list<Steps> steps)
{
    Row row;
    row.name = name;
    row.steps = Joined(steps);
    return row;
}

Row& Row::OnScreen(int width, int height)
{
    screenWidth = width;
    screenHeight = height;
    return *this;
}

Row& Row::StartedWith(Setup how)
{
    setup = how;
    return *this;
}

Row& Row::ShownAs(int state, const char* line)
{
    showState = state;
    commandLine = line;
    return *this;
}

Row& Row::EndsWith(int code)
{
    exitCode = code;
    return *this;
}

Row& Row::EndRecord(std::vector<Expect> entries)
{
    endJudged = true;
    atEnd = std::move(entries);
    return *this;
}
