// The part of the Windows API that the program uses, for host builds: the
// same names, types, values and signatures, so that the program's sources
// compile unchanged here and against <windows.h>. The behaviour behind the
// functions is the simulation in this folder; tests steer and inspect it
// through sim_control.h.
#pragma once

#include "platform/sim/message_table.h"

#include <stddef.h>
#include <stdint.h>

#define WINAPI
#define CALLBACK

// The source annotations of Visual Studio's headers, for its code analysis;
// they mean nothing to a compiler.
#define _In_
#define _In_opt_

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;  // 32 bits, as on Windows, whatever the host's long
typedef unsigned int UINT;
typedef WORD ATOM;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef void* HANDLE;

typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;

typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;

// Every handle kind is its own pointer type, so that passing one kind where
// another is expected fails to compile here as it does on Windows.
#define SIM_HANDLE_TYPE(name) \
    struct name##__;          \
    typedef name##__* name
SIM_HANDLE_TYPE(HWND);
SIM_HANDLE_TYPE(HINSTANCE);
SIM_HANDLE_TYPE(HICON);
SIM_HANDLE_TYPE(HCURSOR);
SIM_HANDLE_TYPE(HBRUSH);
SIM_HANDLE_TYPE(HBITMAP);
SIM_HANDLE_TYPE(HMENU);
SIM_HANDLE_TYPE(HFONT);
#undef SIM_HANDLE_TYPE
// GetStockObject gives an untyped pointer that callers convert to the kind
// they asked for, as on Windows.
typedef void* HGDIOBJ;

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
typedef RECT* LPRECT;

struct POINT {
    LONG x;
    LONG y;
};
typedef POINT* LPPOINT;

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
typedef MSG* LPMSG;

struct WNDCLASSEXA {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
    HICON hIconSm;
};

#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define MAKELONG(low, high) \
    ((LONG)((DWORD)LOWORD(low) | ((DWORD)LOWORD(high) << 16)))
#define MAKEWPARAM(low, high) ((WPARAM)(DWORD)MAKELONG(low, high))
#define MAKELPARAM(low, high) ((LPARAM)(DWORD)MAKELONG(low, high))
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)
#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))

// Messages: the one table of them (message_table.h) gives the numbers here
// and the names that failure listings show (SimMessageName).
#define SIM_MESSAGE_NUMBER(name, number, model) name = number,
enum : UINT { SIM_MESSAGES(SIM_MESSAGE_NUMBER) };
#undef SIM_MESSAGE_NUMBER

// Hit-test codes (results of WM_NCHITTEST)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3
#define HTMINBUTTON 8
#define HTMAXBUTTON 9
#define HTLEFT 10
#define HTRIGHT 11
#define HTTOP 12
#define HTTOPLEFT 13
#define HTTOPRIGHT 14
#define HTBOTTOM 15
#define HTBOTTOMLEFT 16
#define HTBOTTOMRIGHT 17
#define HTCLOSE 20

#define MA_ACTIVATE 1  // a result of WM_MOUSEACTIVATE
#define MK_LBUTTON 0x0001  // the left button is down, in a mouse message's wParam

// Kinds of size change (wParam of WM_SIZE)
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

#define BN_CLICKED 0
#define IMAGE_BITMAP 0

// Window styles
#define WS_OVERLAPPED 0x00000000
#define WS_MAXIMIZEBOX 0x00010000
#define WS_MINIMIZEBOX 0x00020000
#define WS_THICKFRAME 0x00040000
#define WS_SYSMENU 0x00080000
#define WS_BORDER 0x00800000
#define WS_DLGFRAME 0x00400000
#define WS_CAPTION 0x00C00000
#define WS_VISIBLE 0x10000000
#define WS_CHILD 0x40000000
#define WS_OVERLAPPEDWINDOW \
    (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_EX_CLIENTEDGE 0x00000200

// Control styles
#define BS_PUSHBUTTON 0x00000000
#define BS_GROUPBOX 0x00000007
#define BS_TYPEMASK 0x0000000F
#define SS_LEFT 0x00000000
#define SS_LEFTNOWORDWRAP 0x0000000C
#define SS_BITMAP 0x0000000E
#define SS_TYPEMASK 0x0000001F

#define CS_DBLCLKS 0x0008

// ShowWindow commands
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWDEFAULT 10

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1

// Stock objects
#define LTGRAY_BRUSH 1
#define DEFAULT_GUI_FONT 17

#define IDC_ARROW MAKEINTRESOURCEA(32512)

// Message boxes
#define MB_OK 0x00000000
#define MB_ICONINFORMATION 0x00000040
#define IDOK 1

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* windowClass);
HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                            int x, int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param);
BOOL WINAPI DestroyWindow(HWND window);
BOOL WINAPI ShowWindow(HWND window, int command);
LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL WINAPI SetWindowTextA(HWND window, LPCSTR text);
int WINAPI GetSystemMetrics(int index);
BOOL WINAPI GetWindowRect(HWND window, LPRECT rect);
BOOL WINAPI GetCursorPos(LPPOINT point);
HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name);
HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name);
HBITMAP WINAPI LoadBitmapA(HINSTANCE instance, LPCSTR name);
HGDIOBJ WINAPI GetStockObject(int index);
int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
void WINAPI PostQuitMessage(int exitCode);
LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL WINAPI GetMessageA(LPMSG message, HWND window, UINT first, UINT last);
BOOL WINAPI TranslateMessage(const MSG* message);
LRESULT WINAPI DispatchMessageA(const MSG* message);

// The program's entry routine, which the platform's start-up calls.
int WINAPI WinMain(_In_ HINSTANCE instance, _In_opt_ HINSTANCE previous, _In_ LPSTR commandLine,
                   _In_ int showState);
