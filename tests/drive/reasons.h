// Every reason that a case, or a whole part of the test kit, gives for
// n/a: the drivers, the soak and the kit's runner take their reasons from
// this one table, and the kit's README.txt lists the same texts
// (run-tests.exe --reasons prints them as they stand here).
#pragma once

#include <string>
#include <vector>

// Each reason and its text; <...> stands for what the desktop fills in.
#define NOT_APPLICABLE_REASONS(X)                                                              \
    X(Scaled, "the display is scaled to <N> %, so a pixel the driver asks for is not the "     \
              "one it gets")                                                                   \
    X(CodePage, "the ANSI code page is <number>, and the readouts are compared as "            \
                "Windows-1252 bytes")                                                          \
    X(Swapped, "the mouse buttons are swapped, so the driver's left press is a right one")     \
    X(Snap, "the cursor snaps to a box's default button, so a box moves the mouse the "        \
            "driver placed")                                                                   \
    X(NeedsVista, "needs Windows Vista or later")                                              \
    X(Covered, "covered by <window> at (<x>, <y>)")                                            \
    X(NoRoom, "no free part of the client area on the screen")                                 \
    X(AboutOutside, "the About button lies outside the client area of a window this screen "   \
                    "allows")                                                                  \
    X(NoAboutPress, "no press on the About button: <one of the reasons above>")                \
    X(BoxTextOffScreen, "the box's text does not lie whole in this screen's work area")        \
    X(BoxIconOffScreen, "the box's icon does not lie whole in this screen's work area")        \
    X(BannerOffScreen, "the banner does not fit on this screen")                               \
    X(NoTextOnScreen, "no text of the panel lies whole on this screen")                        \
    X(NoGuiResources, "GetGuiResources is not implemented here")

#define NOT_APPLICABLE_NAME(name, text) name,
enum class Reason { NOT_APPLICABLE_REASONS(NOT_APPLICABLE_NAME) Count };
#undef NOT_APPLICABLE_NAME

// The reason's text as the table writes it, <...> and all.
const char* ReasonTemplate(Reason reason);

// The reason's text with each <...> in turn replaced by the next piece.
std::string ReasonText(Reason reason, const std::vector<std::string>& pieces = {});

// Why a case cannot judge, as one value: a reason of the table and what
// fills in its <...>, so that no case gives a reason the table lacks.
struct NotJudged {
    Reason reason;
    std::vector<std::string> pieces;
};
