// CImageList: images side by side in one 32-bit bitmap.
#include <ui/ImageList.h>

#include <algorithm>

namespace {

// Keeps equally sized images side by side in one strip bitmap, where image i starts at x = m_cx *
// i. Create sets the cell size and must succeed before either Add can store images; Grow replaces
// the strip with a wider one and carries the stored images over. Slots from m_nCount up to
// m_nCapacity hold no image, and their pixels have no meaning. One key colour, m_crMask, marks
// transparent pixels for the whole list, and Draw leaves them out on request.
HBITMAP NewStrip(int cx, int cy) {
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = std::max(cx, 1);
  bmi.bmiHeader.biHeight = -std::max(cy, 1);
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  return ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
}

}  // namespace

CImageList::~CImageList() { DeleteImageList(); }

// Refuses a list that is already valid, so DeleteImageList must come first when reusing the
// object.
BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int) {
  if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096 || IsValid()) return FALSE;
  m_cx = cx;
  m_cy = cy;
  m_nFlags = nFlags;
  m_nCount = 0;
  m_nCapacity = 0;
  return Grow(std::clamp(nInitial, 1, 1024));
}

BOOL CImageList::DeleteImageList() {
  if (!IsValid()) return FALSE;
  m_strip.DeleteObject();
  m_cx = m_cy = m_nCount = m_nCapacity = 0;
  m_crMask = CLR_NONE;
  return TRUE;
}

// nCount is the total number of slots, not the number to add. If the new strip cannot be made, the
// old one stays in place.
BOOL CImageList::Grow(int nCount) {
  if (nCount <= m_nCapacity) return TRUE;
  HBITMAP h = NewStrip(m_cx * nCount, m_cy);
  if (h == nullptr) return FALSE;
  if (m_strip.GetSafeHandle() != nullptr) {
    CDC src, dst;
    src.CreateCompatibleDC(nullptr);
    dst.CreateCompatibleDC(nullptr);
    CBitmap* pOldSrc = src.SelectObject(&m_strip);
    HGDIOBJ oldDst = dst.SelectObject(h);
    dst.BitBlt(0, 0, m_cx * m_nCount, m_cy, &src, 0, 0, SRCCOPY);
    // The old strip must leave the DC before it is deleted, and m_strip must be empty before it
    // takes ownership of h.
    src.SelectObject(pOldSrc);
    dst.SelectObject(oldDst);
    m_strip.DeleteObject();
  }
  m_strip.Attach(h);
  m_nCapacity = nCount;
  return TRUE;
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
  if (!IsValid() || pbmImage == nullptr || pbmImage->GetSafeHandle() == nullptr) return -1;
  BITMAP bm{};
  if (pbmImage->GetBitmap(&bm) == 0 || bm.bmWidth < m_cx || bm.bmHeight < m_cy) return -1;
  // Only whole images count: a bitmap 50 wide with 16-pixel cells gives 3, and the last 2 columns
  // are ignored.
  const int n = bm.bmWidth / m_cx;
  if (!Grow(std::max(m_nCount + n, m_nCapacity * 2))) return -1;
  CDC src, dst;
  src.CreateCompatibleDC(nullptr);
  dst.CreateCompatibleDC(nullptr);
  CBitmap* pOldSrc = src.SelectObject(pbmImage);
  CBitmap* pOldDst = dst.SelectObject(&m_strip);
  dst.BitBlt(m_cx * m_nCount, 0, m_cx * n, m_cy, &src, 0, 0, SRCCOPY);
  src.SelectObject(pOldSrc);
  dst.SelectObject(pOldDst);
  // This replaces the key for images already stored too, so bitmaps added to one list should share
  // a key colour.
  if (m_nFlags & ILC_MASK) m_crMask = crMask;
  const int first = m_nCount;
  m_nCount += n;
  return first;
}

int CImageList::Add(HICON hIcon) {
  if (!IsValid() || hIcon == nullptr || !Grow(std::max(m_nCount + 1, m_nCapacity * 2))) return -1;
  // An icon brings no key colour, so magenta is used unless an earlier Add has set one.
  if ((m_nFlags & ILC_MASK) != 0 && m_crMask == CLR_NONE) m_crMask = RGB(255, 0, 255);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* pOld = dc.SelectObject(&m_strip);
  // The slot may hold pixels of a removed image. Filling it with the key leaves the icon's
  // transparent parts in that colour, which Draw can skip.
  dc.FillSolidRect(m_cx * m_nCount, 0, m_cx, m_cy, (m_nFlags & ILC_MASK) != 0 ? m_crMask : RGB(0, 0, 0));
  dc.DrawIconEx(m_cx * m_nCount, 0, hIcon, m_cx, m_cy);
  dc.SelectObject(pOld);
  return m_nCount++;
}

BOOL CImageList::Remove(int nImage) {
  // -1 empties the list but keeps the strip and its capacity.
  if (nImage == -1) {
    m_nCount = 0;
    return IsValid();
  }
  if (nImage < 0 || nImage >= m_nCount) return FALSE;
  // The images after it move one place left.
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* pOld = dc.SelectObject(&m_strip);
  // With 5 images, removing image 1 copies 3 cells from slot 2 to slot 1. Later indices held by
  // callers drop by one.
  dc.BitBlt(m_cx * nImage, 0, m_cx * (m_nCount - nImage - 1), m_cy, &dc, m_cx * (nImage + 1), 0, SRCCOPY);
  dc.SelectObject(pOld);
  --m_nCount;
  return TRUE;
}

BOOL CImageList::GetImageSize(int& cx, int& cy) const {
  cx = m_cx;
  cy = m_cy;
  return IsValid();
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) {
  if (pDC == nullptr || nImage < 0 || nImage >= m_nCount) return FALSE;
  CDC src;
  src.CreateCompatibleDC(pDC);
  CBitmap* pOld = src.SelectObject(&m_strip);
  BOOL ok = FALSE;
  // Without the style or a key colour the cell is copied whole, key-coloured background included.
  if ((nStyle & ILD_TRANSPARENT) != 0 && m_crMask != CLR_NONE)
    ok = pDC->TransparentBlt(pt.x, pt.y, m_cx, m_cy, &src, m_cx * nImage, 0, m_cx, m_cy, m_crMask);
  else
    ok = pDC->BitBlt(pt.x, pt.y, m_cx, m_cy, &src, m_cx * nImage, 0, SRCCOPY);
  src.SelectObject(pOld);
  return ok;
}
