// The pictures of the "Custom package" buttons: the six four-row orders, the four start corners
// and the three ways between two rows. Pins are dark squares on the button grey (which the
// buttons show as transparent), the numbering path runs in blue, the first pin is red.
#include <base/ResourceModule.h>
#include <gdi/GdiApi.h>
#include <gdi/ImageFiles.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "res/DecalworkResource.h"

namespace {

constexpr DWORD kGround = 0x00C0C0C0u;
constexpr DWORD kPin = 0x00303030u;
constexpr DWORD kPath = 0x000060E0u;
constexpr DWORD kFirst = 0x00E02020u;

using Point = std::pair<int, int>;

class CPicture {
public:
  CPicture(int nWidth, int nHeight) : m_nWidth(nWidth), m_nHeight(nHeight), m_bits(nWidth * nHeight, kGround) {}

  void Fill(int x0, int y0, int x1, int y1, DWORD cr) {
    for (int y = std::max(std::min(y0, y1), 0); y <= std::min(std::max(y0, y1), m_nHeight - 1); ++y)
      for (int x = std::max(std::min(x0, x1), 0); x <= std::min(std::max(x0, x1), m_nWidth - 1); ++x)
        m_bits[static_cast<size_t>(y * m_nWidth + x)] = cr;
  }
  void Pin(const Point& p, DWORD cr = kPin, int nHalf = 1) {
    Fill(p.first - nHalf, p.second - nHalf, p.first + nHalf, p.second + nHalf, cr);
  }
  // A line of the numbering path, stepped pixel by pixel along its longer extent.
  void Path(const Point& a, const Point& b) {
    const int n = std::max({std::abs(b.first - a.first), std::abs(b.second - a.second), 1});
    for (int i = 0; i <= n; ++i) {
      const int x = a.first + (b.first - a.first) * i / n;
      const int y = a.second + (b.second - a.second) * i / n;
      Fill(x, y, x, y, kPath);
    }
  }
  // The pins in numbering order: the path through them, then the pins, the first in red.
  void Numbered(const std::vector<Point>& order) {
    for (size_t i = 1; i < order.size(); ++i) Path(order[i - 1], order[i]);
    for (const Point& p : order) Pin(p);
    Pin(order.front(), kFirst, 2);
  }
  std::vector<BYTE> Encode() const {
    HBITMAP hBitmap = ::CreateBitmap(m_nWidth, m_nHeight, 1, 32, m_bits.data());
    std::vector<BYTE> data;
    Bmp_Encode(hBitmap, data);
    ::DeleteObject(hBitmap);
    return data;
  }

private:
  int m_nWidth;
  int m_nHeight;
  std::vector<DWORD> m_bits;
};

// Two rows of four pins; screen y grows downwards, so the low row is the lower one.
constexpr int kRowWidth = 56;
constexpr int kRowHeight = 28;
constexpr int kPinX[4] = {8, 21, 34, 47};
constexpr int kLowY = 20;
constexpr int kHighY = 7;

std::vector<Point> Row(int y, bool bAscending) {
  std::vector<Point> row;
  for (int i = 0; i < 4; ++i) row.emplace_back(kPinX[bAscending ? i : 3 - i], y);
  return row;
}

// Corner c (0 bottom-left, 1 bottom-right, 2 top-left, 3 top-right): both rows, the start row
// numbered from the corner.
std::vector<BYTE> CornerPicture(int c) {
  CPicture picture(kRowWidth, kRowHeight);
  for (const Point& p : Row(c < 2 ? kHighY : kLowY, true)) picture.Pin(p);
  picture.Numbered(Row(c < 2 ? kLowY : kHighY, c % 2 == 0));
  return picture.Encode();
}

// The way between the rows from the bottom-left corner: 0 alternating, 1 row after row, 2 the
// second row reversed.
std::vector<BYTE> OrientPicture(int nOrient) {
  const std::vector<Point> low = Row(kLowY, true);
  std::vector<Point> order;
  if (nOrient == 0) {
    const std::vector<Point> high = Row(kHighY, true);
    for (size_t i = 0; i < low.size(); ++i) order.insert(order.end(), {low[i], high[i]});
  } else {
    const std::vector<Point> high = Row(kHighY, nOrient == 1);
    order = low;
    order.insert(order.end(), high.begin(), high.end());
  }
  CPicture picture(kRowWidth, kRowHeight);
  picture.Numbered(order);
  return picture.Encode();
}

// Four rows, row 0 on top; row end 2r is the left end of row r and 2r + 1 its right end. The
// path joins the row ends in the preset's order.
constexpr int kPresetWidth = 42;
constexpr int kPresetHeight = 32;
constexpr int kPresets[6][8] = {{4, 6, 5, 7, 0, 2, 1, 3}, {0, 2, 1, 3, 4, 6, 5, 7}, {2, 0, 3, 1, 4, 6, 5, 7},
                                {0, 4, 1, 5, 2, 6, 3, 7}, {4, 0, 5, 1, 6, 2, 7, 3}, {2, 0, 3, 1, 7, 5, 6, 4}};

Point RowEnd(int k) {
  return {k % 2 == 0 ? 5 : kPresetWidth - 6, 5 + (k / 2) * 7};
}

std::vector<BYTE> PresetPicture(int nPreset) {
  CPicture picture(kPresetWidth, kPresetHeight);
  for (int r = 0; r < 4; ++r)
    for (int x = RowEnd(0).first + 8; x < RowEnd(1).first - 4; x += 8) picture.Pin({x, RowEnd(2 * r).second});
  std::vector<Point> order;
  for (int k : kPresets[nPreset]) order.push_back(RowEnd(k));
  picture.Numbered(order);
  return picture.Encode();
}

std::vector<std::pair<UINT, std::vector<BYTE>>> MakePictures() {
  std::vector<std::pair<UINT, std::vector<BYTE>>> pictures;
  for (int i = 0; i < 6; ++i) pictures.emplace_back(DecalworkPresetBitmap(i), PresetPicture(i));
  for (int c = 0; c < 4; ++c) pictures.emplace_back(DecalworkCornerBitmap(c), CornerPicture(c));
  for (int o = 0; o < 3; ++o) pictures.emplace_back(DecalworkOrientBitmap(o), OrientPicture(o));
  return pictures;
}

}  // namespace

UINT DecalworkPresetBitmap(int nPreset) {
  return nPreset < 4 ? IDB_DECALWORK_PRESET_1 + nPreset : IDB_DECALWORK_PRESET_5 + (nPreset - 4);
}

UINT DecalworkCornerBitmap(int nCorner) {
  return IDB_DECALWORK_CORNER_1 + nCorner;
}

UINT DecalworkOrientBitmap(int nOrient) {
  return nOrient == 0 ? IDB_DECALWORK_ORIENT_ALTERNATE : IDB_DECALWORK_ORIENT_ROWS + (nOrient - 1);
}

std::vector<vx::ResourceEntry> StudyPictureResources() {
  static const std::vector<std::pair<UINT, std::vector<BYTE>>> pictures = MakePictures();
  std::vector<vx::ResourceEntry> entries;
  for (const auto& [nId, data] : pictures) entries.push_back({RT_BITMAP, nId, 0, data.data(), data.size()});
  return entries;
}
