// Test point to pin spacing: the nearest SMD and through-hole pins of every single-pin test
// point, measured pad edge to pad edge, found through a grid of the pin pads.
#include <IFunctionModuleInfo.h>
#include <IProgressBar.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <strakel/HtmlFile.h>
#include <testforge/TestabilityReport.h>
#include <boardkeep/IPartClassTable.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "testability/ReportText.h"

using testability::Text;

namespace {

// Finds, for each usable test point, the closest SMD pin and the closest through-hole pin within
// their limits and writes the hits as an HTML table. WriteTpToPinDetail collects the pads into two
// CPinGrid objects, asks them for candidates around a test point and lets PadEdgeDistance measure
// these while the limit shrinks to the best distance so far. The grid may return pins that are too
// far away, so the exact test always has to follow. Distances are whole board units; differences
// are taken in 64 bits or with saturating helpers, because two 32-bit coordinates can lie further
// apart than 32 bits hold.
int Euclid(long long x, long long y) {
  const double fx = x * 0.0001;
  const double fy = y * 0.0001;
  return static_cast<int>(std::sqrt(fx * fx + fy * fy) * 10000.0);
}

POINT CentreOf(const RECT& r) {
  return POINT{Midpoint(r.left, r.right), Midpoint(r.top, r.bottom)};
}

// The gap of a and b along one axis: 0 when they overlap.
long long Gap(LONG aLow, LONG aHigh, LONG bLow, LONG bHigh) {
  // Ranges 0 to 10 and 15 to 20 are 5 apart; ranges that merely touch give 0.
  if (aHigh < bLow) return static_cast<long long>(bLow) - aHigh;
  if (aLow > bHigh) return static_cast<long long>(aLow) - bHigh;
  return 0;
}

// One candidate pin: its place in the part list, its pad and its aperture table.
struct PIN_REF {
  // Both are indexes, into the part manager and into the part's pins, and are used to fetch the
  // part again once a pin has won.
  int nPart;
  int nPin;
  IPad* pPad;
  IDCodeManager* pTable;
  RECT rc;
};

// The candidate pins in cells of a square grid by the centres of their rectangles.
class CPinGrid {
public:
  // A cell size below 1 is raised to 1, since Cell divides by it. Each pin is filed once, under
  // the cell of its centre, and m_nReach keeps the longest side of any pin to make up for that.
  CPinGrid(std::vector<PIN_REF> pins, long long nCell) : m_pins(std::move(pins)), m_nCell(std::max(nCell, 1LL)) {
    for (size_t i = 0; i < m_pins.size(); ++i) {
      const RECT& r = m_pins[i].rc;
      m_nReach =
          std::max({m_nReach, static_cast<long long>(r.right) - r.left, static_cast<long long>(r.bottom) - r.top});
      m_cells[Key(Cell(CentreOf(r).x), Cell(CentreOf(r).y))].push_back(i);
    }
  }
  /// The pins whose rectangles may lie within nLimit of rc, in list order.
  std::vector<const PIN_REF*> Near(const RECT& rc, long long nLimit) const {
    std::vector<size_t> found;
    // The reach is added because a pin is filed by its centre, which can lie outside the limit
    // while its edge is inside. With a limit of 100, a reach of 60 and rc.left at 1000 the search
    // starts at 840; a pin from 840 to 900 has its centre at 870 and would be missed by a search
    // from 900.
    const long long d = nLimit + m_nReach;
    const long long x0 = Cell(rc.left - d), x1 = Cell(rc.right + d);
    const long long y0 = Cell(rc.top - d), y1 = Cell(rc.bottom + d);
    // When the area spans more cells than are filled, taking all pins is less work than probing
    // the cells. The product is formed in double because it could overflow as an integer.
    if (static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1) > static_cast<double>(m_cells.size())) {
      for (size_t i = 0; i < m_pins.size(); ++i) found.push_back(i);
      return Refs(found);
    }
    for (long long cy = y0; cy <= y1; ++cy) {
      for (long long cx = x0; cx <= x1; ++cx) {
        const auto it = m_cells.find(Key(cx, cy));
        if (it != m_cells.end()) found.insert(found.end(), it->second.begin(), it->second.end());
      }
    }
    return Refs(found);
  }

private:
  std::vector<const PIN_REF*> Refs(std::vector<size_t>& found) const {
    // Restores list order, so the choice between equally near pins does not depend on the order in
    // which cells were visited. The pointers returned refer into m_pins and are valid as long as
    // the grid is.
    std::sort(found.begin(), found.end());
    std::vector<const PIN_REF*> pins;
    for (size_t i : found) pins.push_back(&m_pins[i]);
    return pins;
  }

  // Rounds down for negative values too: with a cell size of 10, -1 and -10 fall in cell -1 and
  // -11 in cell -2. Plain division would put -9 to 9 together in cell 0.
  long long Cell(long long v) const { return v >= 0 ? v / m_nCell : -((-v + m_nCell - 1) / m_nCell); }
  // The column goes into the upper half and the row into the lower. The mask keeps the sign bits
  // of a negative row out of the column: column 1, row -1 gives 0x1FFFFFFFF.
  static long long Key(long long cx, long long cy) { return (cx << 32) ^ (cy & 0xFFFFFFFFLL); }

  std::vector<PIN_REF> m_pins;
  long long m_nCell;
  long long m_nReach = 0;
  std::unordered_map<long long, std::vector<size_t>> m_cells;
};

}  // namespace

int CFunction_TestabilityReport::PointToBoxDistance(POINT p, POINT c, int w, int h, float fAngle) {
  // Turns the offset back by the box's angle, so the box lies along the axes and by symmetry one
  // quadrant is enough. An offset of (30, 5) from a 20 by 10 box leaves 20 across and 0 up, so the
  // result is 20.
  POINT v{SatSub(p.x, c.x), SatSub(p.y, c.y)};
  if (fAngle != 0.0f) IMath::Rotate(&v, -static_cast<double>(fAngle));
  const long long ex = std::llabs(v.x) - w / 2;
  // Level with the box only the vertical part counts, and it is negative for a point inside; the
  // caller clamps after subtracting the radius.
  if (ex <= 0) return SatLong(std::llabs(v.y) - h / 2);
  const long long ey = std::llabs(v.y) - h / 2;
  if (ey <= 0) return SatLong(ex);
  return Euclid(ex, ey);
}

int CFunction_TestabilityReport::RectToBoxDistance(POINT offset, RECT r, int w, int h, float fAngle) {
  // Works in the axes of the box, with its centre at the origin. The rectangle must already be the
  // extent in those axes about its own centre; it is then shifted by the turned offset. For w =
  // 20, a left edge at 25 leaves a gap of 15, and an overlap leaves 0.
  if (fAngle != 0.0f) IMath::Rotate(&offset, -static_cast<double>(fAngle));
  SatOffsetRect(r, offset.x, offset.y);
  long long gx = 0;
  if (r.left > w / 2)
    gx = static_cast<long long>(r.left) - w / 2;
  else if (r.right < -(w / 2))
    gx = -(static_cast<long long>(w / 2) + r.right);
  long long gy = 0;
  if (r.top > h / 2)
    gy = static_cast<long long>(r.top) - h / 2;
  else if (r.bottom < -(h / 2))
    gy = -(static_cast<long long>(h / 2) + r.bottom);
  return Euclid(gx, gy);
}

BOOL CFunction_TestabilityReport::PadEdgeDistance(IPad* pA, IDCodeManager* pTableA, IPad* pB, IDCodeManager* pTableB,
                                                  int nLimit, int& nDistance) {
  // FALSE means a missing pad or table, an unknown D-code or a distance over nLimit. nDistance may
  // be set even in the last case, so it counts only on TRUE.
  if (!pA || !pB || !pTableA || !pTableB) return FALSE;
  RECT rA{};
  RECT rB{};
  pA->GetRectByDCode(&rA, pTableA);
  pB->GetRectByDCode(&rB, pTableB);
  const long long gx = Gap(rA.left, rA.right, rB.left, rB.right);
  const long long gy = Gap(rA.top, rA.bottom, rB.top, rB.bottom);
  // A gap over the limit on one axis already rules the pair out, which spares the D-code lookups
  // and the turning.
  if (gx > nLimit || gy > nLimit) return FALSE;

  LONG s1A = 0, s2A = 0, s1B = 0, s2B = 0;
  int shapeA = 0, shapeB = 0;
  float angleA = 0.0f, angleB = 0.0f;
  if (!pTableA->GetDCodeInfo(pA->GetDCode(), &s1A, &s2A, &shapeA, nullptr, nullptr, &angleA) ||
      !pTableB->GetDCodeInfo(pB->GetDCode(), &s1B, &s2B, &shapeB, nullptr, nullptr, &angleB))
    return FALSE;
  // Gives the aperture's extent as seen in axes turned by fAngle; the cast drops any fraction of
  // the angle.
  auto turnedExtent = [](IDCodeManager* pTable, IPad* pPad, float fAngle) {
    RECT r{};
    pTable->GetRotatedExtent(pPad->GetDCode(), static_cast<int>(-fAngle), &r);
    return r;
  };
  auto box = [&](IDCodeManager* pTable, IPad* pPad, LONG s1, LONG s2, float fAngle, int& w, int& h) {
    // An unturned aperture uses its stated sizes; a turned one takes width and height from its
    // extent in its own axes.
    if (fAngle == 0.0f) {
      w = s1;
      h = s2;
      return;
    }
    const RECT r = turnedExtent(pTable, pPad, fAngle);
    w = r.right - r.left;
    h = r.bottom - r.top;
  };
  long long d = 0;
  const bool bRoundA = shapeA == 0;
  const bool bRoundB = shapeB == 0;
  if (bRoundA && bRoundB) {
    POINT cA{}, cB{};
    pA->GetCenter(&cA);
    pB->GetCenter(&cB);
    // Centres 100 apart with sizes 40 and 20 leave 100 - 30 = 70; overlapping circles go negative
    // and are clamped below.
    d = static_cast<long long>(IMath::CalDisp(&cA, &cB)) - (static_cast<long long>(s1A) + s1B) / 2;
  } else if (bRoundA) {
    int w = 0, h = 0;
    box(pTableB, pB, s1B, s2B, angleB, w, h);
    d = static_cast<long long>(PointToBoxDistance(CentreOf(rA), CentreOf(rB), w, h, angleB)) - s1A / 2;
  } else if (bRoundB) {
    int w = 0, h = 0;
    box(pTableA, pA, s1A, s2A, angleA, w, h);
    d = static_cast<long long>(PointToBoxDistance(CentreOf(rB), CentreOf(rA), w, h, angleA)) - s1B / 2;
  } else if (angleA != 0.0f) {
    // Measured in the axes of A, with B represented by its extent in those axes. This branch also
    // takes the case where both are turned; the next one swaps the roles when only B is.
    const POINT off{SatSub(CentreOf(rB).x, CentreOf(rA).x), SatSub(CentreOf(rB).y, CentreOf(rA).y)};
    d = RectToBoxDistance(off, turnedExtent(pTableB, pB, angleA), s1A, s2A, angleA);
  } else if (angleB != 0.0f) {
    const POINT off{SatSub(CentreOf(rA).x, CentreOf(rB).x), SatSub(CentreOf(rA).y, CentreOf(rB).y)};
    d = RectToBoxDistance(off, turnedExtent(pTableA, pA, angleB), s1B, s2B, angleB);
  } else {
    d = Euclid(gx, gy);
  }
  // Overlapping pads count as 0 apart, and a distance equal to the limit still passes.
  nDistance = SatLong(std::max(d, 0LL));
  return nDistance <= nLimit;
}

// Searches the first point list, then the second, for an undeleted point owned by exactly this
// pin. Without a map or a match it returns -1, which the table shows as an empty cell.
int CFunction_TestabilityReport::FindNailNumber(IFeature* pPin, IIctPhysicLayer* pLayer) {
  IMapManager* pMap = pLayer ? pLayer->GetMapManager() : nullptr;
  if (!pMap) return -1;
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = pMap->GetMapPt(i);
    if (pPt && !pPt->IsDeleted() && pPt->GetOwner() == pPin) return pPt->GetNumber();
  }
  for (int i = 0; i < pMap->GetMapPt2Count(); ++i) {
    IMapPt* pPt = pMap->GetMapPt2(i);
    if (pPt && !pPt->IsDeleted() && pPt->GetOwner() == pPin) return pPt->GetNumber();
  }
  return -1;
}

void CFunction_TestabilityReport::WriteTpToPinDetail(CIDHtmlFile& html, IFunctionModuleInfo*) {
  MarkPins();
  BackLink(html);
  CString s;
  s.Format(Text(186), (Length(m_nMinTPToSmd) + m_sUnitSuffix).GetString(),
           (Length(m_nMinTPToPin) + m_sUnitSuffix).GetString());
  Heading(html, "MinTPToSmdPin", s);
  html.Table_Begin(100);
  HeaderRow(html, {"No.", Text(106), Text(171), "Top/Bottom", Text(86), "SMD" + Text(107), "PIN" + Text(107), "NET"});

  // With another kind of graphic data pParts stays null, no test points are collected and the
  // table has just its header.
  auto* pData = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  IPartManager* pParts = pData ? pData->GetPartManager() : nullptr;
  std::vector<IPart*> testPoints;
  std::vector<PIN_REF> smdPins;
  std::vector<PIN_REF> holePins;
  long long nSize = 1;
  for (int i = 0; pParts && i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (!pPart || pPart->IsDeleted()) continue;
    if (pPart->GetPartClass() == PART_CLASS_TEST_POINT) {
      // Test points with several pins or with item data set are left out. The continue below also
      // keeps every test point out of the candidate pins.
      IFeature* pPin = pPart->GetPinCount() == 1 ? pPart->GetPin(0, nullptr) : nullptr;
      if (pPin && pPin->GetItemData() == 0) testPoints.push_back(pPart);
      continue;
    }
    const bool bSmd = pPart->IsSMD() != 0;
    for (int j = 0; j < pPart->GetPinCount(); ++j) {
      auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(j, nullptr));
      IPhysicLayer* pLayer = pPart->GetPinLayer(j);
      if (!pPad || !pLayer) continue;
      // A pin of a part that is not SMD is a candidate only if its pad has a hole.
      if (!bSmd && !pPad->GetHole(nullptr, nullptr, nullptr)) continue;
      PIN_REF ref{i, j, pPad, pLayer->GetDCodeManager(), {}};
      pPad->GetRectByDCode(&ref.rc, ref.pTable);
      nSize = std::max({nSize, static_cast<long long>(ref.rc.right) - ref.rc.left,
                        static_cast<long long>(ref.rc.bottom) - ref.rc.top});
      (bSmd ? smdPins : holePins).push_back(ref);
    }
  }
  // Cells are twice the longest pad side found over both kinds of pin, so a pad is no wider than
  // half a cell.
  const CPinGrid smdGrid(std::move(smdPins), nSize * 2);
  const CPinGrid holeGrid(std::move(holePins), nSize * 2);

  if (m_pProgressBar) m_pProgressBar->SetPos(0);
  // Keeps the bar to fewer than 100 steps: 250 points give nStep 2 and a step at every third
  // point, while 40 points give 0 and a step at each.
  const size_t nStep = testPoints.size() / 100;
  size_t nTaken = 0;
  int nRow = 1;
  for (IPart* pTp : testPoints) {
    if (++nTaken > nStep) {
      if (m_pProgressBar) m_pProgressBar->StepIt();
      nTaken = 0;
    }
    auto* pPin = dynamic_cast<IPad*>(pTp->GetPin(0, nullptr));
    auto* pLayer = dynamic_cast<IIctPhysicLayer*>(pTp->GetPinLayer(0));
    if (!pPin || !pLayer) continue;
    IDCodeManager* pTable = pLayer->GetDCodeManager();
    RECT rc{};
    pPin->GetRectByDCode(&rc, pTable);
    CString sTexts[2];
    const struct {
      const CPinGrid* pGrid;
      LONG nLimit;
      bool bSmd;
    } searches[] = {{&smdGrid, m_nMinTPToSmd, true}, {&holeGrid, m_nMinTPToPin, false}};
    for (int k = 0; k < 2; ++k) {
      // Starts at the limit and drops to each accepted distance, so later pins must be at least as
      // near. For distances 50, 30 and 30 the third pin wins, as equality passes.
      int nBest = searches[k].nLimit;
      const PIN_REF* pBest = nullptr;
      for (const PIN_REF* pRef : searches[k].pGrid->Near(rc, nBest)) {
        IPart* pPart = pParts->GetPart(pRef->nPart);
        // SMD pins must lie on the test point's own layer, which is why pTable serves for both
        // pads below. Hole pins are taken from any layer and bring their own table.
        if (searches[k].bSmd && (!pPart->IsOnLayer(pLayer) || pPart->GetPinLayer(pRef->nPin) != pLayer)) continue;
        int d = 0;
        if (PadEdgeDistance(pRef->pPad, searches[k].bSmd ? pTable : pRef->pTable, pPin, pTable, nBest, d)) {
          nBest = d;
          pBest = pRef;
        }
      }
      if (!pBest) continue;
      IPart* pPart = pParts->GetPart(pBest->nPart);
      CString sName;
      pPart->GetName(&sName);
      int nNumber = 0;
      pPart->GetPin(pBest->nPin, &nNumber);
      CString sPin;
      if (m_bUseFootName)
        sPin = PinName(pPart, pBest->nPin);
      else
        sPin.Format("%d", nNumber);
      sTexts[k].Format("%s.%s, %s", sName.GetString(), sPin.GetString(), Length(nBest).GetString());
    }
    // A test point with no pin inside either limit gets no row and uses up no number. The nail
    // search comes after this test because it walks the whole map.
    if (sTexts[0].IsEmpty() && sTexts[1].IsEmpty()) continue;
    CString sNo;
    sNo.Format("%d", nRow++);
    CString sName;
    pTp->GetName(&sName);
    const int nNail = FindNailNumber(pPin, pLayer);
    CString sNail;
    if (nNail != -1) sNail.Format("%d", nNail);
    POINT c{};
    pPin->GetCenter(&c);
    html.Table_Row_Begin();
    // The cells must keep the order of the header row above. A layer other than m_pTopLayer prints
    // as "B".
    for (const CString& cell : {sNo, sName, sNail, CString(pLayer == m_pTopLayer ? "T" : "B"), UserPosition(c),
                                sTexts[0], sTexts[1], NetText(pPin->GetNet())})
      ValueCell(html, cell);
    html.Table_Row_End();
  }
  html.Table_End();
}
