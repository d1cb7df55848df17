// CBrush: a brush handle owner.
#pragma once

#include <gdi/Bitmap.h>
#include <gdi/GdiObject.h>

// The constructors drop the BOOL of the Create call they make, so code that must notice a failure
// should default-construct and call Create itself.
class PLATFORM_GDI_API CBrush : public CGdiObject {
public:
  CBrush() = default;
  explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
  CBrush(int nIndex, COLORREF crColor) { CreateHatchBrush(nIndex, crColor); }
  explicit CBrush(CBitmap* pBitmap) { CreatePatternBrush(pBitmap); }
  static CBrush* FromHandle(HBRUSH hBrush) { return static_cast<CBrush*>(CGdiObject::FromHandle(hBrush)); }
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }

  BOOL CreateSolidBrush(COLORREF crColor) { return AttachNew(::CreateSolidBrush(crColor)); }
  BOOL CreateHatchBrush(int nIndex, COLORREF crColor) { return AttachNew(::CreateHatchBrush(nIndex, crColor)); }
  BOOL CreatePatternBrush(CBitmap* pBitmap) {
    // A null pBitmap gives FALSE before AttachNew is reached, so whatever this object holds stays
    // untouched.
    return pBitmap ? AttachNew(::CreatePatternBrush(static_cast<HBITMAP>(pBitmap->GetSafeHandle()))) : FALSE;
  }
  BOOL CreateBrushIndirect(const LOGBRUSH* pLogBrush) { return AttachNew(::CreateBrushIndirect(pLogBrush)); }
  // The system colour is read once, here, and goes into a solid brush of this object's own, unlike
  // the shared one of GetSysColorBrush.
  BOOL CreateSysColorBrush(int nIndex) { return AttachNew(::CreateSolidBrush(::GetSysColor(nIndex))); }
  int GetLogBrush(LOGBRUSH* pLogBrush) const { return GetObject(sizeof(LOGBRUSH), pLogBrush); }
};
