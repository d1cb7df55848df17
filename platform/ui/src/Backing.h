// The 32-bit backing bitmap of a window that draws itself: a top-down DIB section that our
// device contexts draw into and the peer shows.
#pragma once

#include <base/LargeMemory.h>
#include <gdi/GdiTypes.h>

#include <QIcon>
#include <QImage>

#include <memory>
#include <mutex>

class CWnd;
class CImageList;

namespace vx::ui {

class Backing {
public:
  ~Backing();

  /// Makes the bitmap cx x cy (at least 1 x 1), keeping what it showed where it still fits.
  void Resize(int cx, int cy);
  HBITMAP Bitmap() const { return m_hBitmap; }
  int Width() const { return m_nWidth; }
  int Height() const { return m_nHeight; }
  /// The pixels as an image that shares the bitmap's memory.
  const QImage& Image() const { return m_image; }
  /// A copy of an area with every pixel opaque: drawing keeps the unused top byte as it was
  /// drawn (often 0), which Qt would otherwise take for transparency.
  QImage OpaqueCopy(const QRect& r) const;
  /// The same for drawing at once: the image lies in memory of the backing's own, which the
  /// next call or a resize overwrites, so that a window-sized paint takes no fresh memory.
  QImage OpaqueView(const QRect& r) const;

  /// Held while a device context draws into the bitmap and while the peer shows it.
  std::recursive_mutex m_lock;

private:
  HBITMAP m_hBitmap = nullptr;
  void* m_pBits = nullptr;
  int m_nWidth = 0;
  int m_nHeight = 0;
  QImage m_image;
  mutable vx::Buffer<quint32> m_opaque;
};

/// The pixels of any bitmap as an opaque image (null image for a bad handle).
QImage ImageOfBitmap(HBITMAP hBitmap);

/// Image nImage of an image list as an icon, its mask colour transparent (null when none).
QIcon IconOf(const CImageList* pList, int nImage);

/// The backing bitmap of a window, made or resized to its client area.
std::shared_ptr<Backing> BackingOf(CWnd* pWnd);

}  // namespace vx::ui
