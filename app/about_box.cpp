// The About box: a plain message box with no owner, so the main window
// stays live while it is open.
#include "app/app.h"

// Four lines joined by bare line feeds; the padding spaces belong to the text.
static const char AboutText[] =
    "       Programm\xE9 par Orvandel, ann\xE9" "e 2002.                 \n"
    "Utilitaire de programmation en C++ pour les coordonn\xE9" "es          \n"
    "\n"
    "                  E-mail:  orvandel@example.org";

void ShowAboutBox()
{
    MessageBoxA(NULL, AboutText, AppCaption, MB_OK | MB_ICONINFORMATION);
}
