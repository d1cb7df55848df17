// Outline tracing of "PolyLineToMill": lines and arcs of a graphic layer chained end to end into
// closed outlines through a grid over the line ends, and the outlines of the layer's pads.
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <strakel/FunctionE_AddMillPolyRect.h>
#include <strakel/Function_PolyLineToMillPoly.h>
#include <strakel/UndoAddOrDeleteFeature.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "res/StrakelResource.h"

namespace {

// Turns the lines, arcs and pads of a physical layer into outlines for milling. ScanLineLayer runs
// the line side in a fixed order: GetLines collects the lines and replaces arcs by short segments,
// RegionLines sorts the line ends into grid cells, ScanOnePoly chains lines through GetNextLine,
// and DeleteLines finally marks and records what was used. The line list and the aMade, aTaken and
// aTried arrays are parallel, so one index means the same line in all of them. Pads take a
// separate path through CreatePolyLinesFromPad, without grid or chaining.
constexpr LONG kCellSize = 1000;      // board units per grid cell before the limit
constexpr int kMaxCells = 2000;       // cells per axis at most
constexpr LONG kCloseTolerance = 20;  // ends this close on both axes meet
constexpr LONG kGridMargin = 1000;
constexpr float kArcStep = 0.0872664600610733f;  // 5 degrees
constexpr auto kDegToRad = static_cast<float>(IMath::DEG_TO_RAD);

POINT BeginOf(ILine* pLine) {
  POINT pt;
  pLine->GetBegin(&pt);
  return pt;
}

POINT EndOf(ILine* pLine) {
  POINT pt;
  pLine->GetEnd(&pt);
  return pt;
}

ILine* LineAt(const CPtrArray& lines, INT_PTR i) {
  return static_cast<ILine*>(lines[i]);
}

// Tests a square, not a distance: with a tolerance of 20, points 20 apart on both axes still meet
// although they are about 28 apart. The 64-bit difference cannot overflow for coordinates at
// opposite ends of the range.
bool Near(const POINT& a, const POINT& b, LONG nTolerance) {
  return std::llabs(static_cast<LONGLONG>(a.x) - b.x) <= nTolerance &&
         std::llabs(static_cast<LONGLONG>(a.y) - b.y) <= nTolerance;
}

// A point beside c, held in the board's range.
POINT Offset(const POINT& c, LONG dx, LONG dy) {
  return POINT{SatAdd(c.x, dx), SatAdd(c.y, dy)};
}

// Row by row numbering. With at most 2000 cells per axis the index stays below 4,000,000 and fits
// an int.
int CellIndex(const CSize& cell, const CFunction_PolyLineToMillPoly::REGION_INFO* pRegion) {
  return cell.cy * pRegion->nColumns + cell.cx;
}

// The lower limit of 1 keeps the later divisions by the cell count valid.
int ClampCount(LONGLONG n) {
  return static_cast<int>(std::clamp<LONGLONG>(n, 1, kMaxCells));
}

// A point of an arc as the conversion has always computed it: in single precision.
POINT ArcPoint(float fRadius, float fAngle, const POINT& centre) {
  const float x = fRadius * std::cos(fAngle) + static_cast<float>(centre.x);
  const float y = fRadius * std::sin(fAngle) + static_cast<float>(centre.y);
  return POINT{IMath::Long(x), IMath::Long(y)};
}

void AddSegment(CPtrArray& lines, ICreateGraphicObj* pFactory, const POINT& from, const POINT& to, int nDCode) {
  ILine* pLine = pFactory->CreateLine();
  if (pLine == nullptr) return;
  pLine->Set(from, to, nDCode);
  lines.Add(pLine);
}

}  // namespace

// Appends the chords of the arc to lines, one per 5 degrees, plus a last one to the exact end
// angle. Chords whose two ends round to the same board point are left out, so a tiny arc may yield
// nothing. The new lines are not on a layer yet; GetLines adds them.
void CFunction_PolyLineToMillPoly::CreateLinesByArc(IArc* pArc, CPtrArray& lines, ICreateGraphicObj* pFactory) {
  POINT centre;
  pArc->GetCenter(&centre);
  float fStart = 0.0f;
  float fSweep = 0.0f;
  pArc->GetAngles(&fStart, &fSweep);
  // A damaged arc can carry any sweep: more than a full turn draws nothing new.
  if (!std::isfinite(fStart) || !std::isfinite(fSweep) || fSweep <= 0.0f) return;
  fSweep = std::min(fSweep, 360.0f);
  // Keeps the angle small so that single precision still resolves the 5 degree steps; 725 becomes
  // 5. The sign is kept, so -450 becomes -90.
  fStart = std::fmod(fStart, 360.0f);
  const auto fRadius = static_cast<float>(pArc->GetRadius());
  const int nDCode = pArc->GetDCode();
  float a = fStart * kDegToRad;
  const float fEnd = (fStart + fSweep) * kDegToRad;
  bool bAny = false;
  POINT prev{0, 0};
  for (; a < fEnd; a += kArcStep) {
    const POINT pt = ArcPoint(fRadius, a, centre);
    // The first point has no predecessor, which is what bAny guards.
    if (bAny && (pt.x != prev.x || pt.y != prev.y)) AddSegment(lines, pFactory, prev, pt, nDCode);
    prev = pt;
    bAny = true;
  }
  // The loop stops short of fEnd, so the end point is computed on its own. Without it the chain
  // would end up to one step before the arc does and might not meet the next line.
  const POINT last = ArcPoint(fRadius, fEnd, centre);
  if (bAny && (last.x != prev.x || last.y != prev.y)) AddSegment(lines, pFactory, prev, last, nDCode);
}

// Fills lines and aMade in step: 0 for a line that was on the layer, 1 for a segment made from an
// arc. Logic layers of polarity 0 and deleted features are passed over. Each arc converted is
// marked deleted and pushed to the undo record here, while the lines wait for DeleteLines.
void CFunction_PolyLineToMillPoly::GetLines(IPhysicLayer* pLayer, CPtrArray& lines, CByteArray& aMade,
                                            ICreateGraphicObj* pFactory, CUndoAddOrDeleteFeature* pUndo) {
  for (int k = 0; k < pLayer->GetLogicLayerCount(); ++k) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(k);
    if (pLogic == nullptr || pLogic->GetPolarity() == 0) continue;
    for (int i = 0; i < pLogic->GetLineCount(); ++i) {
      ILine* pLine = pLogic->GetLine(i);
      if (pLine->IsDeleted()) continue;
      const POINT b = BeginOf(pLine);
      const POINT e = EndOf(pLine);
      // A line of no length would add the same point to an outline twice.
      if (b.x == e.x && b.y == e.y) continue;
      lines.Add(pLine);
      aMade.Add(0);
    }
    // Held apart until the arcs are done, then added to the logic layer. The line loop above has
    // finished by then, so the new segments are not collected a second time as original lines.
    CPtrArray segments;
    const int nArcs = pLogic->GetArcCount();
    for (int i = 0; i < nArcs; ++i) {
      IArc* pArc = pLogic->GetArc(i);
      if (pArc->IsDeleted()) continue;
      CreateLinesByArc(pArc, segments, pFactory);
      pArc->SetDeleted(TRUE);
      pUndo->PushFeature(pArc);
    }
    for (INT_PTR i = 0; i < segments.GetSize(); ++i) {
      lines.Add(segments[i]);
      aMade.Add(1);
      pLogic->AddFeature(LineAt(segments, i));
    }
  }
}

CRect CFunction_PolyLineToMillPoly::GetLinesRect(const CPtrArray& lines) {
  CRect all(0, 0, 0, 0);
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    RECT rc;
    LineAt(lines, i)->GetRectByDCode(&rc, nullptr);
    // The first rectangle seeds the union; otherwise the zero start value would stretch it to the
    // origin. An empty list returns the zero rectangle.
    if (i == 0) {
      all = rc;
      continue;
    }
    all.left = std::min(all.left, rc.left);
    all.top = std::min(all.top, rc.top);
    all.right = std::max(all.right, rc.right);
    all.bottom = std::max(all.bottom, rc.bottom);
  }
  return all;
}

void CFunction_PolyLineToMillPoly::RegionLines(const CPtrArray& lines, REGION_INFO* pRegion) {
  const CRect rc = GetLinesRect(lines);
  // Far-apart ends make spans beyond 32 bits: the grid is sized in 64 bits.
  const LONGLONG nLeft = static_cast<LONGLONG>(rc.left) - kGridMargin;
  const LONGLONG nTop = static_cast<LONGLONG>(rc.top) - kGridMargin;
  const LONGLONG nWidth = static_cast<LONGLONG>(rc.right) + kGridMargin - nLeft;
  const LONGLONG nHeight = static_cast<LONGLONG>(rc.bottom) + kGridMargin - nTop;
  pRegion->origin = POINT{static_cast<LONG>(std::max<LONGLONG>(nLeft, INT32_MIN)),
                          static_cast<LONG>(std::max<LONGLONG>(nTop, INT32_MIN))};
  // Aims at cells of 1000 units and lets them grow once 2000 per axis is reached. A width of
  // 50,000 gives 51 columns of 981 units; 10,000,000 would need 10,001 columns, so it gets 2000 of
  // 5001. The added 1 in the cell size makes the columns together wider than the grid, as 51 * 981
  // = 50,031, so the far edge still falls in the last one.
  pRegion->nColumns = ClampCount(nWidth / kCellSize + 1);
  pRegion->nRows = ClampCount(nHeight / kCellSize + 1);
  pRegion->nCellWidth = nWidth / pRegion->nColumns + 1;
  pRegion->nCellHeight = nHeight / pRegion->nRows + 1;
  // Only the cells that hold a line end are kept: the grid may have millions of cells, most
  // of them empty.
  auto& entries = pRegion->aEntries;
  entries.clear();
  entries.reserve(static_cast<size_t>(lines.GetSize()) * 2);
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    const int nBegin = CellIndex(GetCell(BeginOf(LineAt(lines, i)), pRegion), pRegion);
    const int nEnd = CellIndex(GetCell(EndOf(LineAt(lines, i)), pRegion), pRegion);
    entries.emplace_back(nBegin, static_cast<int>(i));
    // A line with both ends in one cell is entered once, as GetNextLine tests both ends of an
    // entry anyway.
    if (nEnd != nBegin) entries.emplace_back(nEnd, static_cast<int>(i));
  }
  // By cell, each cell's lines in line order.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; });
}

CSize CFunction_PolyLineToMillPoly::GetCell(const POINT& pt, const REGION_INFO* pRegion) {
  const LONGLONG nColumn = (static_cast<LONGLONG>(pt.x) - pRegion->origin.x) / pRegion->nCellWidth;
  const LONGLONG nRow = (static_cast<LONGLONG>(pt.y) - pRegion->origin.y) / pRegion->nCellHeight;
  // Points outside the grid are held in the border cells, so CellIndex cannot leave the grid.
  return CSize(static_cast<int>(std::clamp<LONGLONG>(nColumn, 0, pRegion->nColumns - 1)),
               static_cast<int>(std::clamp<LONGLONG>(nRow, 0, pRegion->nRows - 1)));
}

// Finds an untaken line with an end at pt, or returns -1. The binary search relies on the entries
// being sorted by cell, as RegionLines leaves them. bForward is set only on success: TRUE when the
// line's begin matched, so the chain goes on from its end, FALSE for the reverse.
int CFunction_PolyLineToMillPoly::GetNextLine(const POINT& pt, const CPtrArray& lines, const CByteArray& aTaken,
                                              const REGION_INFO* pRegion, int& bForward) {
  const int nCell = CellIndex(GetCell(pt, pRegion), pRegion);
  const auto& entries = pRegion->aEntries;
  const auto first = std::lower_bound(entries.begin(), entries.end(), nCell,
                                      [](const std::pair<int, int>& e, int n) { return e.first < n; });
  // Two passes, so that an exact meeting wins over a close one even when the close line comes
  // earlier in the cell. Within a pass the lowest line index wins, and a line's begin is tried
  // before its end.
  for (const LONG nTolerance : {LONG{0}, kCloseTolerance}) {
    for (auto it = first; it != entries.end() && it->first == nCell; ++it) {
      const int i = it->second;
      if (aTaken[i] != 0) continue;
      ILine* pLine = LineAt(lines, i);
      if (Near(BeginOf(pLine), pt, nTolerance)) {
        bForward = TRUE;
        return i;
      }
      if (Near(EndOf(pLine), pt, nTolerance)) {
        bForward = FALSE;
        return i;
      }
    }
  }
  return -1;
}

// Follows the chain from line nStart until it returns to its first point or finds no further line.
// Each pass takes one more untaken line, so the loop ends. On TRUE the lines stay marked in
// aTaken; on FALSE the outline is emptied, the marks are undone and ptBreak holds the point where
// the chain stopped.
BOOL CFunction_PolyLineToMillPoly::ScanOnePoly(const CPtrArray& lines, CByteArray& aTaken, CByteArray& aTried,
                                               int nStart, const REGION_INFO* pRegion, MILL_OUTLINE* pOutline,
                                               CPoint& ptBreak) {
  aTaken[nStart] = 1;
  aTried[nStart] = 1;
  std::vector<int> chain{nStart};
  const POINT p0 = BeginOf(LineAt(lines, nStart));
  pOutline->Add(p0);
  POINT current = EndOf(LineAt(lines, nStart));
  for (;;) {
    pOutline->Add(current);
    int bForward = TRUE;
    const int nNext = GetNextLine(current, lines, aTaken, pRegion, bForward);
    if (nNext < 0) break;
    aTaken[nNext] = 1;
    aTried[nNext] = 1;
    chain.push_back(nNext);
    ILine* pLine = LineAt(lines, nNext);
    const POINT next = bForward ? EndOf(pLine) : BeginOf(pLine);
    if (Near(next, p0, kCloseTolerance)) {
      // The far end of the closing line is not added, since it meets p0. Three lines give p0 and
      // two more points, which is just enough; two lines over the same stretch reach p0 with two
      // points and are refused.
      if (pOutline->GetSize() >= 3) return TRUE;
      current = next;
      break;
    }
    current = next;
  }
  // aTried keeps its marks, so these lines start no further chain, yet with aTaken cleared a later
  // chain may still pick them up.
  for (const int i : chain) aTaken[i] = 0;
  pOutline->RemoveAll();
  ptBreak = current;
  return FALSE;
}

void CFunction_PolyLineToMillPoly::DeleteLines(const CPtrArray& lines, const CByteArray& aTaken,
                                               const CByteArray& aMade, CUndoAddOrDeleteFeature* pUndo) {
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    ILine* pLine = LineAt(lines, i);
    // A segment made here and consumed here was never on the board: the record leaves it out.
    // One that stays is an addition the record takes back.
    if (aTaken[i] != 0) pLine->SetDeleted(TRUE);
    if (aTaken[i] == 0 && aMade[i] == 0) continue;
    if (aTaken[i] != 0 && aMade[i] != 0) continue;
    pUndo->PushFeature(pLine);
  }
}

void CFunction_PolyLineToMillPoly::ScanLineLayer(IFunctionModuleInfo* pInfo, IPhysicLayer* pLayer,
                                                 std::vector<MILL_OUTLINE*>& outlines, CUndoAddOrDeleteFeature* pUndo) {
  CPtrArray lines;
  CByteArray aMade;
  GetLines(pLayer, lines, aMade, pInfo->GetCreateGraphicObj(), pUndo);
  CByteArray aTaken;
  aTaken.SetSize(lines.GetSize());
  std::fill_n(aTaken.GetData(), aTaken.GetSize(), BYTE{0});
  // Fewer than three lines cannot close an outline, but segments made from arcs are already on the
  // layer, so DeleteLines must still record them.
  if (lines.GetSize() < 3) {
    DeleteLines(lines, aTaken, aMade, pUndo);
    return;
  }
  const CString sFail = StrakelString(IDS_FAIL_TO_CLOSE);
  REGION_INFO region;
  RegionLines(lines, &region);
  CByteArray aTried;
  aTried.SetSize(lines.GetSize());
  std::fill_n(aTried.GetData(), aTried.GetSize(), BYTE{0});
  IProgressBar* pBar = pInfo->GetProgressBar();
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  if (pBar != nullptr) pBar->Show(TRUE);
  // Progress counts outline points against a hundredth of the lines. With 5000 lines the step is
  // 50: thirteen four-point outlines bring the counter to 52, the bar moves and 2 are carried
  // over. Below 100 lines the step is 0 and each closed outline moves the bar.
  const INT_PTR nStep = lines.GetSize() / 100;
  INT_PTR nCounter = 0;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    if (aTried[i] != 0) continue;
    auto* pOutline = new MILL_OUTLINE;
    CPoint ptBreak;
    if (ScanOnePoly(lines, aTaken, aTried, static_cast<int>(i), &region, pOutline, ptBreak) &&
        pOutline->GetSize() > 2) {
      // The caller's vector now holds the pointer; an outline that did not close is deleted below
      // instead.
      outlines.push_back(pOutline);
      nCounter += pOutline->GetSize();
      if (nCounter > nStep && pBar != nullptr) pBar->StepIt();
      if (nCounter > nStep) nCounter -= nStep;
      continue;
    }
    delete pOutline;
    POINT pt = ptBreak;
    if (pOutput != nullptr) pOutput->OutputPos(sFail, pLayer, &pt);
  }
  // Runs after the last chain, because a line released by one attempt may still be taken by a
  // later one.
  DeleteLines(lines, aTaken, aMade, pUndo);
  if (pBar != nullptr) pBar->Show(FALSE);
}

// Appends one new outline per live pad whose aperture shape is supported; others are skipped
// without notice. The pads themselves are neither deleted nor recorded, and the outlines are left
// to the holder of the vector.
void CFunction_PolyLineToMillPoly::CreatePolyLinesFromPad(IPhysicLayer* pLayer, std::vector<MILL_OUTLINE*>& outlines) {
  IDCodeManager* pDCodes = pLayer->GetDCodeManager();
  for (int k = 0; k < pLayer->GetLogicLayerCount(); ++k) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(k);
    if (pLogic == nullptr || pLogic->GetPolarity() == 0) continue;
    for (int i = 0; i < pLogic->GetPadCount(); ++i) {
      IPad* pPad = pLogic->GetPad(i);
      if (pPad->IsDeleted()) continue;
      auto* pOutline = new MILL_OUTLINE;
      if (PadToPolyLines(pPad, pDCodes, *pOutline)) {
        outlines.push_back(pOutline);
        continue;
      }
      delete pOutline;
    }
  }
}

// Builds the outline unturned around the pad centre and turns it at the end. FALSE means no D-code
// manager, no D-code information or an unsupported shape, and the caller then discards the
// outline.
BOOL CFunction_PolyLineToMillPoly::PadToPolyLines(IPad* pPad, IDCodeManager* pDCodes, MILL_OUTLINE& outline) {
  LONG nWidth = 0;
  LONG nHeight = 0;
  int nShape = -1;
  RECT extent;
  LONG nExtra = 0;
  float fAngle = 0.0f;
  if (pDCodes == nullptr ||
      !pDCodes->GetDCodeInfo(pPad->GetDCode(), &nWidth, &nHeight, &nShape, &extent, &nExtra, &fAngle)) {
    return FALSE;
  }
  // Fractions of a degree are dropped: 45.7 turns by 45.
  int nAngle = TruncTo<int>(fAngle);
  if (nAngle >= 360) nAngle -= 360;
  RECT turned;
  // The size of the aperture before it was turned.
  if (nAngle != 0 && pDCodes->GetRotatedExtent(pPad->GetDCode(), -nAngle, &turned)) {
    nWidth = turned.right - turned.left;
    nHeight = turned.bottom - turned.top;
  }
  POINT c;
  pPad->GetCenter(&c);
  // Halving rounds down, so an odd width of 101 gives 50 on either side.
  const SIZE half{nWidth >> 1, nHeight >> 1};
  switch (nShape) {
    // Returns at once because turning a circle about its own centre changes nothing.
    case 0: CFunctionE_AddMillPolyRect::AddCircleToPolyPt(outline, c, half.cx); return TRUE;
    case 1: AddRectCorners(outline, c, half); break;
    case 2:
    case 3: AddRoundRect(outline, c, half, nExtra / 2); break;
    default: return FALSE;
  }
  if (nAngle != 0) TurnAbout(outline, c, nAngle);
  return TRUE;
}

void CFunction_PolyLineToMillPoly::AddRectCorners(MILL_OUTLINE& outline, const POINT& c, const SIZE& half) {
  outline.Add(Offset(c, -half.cx, -half.cy));
  outline.Add(Offset(c, half.cx, -half.cy));
  outline.Add(Offset(c, half.cx, half.cy));
  outline.Add(Offset(c, -half.cx, half.cy));
}

// Goes round in the same direction as AddRectCorners; dx and dy are half the straight parts of the
// sides. When one is 0 that side has vanished and its end point would repeat the arc before it.
// For half sizes 100 and 50 with r = 50, dx is 50 and dy is 0: two straight sides joined by half
// circles, each made of two quarter arcs. With r above 0 the last arc ends on the first point.
void CFunction_PolyLineToMillPoly::AddRoundRect(MILL_OUTLINE& outline, const POINT& c, const SIZE& half, LONG r) {
  const LONG hw = half.cx;
  const LONG hh = half.cy;
  const LONG dx = hw - r;
  const LONG dy = hh - r;
  outline.Add(Offset(c, -dx, -hh));
  if (dx > 0) outline.Add(Offset(c, dx, -hh));
  if (r > 0) AddArcToPolyPts(outline, Offset(c, dx, -dy), r, 270, 90);
  if (dy > 0) outline.Add(Offset(c, hw, dy));
  if (r > 0) AddArcToPolyPts(outline, Offset(c, dx, dy), r, 0, 90);
  if (dx > 0) outline.Add(Offset(c, -dx, hh));
  if (r > 0) AddArcToPolyPts(outline, Offset(c, -dx, dy), r, 90, 90);
  if (dy > 0) outline.Add(Offset(c, -hw, -dy));
  if (r > 0) AddArcToPolyPts(outline, Offset(c, -dx, -dy), r, 180, 90);
}

// Moves each point to the origin, rotates and moves it back, with saturating steps so that points
// near the range limit do not wrap.
void CFunction_PolyLineToMillPoly::TurnAbout(MILL_OUTLINE& outline, const POINT& c, int nAngle) {
  const double fRad = nAngle * IMath::DEG_TO_RAD;
  const double fCos = std::cos(fRad);
  const double fSin = std::sin(fRad);
  for (INT_PTR i = 0; i < outline.GetSize(); ++i) {
    POINT p{SatSub(outline[i].x, c.x), SatSub(outline[i].y, c.y)};
    IMath::Rotate(&p, fCos, fSin);
    outline[i] = Offset(c, p.x, p.y);
  }
}

// Adds a point every 10 degrees but not the start point, which AddRoundRect has already put in. A
// sweep of 90 adds nine points; 95 adds the same nine and one more at the exact end.
void CFunction_PolyLineToMillPoly::AddArcToPolyPts(MILL_OUTLINE& outline, const CPoint& centre, long nRadius,
                                                   int nStart, int nSweep) {
  const auto AddAt = [&](int nDegrees) {
    const double fRad = nDegrees * IMath::DEG_TO_RAD;
    outline.Add(
        POINT{IMath::Long(centre.x + nRadius * std::cos(fRad)), IMath::Long(centre.y + nRadius * std::sin(fRad))});
  };
  const int n = nSweep / 10;
  for (int k = 1; k <= n; ++k) AddAt(nStart + 10 * k);
  if (10 * n != nSweep) AddAt(nStart + nSweep);
}
