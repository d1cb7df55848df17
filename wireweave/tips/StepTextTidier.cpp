// The tip tidy engine: measuring, the candidate order, the obstacles with their bucket index,
// the blocking rules and the passes that place, turn, shrink or set aside each tip.
#include "tips/StepTextTidier.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IProgressBar.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/ISort.h>
#include <gdi/DC.h>
#include <gdi/Font.h>

#include <algorithm>
#include <cmath>

namespace {

// Finds a free place near its nail for each tip. Tidy sizes the tips and marks them unplaced,
// collects nails, tips and lines as obstacles, then hands the points one by one to PlaceOne, which
// relaxes the blocking rules pass by pass. PlaceTip adds shrinking and TryCandidates walks the
// cells of a grid in preference order. The bucket index and the struck grid only save time and
// must agree with the plain tests. SetTip keeps the index in line with the tips, so a final
// placement has to go through it.
constexpr int kGrid = 30;
// Side of a nail's square when the probe database gives no positive size.
constexpr LONG kDefaultSquare = 2000;
// A tip keeps farther from its own nail than from others, which leaves room for a piece of leader.
constexpr LONG kOwnMargin = 2500;
constexpr LONG kOtherMargin = 1500;
// Bucket side of the obstacle index: 2^14 board units (about 4 mm).
constexpr int kCellShift = 14;
constexpr LONG kCellSize = 1 << kCellShift;
// Places tried one by one before the whole grid is struck at once: most tips of a sparse board
// find a place among the first.
constexpr int kDirectTrials = 4;
// Coordinates, sizes and margins of a struck grid stay below this, so that no trial rectangle is
// clamped and no margin overflows: the grid's arithmetic then matches the trial tests exactly.
constexpr std::int64_t kStrikeLimit = std::int64_t{1} << 29;

CString TipText(IMapPt* pPt) {
  CString sText;
  pPt->FormatTipText(&sText, 0);
  // A point whose formatted text is empty is measured by its number, so its tip still gets a size.
  if (sText.IsEmpty()) sText.Format("%d", pPt->GetNumber());
  return sText;
}

// Measures texts in the normal-weight Arial face of one height, in board units. A text height
// in board units runs to tens of thousands, beyond any font a device makes (the font engine
// stops at an em of 2,000 pixels), so texts are measured at a reference height and scaled.
class CTipMeasure {
public:
  // With no device context given, the object measures on a memory one of its own, and m_pDC then
  // points into the object itself.
  CTipMeasure(CDC* pDC, int nHeight) : m_pDC(pDC), m_nHeight(nHeight) {
    if (m_pDC == nullptr) {
      m_memory.CreateCompatibleDC(nullptr);
      m_pDC = &m_memory;
    }
    m_font.CreateFont(kReferenceHeight, 0, 0, 0, 400, 0, 0, 0, 0, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, 0x20, "Arial");
    m_pOld = m_pDC->SelectObject(&m_font);
  }
  // The old font goes back before m_font is destroyed, because GDI does not delete a font that is
  // still selected, and a caller's context must not keep it.
  ~CTipMeasure() { m_pDC->SelectObject(m_pOld); }
  // A copy would hold a pointer into the other object's memory context and would restore the old
  // font a second time.
  CTipMeasure(const CTipMeasure&) = delete;
  CTipMeasure& operator=(const CTipMeasure&) = delete;

  CSize Measure(const CString& sText) const {
    const CSize size = m_pDC->GetTextExtent(sText);
    return CSize(Scaled(size.cx), Scaled(size.cy));
  }

private:
  static constexpr int kReferenceHeight = 1000;

  LONG Scaled(LONG nReference) const {
    // Adding half the divisor rounds to the nearest unit: 557 at height 50 gives (27850 + 500) /
    // 1000 = 28. The product is formed in 64 bits, since large text heights would overflow 32.
    return static_cast<LONG>((static_cast<long long>(nReference) * m_nHeight + kReferenceHeight / 2) /
                             kReferenceHeight);
  }

  CDC m_memory;
  CDC* m_pDC;
  int m_nHeight;
  CFont m_font;
  CFont* m_pOld = nullptr;
};

RECT UnplacedTip(LONG nWidth, LONG nHeight) {
  // While the left edge holds the marker, right and bottom are the width and height, not edges.
  // TryCandidates, PlaceTip and the final fallback read them that way.
  return RECT{kUnplacedTip, 0, nWidth, nHeight};
}

POINT PositionOf(IMapPt* pPt) {
  POINT pt = {0, 0};
  pPt->GetPosition(&pt);
  return pt;
}

RECT Normalised(const POINT& a, const POINT& b) {
  return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

RECT Inflated(const RECT& rc, LONG n) {
  return RECT{SatSub(rc.left, n), SatSub(rc.top, n), SatAdd(rc.right, n), SatAdd(rc.bottom, n)};
}

// A trial rectangle of the size centred on (cx, cy), in 64 bits and clamped.
RECT CentredRect(std::int64_t cx, std::int64_t cy, LONG w, LONG h) {
  // An odd size puts the spare unit on the right or bottom: a width of 7 reaches from cx - 3 to cx
  // + 4. StrikeSquares and StrikeTips repeat this halving and must change with it.
  const std::int64_t left = cx - w / 2;
  const std::int64_t top = cy - h / 2;
  return RECT{SatLong(left), SatLong(top), SatLong(left + w), SatLong(top + h)};
}

// A nail's square as the blocking rules see it: its centre, half its side and the margin a tip
// keeps from it (wider around the point's own nail).
struct SQUARE_REACH {
  CPoint c;
  LONG nHalf;
  LONG nReach;
  bool bOwn;
};

SQUARE_REACH ReachOf(const RECT& q, const POINT& ptMap) {
  const LONG hw = static_cast<LONG>((static_cast<std::int64_t>(q.right) - q.left) / 2);
  const CPoint c(Midpoint(q.left, q.right), Midpoint(q.top, q.bottom));
  // The own nail is recognised by position alone, so any nail centred on the same spot counts as
  // own. A default square has half side 1000, giving a reach of 3500 for the own nail and 2500 for
  // another.
  const bool bOwn = c.x == ptMap.x && c.y == ptMap.y;
  return SQUARE_REACH{c, hw, SatAdd(hw, bOwn ? kOwnMargin : kOtherMargin), bOwn};
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Quotients rounded down and up, for a positive divisor b of reciprocal fInverse: the product
// gives the quotient within one, and the remainder settles it.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b, double fInverse) {
  // Plain integer division rounds toward zero, which is wrong left of the centre: -7 / 2 would
  // give -3, while this gives -4. The loops correct the floating-point estimate in integers.
  std::int64_t q = static_cast<std::int64_t>(std::floor(static_cast<double>(a) * fInverse));
  while (q * b > a) --q;
  while ((q + 1) * b <= a) ++q;
  return q;
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b, double fInverse) {
  // Rounding up is rounding down with the sign turned: for -7 and 2 it is -FloorDiv(7, 2) = -3.
  return -FloorDiv(-a, b, fInverse);
}

}  // namespace

SIZE MeasureTipText(int nHeight, const CString& sText) {
  const CTipMeasure measure(nullptr, nHeight);
  const CSize size = measure.Measure(sText);
  return SIZE{size.cx, size.cy};
}

// Orders the grid cells by how well their distance from the centre fits the wanted leader length,
// which dBest gives in grid steps. Read from the smallest key up, the cells on the circle come
// first, then those inside it going inward, then those outside going outward. For length 3 a cell
// 3 steps away has key 9 - 9 = 0, one step away 9 - 1 = 8, and 4 steps away 16.
void CStepTextTidier::MakeCandidateOrder(CArray<POINT, POINT&>& order, int nGrid, double dBest) {
  const int nHalf = nGrid / 2;
  // The fraction is dropped, so 2.9 steps count as 2. The clamp keeps r * r within 64 bits.
  const std::int64_t r = static_cast<std::int64_t>(std::clamp(dBest, 0.0, 1e9));
  const double e = static_cast<double>(r * r);
  std::vector<SORT_DOUBLE_RECORD> records;
  for (int row = 0; row < nGrid; ++row) {
    for (int col = 0; col < nGrid; ++col) {
      // A tip on the centre cell would cover its own nail. A grid of 30 thus offers 899 cells.
      if (col == nHalf && row == nHalf) continue;
      const double d = static_cast<double>((row - nHalf) * (row - nHalf) + (col - nHalf) * (col - nHalf));
      SORT_DOUBLE_RECORD record;
      record.data.nWord[0] = col;
      record.data.nWord[1] = row;
      record.fKey = d <= e ? e - d : d;
      // The distances are whole numbers, so 0.1 only breaks ties, in favour of the first row and
      // column.
      if (col == 0 || row == 0) record.fKey -= 0.1;
      records.push_back(record);
    }
  }
  CQvRef<ISort> sort(CreateISort());
  sort->SortDoubleRecord(records.data(), static_cast<int>(records.size()));
  order.RemoveAll();
  for (const SORT_DOUBLE_RECORD& record : records) {
    POINT cell = {record.data.nWord[0], record.data.nWord[1]};
    order.Add(cell);
  }
}

void CStepTextTidier::GetMapPtRect(IMapPt* pPt, IProbeDB* pDB, RECT& rcSquare, RECT& rcTip) {
  LONG s = 0;
  IProbe* pProbe = pPt->GetTarget();
  if (pProbe != nullptr && pDB != nullptr)
    s = pDB->GetProbeSize(pProbe->GetType(), pProbe->GetTypeIndex(), TRUE, pPt->GetTargetIndex());
  // Covers points without a probe target, a missing database and a size that is zero or negative.
  if (s <= 0) s = kDefaultSquare;
  const POINT c = PositionOf(pPt);
  // The same half is taken off both sides, so the square stays centred on the point even for an
  // odd size. ReachOf depends on that to recognise the own nail.
  rcSquare = RECT{SatSub(c.x, s / 2), SatSub(c.y, s / 2), SatAdd(c.x, s / 2), SatAdd(c.y, s / 2)};
  pPt->GetTipRect(&rcTip);
}

// Tells whether the leader from p to a comes nearer to c than n. The cheap distance decides the
// clear cases, and IMath::PointLine is asked only when the result lies within the slack of n.
BOOL CStepTextTidier::LeaderPassesWithin(const POINT& c, const POINT& p, const POINT& a, LONG n) {
  // IMath::PointLine measures through angles, whose rounding stays far below a part in 10^5 of
  // the lengths; the plain distance settles every case outside that band.
  const double dx = static_cast<double>(a.x) - p.x;
  const double dy = static_cast<double>(a.y) - p.y;
  const double ex = static_cast<double>(c.x) - p.x;
  const double ey = static_cast<double>(c.y) - p.y;
  const double fLength2 = dx * dx + dy * dy;
  // The parameter t is where c projects onto the leader: 0 at p and 1 at a. A leader of no length
  // gives 0, so the distance to p counts and nothing is divided by zero.
  const double t = fLength2 > 0 ? (ex * dx + ey * dy) / fLength2 : 0;
  double fDistance = std::hypot(ex, ey);
  if (t >= 1)
    fDistance = std::hypot(ex - dx, ey - dy);
  else if (t > 0)
    fDistance = std::fabs(ex * dy - ey * dx) / std::sqrt(fLength2);
  // With lengths of 40000 and 60000 the slack is 2, so for n = 1000 a distance of 997 is settled
  // here and one of 999 goes to PointLine.
  const double fSlack = 1e-5 * (std::hypot(ex, ey) + std::sqrt(fLength2)) + 1;
  if (fDistance + fSlack < n) return TRUE;
  if (fDistance - fSlack >= n) return FALSE;
  return IMath::PointLine(&c, &p, &a) < n ? TRUE : FALSE;
}

// Runs after Tidy has marked its points as unplaced. Those rectangles are not all zero, so the
// points enter the tip list now and SetTip can index them once they are placed. The list holds the
// points, not copies of their rectangles.
void CStepTextTidier::CollectObstacles(IMapManager* pMap, IProbeDB* pDB, TIP_OBSTACLES& obstacles) {
  auto add = [&](IMapPt* pPt) {
    RECT rcSquare;
    RECT rcTip;
    GetMapPtRect(pPt, pDB, rcSquare, rcTip);
    obstacles.m_arMapPtRect.Add(rcSquare);
    if (rcTip.left != 0 || rcTip.top != 0 || rcTip.right != 0 || rcTip.bottom != 0) obstacles.m_arTipMapPt.Add(pPt);
  };
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = pMap->GetMapPt(i);
    // A point with neither a pad nor a probe behind it is no obstacle; the second list is taken
    // whole.
    if (pPt->IsDeleted() || (pPt->GetOwner() == nullptr && pPt->GetTarget() == nullptr)) continue;
    add(pPt);
  }
  for (int i = 0; i < pMap->GetMapPt2Count(); ++i) add(pMap->GetMapPt2(i));
  for (int i = 0; i < pMap->GetMapLineCount(); ++i) {
    IMapLine* pLine = pMap->GetMapLine(i);
    if (pLine->IsDeleted() || pLine->GetEnd(TRUE) == nullptr || pLine->GetEnd(FALSE) == nullptr) continue;
    POINT a = PositionOf(pLine->GetEnd(TRUE));
    POINT b = PositionOf(pLine->GetEnd(FALSE));
    obstacles.m_arLineStart.Add(a);
    obstacles.m_arLineEnd.Add(b);
  }
  if (m_bIndexed) BuildIndex(obstacles);
}

CStepTextTidier::CELL_KEY CStepTextTidier::KeyOf(LONG cx, LONG cy) {
  // The row passes through an unsigned 32-bit type so that a negative one fills only the low half:
  // -1 becomes 0xFFFFFFFF and does not disturb the column above it.
  return (static_cast<CELL_KEY>(cx) << 32) ^ static_cast<CELL_KEY>(static_cast<std::uint32_t>(cy));
}

// Calls visit for each cell the rectangle touches, edges included: 0 to 20000 covers cells 0 and
// 1. A return inside visit ends that cell only, which is why the callers carry a flag to skip the
// rest.
template <typename FN>
void CStepTextTidier::ForCells(const RECT& rc, FN visit) const {
  // The shift rounds down for negative coordinates as well, so -1 falls in cell -1 and not in cell
  // 0.
  for (LONG cy = std::min(rc.top, rc.bottom) >> kCellShift; cy <= (std::max(rc.top, rc.bottom) >> kCellShift); ++cy)
    for (LONG cx = std::min(rc.left, rc.right) >> kCellShift; cx <= (std::max(rc.left, rc.right) >> kCellShift); ++cx)
      visit(KeyOf(cx, cy));
}

void CStepTextTidier::BuildIndex(const TIP_OBSTACLES& obstacles) {
  // The kept near squares were gathered from earlier obstacles and must not survive a new index.
  m_pNearOf = nullptr;
  for (int i = 0; i < obstacles.m_arMapPtRect.GetSize(); ++i) {
    const RECT& q = obstacles.m_arMapPtRect[i];
    m_nLargestHalf = std::max(m_nLargestHalf, static_cast<LONG>((static_cast<std::int64_t>(q.right) - q.left) / 2));
    const POINT c = {Midpoint(q.left, q.right), Midpoint(q.top, q.bottom)};
    // A square is filed only under the cell of its centre, so queries must be widened by
    // m_nLargestHalf and the margin to find squares that merely reach in.
    m_squares[KeyOf(c.x >> kCellShift, c.y >> kCellShift)].push_back(i);
  }
  m_tipRects.resize(static_cast<size_t>(obstacles.m_arTipMapPt.GetSize()));
  for (int i = 0; i < obstacles.m_arTipMapPt.GetSize(); ++i) {
    IMapPt* pPt = obstacles.m_arTipMapPt[i];
    m_tipOf[pPt] = i;
    // This copy records where the tip is filed. UnindexTip needs it, because by then the point
    // already has its new rectangle.
    pPt->GetTipRect(&m_tipRects[static_cast<size_t>(i)]);
    IndexTip(i);
  }
  // A line is kept in the cells around points half a cell apart along it, which covers every
  // cell it passes through.
  for (int i = 0; i < obstacles.m_arLineStart.GetSize(); ++i) {
    const POINT a = obstacles.m_arLineStart[i];
    const POINT b = obstacles.m_arLineEnd[i];
    const double dLength = IMath::CalDispDouble(&a, &b);
    const int nSteps = static_cast<int>(std::min(dLength / (kCellSize / 2), 1e6)) + 1;
    CELL_KEY last = 0;
    bool bAny = false;
    for (int k = 0; k <= nSteps; ++k) {
      const double t = static_cast<double>(k) / nSteps;
      const LONG x = SatLong(static_cast<std::int64_t>(a.x + (static_cast<double>(b.x) - a.x) * t));
      const LONG y = SatLong(static_cast<std::int64_t>(a.y + (static_cast<double>(b.y) - a.y) * t));
      const CELL_KEY key = KeyOf(x >> kCellShift, y >> kCellShift);
      if (bAny && key == last) continue;
      bAny = true;
      last = key;
      const LONG cx = x >> kCellShift;
      const LONG cy = y >> kCellShift;
      for (LONG dy = -1; dy <= 1; ++dy)
        for (LONG dx = -1; dx <= 1; ++dx) {
          std::vector<int>& bucket = m_lines[KeyOf(cx + dx, cy + dy)];
          // Lines are added in rising order, so a repeat of this line could only be the last
          // entry; looking there is enough to avoid duplicates.
          if (bucket.empty() || bucket.back() != i) bucket.push_back(i);
        }
    }
  }
  // Zero means never visited: IsPlaceBlocked and StrikeTips raise m_nStamp before they look
  // anything up.
  m_squareStamp.assign(static_cast<size_t>(obstacles.m_arMapPtRect.GetSize()), 0);
  m_tipStamp.assign(m_tipRects.size(), 0);
  m_lineStamp.assign(static_cast<size_t>(obstacles.m_arLineStart.GetSize()), 0);
}

void CStepTextTidier::IndexTip(int nTip) {
  const RECT& rc = m_tipRects[static_cast<size_t>(nTip)];
  // The rectangle of an unplaced tip holds a size, not a position, so it is in no bucket;
  // UnindexTip skips it for the same reason.
  if (rc.left == kUnplacedTip) return;
  ForCells(rc, [&](CELL_KEY key) { m_tips[key].push_back(nTip); });
}

void CStepTextTidier::UnindexTip(int nTip) {
  const RECT& rc = m_tipRects[static_cast<size_t>(nTip)];
  if (rc.left == kUnplacedTip) return;
  ForCells(rc, [&](CELL_KEY key) {
    std::vector<int>& bucket = m_tips[key];
    bucket.erase(std::remove(bucket.begin(), bucket.end(), nTip), bucket.end());
  });
}

void CStepTextTidier::SetTip(IMapPt* pPt, const RECT& rc) {
  pPt->SetTipRect(&rc);
  if (!m_bIndexed) return;
  auto it = m_tipOf.find(pPt);
  if (it == m_tipOf.end()) return;
  // The order matters: removal still needs the old rectangle in m_tipRects, which the next line
  // overwrites before the tip is filed again.
  UnindexTip(it->second);
  pPt->GetTipRect(&m_tipRects[static_cast<size_t>(it->second)]);
  IndexTip(it->second);
}

// Lets a query test an obstacle once though it is filed in several cells. The first visit writes
// the current stamp, and later visits in the same query find it and are turned away.
bool CStepTextTidier::Fresh(std::vector<unsigned>& stamps, int i) {
  unsigned& stamp = stamps[static_cast<size_t>(i)];
  if (stamp == m_nStamp) return false;
  stamp = m_nStamp;
  return true;
}

BOOL CStepTextTidier::SquareBlocks(const RECT& q, const RECT& rcTrial, const POINT& p, const POINT& a) const {
  const SQUARE_REACH s = ReachOf(q, p);
  if (IMath::EllipseCrossRect(s.c, s.nReach, CRect(rcTrial))) return TRUE;
  // The leader starts at its own nail, so that nail cannot block it. The rectangle test saves the
  // distance work where the nail's square does not touch the leader's box.
  if (s.bOwn || !IMath::RectCrossRect(CRect(q), CRect(Normalised(p, a)))) return FALSE;
  // The leader is held to half the side without any margin; the wider reach applies to the tip's
  // rectangle only.
  return LeaderPassesWithin(POINT{s.c.x, s.c.y}, p, a, s.nHalf);
}

BOOL CStepTextTidier::SquaresBlock(const TIP_OBSTACLES& obstacles, const RECT& rcTrial, const POINT& p,
                                   const POINT& a) {
  if (!m_bIndexed) {
    for (int i = 0; i < obstacles.m_arMapPtRect.GetSize(); ++i)
      if (SquareBlocks(obstacles.m_arMapPtRect[i], rcTrial, p, a)) return TRUE;
    return FALSE;
  }
  RECT rcQuery = rcTrial;
  IMath::RectOrPt(&rcQuery, &p);
  // Trial and point together span the leader. The widening by the largest half side and the wider
  // margin brings in nails filed by a centre outside that box.
  rcQuery = Inflated(rcQuery, SatAdd(m_nLargestHalf, kOwnMargin + 1));
  BOOL bBlocked = FALSE;
  ForCells(rcQuery, [&](CELL_KEY key) {
    if (bBlocked) return;
    auto it = m_squares.find(key);
    if (it == m_squares.end()) return;
    for (int i : it->second)
      if (Fresh(m_squareStamp, i) && SquareBlocks(obstacles.m_arMapPtRect[i], rcTrial, p, a)) {
        bBlocked = TRUE;
        return;
      }
  });
  return bBlocked;
}

BOOL CStepTextTidier::TipsBlock(const TIP_OBSTACLES& obstacles, const RECT& rcTrial) {
  auto blocks = [&](IMapPt* pPt) {
    RECT rc;
    pPt->GetTipRect(&rc);
    // Rectangles are read live. The tip being placed has its unplaced marker back by now, so it
    // cannot block itself.
    return rc.left != kUnplacedTip && IMath::RectCrossRect(CRect(rc), CRect(rcTrial));
  };
  if (!m_bIndexed) {
    for (int i = 0; i < obstacles.m_arTipMapPt.GetSize(); ++i)
      if (blocks(obstacles.m_arTipMapPt[i])) return TRUE;
    return FALSE;
  }
  BOOL bBlocked = FALSE;
  ForCells(rcTrial, [&](CELL_KEY key) {
    if (bBlocked) return;
    auto it = m_tips.find(key);
    if (it == m_tips.end()) return;
    for (int i : it->second)
      if (Fresh(m_tipStamp, i) && blocks(obstacles.m_arTipMapPt[i])) {
        bBlocked = TRUE;
        return;
      }
  });
  return bBlocked;
}

BOOL CStepTextTidier::LinesBlock(const TIP_OBSTACLES& obstacles, const RECT& rcTrial) {
  auto blocks = [&](int i) {
    return IMath::LineCrossRect(CPoint(obstacles.m_arLineStart[i]), CPoint(obstacles.m_arLineEnd[i]), CRect(rcTrial));
  };
  if (!m_bIndexed) {
    for (int i = 0; i < obstacles.m_arLineStart.GetSize(); ++i)
      if (blocks(i)) return TRUE;
    return FALSE;
  }
  BOOL bBlocked = FALSE;
  ForCells(rcTrial, [&](CELL_KEY key) {
    if (bBlocked) return;
    auto it = m_lines.find(key);
    if (it == m_lines.end()) return;
    for (int i : it->second)
      if (Fresh(m_lineStamp, i) && blocks(i)) {
        bBlocked = TRUE;
        return;
      }
  });
  return bBlocked;
}

BOOL CStepTextTidier::IsPlaceBlocked(const TIP_OBSTACLES& obstacles, const RECT& rcTrial, const POINT& ptMap,
                                     const POINT& ptAnchor) {
  // One new stamp serves all three lookups, since squares, tips and lines have separate stamp
  // lists.
  ++m_nStamp;
  if (!obstacles.m_bSkipMapPt && SquaresBlock(obstacles, rcTrial, ptMap, ptAnchor)) return TRUE;
  if (!obstacles.m_bSkipTip && TipsBlock(obstacles, rcTrial)) return TRUE;
  if (!obstacles.m_bSkipLine && LinesBlock(obstacles, rcTrial)) return TRUE;
  return FALSE;
}

// Marks the cells whose trial centres fall within the given closed span on both axes, one bit per
// column. With centre 0, step 1000 and 30 columns, a span from -2500 to 1200 holds the offsets -2
// to 1, which are columns 13 to 16.
void CStepTextTidier::StrikeSpan(TRIAL_GRID& grid, std::int64_t xLo, std::int64_t xHi, std::int64_t yLo,
                                 std::int64_t yHi) {
  const std::int64_t nHalf = grid.nGrid / 2;
  const std::int64_t nFirst = -nHalf * grid.nStep;
  const std::int64_t nLast = (grid.nGrid - 1 - nHalf) * std::int64_t{grid.nStep};
  if (xHi - grid.c.x < nFirst || xLo - grid.c.x > nLast || yHi - grid.c.y < nFirst || yLo - grid.c.y > nLast) return;
  const double f = 1.0 / grid.nStep;
  const std::int64_t c0 = std::max<std::int64_t>(CeilDiv(xLo - grid.c.x, grid.nStep, f) + nHalf, 0);
  const std::int64_t c1 = std::min<std::int64_t>(FloorDiv(xHi - grid.c.x, grid.nStep, f) + nHalf, grid.nGrid - 1);
  const std::int64_t r0 = std::max<std::int64_t>(CeilDiv(yLo - grid.c.y, grid.nStep, f) + nHalf, 0);
  const std::int64_t r1 = std::min<std::int64_t>(FloorDiv(yHi - grid.c.y, grid.nStep, f) + nHalf, grid.nGrid - 1);
  if (c0 > c1 || r0 > r1) return;
  // Sets bits c0 to c1. For c1 = 31 the shifted 2 leaves the 32 bits and the unsigned subtraction
  // wraps, which still yields the right mask.
  const std::uint32_t nColumns = (std::uint32_t{2} << c1) - (std::uint32_t{1} << c0);
  for (std::int64_t r = r0; r <= r1; ++r) grid.rows[r] |= nColumns;
}

// The squares of the nails whose centres lie in the area, kept while the same point is placed
// within an area no larger.
void CStepTextTidier::GatherNearSquares(IMapPt* pPt, const TIP_OBSTACLES& obstacles, const RECT& rcArea,
                                        const TRIAL_GRID& grid) {
  // The turned orientation and the shrunk retries of a point ask for the same or a smaller area,
  // so one gathering serves them.
  if (m_pNearOf == pPt && IMath::RectInRect(&m_rcNear, &rcArea)) return;
  m_pNearOf = pPt;
  m_rcNear = rcArea;
  m_near.clear();
  ForCells(rcArea, [&](CELL_KEY key) {
    auto it = m_squares.find(key);
    if (it == m_squares.end()) return;
    for (int i : it->second) {
      const SQUARE_REACH s = ReachOf(obstacles.m_arMapPtRect[i], grid.c);
      const std::int64_t dx = std::int64_t{s.c.x} - grid.c.x;
      const std::int64_t dy = std::int64_t{s.c.y} - grid.c.y;
      m_near.push_back(NEAR_SQUARE{s.c.x, s.c.y, s.nReach, dx * dx + dy * dy});
    }
  });
  // Nearest first: they strike the middle of the grid, where most places lie.
  std::sort(m_near.begin(), m_near.end(),
            [](const NEAR_SQUARE& a, const NEAR_SQUARE& b) { return a.nDistance2 < b.nDistance2; });
}

BOOL CStepTextTidier::AllStruck(const TRIAL_GRID& grid) {
  // Shifting a 32-bit value by 32 is undefined, so a grid of 32 columns gets its full mask
  // separately.
  const std::uint32_t nFull = grid.nGrid == 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << grid.nGrid) - 1;
  for (int r = 0; r < grid.nGrid; ++r)
    if (grid.rows[r] != nFull) return FALSE;
  return TRUE;
}

// A square blocks a trial while its centre lies in the trial inflated by its reach (the left and
// top edges in, the right and bottom out): a span of trial centres on each axis.
void CStepTextTidier::StrikeSquares(TRIAL_GRID& grid) const {
  const std::int64_t hw = grid.w / 2;
  const std::int64_t hh = grid.h / 2;
  for (size_t i = 0; i < m_near.size(); ++i) {
    const NEAR_SQUARE& s = m_near[i];
    // The + 1 leaves out the centre for which the square lies exactly on the far edge. For a
    // square at x = 0 with reach 2500 and a trial 4000 wide, centres from -4499 to 4500 are
    // struck.
    StrikeSpan(grid, s.x + hw - grid.w - s.nReach + 1, s.x + hw + s.nReach, s.y + hh - grid.h - s.nReach + 1,
               s.y + hh + s.nReach);
    // The full check costs a pass over the rows, so it is made after every eighth square only.
    if (i % 8 == 7 && AllStruck(grid)) return;
  }
}

// A placed tip blocks a trial its closed rectangle meets. Only tips still where the index has them
// are struck; any other is left to the full test of each place.
void CStepTextTidier::StrikeTips(const TIP_OBSTACLES& obstacles, const RECT& rcArea, TRIAL_GRID& grid) {
  const std::int64_t hw = grid.w / 2;
  const std::int64_t hh = grid.h / 2;
  ++m_nStamp;
  ForCells(rcArea, [&](CELL_KEY key) {
    auto it = m_tips.find(key);
    if (it == m_tips.end()) return;
    for (int i : it->second) {
      if (!Fresh(m_tipStamp, i)) continue;
      RECT rc;
      obstacles.m_arTipMapPt[i]->GetTipRect(&rc);
      if (rc.left == kUnplacedTip || !SameRect(rc, m_tipRects[static_cast<size_t>(i)])) continue;
      // Both ends count, as touching blocks. A tip from 0 to 3000 strikes centres from -2000 to
      // 5000 for a width of 4000: the trials there end at 0 and begin at 3000.
      StrikeSpan(grid, std::int64_t{rc.left} + hw - grid.w, std::int64_t{rc.right} + hw,
                 std::int64_t{rc.top} + hh - grid.h, std::int64_t{rc.bottom} + hh);
    }
  });
}

// Strikes the places of the grid that a nail's margin or a placed tip blocks; FALSE (nothing
// struck) where the grid's arithmetic could part from the trial tests'.
BOOL CStepTextTidier::StrikeBlocked(IMapPt* pPt, const TIP_OBSTACLES& obstacles, TRIAL_GRID& grid) {
  std::fill(std::begin(grid.rows), std::end(grid.rows), 0u);
  // Each row is one 32-bit word, which limits the grid to 32 columns. The other conditions keep
  // sizes in the range where the spans hold.
  if (!m_bIndexed || grid.nGrid < 1 || grid.nGrid > 32 || grid.w < 0 || grid.h < 0 || m_nLargestHalf < 0 ||
      m_nLargestHalf > kStrikeLimit)
    return FALSE;
  POINT ptMap;
  pPt->GetVertex(&ptMap, 0);
  // The grid is centred on the point's position while the blocking tests use the leader's first
  // vertex, so the two must coincide.
  if (ptMap.x != grid.c.x || ptMap.y != grid.c.y) return FALSE;
  const std::int64_t nHalf = grid.nGrid / 2;
  const std::int64_t nSize = std::max(grid.w, grid.h);
  // The farthest any trial, square or margin can reach from the centre; the larger side is used,
  // so it holds for both orientations.
  const std::int64_t nReach = (nHalf + 1) * grid.nStep + nSize + m_nLargestHalf + kOwnMargin + 1;
  if (std::llabs(grid.c.x) + nReach >= kStrikeLimit || std::llabs(grid.c.y) + nReach >= kStrikeLimit) return FALSE;
  // The box every trial rectangle lies in.
  const std::int64_t nNear = nHalf * grid.nStep + nSize;
  const std::int64_t nFar = (grid.nGrid - nHalf) * std::int64_t{grid.nStep} + nSize;
  const RECT rcArea = {static_cast<LONG>(grid.c.x - nNear), static_cast<LONG>(grid.c.y - nNear),
                       static_cast<LONG>(grid.c.x + nFar), static_cast<LONG>(grid.c.y + nFar)};
  if (!obstacles.m_bSkipMapPt) {
    GatherNearSquares(pPt, obstacles, Inflated(rcArea, m_nLargestHalf + kOwnMargin + 1), grid);
    StrikeSquares(grid);
  }
  // Map lines are not struck. A cell left open here still has to pass IsPlaceBlocked, which tests
  // them.
  if (!obstacles.m_bSkipTip) StrikeTips(obstacles, rcArea, grid);
  return TRUE;
}

// A nail other than the point's own whose square holds the point, with its centre nearer than half
// its side, meets every leader from the point (no leader keeps farther from that centre than its
// start does): while nails count, no place is free.
BOOL CStepTextTidier::LeaderShutIn(IMapPt* pPt, const TIP_OBSTACLES& obstacles) {
  if (!m_bIndexed || obstacles.m_bSkipMapPt) return FALSE;
  POINT p;
  pPt->GetVertex(&p, 0);
  BOOL bShut = FALSE;
  ForCells(Inflated(RECT{p.x, p.y, p.x, p.y}, SatAdd(m_nLargestHalf, 1)), [&](CELL_KEY key) {
    auto it = m_squares.find(key);
    if (bShut || it == m_squares.end()) return;
    for (int i : it->second) {
      const RECT& q = obstacles.m_arMapPtRect[i];
      const SQUARE_REACH s = ReachOf(q, p);
      if (s.bOwn || p.x < q.left || p.x > q.right || p.y < q.top || p.y > q.bottom) continue;
      const POINT pc = {s.c.x, s.c.y};
      // Being inside the square is not enough. With half side 1000, a point at offset (900, 900)
      // lies in a corner about 1273 from the centre, and a leader can still get away.
      if (IMath::CalDispDouble(&pc, &p) >= s.nHalf) continue;
      bShut = TRUE;
      return;
    }
  });
  return bShut;
}

// Tries the cells in order, first with the tip as it stands and then turned by a quarter. The tip
// must be unplaced on entry, as its right and bottom edges are read as width and height. On
// success the point keeps the new rectangle and orientation; on failure it is left as it came.
BOOL CStepTextTidier::TryCandidates(IMapPt* pPt, const TIP_OBSTACLES& obstacles, const CArray<POINT, POINT&>& order,
                                    int nGrid, int nStep) {
  if (LeaderShutIn(pPt, obstacles)) return FALSE;
  const POINT c = PositionOf(pPt);
  const int nHalf = nGrid / 2;
  RECT rcTip;
  pPt->GetTipRect(&rcTip);
  const LONG w0 = rcTip.right;
  const LONG h0 = rcTip.bottom;
  for (int o = 0; o < 2; ++o) {
    TRIAL_GRID grid = {c, nGrid, nStep, o == 0 ? w0 : h0, o == 0 ? h0 : w0, {}};
    BOOL bStruck = FALSE;
    for (int k = 0; k < order.GetSize(); ++k) {
      const POINT cell = order[k];
      if (k == kDirectTrials) {
        bStruck = StrikeBlocked(pPt, obstacles, grid);
        // No cell is left for this orientation; the break leads on to the turned one.
        if (bStruck && AllStruck(grid)) break;
      }
      if (bStruck && (grid.rows[cell.y] >> cell.x & 1) != 0) continue;
      const std::int64_t cx = c.x + static_cast<std::int64_t>(cell.x - nHalf) * nStep;
      const std::int64_t cy = c.y + static_cast<std::int64_t>(cell.y - nHalf) * nStep;
      const RECT rcTrial = CentredRect(cx, cy, grid.w, grid.h);
      RECT rcKept;
      pPt->GetTipRect(&rcKept);
      const int nKept = pPt->IsTipHorizontal();
      // The leader's end depends on the tip's rectangle and orientation, so the point takes on the
      // trial just long enough to read its vertices.
      pPt->SetTipRect(&rcTrial);
      if (o == 1) pPt->SetTipHorizontal(static_cast<BYTE>(nKept == 0 ? 1 : 0));
      POINT ptMap;
      POINT ptAnchor;
      pPt->GetVertex(&ptMap, 0);
      pPt->GetVertex(&ptAnchor, pPt->GetVertexCount() - 1);
      // Put back before the blocking test, otherwise the point's own trial rectangle would be
      // found among the tips and block every place.
      pPt->SetTipRect(&rcKept);
      pPt->SetTipHorizontal(static_cast<BYTE>(nKept));
      if (IsPlaceBlocked(obstacles, rcTrial, ptMap, ptAnchor)) continue;
      if (o == 1) pPt->SetTipHorizontal(static_cast<BYTE>(nKept == 0 ? 1 : 0));
      SetTip(pPt, rcTrial);
      return TRUE;
    }
  }
  return FALSE;
}

// Makes up to three attempts, reducing the tip to three quarters after a failure if shrinking is
// allowed. A width of 1000 is tried at 1000, 750 and 562.
BOOL CStepTextTidier::PlaceTip(IMapPt* pPt, const TIP_OBSTACLES& obstacles, const CArray<POINT, POINT&>& order,
                               int nGrid, int nStep, BOOL bDownSize) {
  for (int nTry = 0; nTry < 3; ++nTry) {
    if (TryCandidates(pPt, obstacles, order, nGrid, nStep)) return TRUE;
    if (!bDownSize) return FALSE;
    RECT rc;
    pPt->GetTipRect(&rc);
    rc.right = static_cast<LONG>(static_cast<std::int64_t>(rc.right) * 3 / 4);
    rc.bottom = static_cast<LONG>(static_cast<std::int64_t>(rc.bottom) * 3 / 4);
    // Set directly and not through SetTip: only the size changes, the marker stays, and an
    // unplaced tip is in no bucket.
    pPt->SetTipRect(&rc);
  }
  return FALSE;
}

void CStepTextTidier::Tidy(const CArray<IMapPt*, IMapPt*>& points, IMapManager* pMap, IFunctionModuleInfo* pInfo,
                           CDC* pDC, const TIDY_STEP_TEXT_PARA* pPara) {
  const TIDY_STEP_TEXT_PARA para = SaneTidyPara(pPara != nullptr ? *pPara : GetSharedTidyPara());
  IGraphicWnd* pWnd = pInfo != nullptr ? pInfo->GetGraphicWnd() : nullptr;
  auto* pData = pInfo != nullptr ? dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData()) : nullptr;
  const BOOL bUnits = pData != nullptr && pData->GetLayerList()->GetUnitCount(FALSE) > 0;
  int nStep = 1000;
  {
    CTipMeasure measure(pDC, para.m_nTextHeight);
    // The sample's height fixes the grid step for all points, and its whole size is used for each
    // tip when the board has units.
    const CSize sample = measure.Measure("0000");
    nStep = PitchOf(sample.cy);
    // The loop must be complete before the obstacles are collected. Otherwise tips still waiting
    // for their turn would block others with their old positions.
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
      IMapPt* pPt = points[i];
      const CSize size = bUnits ? sample : measure.Measure(TipText(pPt));
      pPt->SetTipHorizontal(static_cast<BYTE>(para.m_bVertText ? 0 : 1));
      // Upright text swaps the measured width and height.
      const RECT rc = para.m_bVertText ? UnplacedTip(size.cy, size.cx) : UnplacedTip(size.cx, size.cy);
      pPt->SetTipRect(&rc);
    }
  }
  CArray<POINT, POINT&> order;
  // The wanted length is in board units and the order works in grid cells, hence the division by
  // the step.
  MakeCandidateOrder(order, kGrid, static_cast<double>(para.m_nBestTextLineLength) / nStep);
  TIP_OBSTACLES obstacles;
  if (pMap != nullptr) CollectObstacles(pMap, pData != nullptr ? pData->GetProbeDB() : nullptr, obstacles);
  obstacles.m_bSkipLine = para.m_bIgnoreLineCross;
  IProgressBar* pBar = pInfo != nullptr ? pInfo->GetProgressBar() : nullptr;
  if (pBar != nullptr) pBar->SetPos(0);
  INT_PTR nCount = 0;
  for (INT_PTR i = 0; i < points.GetSize(); ++i) {
    PlaceOne(points[i], obstacles, order, nStep, para);
    // For 250 points the quotient is 2, so the bar moves at every third point; below 100 points it
    // moves at each one.
    if (++nCount > points.GetSize() / 100) {
      nCount = 0;
      if (pBar != nullptr) pBar->StepIt();
    }
    // Points not reached before a stop keep their unplaced marker.
    if (pWnd != nullptr && pWnd->IsStopDoing()) break;
  }
}

// Relaxes the rules in turn: first everything counts, then lines are ignored, then tips, then tips
// and nails together. Lines count again in the last two passes unless the settings ignore them. If
// no pass succeeds, the tip is put beside the nail without any test.
void CStepTextTidier::PlaceOne(IMapPt* pPt, TIP_OBSTACLES& obstacles, const CArray<POINT, POINT&>& order, int nStep,
                               const TIDY_STEP_TEXT_PARA& para) {
  const BOOL bDown = para.m_bAutoDownSize;
  if (PlaceTip(pPt, obstacles, order, kGrid, nStep, bDown)) return;
  if (!para.m_bIgnoreLineCross) {
    obstacles.m_bSkipLine = TRUE;
    const BOOL bPlaced = PlaceTip(pPt, obstacles, order, kGrid, nStep, bDown);
    // The obstacles are shared by all points, so each flag raised here must be lowered again
    // before the next point is placed.
    obstacles.m_bSkipLine = FALSE;
    if (bPlaced) return;
  }
  // With this setting a tip that found no place stays unplaced instead of covering others.
  if (para.m_bNotTidyNoPlace) return;
  obstacles.m_bSkipTip = TRUE;
  BOOL bPlaced = PlaceTip(pPt, obstacles, order, kGrid, nStep, bDown);
  if (!bPlaced) {
    obstacles.m_bSkipMapPt = TRUE;
    bPlaced = PlaceTip(pPt, obstacles, order, kGrid, nStep, bDown);
  }
  obstacles.m_bSkipTip = FALSE;
  obstacles.m_bSkipMapPt = FALSE;
  if (bPlaced) return;
  RECT rc;
  pPt->GetTipRect(&rc);
  const POINT c = PositionOf(pPt);
  const RECT rcAside = {SatAdd(c.x, kFallbackOffset), c.y,
                        SatLong(static_cast<std::int64_t>(c.x) + kFallbackOffset + rc.right),
                        SatLong(static_cast<std::int64_t>(c.y) + rc.bottom)};
  // Goes through SetTip so that the index knows this tip and later points avoid it.
  SetTip(pPt, rcAside);
}
