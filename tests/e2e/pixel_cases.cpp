// Cases on what the screen shows: the client background, the banner's
// colours, and the panel's texts as drawn against reference drawings.
#include "cases.h"
#include "png.h"

#include <ctype.h>
#include <string.h>

#include <algorithm>
#include <functional>

// Sample points over what the screen shows of the client area, less the
// controls.
static std::vector<POINT> BackgroundSamples(const RECT& visible)
{
    std::vector<RECT> controls;
    for (HWND control : PanelControls()) {
        RECT rect = ScreenRect(control);
        InflateRect(&rect, 2, 2);
        controls.push_back(rect);
    }
    std::vector<POINT> samples;
    for (LONG y = visible.top + 2; y < visible.bottom - 2; y += 9)
        for (LONG x = visible.left + 2; x < visible.right - 2; x += 9) {
            const POINT point = {x, y};
            bool onControl = false;
            for (const RECT& rect : controls)
                onControl = onControl || PtInRect(&rect, point);
            if (!onControl)
                samples.push_back(point);
        }
    return samples;
}

const uint32_t LightGrey = Rgb(192, 192, 192);

void CheckBackgroundPixels()
{
    Case c("pixels: the client background is light grey");
    if (!AwaitPanel(c) || CoveredForCase(c, App, VisibleClientArea(App.window)))
        return;
    Settle(c, [](Findings& look) {
        const RECT visible = VisibleClientArea(App.window);
        const std::vector<POINT> samples = BackgroundSamples(visible);
        if (!look.Expect(samples.size() >= 20, "background sample points on the screen",
                         "at least 20", std::to_string(samples.size())))
            return;
        const Picture picture = CaptureScreen(visible);
        for (POINT point : samples) {
            const uint32_t pixel = picture.At(point.x - visible.left, point.y - visible.top);
            if (!look.Expect(pixel == LightGrey, "colour at " + Point(point.x, point.y),
                             Hex(LightGrey), Hex(pixel)))
                return;
        }
    });
}

namespace {
struct Region {
    const char* colour;
    uint32_t rgb;
    RECT within;  // where its pixels may lie, from the banner's corner
    int minimum;  // how many at least
};
}  // namespace

// Black ground, the name in light grey at the upper left, the version line
// in teal lower and further right.
const Region BannerRegions[] = {
    {"black", Rgb(0, 0, 0), {0, 0, 300, 100}, 10000},
    {"light grey", LightGrey, {8, 6, 200, 52}, 200},
    {"teal", Rgb(0, 128, 128), {76, 52, 290, 84}, 200},
};

const int BannerColours = sizeof BannerRegions / sizeof BannerRegions[0];

static void LookAtBanner(Findings& f, const Picture& picture)
{
    int count[BannerColours] = {};
    RECT bounds[BannerColours];
    for (RECT& rect : bounds)
        rect = {picture.width, picture.height, -1, -1};
    int others = 0;
    uint32_t other = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t pixel = picture.At(x, y);
            int region = 0;
            while (region < BannerColours && BannerRegions[region].rgb != pixel)
                ++region;
            if (region == BannerColours) {
                ++others;
                other = pixel;
                continue;
            }
            RECT& rect = bounds[region];
            ++count[region];
            rect = {std::min(rect.left, LONG(x)), std::min(rect.top, LONG(y)),
                    std::max(rect.right, LONG(x + 1)), std::max(rect.bottom, LONG(y + 1))};
        }
    for (int i = 0; i < BannerColours; ++i) {
        const Region& region = BannerRegions[i];
        f.Expect(count[i] >= region.minimum, std::string(region.colour) + " pixels",
                 "at least " + std::to_string(region.minimum), std::to_string(count[i]));
        if (count[i] > 0)
            f.Expect(Contains(region.within, bounds[i]),
                     std::string(region.colour) + " pixels lie within", Rectangle(region.within),
                     Rectangle(bounds[i]));
    }
    f.Expect(others == 0, "pixels of any other colour", "none",
             std::to_string(others) + " (one of them " + Hex(other) + ")");
}

void CheckBannerPixels(const char* name)
{
    Case c(name);
    if (!AwaitPanel(c))
        return;
    const HWND banner = Control(Banner);
    RECT inside = {};
    GetClientRect(banner, &inside);
    MapWindowPoints(banner, App.window, reinterpret_cast<POINT*>(&inside), 2);
    if (!BringOnScreen(c, inside)) {
        if (c.Clean())
            c.NotApplicable(Reason::BannerOffScreen);
        return;
    }
    if (CoveredForCase(c, App, ClientRectOnScreen(banner)))
        return;
    // A window that has just moved is redrawn in pieces.
    Settle(c, [&](Findings& look) { LookAtBanner(look, CaptureScreen(ClientRectOnScreen(banner))); });
}

// A field of a line whose pixels are judged on their own: its first byte and
// its length.
namespace {
struct TextField {
    const char* name;
    size_t first, length;
};
}  // namespace

// A text the panel must show on the screen, and the fields in it that must
// have ink when they hold digits and none when blank.
namespace {
struct DrawnText {
    std::string role;
    int index;
    std::string text;
    std::vector<TextField> fields;
};
}  // namespace

static std::vector<TextField> TemplateFields(int label)
{
    const ReadoutTemplate& line = *TemplateOf(label);
    return {{"X field", size_t(line.fieldX), 4}, {"Y field", size_t(line.fieldY), 4}};
}

static std::vector<TextField> ResolutionFields(const std::string& line)
{
    std::vector<TextField> fields;
    for (const LineNumber& number : ResolutionNumbers(line))
        fields.push_back({number.role, number.first, number.length});
    return fields;
}

// The four readout lines as the labels hold them now: how the screen draws
// a line is judged here, what it must say by the cases of each line.
static std::vector<DrawnText> ShownReadouts()
{
    const std::string resolution = ControlText(ResolutionLabel);
    return {
        {"resolution line", ResolutionLabel, resolution, ResolutionFields(resolution)},
        {"size line", SizeLabel, ControlText(SizeLabel), TemplateFields(SizeLabel)},
        {"position line", PositionLabel, ControlText(PositionLabel), TemplateFields(PositionLabel)},
        {"mouse line", MouseLabel, ControlText(MouseLabel), TemplateFields(MouseLabel)},
    };
}

// The screen rectangle of a control, if all of it can be seen: inside the
// main window's client area and in the screen's work area.
static bool SeenWhole(HWND control, RECT& rect)
{
    rect = ClientRectOnScreen(control);
    return Contains(VisibleClientArea(App.window), rect);
}

// The part of a label that can be seen, where its bottom row is among it:
// a label that the client area's edge cuts (a window smaller than the
// panel) is judged by what it shows.
static bool SeenWithBottomRow(HWND control, RECT& rect, RECT& seen)
{
    rect = ClientRectOnScreen(control);
    const RECT visible = VisibleClientArea(App.window);
    return IntersectRect(&seen, &rect, &visible) && seen.bottom == rect.bottom;
}

// The width x height part of picture whose corner is (left, top).
static Picture Cut(const Picture& picture, int left, int top, int width, int height)
{
    Picture part = {width, height, {}};
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            part.pixels.push_back(picture.At(x, y));
    return part;
}

// A readout label drawn by the platform, against the same line drawn here on
// one line in the stock GUI font on the label's own background, clipped at
// the label's edge: pixel for pixel, as far as the label can be seen. The
// fields are judged apart as well, so that a failure says which one is
// missing.
static void LookAtDrawnLabel(Findings& f, const DrawnText& line, std::vector<Evidence>& evidence)
{
    RECT rect, seen;
    if (!SeenWithBottomRow(Control(line.index), rect, seen))
        return;
    const Picture shown = CaptureScreen(seen);
    // The bottom row lies below the font's cells: the label's background.
    const uint32_t background = shown.At(shown.width - 1, shown.height - 1);
    const TextLook look = {GuiFont(), PixelOf(GetSysColor(COLOR_WINDOWTEXT)), background,
                           DT_LEFT | DT_SINGLELINE | DT_NOPREFIX};
    const int width = rect.right - rect.left, offset = seen.left - rect.left;
    const Picture expected =
        Cut(DrawReference(line.text, width, rect.bottom - rect.top, look), offset,
            seen.top - rect.top, shown.width, shown.height);
    const Difference d = Compare(expected, shown);
    if (!f.Expect(d.pixels == 0, line.role + " as drawn",
                  "the line drawn in one line in the GUI font: " + Quoted(line.text),
                  std::to_string(d.pixels) + " pixels differ, the first at " +
                      Point(d.first.x, d.first.y) + ", " + Hex(d.expected) + " drawn as " +
                      Hex(d.actual)))
        evidence.push_back({line.role, shown, expected});
    for (const TextField& field : line.fields) {
        // A line too short for its fields is for the line's own cases.
        if (field.first + field.length > line.text.size())
            continue;
        const std::string value = line.text.substr(field.first, field.length);
        const int left = TextExtent(GuiFont(), line.text, field.first).cx;
        const int right = TextExtent(GuiFont(), line.text, field.first + field.length).cx;
        const std::string where = line.role + ", " + field.name + " " + Quoted(value) + " at x " +
                                  std::to_string(left) + " to " + std::to_string(right) +
                                  " of a label " + std::to_string(width) + " wide";
        // A field that the client area's edge cuts shows too little to judge.
        if (right <= width && (left < offset || right > offset + shown.width))
            continue;
        const int ink = InkColumns(shown, left - offset, right - offset, 0, shown.height, background);
        // The rows that can be seen of a label whose top the client area
        // cuts may hold none of the field's ink (how many depends on the
        // platform's frame): nothing of it to see, as the whole line's
        // comparison above has judged.
        const bool inkToSee =
            InkColumns(expected, left - offset, right - offset, 0, expected.height, background) > 0;
        if (value.find_first_not_of(' ') == std::string::npos)
            f.Expect(ink == 0, where, "no ink", std::to_string(ink) + " columns with ink");
        else
            f.Expect(right <= width && (ink > 0 || !inkToSee), where, "ink, within the label",
                     std::to_string(ink) + " columns with ink");
    }
}

// The colours a picture shows most, most frequent first.
std::vector<uint32_t> CommonColours(const Picture& picture, size_t most)
{
    std::vector<std::pair<long, uint32_t>> counts;
    for (uint32_t pixel : picture.pixels) {
        auto it = std::find_if(counts.begin(), counts.end(),
                               [&](const std::pair<long, uint32_t>& c) { return c.second == pixel; });
        if (it == counts.end())
            counts.push_back({1, pixel});
        else
            ++it->first;
    }
    std::sort(counts.begin(), counts.end(), std::greater<std::pair<long, uint32_t>>());
    std::vector<uint32_t> colours;
    for (size_t i = 0; i < counts.size() && i < most; ++i)
        colours.push_back(counts[i].second);
    return colours;
}

// A caption that the platform places itself (a frame's title, a button's
// centred text): the text drawn here in one line must stand somewhere in
// the control pixel for pixel, on one of the control's own colours. An
// accelerator's underline may be drawn or hidden, as the system's keyboard
// cues have it. Where the platform placed it is not known here, so only a
// control that is seen whole is judged.
static void LookAtDrawnCaption(Findings& f, const std::string& role, int index, const std::string& text,
                        uint32_t ink, std::vector<Evidence>& evidence)
{
    RECT rect;
    if (!SeenWhole(Control(index), rect))
        return;
    const Picture shown = CaptureScreen(rect);
    Picture first = {0, 0, {}};
    for (uint32_t background : CommonColours(shown, 3))
        for (UINT cue : {0u, UINT(DT_HIDEPREFIX)}) {
            const Picture expected = DrawTight(text, {GuiFont(), ink, background, DT_SINGLELINE | cue});
            if (first.pixels.empty())
                first = expected;
            POINT at;
            if (Find(shown, expected, at))
                return;
        }
    f.Fail(role + " as drawn: " + Quoted(text) +
           " in one line in the GUI font stands nowhere in the control");
    evidence.push_back({role, shown, first});
}

static void LookAtDrawnPanel(Findings& f, std::vector<Evidence>& evidence)
{
    for (const DrawnText& line : ShownReadouts())
        LookAtDrawnLabel(f, line, evidence);
    LookAtDrawnCaption(f, "frame title", InfoFrame, PanelParts[InfoFrame].text,
                       PixelOf(GetSysColor(COLOR_WINDOWTEXT)), evidence);
    LookAtDrawnCaption(f, "About button caption", AboutButton, PanelParts[AboutButton].text,
                       PixelOf(GetSysColor(COLOR_BTNTEXT)), evidence);
}

// Where a failing run leaves its pictures: the folder given, or beside the
// driver itself, in the build tree, whatever folder it was started in.
static std::string PicturesFolder;

void SetPicturesFolder(const std::string& folder)
{
    PicturesFolder = folder;
}

static std::string DriverFolder()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(NULL, path, MAX_PATH);
    const std::string driver = path;
    return driver.substr(0, driver.find_last_of('\\'));
}

// Named after the screen and the case.
static std::string EvidencePath(const std::string& name, const char* kind)
{
    std::string file = "drawn-" + std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "x" +
                       std::to_string(GetSystemMetrics(SM_CYSCREEN)) + "-" + name + "-" + kind +
                       ".png";
    for (char& c : file)
        if (!isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.')
            c = '-';
    return (PicturesFolder.empty() ? DriverFolder() : PicturesFolder) + "\\" + file;
}

void SaveEvidence(Case& c, const std::string& when, const std::vector<Evidence>& evidence)
{
    for (const Evidence& e : evidence) {
        const std::string name = when + "-" + e.role;
        const std::string shown = EvidencePath(name, "shown"), expected = EvidencePath(name, "expected");
        if (WritePng(shown, e.shown) && WritePng(expected, e.expected))
            c.Note("pictures of the " + e.role + ": " + HostPath(shown) + " (on the screen), " +
                   HostPath(expected) + " (expected)");
    }
}

// The moment that a drawn case's name gives, between its first colon and
// its second: the name of its pictures.
static std::string Moment(const std::string& name)
{
    const size_t start = name.find(": ") + 2;
    return name.substr(start, name.find(':', start) - start);
}

// The panel's texts as the screen shows them, at the moment that the
// case's name gives: all that can be seen of them.
void CheckDrawnPanel(const char* name)
{
    Case c(name);
    if (!AwaitPanel(c))
        return;
    bool seen = false;
    for (int index : {InfoFrame, AboutButton}) {
        RECT rect;
        seen = seen || SeenWhole(Control(index), rect);
    }
    for (int index : {ResolutionLabel, SizeLabel, PositionLabel, MouseLabel}) {
        RECT rect, part;
        seen = seen || SeenWithBottomRow(Control(index), rect, part);
    }
    if (!seen) {
        c.NotApplicable(Reason::NoTextOnScreen);
        return;
    }
    if (CoveredForCase(c, App, VisibleClientArea(App.window)))
        return;
    std::vector<Evidence> evidence;
    if (!Settle(c, [&](Findings& look) {
            evidence.clear();
            LookAtDrawnPanel(look, evidence);
        }))
        SaveEvidence(c, Moment(name), evidence);
}

