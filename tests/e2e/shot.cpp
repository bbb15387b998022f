// Takes a screenshot of the program's window after its start and writes it
// as a PNG file, then closes the program.
//
//   e2e_shot.exe zelvimo.exe picture.png
#include "png.h"
#include "session.h"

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
    fprintf(stderr, "e2e_shot: %s\n", what);
    AbandonProgram(program);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: e2e_shot zelvimo.exe picture.png\n");
        return 2;
    }
    // The cursor waits in the corner, so that the mouse line shows the state
    // right after the start.
    POINT corner = {0, 0};
    MoveMouse(corner);

    Program program;
    if (!StartProgram(WindowsPath(argv[1]).c_str(), "", SW_SHOWNORMAL, program))
        return Fail("the program did not start", program);
    program.window = WaitForTopLevel(program, "Mouse");
    if (!program.window)
        return Fail("the program's window did not appear", program);
    WaitFor([&] { return !ChildWindows(program.window).empty(); });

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
