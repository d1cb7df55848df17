// CDraw: the wiring map of a side layer: the nails of both point lists, the map lines between
// them, the labels in their tips, the links, the backup signs, the step texts, colour lines and
// remarks, with the visibility rules by test type and show range. Unfinished lines and leaders
// show dotted on screen only; unfinished labels are grey.
#include <boardkeep/IColorLine.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IMapPtRemark.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/IText.h>
#include <boardkeep/IUnit.h>
#include <corekit/IZoom.h>
#include <gdi/Gdi.h>

#include <algorithm>
#include <vector>

#include "Draw.h"
#include "DrawTools.h"
#include "DrawShared.h"

namespace {

// Test types of the probe type table: 0 Test ... 5 TJET; second test points count as Test.
constexpr int TEST_TYPE_COUNT = 6;
// Line-width slots of the engine, in board units.
constexpr int WIDTH_MAP_LINE = 0;
constexpr int WIDTH_TEXT_LEADER = 1;
// The nail shape of press-bar probes, whose map nails carry safety rings.
constexpr int PRESS_BAR_SHAPE = 3;
// The label of a point whose tip is not finished.
constexpr COLORREF UNFINISHED_LABEL = 0x808080;

// The result is an index into tables by test type, such as crMapLine. Other number kinds give -1,
// on which the callers hide the point before they index anything.
int TestTypeOf(IMapPt* pPt) {
  const int nKind = pPt->GetNumberKind();
  if (nKind == MAP_NUMBER_SECOND_TEST) return MAP_NUMBER_TEST;
  return nKind >= 0 && nKind < TEST_TYPE_COUNT ? nKind : -1;
}

// The pad a map point serves, or null.
IPad* OwnerPad(IMapPt* pPt) { return dynamic_cast<IPad*>(pPt->GetOwner()); }

// The first-list point on a first test point of the net (by number without a net).
IMapPt* FirstOfNet(IMapManager* pMap, int nNet, int nNumber) {
  for (int i = 0; i < pMap->GetMapPtCount(); i++) {
    IMapPt* pPt = pMap->GetMapPt(i);
    IPad* pPad = OwnerPad(pPt);
    if (pPt->IsDeleted() || pPad == nullptr || pPad->GetExtInt() != TP_KIND_FIRST) continue;
    // With net 7 and number 12 the first point on net 7 is taken, whatever its number; with net -1
    // the first point numbered 12. The scan stops at the first match in list order.
    if (nNet >= 0 ? pPad->GetNet() == nNet : pPt->GetNumber() == nNumber) return pPt;
  }
  return nullptr;
}

// A tip without width or height counts as not placed yet. DrawMapNail then uses the unmapped
// colour, and DrawMapLabel draws nothing.
BOOL TipPlaced(IMapPt* pPt) {
  RECT r;
  pPt->GetTipRect(&r);
  return r.right > r.left && r.bottom > r.top;
}

}  // namespace

// Slot 0 switches the range on, and slots 1 and 2 are its first and last number, both included.
BOOL CDraw::InShowRange(int nNumber) const {
  if (!m_ict.nShowRange[0]) return TRUE;
  return nNumber >= m_ict.nShowRange[1] && nNumber <= m_ict.nShowRange[2];
}

// Numbers count from 1, and 0 is treated like 1. With equal sections of length 100, number 100
// falls in section 0 and 101 in section 1, starting over after DRAW_SECTIONS. On FALSE *pColor is
// left untouched, so callers put their default there first.
BOOL CDraw::SectionColor(int nNumber, COLORREF* pColor) const {
  if (nNumber < 0) return FALSE;
  const int n = nNumber > 0 ? nNumber - 1 : 0;
  int nSection = 0;
  if (m_ict.nSectionsEqual) {
    if (m_ict.nSectionLength[0] <= 0) return FALSE;
    nSection = (n / m_ict.nSectionLength[0]) % DRAW_SECTIONS;
  } else {
    if (m_nSectionTotal <= 0) return FALSE;
    // Sections of unequal length are looked up by their running ends. With ends 50 and 80 and a
    // total of 80, number 51 gives k = 50 and section 1, while 81 wraps to section 0. The search
    // stops only because the ends reach m_nSectionTotal, which must hold whenever they change.
    const long long k = n % m_nSectionTotal;
    while (k >= m_anSectionEnd[nSection]) nSection++;
  }
  *pColor = m_ict.crSection[nSection];
  return TRUE;
}

BOOL CDraw::IsProbeShown(IMapPt* pPt, BOOL bUnitDrawn) {
  const int nType = TestTypeOf(pPt);
  if (nType < 0 || !GetProbeTypeVisible(nType, FALSE)) return FALSE;
  if (!InShowRange(pPt->GetNumber())) return FALSE;
  if (!bUnitDrawn) return TRUE;
  // A unit copy repeats only points whose probe is marked as in the unit; a point without a probe
  // stays with the board.
  IProbe* pTarget = pPt->GetTarget();
  return pTarget != nullptr && pTarget->GetInUnit();
}

BOOL CDraw::IsMapLineShown(IMapLine* pLine, BOOL bUnitDrawn, COLORREF* pColor,
                           int* pTestType) {
  IMapPt* pFirst = pLine->GetEnd(TRUE);
  IMapPt* pSecond = pLine->GetEnd(FALSE);
  if (pFirst == nullptr || pSecond == nullptr) return FALSE;
  int nType = TestTypeOf(pFirst);
  // The first end decides the type, and the second is asked only when the first has none. Past the
  // next test nType is a valid index for crMapLine.
  if (nType < 0) nType = TestTypeOf(pSecond);
  if (nType < 0 || !GetProbeTypeVisible(nType, FALSE) || !GetProbeTypeVisible(nType, TRUE)) {
    return FALSE;
  }
  // Both ends must lie in the range, so no line runs to a nail that is not shown.
  if (!InShowRange(pFirst->GetNumber()) || !InShowRange(pSecond->GetNumber())) return FALSE;
  if (bUnitDrawn) {
    for (IMapPt* pEnd : {pFirst, pSecond}) {
      IProbe* pTarget = pEnd->GetTarget();
      if (pTarget == nullptr || !pTarget->GetInUnit()) return FALSE;
    }
  }
  if (pColor != nullptr) {
    *pColor = m_ict.crMapLine[nType];
    // The section colour comes from the first end, or from the second when the first has none. If
    // neither has one, the colour of the test type stays. With a show range on, lines keep their
    // type colour.
    if (m_ict.nMapTextColorSection && !m_ict.nShowRange[0] &&
        !SectionColor(pFirst->GetNumber(), pColor)) {
      SectionColor(pSecond->GetNumber(), pColor);
    }
  }
  if (pTestType != nullptr) *pTestType = nType;
  return TRUE;
}

void CDraw::DrawMap(CDC* pDC, IZoom* pZoom, ILayer* pLayer) {
  auto* pSide = dynamic_cast<IIctPhysicLayer*>(pLayer);
  IMapManager* pMap = pSide != nullptr ? pSide->GetMapManager() : nullptr;
  if (pMap == nullptr || !m_ict.byMapVisible) return;
  // Simple mode shows just what is still to be done: numbered nails of the first list whose label
  // has no place yet.
  if (m_ict.byMapSimpleMode) {
    for (int i = 0; i < pMap->GetMapPtCount(); i++) {
      IMapPt* pPt = pMap->GetMapPt(i);
      if (pPt->IsDeleted() || TipPlaced(pPt) || pPt->GetNumber() <= 0) continue;
      DrawMapNail(pDC, pZoom, pPt, FALSE);
    }
    return;
  }
  // The order decides what covers what: nails lie lowest, then lines, labels and links.
  for (int i = 0; i < pMap->GetMapPtCount(); i++) {
    if (!pMap->GetMapPt(i)->IsDeleted()) DrawMapNail(pDC, pZoom, pMap->GetMapPt(i), FALSE);
  }
  for (int i = 0; i < pMap->GetMapPt2Count(); i++) {
    if (!pMap->GetMapPt2(i)->IsDeleted()) DrawMapNail(pDC, pZoom, pMap->GetMapPt2(i), TRUE);
  }
  if (m_ict.byBackupNailVisible && GetProbeTypeVisible(MAP_NUMBER_TEST, FALSE)) {
    DrawBackupSigns(pDC, pZoom, pSide->GetProbeList());
  }
  DrawMapLines(pDC, pZoom, pMap);
  if (m_ict.byNailTextVisible) {
    for (int i = 0; i < pMap->GetMapPtCount(); i++) {
      if (!pMap->GetMapPt(i)->IsDeleted()) DrawMapLabel(pDC, pZoom, pMap->GetMapPt(i), FALSE);
    }
    for (int i = 0; i < pMap->GetMapPt2Count(); i++) {
      if (!pMap->GetMapPt2(i)->IsDeleted()) DrawMapLabel(pDC, pZoom, pMap->GetMapPt2(i), TRUE);
    }
  }
  if (m_ict.byAssistLinkVisible) DrawMapLinks(pDC, pZoom, pMap, TRUE);
  if (m_ict.bySecondMapLineVisible) DrawMapLinks(pDC, pZoom, pMap, FALSE);
  if (!m_ict.byViewerMode) DrawMapFixtureProbes(pDC, pZoom, pSide->GetProbeList());
  // Step texts, colour lines and remarks belong to the board and not to a unit, so a copy ends
  // here.
  if (m_pUnit != nullptr) return;
  DrawMapExtras(pDC, pZoom, pMap, pLayer->GetLayerType() == LAYER_TYPE_BOTTOM);
}

void CDraw::DrawMapExtras(CDC* pDC, IZoom* pZoom, IMapManager* pMap, BOOL bBottom) {
  int first[MAP_NUMBER_KIND_COUNT];
  int last[MAP_NUMBER_KIND_COUNT];
  int nFirst = -1;
  int nLast = -1;
  // The ranges of the number kinds are joined into one; a kind with a negative first number has
  // none and is passed over. Kinds running 1 to 120 and 200 to 250 give start 1 and end 250.
  if (pMap->GetNumberRange(first, last, TRUE, FALSE)) {
    for (int k = 0; k < MAP_NUMBER_KIND_COUNT; k++) {
      if (first[k] < 0) continue;
      nFirst = nFirst < 0 ? first[k] : std::min(nFirst, first[k]);
      nLast = std::max(nLast, last[k]);
    }
  }
  CString sStart;
  CString sEnd;
  CString sTotal = "0";
  if (nFirst >= 0) {
    sStart.Format("%d", nFirst);
    sEnd.Format("%d", nLast);
    // This is the span from first to last number, gaps included, so the example above gives 250.
    // Without numbers the start and end stay empty and the total is 0.
    sTotal.Format("%d", nLast - nFirst + 1);
  }
  const CString sSide = bBottom ? "BOTTOM" : "TOP";
  for (int i = 0; i < pMap->GetStepTextCount(); i++) {
    IText* pText = pMap->GetStepText(i);
    if (pText->IsDeleted()) continue;
    // The filled text goes into a scratch object made once and used again. Writing it into pText
    // would replace the template in the map, and the next drawing would have nothing to fill in.
    if (m_pStepText == nullptr) m_pStepText = GetICreateGraphicObj()->CreateText();
    m_pStepText->CopyFrom(pText);
    CString sTemplate;
    CString sFilled;
    pText->GetText(&sTemplate);
    pMap->FormatStepText(&sFilled, sTemplate, sStart, sEnd, sSide, m_sStepPartNumber, sTotal);
    m_pStepText->SetText(sFilled);
    CDrawTools pen(pDC, this, pText->GetColor(), 1, FALSE);
    DrawText(pDC, pZoom, m_pStepText, pText->GetColor());
  }
  for (int i = 0; i < pMap->GetColorLineCount(); i++) {
    IColorLine* pLine = pMap->GetColorLine(i);
    if (!pLine->IsDeleted()) DrawColorLine(pDC, pZoom, pLine);
  }
  for (int i = 0; i < pMap->GetRemarkCount(); i++) {
    IMapPtRemark* pRemark = pMap->GetRemark(i);
    if (!pRemark->IsDeleted()) DrawMapRemark(pDC, pZoom, pRemark);
  }
}

void CDraw::DrawMapNail(CDC* pDC, IZoom* pZoom, IMapPt* pPt, BOOL bSecond) {
  if (!IsProbeShown(pPt, m_pUnit != nullptr)) return;
  int nDiameter = pPt->GetSymbolSize();
  int nShape = 0;
  PROBE_TYPE_ENTRY entry;
  IProbe* pTarget = pPt->GetTarget();
  const BOOL bRecord = pTarget != nullptr && ProbeRecord(pTarget, &entry);
  if (bRecord) {
    // The probe's table entry overrides the size and shape of the point; its shown size counts
    // only when set above 0.
    nDiameter = entry.nShownSize > 0 ? entry.nShownSize : entry.nSize;
    nShape = entry.nShape;
  }
  COLORREF cr = pPt->GetColor();
  // Later choices win: the point's own colour, then its section, then highlight or unmapped, and
  // black on a print without colour. The black must stay last to cover the others.
  if (m_ict.nNailSectionColor && m_ict.nMapTextColorSection) SectionColor(pPt->GetNumber(), &cr);
  if (pPt->IsSelected()) {
    cr = GetHighlightColor();
  } else if (!bSecond && !TipPlaced(pPt) && pPt->GetNumber() > 0) {
    cr = m_ict.crUnmapped;
  }
  if (!m_geo.bColorPrint && pDC->IsPrinting()) cr = 0;
  POINT c;
  pPt->GetPosition(&c);
  UnitPoint(&c);
  pZoom->LPtoDP(&c);
  const int a = pZoom->LPtoDP(nDiameter) / 2;
  if (m_ict.byNailFilled) {
    CDrawTools fill(pDC, this, cr, 1, TRUE);
    DrawNailShape(pDC, c, a, nShape, cr);
  } else {
    const int nWidth = std::max<int>(2, pZoom->LPtoDP(m_ict.nLineWidth[WIDTH_NAIL]));
    const BOOL bDotted = bSecond && m_ict.bySecondNailDotted;
    // A dotted outline is held to 3 pixels, even when the nail line width would be more at this
    // zoom.
    CDrawTools pen(pDC, this, cr, bDotted ? std::min(nWidth, 3) : nWidth, FALSE,
                   bDotted ? PS_DOT : PS_SOLID);
    DrawNailShape(pDC, c, a, nShape, cr);
  }
  // A press-bar nail shows the room its bar keeps clear.
  if (bRecord && ProbeClass(pTarget, entry) == CLASS_PRESS_BAR &&
      entry.nShape == PRESS_BAR_SHAPE) {
    DrawSafetyRings(pDC, pZoom, pTarget, entry, TRUE, -1);
  }
}

void CDraw::DrawMapLines(CDC* pDC, IZoom* pZoom, IMapManager* pMap) {
  const int nWidth = std::max<int>(1, pZoom->LPtoDP(m_ict.nLineWidth[WIDTH_MAP_LINE]));
  for (int i = 0; i < pMap->GetMapLineCount(); i++) {
    IMapLine* pLine = pMap->GetMapLine(i);
    COLORREF cr = 0;
    // This call also fills cr and refuses lines that lack an end, so the ends can be used below
    // without a test.
    if (pLine->IsDeleted() || !IsMapLineShown(pLine, m_pUnit != nullptr, &cr, nullptr)) continue;
    const BOOL bFinished = pLine->GetFlag() != 0;
    if (!bFinished && pDC->IsPrinting()) continue;
    POINT ends[2];
    pLine->GetEnd(TRUE)->GetPosition(&ends[0]);
    pLine->GetEnd(FALSE)->GetPosition(&ends[1]);
    for (POINT& pt : ends) {
      // UnitPoint works in board units, so it must come before the change to pixels.
      UnitPoint(&pt);
      pZoom->LPtoDP(&pt);
    }
    CDrawTools pen(pDC, this, cr, bFinished ? nWidth : 1, FALSE, bFinished ? PS_SOLID : PS_DOT);
    pDC->MoveTo(ends[0].x, ends[0].y);
    pDC->LineTo(ends[1].x, ends[1].y);
  }
}

void CDraw::DrawMapLabel(CDC* pDC, IZoom* pZoom, IMapPt* pPt, BOOL bSecond) {
  if (!IsProbeShown(pPt, m_pUnit != nullptr)) return;
  // A unit copy shows its numbers moved on by the offset of the point's number kind.
  const int nOffset = pPt->GetKindValue(m_mapNumberOffset);
  CString sText;
  // An offset of 0 is passed as -1, so a point outside a unit copy, or of a kind without offset,
  // is told apart from one that is moved on.
  pPt->FormatTipText(&sText, nOffset != 0 ? nOffset : -1);
  if (sText.IsEmpty()) {
    if (pPt->GetNumber() <= 0) return;
    // Without a tip text the plain number stands in, moved on in the same way: 12 with an offset
    // of 100 shows 112. Points without a number get no label.
    sText.Format("%d", pPt->GetNumber() + nOffset);
  }
  if (!TipPlaced(pPt)) return;
  RECT tip;
  pPt->GetTipRect(&tip);
  UnitRect(&tip);
  pZoom->LPtoDP(&tip);
  // Turning by the unit or the change to pixels can swap the sides, so they are sorted again
  // before the text is fitted in.
  const RECT screen = {std::min(tip.left, tip.right), std::min(tip.top, tip.bottom),
                       std::max(tip.left, tip.right), std::max(tip.top, tip.bottom)};
  COLORREF cr = bSecond ? m_ict.crAssistTpText : m_ict.crMapText;
  COLORREF crLeader = m_ict.crTextLeader;
  // A section colour covers label and leader together, so that they can be matched by eye.
  if (m_ict.nMapTextColorSection && SectionColor(pPt->GetNumber(), &cr)) crLeader = cr;
  DrawLeader(pDC, pZoom, pPt, crLeader);
  // Set after the leader is drawn, so that only the label turns grey and the leader keeps its
  // colour.
  if (!pPt->GetFlag54()) cr = UNFINISHED_LABEL;
  // A unit turned by a quarter turns the label's reading direction with it.
  BOOL bHorizontal = pPt->IsTipHorizontal();
  if (m_pUnit != nullptr && (m_pUnit->GetAngle() == 90 || m_pUnit->GetAngle() == 270)) {
    bHorizontal = !bHorizontal;
  }
  pDC->SetTextColor(cr);
  pDC->SetBkMode(TRANSPARENT);
  DrawFittedText(pDC, sText, screen, bHorizontal ? 0 : 90, 100);
}

// Draws the path through the vertices in their stored order; fewer than two make no line.
// DrawMapLabel calls it before the text, which therefore lies over the leader.
void CDraw::DrawLeader(CDC* pDC, IZoom* pZoom, IMapPt* pPt, COLORREF cr) {
  const int nCount = pPt->GetVertexCount();
  if (nCount < 2) return;
  const BOOL bFinished = pPt->GetFlag53() != 0;
  if (!bFinished && pDC->IsPrinting()) return;
  const int nWidth = bFinished
                         ? std::max<int>(1, pZoom->LPtoDP(m_ict.nLineWidth[WIDTH_TEXT_LEADER]))
                         : 1;
  CDrawTools pen(pDC, this, cr, nWidth, FALSE, bFinished ? PS_SOLID : PS_DOT);
  for (int i = 0; i < nCount; i++) {
    POINT pt;
    pPt->GetVertex(&pt, i);
    UnitPoint(&pt);
    pZoom->LPtoDP(&pt);
    if (i == 0) {
      pDC->MoveTo(pt.x, pt.y);
    } else {
      pDC->LineTo(pt.x, pt.y);
    }
  }
}

// Joins points to the first test point of their net: the second list when bAssist is set,
// otherwise first-list points on second test pads. Points without a partner get no link.
void CDraw::DrawMapLinks(CDC* pDC, IZoom* pZoom, IMapManager* pMap, BOOL bAssist) {
  const int nCount = bAssist ? pMap->GetMapPt2Count() : pMap->GetMapPtCount();
  CDrawTools pen(pDC, this, bAssist ? m_ict.crAssistLink : m_ict.crSecondTpLine, 1, FALSE);
  for (int i = 0; i < nCount; i++) {
    IMapPt* pFrom = bAssist ? pMap->GetMapPt2(i) : pMap->GetMapPt(i);
    IPad* pPad = OwnerPad(pFrom);
    if (pFrom->IsDeleted()) continue;
    if (!bAssist && (pPad == nullptr || pPad->GetExtInt() != TP_KIND_SECOND)) continue;
    // A point without a pad has no net. The -1 makes FirstOfNet search by number instead.
    IMapPt* pTo = FirstOfNet(pMap, pPad != nullptr ? pPad->GetNet() : -1, pFrom->GetNumber());
    if (pTo == nullptr) continue;
    POINT a;
    POINT b;
    pFrom->GetPosition(&a);
    pTo->GetPosition(&b);
    UnitPoint(&a);
    UnitPoint(&b);
    pZoom->LPtoDP(&a);
    pZoom->LPtoDP(&b);
    pDC->MoveTo(a.x, a.y);
    pDC->LineTo(b.x, b.y);
  }
}

void CDraw::DrawBackupSigns(CDC* pDC, IZoom* pZoom, IProbeList* pProbes) {
  // When HasProbes says no, the assist points of the second list are left out as well.
  if (pProbes == nullptr || !pProbes->HasProbes()) return;
  COLORREF cr = m_ict.crBackupSign;
  if (!m_geo.bColorPrint && pDC->IsPrinting()) cr = 0;
  const int nWidth = std::max<int>(2, pZoom->LPtoDP(m_ict.nLineWidth[WIDTH_NAIL]));
  // Half the sign size, but at least 1 pixel, so that the plus does not vanish when zoomed out.
  const int a = std::max<int>(1, pZoom->LPtoDP(m_ict.nBackupSignSize) / 2);
  CDrawTools pen(pDC, this, cr, nWidth, FALSE);
  for (int i = 0; i < pProbes->GetProbeCount(); i++) {
    IProbe* pProbe = pProbes->GetProbe(i);
    auto* pPad = dynamic_cast<IPad*>(pProbe->GetAttached());
    if (pProbe->IsDeleted() || pPad == nullptr || pPad->GetExtInt() != TP_KIND_BACKUP) continue;
    POINT c;
    pProbe->GetPosition(&c);
    UnitPoint(&c);
    pZoom->LPtoDP(&c);
    DrawPlus(pDC, c, a);
  }
  // The backup points of the second-list probes are gathered in board units and then drawn with
  // the pen and arm length used above, so both lists show the same sign.
  std::vector<POINT> assist;
  for (int i = 0; i < pProbes->GetProbe2Count(); i++) {
    AssistBackupPoints(pProbes->GetProbe2(i), &assist);
  }
  for (POINT c : assist) {
    UnitPoint(&c);
    pZoom->LPtoDP(&c);
    DrawPlus(pDC, c, a);
  }
}

void CDraw::DrawMapFixtureProbes(CDC* pDC, IZoom* pZoom, IProbeList* pProbes) {
  if (pProbes == nullptr) return;
  for (int i = 0; i < pProbes->GetProbe2Count(); i++) {
    IProbe* pProbe = pProbes->GetProbe2(i);
    if (pProbe->IsDeleted()) continue;
    if (pProbe->GetType() == PROBE_KIND_GUIDE && !m_ict.byGuidePinVisible) continue;
    // From this kind upwards visibility goes by the name in the type table, and probes whose entry
    // has a special hole are left out. pSpecialHole is looked at only after ProbeRecord has
    // succeeded.
    if (pProbe->GetType() >= PROBE_KIND_ASSIST) {
      PROBE_TYPE_ENTRY entry;
      const BOOL bShaped = ProbeRecord(pProbe, &entry) && entry.pSpecialHole != nullptr;
      if (bShaped || !NameVisible(0, entry.sName)) continue;
    }
    DrawProbe(pDC, pZoom, pProbe);
  }
}
