// Keyboard accelerators: tables loaded from the owning library's resources (text in the
// resource-script form) and translated into commands, and the translate/dispatch pair with
// which a window takes a key for itself before the frame's accelerators see it.
//
//   ACCELERATORS
//   BEGIN
//     "N", 57600, VIRTKEY, CONTROL
//     VK_F3, 34056, VIRTKEY
//   END
#pragma once

#include <ui/WinDefs.h>

#include "platform_uiExport.h"

struct HACCEL__;
typedef HACCEL__* HACCEL;

#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};
typedef ACCEL* LPACCEL;

/// Loads accelerator table nId from the resource module in force; null (with a message naming
/// it and the faulty line) when it is missing or malformed.
PLATFORM_UI_API HACCEL LoadAccelerators(HINSTANCE hInstance, LPCTSTR lpTableName);
PLATFORM_UI_API HACCEL CreateAcceleratorTable(LPACCEL paccel, int cAccel);
PLATFORM_UI_API BOOL DestroyAcceleratorTable(HACCEL hAccel);
/// Copies up to cAccelEntries entries (all when lpAccelDst is null: the count is returned).
PLATFORM_UI_API int CopyAcceleratorTable(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries);

/// When the key-down message matches an entry of the table (key and exactly its Shift, Ctrl
/// and Alt state), sends WM_COMMAND with the entry's command (notification code 1) to hWnd and
/// returns TRUE.
PLATFORM_UI_API int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, MSG* lpMsg);

/// Character messages come with the key event itself: nothing more to make; TRUE for keys.
PLATFORM_UI_API BOOL TranslateMessage(const MSG* lpMsg);
/// Hands a message to its window at once. A key message being offered to PreTranslateMessage
/// goes to its window's own handling (an edit types the key) without passing the accelerators
/// again.
PLATFORM_UI_API LRESULT DispatchMessage(const MSG* lpMsg);
