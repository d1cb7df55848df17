// The pictures of the outline editor's image buttons, 16 x 16 on the button grey: the five
// tools, the two selection modes, undo, redo and the corner blocks; and those of the package
// database's load, save, delete and rotate buttons.
#include <gdi/GdiApi.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "res/DecalworkResource.h"

namespace {

constexpr int kSize = 16;
constexpr DWORD kGround = 0x00C0C0C0u;
constexpr DWORD kInk = 0x00202020u;
constexpr DWORD kMark = 0x00E02020u;

class CIcon {
public:
  CIcon() : m_bits(kSize * kSize, kGround) {}
  void Dot(int x, int y, DWORD cr = kInk) {
    if (x >= 0 && y >= 0 && x < kSize && y < kSize) m_bits[static_cast<size_t>(y * kSize + x)] = cr;
  }
  void Line(int x0, int y0, int x1, int y1, DWORD cr = kInk) {
    const int n = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
    for (int i = 0; i <= n; ++i) Dot(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n, cr);
  }
  void Box(int x0, int y0, int x1, int y1, DWORD cr = kInk) {
    Line(x0, y0, x1, y0, cr);
    Line(x1, y0, x1, y1, cr);
    Line(x1, y1, x0, y1, cr);
    Line(x0, y1, x0, y0, cr);
  }
  void Node(int x, int y, DWORD cr = kMark) { Box(x - 1, y - 1, x + 1, y + 1, cr); }
  HBITMAP Make() const { return ::CreateBitmap(kSize, kSize, 1, 32, m_bits.data()); }

private:
  std::vector<DWORD> m_bits;
};

void Draw(int nPicture, CIcon& p) {
  switch (nPicture) {
    case 0:  // zoom rectangle: a dashed box with a lens
      p.Box(2, 2, 11, 11);
      p.Line(9, 9, 14, 14, kMark);
      break;
    case 1:  // move node
      p.Line(2, 13, 8, 3);
      p.Line(8, 3, 14, 13);
      p.Node(8, 3);
      p.Line(8, 6, 8, 9, kMark);
      break;
    case 2:  // delete node
      p.Line(2, 13, 14, 13);
      p.Node(8, 4);
      p.Line(5, 1, 11, 7, kMark);
      p.Line(11, 1, 5, 7, kMark);
      break;
    case 3:  // rectangle outline
      p.Box(2, 4, 13, 11);
      break;
    case 4:  // round outline
      p.Line(5, 2, 10, 2);
      p.Line(10, 2, 13, 5);
      p.Line(13, 5, 13, 10);
      p.Line(13, 10, 10, 13);
      p.Line(10, 13, 5, 13);
      p.Line(5, 13, 2, 10);
      p.Line(2, 10, 2, 5);
      p.Line(2, 5, 5, 2);
      break;
    case 5:  // select point
      p.Line(3, 3, 3, 12);
      p.Line(3, 3, 10, 10);
      p.Line(3, 12, 10, 10);
      break;
    case 6:  // select rectangle
      for (int i = 2; i <= 13; i += 2) {
        p.Dot(i, 2);
        p.Dot(i, 13);
        p.Dot(2, i);
        p.Dot(13, i);
      }
      break;
    case 7:  // undo
      p.Line(4, 8, 12, 8);
      p.Line(4, 8, 7, 5);
      p.Line(4, 8, 7, 11);
      break;
    case 8:  // redo
      p.Line(4, 8, 12, 8);
      p.Line(12, 8, 9, 5);
      p.Line(12, 8, 9, 11);
      break;
    default:  // corner blocks
      p.Box(4, 4, 11, 11);
      p.Box(2, 2, 6, 6, kMark);
      p.Box(9, 2, 13, 6, kMark);
      p.Box(2, 9, 6, 13, kMark);
      p.Box(9, 9, 13, 13, kMark);
      break;
  }
}

void DrawPackageButton(UINT nBitmap, CIcon& p) {
  switch (nBitmap) {
    case IDB_DECALWORK_PKG_LOAD:  // an open folder
      p.Box(2, 5, 13, 13);
      p.Line(2, 5, 5, 3);
      p.Line(5, 3, 8, 5);
      p.Line(8, 9, 8, 1, kMark);
      p.Line(8, 9, 6, 7, kMark);
      p.Line(8, 9, 10, 7, kMark);
      break;
    case IDB_DECALWORK_PKG_SAVE:  // a disk
      p.Box(2, 2, 13, 13);
      p.Box(5, 2, 10, 6);
      p.Box(4, 9, 11, 13, kMark);
      break;
    case IDB_DECALWORK_PKG_DELETE:  // a cross
      p.Line(3, 3, 12, 12, kMark);
      p.Line(12, 3, 3, 12, kMark);
      p.Line(4, 3, 13, 12, kMark);
      p.Line(13, 3, 4, 12, kMark);
      break;
    default:  // rotate: a quarter arc with its arrow
      p.Line(3, 12, 3, 7);
      p.Line(3, 7, 5, 4);
      p.Line(5, 4, 8, 3);
      p.Line(8, 3, 12, 3);
      p.Line(12, 3, 10, 1, kMark);
      p.Line(12, 3, 10, 5, kMark);
      break;
  }
}

}  // namespace

HBITMAP PackageButtonBitmap(UINT nBitmap) {
  CIcon icon;
  DrawPackageButton(nBitmap, icon);
  return icon.Make();
}

HBITMAP OutlineButtonBitmap(int nPicture) {
  CIcon icon;
  Draw(nPicture, icon);
  return icon.Make();
}
