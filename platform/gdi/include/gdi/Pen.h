// CPen: a pen handle owner.
#pragma once

#include <gdi/GdiObject.h>

// Creates pens from a plain colour or from a brush description and hands the new handle to
// AttachNew. The constructors drop the result, so check the handle afterwards to learn whether
// creation worked.
class PLATFORM_GDI_API CPen : public CGdiObject {
public:
  CPen() = default;
  CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
  CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0, const DWORD* lpStyle = nullptr) {
    CreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle);
  }
  static CPen* FromHandle(HPEN hPen) { return static_cast<CPen*>(CGdiObject::FromHandle(hPen)); }
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }

  BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor) { return AttachNew(::CreatePen(nPenStyle, nWidth, crColor)); }
  // A bare 0 as third argument fits both overloads and is ambiguous; pass black as RGB(0, 0, 0).
  BOOL CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0, const DWORD* lpStyle = nullptr) {
    return AttachNew(::ExtCreatePen(DWORD(nPenStyle), DWORD(nWidth), pLogBrush, DWORD(nStyleCount), lpStyle));
  }
  BOOL CreatePenIndirect(const LOGPEN* pLogPen) { return AttachNew(::CreatePenIndirect(pLogPen)); }
  int GetLogPen(LOGPEN* pLogPen) const { return GetObject(sizeof(LOGPEN), pLogPen); }
};
