// The mouse pointer position in screen coordinates: SetCursorPos and GetCursorPos. Libraries that
// need no window move the pointer through these; the window layer installs the service that moves
// the real pointer, and without one the position is only remembered (tests read it back).
#pragma once

#include <base/WinTypes.h>

#include "platform_baseExport.h"

class PLATFORM_BASE_API ICursorService {
public:
  virtual ~ICursorService() = default;
  virtual BOOL SetPos(int x, int y) = 0;
  virtual BOOL GetPos(POINT* pPoint) = 0;
};

/// Installs the service that moves the real pointer (null: back to the remembered position).
PLATFORM_BASE_API void AfxSetCursorService(ICursorService* pService);

PLATFORM_BASE_API BOOL SetCursorPos(int x, int y);
PLATFORM_BASE_API BOOL GetCursorPos(POINT* pPoint);
