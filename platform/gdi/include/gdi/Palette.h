// CPalette: a logical palette handle owner.
#pragma once

#include <gdi/GdiObject.h>

// Forwards palette calls to the global functions with the held handle; creation goes through
// AttachNew, so a failed creation returns FALSE with nothing attached.
class PLATFORM_GDI_API CPalette : public CGdiObject {
public:
  static CPalette* FromHandle(HPALETTE hPalette) { return static_cast<CPalette*>(CGdiObject::FromHandle(hPalette)); }
  operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }

  BOOL CreatePalette(const LOGPALETTE* lpLogPalette) { return AttachNew(::CreatePalette(lpLogPalette)); }
  // Asking for zero entries with no buffer makes the call return the size of the palette instead
  // of copying colours.
  int GetEntryCount() const { return int(::GetPaletteEntries(*this, 0, 0, nullptr)); }
  UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, PALETTEENTRY* lpPaletteColors) const {
    return ::GetPaletteEntries(*this, nStartIndex, nNumEntries, lpPaletteColors);
  }
  UINT SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, const PALETTEENTRY* lpPaletteColors) {
    return ::SetPaletteEntries(*this, nStartIndex, nNumEntries, lpPaletteColors);
  }
  UINT GetNearestPaletteIndex(COLORREF crColor) const { return ::GetNearestPaletteIndex(*this, crColor); }
};
