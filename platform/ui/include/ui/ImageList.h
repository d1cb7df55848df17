// CImageList: a row of same-sized images (toolbar glyphs, tree and list icons) kept in one
// 32-bit bitmap, with an optional transparent colour, drawn through our CDC.
#pragma once

#include <gdi/DC.h>

#include "platform_uiExport.h"

#define ILC_MASK 0x0001u
#define ILC_COLOR24 0x0018u
#define ILC_COLOR32 0x0020u
#define ILD_NORMAL 0x0000u
#define ILD_TRANSPARENT 0x0001u
#define CLR_NONE 0xFFFFFFFFu
#define LVSIL_NORMAL 0
#define LVSIL_SMALL 1
#define TVSIL_NORMAL 0

class PLATFORM_UI_API CImageList {
public:
  CImageList() = default;
  ~CImageList();
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
  BOOL DeleteImageList();
  BOOL IsValid() const { return m_cx > 0; }
  /// Adds the images of a bitmap as wide as one or more images; crMask is the transparent
  /// colour (with ILC_MASK). Returns the index of the first, or -1.
  int Add(CBitmap* pbmImage, COLORREF crMask);
  /// Adds an icon, its transparent pixels in the mask colour (magenta when none was set yet) of
  /// a list with ILC_MASK, else black. The icon stays the caller's. Returns its index, or -1.
  int Add(HICON hIcon);
  int GetImageCount() const { return m_nCount; }
  BOOL Remove(int nImage);
  BOOL GetImageSize(int& cx, int& cy) const;
  /// Draws image nImage at pt; ILD_TRANSPARENT leaves the mask colour's pixels untouched.
  BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
  /// The strip bitmap (images side by side) and its transparent colour (CLR_NONE for none).
  HBITMAP GetStrip() const { return m_strip.GetSafeHandle() != nullptr ? static_cast<HBITMAP>(m_strip) : nullptr; }
  COLORREF GetMaskColor() const { return m_crMask; }

private:
  BOOL Grow(int nCount);

  int m_cx = 0;
  int m_cy = 0;
  UINT m_nFlags = 0;
  int m_nCount = 0;
  int m_nCapacity = 0;
  COLORREF m_crMask = CLR_NONE;
  CBitmap m_strip;
};
