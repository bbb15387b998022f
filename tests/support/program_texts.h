// The main window and the About box as every test layer expects them: the
// class name, the caption, the window's size and style, the About text,
// byte for byte in Windows-1252, and the pictures' resource names. The
// tests' own statement, never read back from the program. The panel's
// controls and texts are in panel_layout.h, the readout lines in
// readout_lines.h.
#pragma once

#include <stdint.h>

constexpr char MainClass[] = "Mouse";
constexpr char Caption[] = "Zelvimo Version 1.0";  // of the main window and of the About box

// The outer size asked for, frame and caption included, and the style:
// WS_VISIBLE | WS_OVERLAPPEDWINDOW.
constexpr int MainWidth = 500, MainHeight = 400;
constexpr uint32_t MainStyle = 0x10CF0000;

// Four lines joined by bare line feeds, padding spaces included.
constexpr char AboutText[] =
    "       Programm\xE9 par Orvandel, ann\xE9" "e 2002.                 \n"
    "Utilitaire de programmation en C++ pour les coordonn\xE9" "es          \n"
    "\n"
    "                  E-mail:  orvandel@example.org";

// MB_OK | MB_ICONINFORMATION
constexpr int AboutBoxFlags = 0x40;

// The names the program loads its pictures by, as the file holds them.
constexpr char IconName[] = "ID_ICON";
constexpr char BannerName[] = "ID_ECRAN";
