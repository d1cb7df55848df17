// CBitmap: a bitmap handle owner (device-dependent bitmaps and DIB sections alike).
#pragma once

#include <gdi/GdiObject.h>

class CDC;

class PLATFORM_GDI_API CBitmap : public CGdiObject {
public:
  static CBitmap* FromHandle(HBITMAP hBitmap) { return static_cast<CBitmap*>(CGdiObject::FromHandle(hBitmap)); }
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }

  BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits) {
    return AttachNew(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
  }
  BOOL CreateBitmapIndirect(const BITMAP* pBitmap) {
    return pBitmap ? CreateBitmap(pBitmap->bmWidth, pBitmap->bmHeight, pBitmap->bmPlanes, pBitmap->bmBitsPixel,
                                  pBitmap->bmBits)
                   : FALSE;
  }
  BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
  /// Loads bitmap resource nIDResource (the bytes of a BMP or PNG file) of the resource module
  /// in force; FALSE, with a message naming it, when it is missing or not a sound image.
  BOOL LoadBitmap(UINT nIDResource);
  int GetBitmap(BITMAP* pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }
  DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const {
    return DWORD(::GetBitmapBits(static_cast<HBITMAP>(m_hObject), LONG(dwCount), lpBits));
  }
  DWORD SetBitmapBits(DWORD dwCount, const void* lpBits) {
    return DWORD(::SetBitmapBits(static_cast<HBITMAP>(m_hObject), dwCount, lpBits));
  }
};
