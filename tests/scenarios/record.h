// What a scenario records, as lines of text that both sides write alike:
// every message that reached the main window's procedure, then the panel
// as it stands after the last step, the main window, and the exit code.
// Plain C++: the Windows recorder and the host one share it.
#pragma once

#include <stdint.h>

#include <string>

// One message at the main window's procedure. Posted messages have no
// result in the record: the platform's hooks do not see it.
struct MessageRecord {
    bool posted;
    unsigned message;
    uintptr_t wParam;
    intptr_t lParam;
    intptr_t result;  // sent messages only
};

// "sent WM_SIZE restored 492x373 = 0": parameters decoded where they are a
// size, a point, a hit-test code or a notification; handles left out.
std::string MessageLine(const MessageRecord& record);

// "child BUTTON at 96,36 300x100 style 0x50000007 ex 0x0 id 0 "text""
std::string ChildLine(const char* className, int x, int y, int width, int height,
                      uint32_t style, uint32_t exStyle, int id, const char* text);
// "window at 262,184 500x400 client 492x373"
std::string WindowLine(int x, int y, int width, int height, int clientWidth, int clientHeight);
std::string ExitLine(int code);

// The message's name as a record line starts with it ("WM_SIZE"), or its
// number in hex for a message the record does not name.
std::string MessageName(unsigned message);
