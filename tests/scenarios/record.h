// What a scenario records, as lines of text that both sides write alike:
// at its head the platform and its numbers, then every message that
// reached the main window's procedure and, among them where it was seen,
// what the user sees after the start and after each step (the panel and
// the main window), then the exit code. Every line after the head begins
// with how many About boxes were open then. Plain C++ on the platform's
// types: the Windows recorder and the host one share it.
#pragma once

#include "platform/sim/measures.h"

#include <stdint.h>

#include <string>
#include <vector>

// The record's head: the platform's name and version, its screen, the
// numbers that the simulation takes from it, and where it put a window of
// the program's style minimised and maximised.
struct PlatformHead {
    std::string platform;  // "Wine 10.0 as Windows 10.0.19045", "Windows 10.0.19045"
    POINT screen;
    SimMeasures measures;
    RECT minimised;
    RECT maximised;
};

std::vector<std::string> HeadLines(const PlatformHead& head);
// The head at the start of a record's lines: false if they do not start
// with a whole one. The numbers that a head does not state (which rules
// the platform follows) follow from its name.
bool ReadHead(const std::vector<std::string>& lines, PlatformHead& head);
// The numbers of the head's set that follow from the platform's work area,
// its minimised place and its name.
void CompleteHead(PlatformHead& head, const RECT& workArea);
// Whether the window under a still cursor hears of windows that change
// under it (Windows and Wine 10), or only of a window newly under it (Wine
// 8; Wine 9 is not measured and counted with it).
bool StillCursorHearsOfChanges(const std::string& platform);

// One message at the main window's procedure. Posted messages have no
// result in the record: the platform's hooks do not see it.
struct MessageRecord {
    bool posted;
    unsigned message;
    uintptr_t wParam;
    intptr_t lParam;
    intptr_t result;  // sent messages only
    int openBoxes;    // About boxes open when the procedure got it
};

// "[boxes 1] posted WM_MOUSEMOVE keys 0x0 at 34,13": the count of open
// About boxes that every line begins with.
std::string InBoxes(int openBoxes, const std::string& line);
// The line after that count: what the comparison reads a line's kind from.
std::string WithoutBoxes(const std::string& line);

// "[boxes 0] sent WM_SIZE restored 492x373 = 0": parameters decoded where
// they are a size, a point, a hit-test code or a notification; handles
// left out.
std::string MessageLine(const MessageRecord& record);

// What the user sees at one moment: a head line, "after the start" or
// "after step 2" (stepsRun of the row's steps done), then the panel's
// controls in the platform's order, then the main window, all with the
// count of open boxes.
std::string SeenLine(int openBoxes, int stepsRun);
// "[boxes 0] child BUTTON at 96,36 300x100 style 0x50000007 ex 0x0 id 0 "text""
std::string ChildLine(int openBoxes, const char* className, int x, int y, int width, int height,
                      uint32_t style, uint32_t exStyle, int id, const char* text);
// "[boxes 0] window at 262,184 500x400 client 492x373"
std::string WindowLine(int openBoxes, int x, int y, int width, int height, int clientWidth,
                       int clientHeight);
// "[boxes 0] exit 0": no box is open once the program has ended.
std::string ExitLine(int code);

// The lines seen at one moment, and how many of the main window's messages
// had come before it.
struct Seen {
    size_t afterMessages;
    std::vector<std::string> lines;
};
// The record's lines: the messages with what was seen among them, then
// the exit code.
std::vector<std::string> RecordLines(const std::vector<std::string>& messageLines,
                                     const std::vector<Seen>& seen, int exitCode);

// The message's name as a record line starts with it ("WM_SIZE"), from the
// one table of messages (platform/sim/message_table.h), or its number in
// hex for a message that the table does not name.
std::string MessageName(unsigned message);
