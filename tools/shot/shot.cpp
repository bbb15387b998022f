// Takes a screenshot of the program's window after its start, with the
// pointer over it, and writes it as a PNG file, then closes the program.
//
//   shot.exe zelvimo.exe picture.png
#include "png.h"
#include "readouts.h"

#include <stdio.h>

namespace {

// The picture is taken once it has stopped changing for this long: the
// panel is drawn in several steps after the window appears.
const DWORD StillMs = 300;

bool SamePicture(const Picture& a, const Picture& b)
{
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

Picture StillPicture(const RECT& area)
{
    Picture last = CaptureScreen(area);
    DWORD since = GetTickCount();
    WaitFor([&] {
        Picture now = CaptureScreen(area);
        if (!SamePicture(now, last)) {
            last = now;
            since = GetTickCount();
        }
        return GetTickCount() - since >= StillMs;
    });
    return last;
}

int Fail(const char* what, Program& program)
{
    fprintf(stderr, "shot: %s\n", what);
    AbandonProgram(program);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: shot zelvimo.exe picture.png\n");
        return 2;
    }
    // The cursor waits in the corner while the program starts, and then
    // comes over its window, as a user's would, so that the mouse line
    // shows its digits too.
    POINT corner = {0, 0};
    MoveMouse(corner);

    Program program;
    if (!StartProgram(WindowsPath(argv[1]).c_str(), "", SW_SHOWNORMAL, program))
        return Fail("the program did not start", program);
    program.window = WaitForTopLevel(program, MainClass);
    if (!program.window)
        return Fail("the program's window did not appear", program);
    WaitFor([&] { return PanelComplete(program.window); });
    const RECT client = ClientRectOnScreen(program.window);
    MoveMouse(POINT{client.left + 40, client.bottom - 40});
    WaitFor([&] { return ShowsSomePlace(PanelText(program.window, MouseLabel)); });

    RECT window = ScreenRect(program.window), screen = ScreenBounds(), shown;
    IntersectRect(&shown, &window, &screen);
    const Picture picture = StillPicture(shown);
    if (!WritePng(WindowsPath(argv[2]), picture))
        return Fail("the picture could not be written", program);

    DWORD exitCode = STILL_ACTIVE;
    CloseProgram(program, exitCode);
    if (exitCode != 0)
        return Fail("the program did not end with exit code 0", program);
    AbandonProgram(program);
    return 0;
}
