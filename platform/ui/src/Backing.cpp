// The backing bitmaps of self-drawing windows.
#include "Backing.h"

#include <gdi/GdiApi.h>

#include "WndImpl.h"

#include <ui/ImageList.h>

#include <QPixmap>

#include <cstdlib>
#include <cstring>

namespace vx::ui {

// Gives self-drawing windows a 32-bit bitmap that GDI draws into and Qt reads from the same
// memory. BackingOf finds or makes a window's backing and fits it to the client area; OpaqueView
// and OpaqueCopy then deliver pixels with the top byte set. ImageOfBitmap borrows a temporary
// backing to convert other bitmaps, and IconOf cuts icons from the result.
Backing::~Backing() {
  if (m_hBitmap != nullptr)
    ::DeleteObject(m_hBitmap);
}

void Backing::Resize(int cx, int cy) {
  // An empty client area still gets a 1 x 1 bitmap, as a DIB section cannot have zero size.
  cx = std::max(cx, 1);
  cy = std::max(cy, 1);
  if (cx == m_nWidth && cy == m_nHeight)
    return;
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = cx;
  // A negative height makes the DIB top-down, so row 0 comes first in memory, as QImage expects.
  bmi.bmiHeader.biHeight = -cy;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP h = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  // On failure the old bitmap, its size and its image all stay in use.
  if (h == nullptr || bits == nullptr)
    return;
  // What the old bitmap showed is kept where it fits; the rest starts white. Each byte is
  // written once: a window-sized bitmap is fresh memory, and touching it is what costs.
  auto* pNew = static_cast<BYTE*>(bits);
  const size_t nRow = static_cast<size_t>(cx) * 4;
  // Going from 100 x 50 to 120 x 40 gives w = 100 and rows = 40: each row copies 400 bytes and
  // whitens the last 80, and no rows are left to fill below.
  const int w = m_pBits != nullptr ? std::min(cx, m_nWidth) : 0;
  const int rows = m_pBits != nullptr ? std::min(cy, m_nHeight) : 0;
  for (int y = 0; y < rows; ++y) {
    BYTE* pRow = pNew + static_cast<size_t>(y) * nRow;
    std::memcpy(pRow, static_cast<const BYTE*>(m_pBits) + static_cast<size_t>(y) * m_nWidth * 4,
                static_cast<size_t>(w) * 4);
    std::memset(pRow + static_cast<size_t>(w) * 4, 0xFF, nRow - static_cast<size_t>(w) * 4);
  }
  std::memset(pNew + static_cast<size_t>(rows) * nRow, 0xFF, static_cast<size_t>(cy - rows) * nRow);
  // The old bitmap may go only now, after its rows have been copied.
  if (m_pBits != nullptr) ::DeleteObject(m_hBitmap);
  m_hBitmap = h;
  m_pBits = bits;
  // The opaque buffer was sized for the old dimensions; dropping it makes OpaqueView allocate one
  // that fits.
  m_opaque.reset();
  m_nWidth = cx;
  m_nHeight = cy;
  // The bytes of a 32-bit DIB (blue, green, red, unused) are Qt's RGB32 on little-endian hosts.
  m_image = QImage(static_cast<const uchar*>(m_pBits), cx, cy, cx * 4, QImage::Format_RGB32);
}

namespace {

// nPixels pixels of src into dst with their unused top byte set: opaque for Qt.
void CopyOpaque(const quint32* src, quint32* dst, int nPixels) {
  for (int x = 0; x < nPixels; ++x) dst[x] = src[x] | 0xFF000000u;
}

}  // namespace

QImage Backing::OpaqueCopy(const QRect& r) const {
  // The copy has its own memory, so setting the top bytes in place leaves the bitmap untouched.
  QImage copy = m_image.copy(r);
  for (int y = 0; y < copy.height(); ++y) {
    auto* line = reinterpret_cast<quint32*>(copy.scanLine(y));
    CopyOpaque(line, line, copy.width());
  }
  return copy;
}

QImage Backing::OpaqueView(const QRect& area) const {
  const QRect r = area.intersected(QRect(0, 0, m_nWidth, m_nHeight));
  if (r.isEmpty()) return QImage();
  if (!m_opaque) m_opaque = vx::NewBuffer<quint32>(static_cast<size_t>(m_nWidth) * static_cast<size_t>(m_nHeight));
  // The buffer has the layout of the full bitmap, so the view starts at its own offset: for a
  // width of 200 and an area at (10, 5), pixel 5 * 200 + 10 = 1010. The returned image therefore
  // steps by the full row length, not by its own width.
  quint32* pFirst = m_opaque.get() + static_cast<size_t>(r.top()) * m_nWidth + r.left();
  for (int y = 0; y < r.height(); ++y) {
    const auto* src = reinterpret_cast<const quint32*>(m_image.constScanLine(r.top() + y)) + r.left();
    CopyOpaque(src, pFirst + static_cast<size_t>(y) * m_nWidth, r.width());
  }
  return QImage(reinterpret_cast<const uchar*>(pFirst), r.width(), r.height(), m_nWidth * 4, QImage::Format_RGB32);
}

QImage ImageOfBitmap(HBITMAP hBitmap) {
  BITMAP bm{};
  if (hBitmap == nullptr || ::GetObject(hBitmap, sizeof(bm), &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight == 0)
    return QImage();
  Backing copy;
  // The height of a bitmap may be negative, while Resize needs a positive one.
  copy.Resize(bm.bmWidth, std::abs(bm.bmHeight));
  HDC src = ::CreateCompatibleDC(nullptr);
  HDC dst = ::CreateCompatibleDC(nullptr);
  HGDIOBJ oldSrc = ::SelectObject(src, hBitmap);
  HGDIOBJ oldDst = ::SelectObject(dst, copy.Bitmap());
  ::BitBlt(dst, 0, 0, copy.Width(), copy.Height(), src, 0, 0, SRCCOPY);
  ::SelectObject(src, oldSrc);
  ::SelectObject(dst, oldDst);
  ::DeleteDC(src);
  ::DeleteDC(dst);
  // A deep copy is needed because the local backing frees its bitmap on return.
  return copy.OpaqueCopy(QRect(0, 0, copy.Width(), copy.Height()));
}

QIcon IconOf(const CImageList* pList, int nImage) {
  int cx = 0, cy = 0;
  if (pList == nullptr || nImage < 0 || nImage >= pList->GetImageCount() || !pList->GetImageSize(cx, cy))
    return QIcon();
  // The images lie side by side in one strip: with 16-pixel images, number 3 starts at x = 48.
  // ARGB32 is needed for the alpha channel that the mask step clears.
  QImage img = ImageOfBitmap(pList->GetStrip()).copy(nImage * cx, 0, cx, cy).convertToFormat(QImage::Format_ARGB32);
  const COLORREF mask = pList->GetMaskColor();
  if (mask != CLR_NONE) {
    // qRgb sets alpha to 255, which matches the strip's pixels because ImageOfBitmap made them
    // opaque.
    const QRgb transparent = qRgb(GetRValue(mask), GetGValue(mask), GetBValue(mask));
    for (int y = 0; y < img.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < img.width(); ++x)
        if (line[x] == transparent) line[x] = 0;
    }
  }
  return QIcon(QPixmap::fromImage(img));
}

std::shared_ptr<Backing> BackingOf(CWnd* pWnd) {
  WndImpl& impl = pWnd->Impl();
  CRect rc;
  pWnd->GetClientRect(&rc);
  std::shared_ptr<Backing> backing;
  {
    std::lock_guard lock(impl.rectLock);
    if (!impl.backing)
      impl.backing = std::make_shared<Backing>();
    // The shared pointer is copied under the lock, so the backing stays alive after the lock is
    // released.
    backing = impl.backing;
  }
  // Not under the rectangle lock: a DC that holds the drawing lock asks for the client rectangle.
  std::lock_guard draw(backing->m_lock);
  // Resize can free the bitmap and its pixels, so it must not run while a device context draws or
  // the peer shows them. The lock ends with this function; callers take m_lock again for their own
  // access.
  backing->Resize(rc.Width(), rc.Height());
  return backing;
}

}  // namespace vx::ui
