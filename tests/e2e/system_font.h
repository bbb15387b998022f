// Forced ahead of the program's own sources for the failure pictures'
// test: the controls get the system font where the program asks for the
// GUI font, so every text stays right byte for byte and only its pixels
// go wrong, which the drawn cases alone can see. windows.h keeps its
// guard, so the program's own include of it changes nothing.
#pragma once

#include <windows.h>

#undef DEFAULT_GUI_FONT
#define DEFAULT_GUI_FONT SYSTEM_FONT
