// The "Map orient" dialog and its pictures.
#include "lines/MapOrientDlg.h"

#include <ui/DataExchange.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "res/MapToolResource.h"
#include "res/WireweaveResource.h"

namespace {

// The buttons in their two rows: columns snaking, rows snaking, columns Z, rows Z.
constexpr int kButtonIds[4] = {IDC_MAPORIENT_COLUMNS, IDC_MAPORIENT_ROWS, IDC_MAPORIENT_COLUMNS_Z,
                               IDC_MAPORIENT_ROWS_Z};
// This and kZ are read with the same index as kButtonIds, so the three must keep the same order.
// Index 2, for example, is the columns Z button.
constexpr bool kColumns[4] = {true, false, true, false};
constexpr bool kZ[4] = {false, false, true, true};

// These values go straight into a 32-bit bitmap, where red is the third byte and blue the lowest,
// the reverse of a COLORREF.
constexpr DWORD kGround = 0x00E0E0E0u;
constexpr DWORD kChain = 0x000060E0u;
constexpr DWORD kNail = 0x00303030u;
constexpr DWORD kArrow = 0x00E02020u;

// A pixel buffer with one DWORD per pixel, row by row from the top. Fill accepts corners in either
// order, includes both, and clips to the picture, so callers may draw past the edge.
class CCanvas {
public:
  CCanvas() : m_bits(CMapOrientDlg::kPictureWidth * CMapOrientDlg::kPictureHeight, kGround) {}
  void Fill(int x0, int y0, int x1, int y1, DWORD c) {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
      for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
        if (x >= 0 && y >= 0 && x < CMapOrientDlg::kPictureWidth && y < CMapOrientDlg::kPictureHeight)
          m_bits[static_cast<size_t>(y * CMapOrientDlg::kPictureWidth + x)] = c;
  }
  // A horizontal or vertical band of width 3 between two points.
  void Segment(POINT a, POINT b, DWORD c) {
    if (a.x == b.x)
      Fill(a.x - 1, a.y, b.x + 1, b.y, c);
    else if (a.y == b.y)
      Fill(a.x, a.y - 1, b.x, b.y + 1, c);
    else
      Diagonal(a, b, c);
  }
  std::vector<DWORD> m_bits;

private:
  void Diagonal(POINT a, POINT b, DWORD c) {
    // The longer side sets the number of steps, so there are no gaps. Segment comes here only when
    // both coordinates differ, so n is at least 1 and the divisions are valid.
    const int n = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
    for (int i = 0; i <= n; ++i) {
      const int x = a.x + (b.x - a.x) * i / n;
      const int y = a.y + (b.y - a.y) * i / n;
      Fill(x - 1, y - 1, x + 1, y + 1, c);
    }
  }
};

// An arrow from outside the picture's corner pointing at the first nail.
void DrawArrow(CCanvas& canvas, POINT first, bool bLeftStart, bool bBottomStart) {
  // The offsets point away from the picture's middle. For a left bottom start they are -1 and 1,
  // so the tail lies 10 pixels left of and 10 below the nail, and the head stops 5 short of its
  // centre.
  const int dx = bLeftStart ? -1 : 1;
  const int dy = bBottomStart ? 1 : -1;
  const POINT tail = {first.x + dx * 10, first.y + dy * 10};
  canvas.Segment(tail, POINT{first.x + dx * 5, first.y + dy * 5}, kArrow);
  const POINT tip = {first.x + dx * 5, first.y + dy * 5};
  canvas.Fill(tip.x - 2, tip.y - 2, tip.x + 2, tip.y + 2, kArrow);
  canvas.Fill(tip.x + dx * 3, tip.y, tip.x + dx * 3, tip.y + dy * 3, kArrow);
  canvas.Fill(tip.x, tip.y + dy * 3, tip.x + dx * 3, tip.y + dy * 3, kArrow);
}

}  // namespace

CMapOrientDlg::CMapOrientDlg() : CDialog(IDD_MAP_ORIENT) {}

// Builds the nails in visiting order and then draws the chain through them. Three columns snaking
// from the bottom left run up, down and up; with bZ each starts at the bottom, and a slanting
// segment joins one to the next.
std::vector<DWORD> CMapOrientDlg::Picture(bool bTall, bool bColumns, bool bZ, bool bLeftStart, bool bBottomStart) {
  const int nCols = bTall ? 2 : 3;
  const int nRows = bTall ? 3 : 2;
  // Screen y grows downwards: row 0 is the bottom row.
  auto px = [&](int col) { return 20 + col * (kPictureWidth - 34) / (nCols - 1); };
  // Multiplying before dividing puts the last row exactly 14 pixels from the top, while row 0
  // stays 20 from the bottom.
  auto py = [&](int row) { return kPictureHeight - 20 - row * (kPictureHeight - 34) / (nRows - 1); };
  const int nLines = bColumns ? nCols : nRows;
  const int nLength = bColumns ? nRows : nCols;
  std::vector<POINT> chain;
  for (int l = 0; l < nLines; ++l) {
    const bool bFirstLow = bColumns ? bBottomStart : bLeftStart;
    // For a snake every second line runs the other way, whereas Z keeps the first direction
    // throughout.
    const bool bLow = bZ || l % 2 == 0 ? bFirstLow : !bFirstLow;
    // Chooses which column or row comes next. Starting at the right with three columns gives 2, 1,
    // 0.
    const int nAcross = (bColumns ? bLeftStart : bBottomStart) ? l : nLines - 1 - l;
    for (int a = 0; a < nLength; ++a) {
      const int nRun = bLow ? a : nLength - 1 - a;
      chain.push_back(bColumns ? POINT{px(nAcross), py(nRun)} : POINT{px(nRun), py(nAcross)});
    }
  }
  CCanvas canvas;
  for (size_t i = 1; i < chain.size(); ++i) canvas.Segment(chain[i - 1], chain[i], kChain);
  // Nails are drawn after the chain and the arrow last, so that each stays visible on top.
  for (const POINT& pt : chain) canvas.Fill(pt.x - 3, pt.y - 3, pt.x + 3, pt.y + 3, kNail);
  DrawArrow(canvas, chain.front(), bLeftStart, bBottomStart);
  return std::move(canvas.m_bits);
}

BOOL CMapOrientDlg::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches m_buttons to their controls. Setting bitmaps
  // or checks before it would have no window to act on.
  CDialog::OnInitDialog();
  for (int i = 0; i < 4; ++i) {
    const std::vector<DWORD> bits = Picture(bColumns != 0, kColumns[i], kZ[i], bLeftStart != 0, bBottomStart != 0);
    m_pictures[i].CreateBitmap(kPictureWidth, kPictureHeight, 1, 32, bits.data());
    // The button does not take ownership of the bitmap, so m_pictures must live as long as the
    // dialog shows it.
    m_buttons[i].SetBitmap(m_pictures[i]);
    const bool bChosen = kColumns[i] == (bColumns != 0) && kZ[i] == (bZ != 0);
    m_buttons[i].SetCheck(bChosen ? BST_CHECKED : BST_UNCHECKED);
  }
  return TRUE;
}

void CMapOrientDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (int i = 0; i < 4; ++i) DDX_Control(pDX, kButtonIds[i], m_buttons[i]);
  DDX_Check(pDX, IDC_MAPORIENT_DO_NOT_SHOW, bDoNotShowLater);
}

void CMapOrientDlg::OnOK() {
  // If the exchange fails the dialog stays open and the choice is not taken over.
  if (!UpdateData(TRUE)) return;
  for (int i = 0; i < 4; ++i) {
    // If no button is checked, bColumns and bZ keep the values they came in with.
    if (m_buttons[i].GetCheck() != BST_CHECKED) continue;
    bColumns = kColumns[i] ? 1 : 0;
    bZ = kZ[i] ? 1 : 0;
  }
  EndDialog(IDOK);
}
