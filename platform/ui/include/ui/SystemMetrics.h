// The sizes of the desktop's standard elements (icons, cursors, scroll bars, the screen), and
// images (bitmaps, icons at a wanted size) loaded from the owning library's resources.
#pragma once

#include <ui/WinDefs.h>

#include "platform_uiExport.h"

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXSMICON 49
#define SM_CYSMICON 50

#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2

#define LR_DEFAULTCOLOR 0x00000000u
#define LR_LOADFROMFILE 0x00000010u
#define LR_DEFAULTSIZE 0x00000040u
#define LR_SHARED 0x00008000u

/// The size of a standard element in pixels; 0 for an index it does not know.
PLATFORM_UI_API int GetSystemMetrics(int nIndex);

#define SPI_GETWORKAREA 0x0030

/// A desktop setting: SPI_GETWORKAREA writes the primary screen's work area (the screen less
/// the task bars and docks, in screen coordinates) into the RECT at pvParam. FALSE for an action
/// it does not know or without an output.
PLATFORM_UI_API BOOL SystemParametersInfo(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni);

/// A bitmap (HBITMAP), icon (HICON) or cursor of the resource module in force, or of a file with
/// LR_LOADFROMFILE. Icons and cursors take the image nearest cx and cy (0: the standard size)
/// and are scaled to exactly that size. Null, with a message naming the resource, when it is
/// missing or malformed.
PLATFORM_UI_API HANDLE LoadImage(HINSTANCE hInst, LPCTSTR name, UINT type, int cx, int cy, UINT fuLoad);
