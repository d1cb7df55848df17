// Global memory handles: movable blocks that a program fills and hands over (the clipboard takes
// them). A handle is checked on every call: a freed or unknown one fails instead of crashing.
#pragma once

#include <base/WinTypes.h>

#include "platform_baseExport.h"

typedef HANDLE HGLOBAL;
typedef std::size_t SIZE_T;

#define GMEM_FIXED 0x0000u
#define GMEM_MOVEABLE 0x0002u
#define GMEM_ZEROINIT 0x0040u
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)

// A block of nBytes (zeroed with GMEM_ZEROINIT); null when it cannot be had.
PLATFORM_BASE_API HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T nBytes);
// The block's memory while it is locked (locks nest); null for a bad handle.
PLATFORM_BASE_API LPVOID GlobalLock(HGLOBAL hMem);
// FALSE once the last lock is released.
PLATFORM_BASE_API BOOL GlobalUnlock(HGLOBAL hMem);
PLATFORM_BASE_API SIZE_T GlobalSize(HGLOBAL hMem);
// Null when freed, else the handle back (a bad handle).
PLATFORM_BASE_API HGLOBAL GlobalFree(HGLOBAL hMem);
