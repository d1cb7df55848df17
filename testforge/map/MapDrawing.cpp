// The pin-map drawing: the wiring map of one layer turned into graphic features (region grid,
// step texts, colour lines, remarks, map lines, assistant links, nail symbols, nail labels and
// fixture holes), for the board and again for each step unit, into one layer or into a set of
// named layers.
#include <IUnitInfo.h>
#include <boardkeep/IColorLine.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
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
#include <common/Saturate.h>
#include <strakel/PhysicLayerEditor.h>
#include <testforge/OutputMap.h>

#include <map>
#include <memory>

#include "map/MapLayerSet.h"

namespace {

// Draws in one pass over the board, then in a shorter pass for each live step unit that reuses the
// same Draw methods. BuildMapLayers makes a CMapLayerBuilder for a single run and calls its Build.
// The passes differ through shared state: m_pUnit is the current unit or null for the board,
// UseLayersOf picks the map and probe list, and m_offsets shifts the printed numbers. This state
// must be set before a Draw method runs. Editor hides whether features go to one target layer or
// to named layers of a set.
constexpr int kNumberKinds = 7;
constexpr int kSections = 20;
// A region grid of more cells than this across or down is not a grid anyone asked for: it would
// only come from a damaged job, and drawing it would take billions of lines.
constexpr int kMaxGridCells = 1000;
constexpr LONG kLabelWidening = 100000;
constexpr double kLabelNarrowing = 0.141;
constexpr double kRemarkTextShare = 0.8;

bool IsRectEmpty(const RECT& rc) {
  return rc.right <= rc.left || rc.bottom <= rc.top;
}

// (x, y) turned by a multiple of 90 degrees.
POINT QuarterTurn(int64_t x, int64_t y, int nAngle) {
  // With y pointing up the turn is counter-clockwise: (10, 0) at 90 becomes (0, 10). The arguments
  // are 64-bit so that negating the lowest LONG cannot overflow before SatLong narrows it. An
  // angle not listed leaves the point unturned.
  switch (nAngle) {
    case 90: return {SatLong(-y), SatLong(x)};
    case 180: return {SatLong(-x), SatLong(-y)};
    case 270: return {SatLong(y), SatLong(-x)};
    default: return {SatLong(x), SatLong(y)};
  }
}

POINT Shift(const POINT& p, const POINT& d) {
  return {SatAdd(p.x, d.x), SatAdd(p.y, d.y)};
}

CRect Box(int64_t l, int64_t t, int64_t r, int64_t b) {
  return CRect(SatLong(l), SatLong(t), SatLong(r), SatLong(b));
}

char GridLabel(int n, BYTE bDigits) {
  if (!bDigits) return static_cast<char>('A' + n);
  // Digits start at 1 and there is no 0: n = 8 gives '9', and n = 9 goes on with 'A'.
  return static_cast<char>(n <= 8 ? '1' + n : 'A' + (n - 9));
}

}  // namespace

// One run of BuildMapLayers: the source's map, where features go, and the step unit being drawn.
class CMapLayerBuilder {
public:
  CMapLayerBuilder(CFunction_OutputMap& module, IGraphicData* pData, ILayer* pSource, IPhysicLayer* pTarget,
                   CPtrArray* pLayerSet, BOOL bMisc, CDC* pDC, const CString& sTitle, BOOL bMirrorLabels)
      : m_module(module),
        m_pData(dynamic_cast<IIctGraphicData*>(pData)),
        m_pSource(pSource),
        m_pTarget(pTarget),
        m_pSet(pLayerSet),
        m_bMisc(bMisc),
        m_pDC(pDC),
        m_sTitle(sTitle),
        m_bMirrorLabels(bMirrorLabels) {}

  void Build();

private:
  CPhysicLayerEditor* Editor(const char* pszName);
  void UseLayersOf(ILayer* pLayer);
  void CollectPoints(std::vector<IMapPt*>& points) const;
  // In the board pass even a null probe passes. In a unit pass null fails, so DrawMapLines drops a
  // line when either end has no target.
  BOOL IsInUnit(IProbe* pProbe) const { return m_pUnit == nullptr || (pProbe != nullptr && pProbe->GetInUnit()); }
  // Takes the point by value, so the caller's point stays in board coordinates; in the board pass
  // it comes back unchanged.
  POINT Carry(POINT p) const {
    if (m_pUnit != nullptr) m_pUnit->TransformPoint(&p);
    return p;
  }

  void DrawRegion();
  void DrawGridLabels(CPhysicLayerEditor* pEditor, const RECT& grid, int nCount, int64_t nCell, BYTE bForward,
                      BYTE bDigits, BYTE bRotate, LONG nMargin, int64_t nBand, bool bColumns);
  void DrawStepTexts();
  void DrawColorLines();
  void DrawRemarks();
  void DrawRemark(CPhysicLayerEditor* pEditor, IMapPtRemark* pRemark);
  void DrawMapLines();
  void DrawAssistantLinks(CPhysicLayerEditor* pEditor);
  void DrawNails(const std::vector<IMapPt*>& points);
  void DrawLabels(const std::vector<IMapPt*>& points);
  void DrawLabel(IMapPt* pPt);
  void DrawFixtureHoles();
  BOOL IsHoleDrawn(IProbe* pProbe) const;
  void DrawUnits();
  void DrawUnit(IUnit* pUnit, ILayer* pOpposite, const int counts[kNumberKinds]);

  CFunction_OutputMap& m_module;
  IIctGraphicData* m_pData;
  ILayer* m_pSource;
  IPhysicLayer* m_pTarget;
  CPtrArray* m_pSet;
  BOOL m_bMisc;
  CDC* m_pDC;
  CString m_sTitle;
  BOOL m_bMirrorLabels;

  IMapManager* m_pMap = nullptr;
  IProbeList* m_pProbes = nullptr;
  IProbeDB* m_pProbeDB = nullptr;
  IUnit* m_pUnit = nullptr;
  // Indexed by number kind. The entries build up from unit to unit and are applied to labels only
  // while m_pUnit is set.
  int m_offsets[kNumberKinds] = {};
  // Owns one editor per layer for the whole run, so two names that lead to the same layer share an
  // editor.
  std::map<IPhysicLayer*, std::unique_ptr<CPhysicLayerEditor>> m_editors;
};

CPhysicLayerEditor* CMapLayerBuilder::Editor(const char* pszName) {
  // A single target wins over the set and the name is then ignored, which is why callers may pass
  // nullptr in that case. Without a target m_pSet is dereferenced; Build has already returned if
  // both are null.
  IPhysicLayer* pLayer = m_pTarget != nullptr ? m_pTarget : MapLayerByName(*m_pSet, pszName, m_module.m_pFactory);
  if (pLayer == nullptr) return nullptr;
  auto& pEditor = m_editors[pLayer];
  if (!pEditor) pEditor = std::make_unique<CPhysicLayerEditor>(pLayer, m_module.m_pFactory);
  return pEditor.get();
}

void CMapLayerBuilder::UseLayersOf(ILayer* pLayer) {
  auto* pIct = dynamic_cast<IIctPhysicLayer*>(pLayer);
  // A layer of another type clears both pointers, so the methods that test them draw nothing
  // instead of reusing the previous layer's map or probes.
  m_pMap = pIct != nullptr ? pIct->GetMapManager() : nullptr;
  m_pProbes = pIct != nullptr && !m_bMisc ? pIct->GetProbeList() : nullptr;
}

void CMapLayerBuilder::CollectPoints(std::vector<IMapPt*>& points) const {
  if (m_pMap == nullptr) return;
  for (int i = 0; i < m_pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = m_pMap->GetMapPt(i);
    if (pPt->IsDeleted() || (pPt->GetOwner() == nullptr && pPt->GetTarget() == nullptr)) continue;
    if (!m_module.IsKindOn(pPt->GetNumberKind())) continue;
    // Unlike IsInUnit, this keeps a point without a target in a unit pass; such a point got past
    // the first test because it has an owner.
    if (m_pUnit != nullptr && pPt->GetTarget() != nullptr && !pPt->GetTarget()->GetInUnit()) continue;
    points.push_back(pPt);
  }
  // The second list holds the assistant points, which follow the test point switch and are not
  // asked for their own kind. They are appended without a unit test, so they reappear in each unit
  // pass.
  if (!m_module.m_bOutputAssistant || !m_module.m_bMapPtNormal) return;
  for (int i = 0; i < m_pMap->GetMapPt2Count(); ++i) {
    IMapPt* pPt = m_pMap->GetMapPt2(i);
    if (!pPt->IsDeleted() && pPt->GetOwner() != nullptr) points.push_back(pPt);
  }
}

void CMapLayerBuilder::Build() {
  if (m_pTarget == nullptr && m_pSet == nullptr) return;
  // Must come before the drawing calls, because they read m_pMap and m_pProbes.
  UseLayersOf(m_pSource);
  if (!m_bMisc && m_pData != nullptr) m_pProbeDB = m_pData->GetProbeDB();
  if (!m_bMisc) DrawRegion();
  DrawStepTexts();
  DrawColorLines();
  DrawRemarks();
  DrawMapLines();
  std::vector<IMapPt*> points;
  CollectPoints(points);
  DrawNails(points);
  DrawLabels(points);
  // A misc run ends here: it has no region grid, fixture holes or unit passes, and its probe list
  // and probe database stay null.
  if (m_bMisc) return;
  DrawFixtureHoles();
  DrawUnits();
}

void CMapLayerBuilder::DrawRegion() {
  if (m_pUnit != nullptr && !m_pUnit->GetShowRegion()) return;
  CPhysicLayerEditor* pEditor = Editor("1_region");
  if (pEditor == nullptr || m_pData == nullptr) return;
  const ICT_PARA* pPara = m_pData->GetIctPara();
  const int nc = pPara->nRegionCountX;
  const int nr = pPara->nRegionCountY;
  if (nc <= 0 || nr <= 0 || nc > kMaxGridCells || nr > kMaxGridCells) return;
  RECT grid = pPara->rcMapRegion;
  // The rectangle is moved before it is divided, so the cells and labels below are laid out in the
  // unit's final place.
  if (m_pUnit != nullptr) m_pUnit->TransformRect(&grid);
  const LONG w = m_module.m_nPolyLineWidth;
  const int64_t b = pPara->nFrameTextSize;
  // The division drops the remainder and the added 1 makes up for it, so the cells cover the whole
  // grid. A width of 1000 in 3 columns gives cells of 334, and the last line falls at 1002,
  // slightly past the right edge.
  const int64_t cw = (static_cast<int64_t>(grid.right) - grid.left) / nc + 1;
  const int64_t ch = (static_cast<int64_t>(grid.bottom) - grid.top) / nr + 1;
  // One line more than there are columns, to close the last cell. The lines run on by b at both
  // ends to divide the label bands too.
  for (int i = 0; i <= nc; ++i) {
    const LONG x = SatLong(grid.left + i * cw);
    pEditor->AddLine({x, SatLong(grid.top - b)}, {x, SatLong(grid.bottom + b)}, w, 1, -1);
  }
  for (int j = 0; j <= nr; ++j) {
    const LONG y = SatLong(grid.top + j * ch);
    pEditor->AddLine({SatLong(grid.left - b), y}, {SatLong(grid.right + b), y}, w, 1, -1);
  }
  pEditor->AddRect(Box(grid.left - b, grid.top - b, grid.right + b, grid.bottom + b), w);
  // A tenth of the band plus half the line width keeps labels off the lines: a band of 2000 and a
  // width of 100 give 250.
  const LONG nMargin = SatLong(b / 10 + w / 2);
  DrawGridLabels(pEditor, grid, nc, cw, pPara->bLeftToRight, pPara->bDigitsAcross, pPara->bRotate90First, nMargin, b,
                 true);
  DrawGridLabels(pEditor, grid, nr, ch, pPara->bBottomToTop, pPara->bDigitsDown, pPara->bRotate90Second, nMargin, b,
                 false);
}

void CMapLayerBuilder::DrawGridLabels(CPhysicLayerEditor* pEditor, const RECT& grid, int nCount, int64_t nCell,
                                      BYTE bForward, BYTE bDigits, BYTE bRotate, LONG nMargin, int64_t nBand,
                                      bool bColumns) {
  const int nAngle = bRotate ? 90 : 0;
  for (int i = 0; i < nCount; ++i) {
    // Only the label is reversed, not the cell position: with 4 cells running backward, cell 0
    // gets n = 3 and cell 3 gets n = 0.
    const int n = bForward ? i : nCount - 1 - i;
    const CString sText(GridLabel(n, bDigits));
    // Each label cell is shrunk by the margin before it is held in the 32-bit range.
    const auto fit = [&](int64_t l, int64_t t, int64_t r, int64_t b) {
      CRect box = Box(l + nMargin, t + nMargin, r - nMargin, b - nMargin);
      pEditor->AddText(sText, &box, nAngle, 0);
    };
    // A label is written twice, in the bands on opposite sides of the grid: above and below for
    // columns, left and right for rows.
    if (bColumns) {
      const int64_t x = grid.left + i * nCell;
      fit(x, grid.top - nBand, x + nCell, grid.top);
      fit(x, grid.bottom, x + nCell, grid.bottom + nBand);
    } else {
      const int64_t y = grid.top + i * nCell;
      fit(grid.left - nBand, y, grid.left, y + nCell);
      fit(grid.right, y, grid.right + nBand, y + nCell);
    }
  }
}

void CMapLayerBuilder::DrawStepTexts() {
  CPhysicLayerEditor* pEditor = Editor("2_misc_text");
  if (pEditor == nullptr || m_pMap == nullptr) return;
  int first[kNumberKinds] = {};
  int last[kNumberKinds] = {};
  CString sStart;
  CString sEnd;
  CString sTotal = "0";
  // Without a range, or with -1 as its first number, the start and end texts stay empty and the
  // total stays "0". Otherwise the total is the inclusive span, so 5 to 12 gives 8 even if numbers
  // between them are unused.
  if (m_pMap->GetNumberRange(first, last, TRUE, FALSE) && first[0] != -1) {
    sStart.Format("%d", first[0]);
    sEnd.Format("%d", last[0]);
    sTotal.Format("%lld", static_cast<long long>(last[0]) - first[0] + 1);
  }
  const CString sSide = m_pSource->GetLayerType() == LAYER_TYPE_TOP ? "TOP" : "BOTTOM";
  for (int i = 0; i < m_pMap->GetStepTextCount(); ++i) {
    IText* pText = m_pMap->GetStepText(i);
    if (pText == nullptr || pText->IsDeleted()) continue;
    IText* pCopy = pEditor->AddText(pText);
    if (pCopy == nullptr) continue;
    CString sTemplate;
    pText->GetText(&sTemplate);
    CString sFilled;
    // The template is read from the map's own text and the result is set on pCopy alone, so the
    // placeholders survive for the next run.
    m_pMap->FormatStepText(&sFilled, sTemplate, sStart, sEnd, sSide, m_sTitle, sTotal);
    pCopy->SetText(sFilled);
  }
}

void CMapLayerBuilder::DrawColorLines() {
  CPhysicLayerEditor* pEditor = Editor("3_misc_line");
  if (pEditor == nullptr || m_pMap == nullptr) return;
  for (int i = 0; i < m_pMap->GetColorLineCount(); ++i) {
    IColorLine* pLine = m_pMap->GetColorLine(i);
    if (pLine == nullptr || pLine->IsDeleted()) continue;
    POINT a;
    POINT b;
    pLine->GetBegin(&a);
    pLine->GetEnd(&b);
    // A line of width 0 takes the module's line width. The end points are not carried, since
    // colour lines, like step texts and remarks, are drawn in the board pass alone.
    const LONG w = pLine->GetWidth() != 0 ? pLine->GetWidth() : m_module.m_nPolyLineWidth;
    pEditor->AddLine(a, b, w, 1, -1);
  }
}

void CMapLayerBuilder::DrawRemarks() {
  CPhysicLayerEditor* pEditor = Editor("3_remark");
  if (pEditor == nullptr || m_pMap == nullptr) return;
  for (int i = 0; i < m_pMap->GetRemarkCount(); ++i) {
    IMapPtRemark* pRemark = m_pMap->GetRemark(i);
    if (pRemark != nullptr && !pRemark->IsDeleted()) DrawRemark(pEditor, pRemark);
  }
}

void CMapLayerBuilder::DrawRemark(CPhysicLayerEditor* pEditor, IMapPtRemark* pRemark) {
  const int nColumns = pRemark->GetColumns();
  POINT cell;
  pRemark->GetMaxSymbolSize(&cell);
  if (nColumns <= 0 || cell.x < 0 || cell.y < 0) return;
  POINT pos;
  pRemark->GetPosition(&pos);
  const int nAngle = pRemark->GetAngle();
  const int64_t h = pRemark->GetRowHeight();
  int64_t w = pRemark->GetColumnWidth();
  // The text is measured with the device context only when the remark has no column width of its
  // own.
  if (w <= 0) w = pRemark->GetTextWidth(m_pDC);
  const int64_t nGap = pRemark->GetTextSpace();
  const LONG th = TruncTo<LONG>(cell.y * kRemarkTextShare);
  for (int i = 0; i < pRemark->GetEntryCount(); ++i) {
    // Entries fill a row before the next one starts: with 3 columns, entry 5 lands in column 2 of
    // row 1.
    const int64_t c = i % nColumns;
    const int64_t r = i / nColumns;
    POINT origin = pos;
    // These are the quarter turns of the offset (c * w, -r * h), so the table turns as a whole. At
    // 0 the rows run towards smaller y; at 90 the offset becomes (r * h, c * w).
    switch (nAngle) {
      case 0: origin = {SatLong(pos.x + c * w), SatLong(pos.y - r * h)}; break;
      case 90: origin = {SatLong(pos.x + r * h), SatLong(pos.y + c * w)}; break;
      case 180: origin = {SatLong(pos.x - c * w), SatLong(pos.y + r * h)}; break;
      case 270: origin = {SatLong(pos.x - r * h), SatLong(pos.y - c * w)}; break;
      default: break;
    }
    IMapPt* pSample = nullptr;
    int nCount = 0;
    pRemark->GetEntry(i, &pSample, &nCount);
    if (pSample != nullptr) {
      // The origin is the symbol cell's corner, so the centre lies half a cell along both axes,
      // turned with the table. An entry without a sample still gets its text.
      const POINT centre = Shift(origin, QuarterTurn(cell.x / 2, -(cell.y / 2), nAngle));
      CFunction_OutputMap::DrawNailSymbol(pEditor, centre, pSample->GetTarget(), pSample, m_pProbeDB, nullptr,
                                          m_module.m_nShapeLineWidth, m_module.m_bNailsFilled);
    }
    CString sText;
    pRemark->GetEntryText(&sText, i);
    POINT at = Shift(origin, QuarterTurn(nGap + cell.x, 0, nAngle));
    pEditor->AddText(sText, &at, th, th / 10, nAngle, 0, 0, 2);
  }
}

void CMapLayerBuilder::DrawMapLines() {
  CPhysicLayerEditor* pEditor = Editor("4_line");
  CPhysicLayerEditor* pLinks = Editor("5_double_line");
  if (pEditor == nullptr || m_pMap == nullptr) return;
  for (int i = 0; i < m_pMap->GetMapLineCount(); ++i) {
    IMapLine* pLine = m_pMap->GetMapLine(i);
    if (pLine == nullptr || pLine->IsDeleted() || !pLine->GetFlag()) continue;
    // The two null arguments leave the ends unasked for; only the returned kind is used, to apply
    // the same switches as for the points.
    if (!m_module.IsKindOn(pLine->GetChainEnds(nullptr, nullptr))) continue;
    IMapPt* pFirst = pLine->GetEnd(TRUE);
    IMapPt* pSecond = pLine->GetEnd(FALSE);
    if (pFirst == nullptr || pSecond == nullptr) continue;
    if (m_pUnit != nullptr && (!IsInUnit(pFirst->GetTarget()) || !IsInUnit(pSecond->GetTarget()))) continue;
    POINT a;
    POINT b;
    pEditor->AddLine(Carry(*pFirst->GetPosition(&a)), Carry(*pSecond->GetPosition(&b)), m_module.m_nPolyLineWidth, 1,
                     -1);
  }
  // DrawAssistantLinks dereferences m_pMap without a test and relies on the check above.
  if (pLinks != nullptr) DrawAssistantLinks(pLinks);
}

namespace {

int NetOf(IFeature* pOwner) {
  // The cast of a null owner gives null too, so an absent owner and one that is no graphic feature
  // both yield -1.
  auto* pFeature = dynamic_cast<IGraphicFeature*>(pOwner);
  return pFeature != nullptr ? pFeature->GetNet() : -1;
}

bool IsMainTestPoint(IMapPt* pPt) {
  if (pPt->IsDeleted()) return false;
  auto* pPad = dynamic_cast<IPad*>(pPt->GetOwner());
  return pPad != nullptr && pPad->GetExtInt() == 0;
}

IMapPt* MainTestPoint(IMapManager* pMap, IMapPt* pAssistant) {
  const int nNet = pAssistant->GetOwner() != nullptr ? NetOf(pAssistant->GetOwner()) : -1;
  const int nIndex = pAssistant->GetIndex();
  // With neither key known, the index comparison below would pair the assistant with the first
  // main point whose index is also -1.
  if (nNet == -1 && nIndex == -1) return nullptr;
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = pMap->GetMapPt(i);
    if (!IsMainTestPoint(pPt)) continue;
    // A known net decides alone and the index is then ignored; the index counts only when the net
    // is -1. The first match in map order wins.
    if (nNet != -1 ? NetOf(pPt->GetOwner()) == nNet : pPt->GetIndex() == nIndex) return pPt;
  }
  return nullptr;
}

}  // namespace

void CMapLayerBuilder::DrawAssistantLinks(CPhysicLayerEditor* pEditor) {
  // The same two switches let CollectPoints add the assistant points, so links are not drawn while
  // those points are off.
  if (!m_module.m_bOutputAssistant || !m_module.m_bMapPtNormal) return;
  for (int i = 0; i < m_pMap->GetMapPt2Count(); ++i) {
    IMapPt* pAssistant = m_pMap->GetMapPt2(i);
    if (pAssistant->IsDeleted()) continue;
    IMapPt* pMain = MainTestPoint(m_pMap, pAssistant);
    if (pMain == nullptr) continue;
    POINT a;
    POINT b;
    pEditor->AddLine(Carry(*pAssistant->GetPosition(&a)), Carry(*pMain->GetPosition(&b)), m_module.m_nPolyLineWidth, 1,
                     -1);
  }
}

void CMapLayerBuilder::DrawNails(const std::vector<IMapPt*>& points) {
  // With a layer set the editor stays null and DrawNail is handed the set instead.
  CPhysicLayerEditor* pEditor = m_pTarget != nullptr ? Editor(nullptr) : nullptr;
  for (IMapPt* pPt : points) {
    POINT pos;
    // The position is passed as stored, together with m_pUnit, and not through Carry as line ends
    // are.
    m_module.DrawNail(pEditor, m_pSet, *pPt->GetPosition(&pos), pPt->GetTarget(), pPt, m_pProbeDB, m_pUnit,
                      m_module.m_nShapeLineWidth);
  }
}

void CMapLayerBuilder::DrawLabels(const std::vector<IMapPt*>& points) {
  for (IMapPt* pPt : points) DrawLabel(pPt);
}

void CMapLayerBuilder::DrawLabel(IMapPt* pPt) {
  RECT tip;
  pPt->GetTipRect(&tip);
  if (IsRectEmpty(tip)) return;
  const int n = pPt->GetNumber();
  CString sCustom;
  pPt->FormatTipText(&sCustom, -1);
  // A label needs a number or a custom text, and its flag must be set.
  if ((n == -1 && sCustom.IsEmpty()) || !pPt->GetFlag54()) return;
  CString sLayer = "6_text";
  // Sections wrap after 20 layers: section 0 goes to 6_text_1, 19 to 6_text_20 and 20 to 6_text_1
  // again. The number is taken before the unit offset, so a unit's label goes to the same layer as
  // the board's.
  if (m_module.m_sections.bOn) sLayer.Format("6_text_%d", m_module.LabelSection(n) % kSections + 1);
  CPhysicLayerEditor* pEditor = Editor(sLayer);
  if (pEditor == nullptr) return;
  if (m_pUnit != nullptr) m_pUnit->TransformRect(&tip);
  if (pPt->GetFlag53()) {
    const int nVertices = pPt->GetVertexCount();
    POINT prev;
    // The vertices form an open polyline: the first one just sets prev, so n vertices give n - 1
    // lines.
    for (int i = 0; i < nVertices; ++i) {
      POINT v;
      pPt->GetVertex(&v, i);
      v = Carry(v);
      if (i > 0) pEditor->AddLine(prev, v, m_module.m_nTextLineWidth, 1, -1);
      prev = v;
    }
  }
  // The board pass prints the stored numbers; a unit pass adds the offset of the point's kind,
  // both to plain numbers and through FormatTipText.
  const int nOffset = m_pUnit != nullptr ? pPt->GetKindValue(m_offsets) : 0;
  CString sText;
  if (!sCustom.IsEmpty())
    pPt->FormatTipText(&sText, nOffset);
  else
    sText.Format("%d", SatAdd(n, nOffset));
  BOOL bHorizontal = pPt->IsTipHorizontal() != 0;
  // A quarter-turned unit exchanges the label's directions, while a half turn keeps them.
  if (m_pUnit != nullptr && (m_pUnit->GetAngle() == 90 || m_pUnit->GetAngle() == 270)) bHorizontal = !bHorizontal;
  // The box loses this share of the tip's height at both top and bottom: a height of 1010 gives up
  // 142 twice and leaves 726. Left and right grow by a fixed amount instead.
  const int64_t nNarrow = TruncTo<int64_t>((static_cast<int64_t>(tip.bottom) - tip.top) * kLabelNarrowing);
  CRect box = Box(static_cast<int64_t>(tip.left) - kLabelWidening, tip.top + nNarrow,
                  static_cast<int64_t>(tip.right) + kLabelWidening, tip.bottom - nNarrow);
  pEditor->AddText(sText, &box, bHorizontal ? 0 : 90, m_bMirrorLabels ? 1 : 0);
}

BOOL CMapLayerBuilder::IsHoleDrawn(IProbe* pProbe) const {
  switch (pProbe->GetType()) {
    case PROBE_KIND_GUIDE: return m_module.m_bOutputGuide;
    case PROBE_KIND_ASSIST: {
      if (!m_module.m_bOutputSupport) return FALSE;
      const int n = pProbe->GetTypeIndex();
      // The index is checked against the switch table before it is used, so a support type outside
      // the table is not drawn.
      if (n < 0 || n >= m_module.m_assistTypes.GetSize() || !m_module.m_assistTypes[n]) return FALSE;
      // Support types that the probe database reports as joined to the map are left out here.
      return m_pProbeDB == nullptr || !m_pProbeDB->IsJoinMap(PROBE_KIND_ASSIST, n);
    }
    default: return TRUE;
  }
}

void CMapLayerBuilder::DrawFixtureHoles() {
  if (m_pProbes == nullptr || (!m_module.m_bOutputGuide && !m_module.m_bOutputSupport)) return;
  CPhysicLayerEditor* pEditor = m_pTarget != nullptr ? Editor(nullptr) : nullptr;
  for (int i = 0; i < m_pProbes->GetProbe2Count(); ++i) {
    IProbe* pProbe = m_pProbes->GetProbe2(i);
    if (pProbe == nullptr || pProbe->IsDeleted() || !IsInUnit(pProbe) || !IsHoleDrawn(pProbe)) continue;
    POINT pos;
    m_module.DrawNail(pEditor, m_pSet, *pProbe->GetPosition(&pos), pProbe, nullptr, m_pProbeDB, m_pUnit,
                      m_module.m_nShapeLineWidth);
  }
}

void CMapLayerBuilder::DrawUnits() {
  ILayerList* pList = m_pData != nullptr ? m_pData->GetLayerList() : nullptr;
  if (pList == nullptr || pList->GetUnitCount(TRUE) <= 0) return;
  int counts[kNumberKinds] = {};
  m_pData->GetNumberCounts(counts);
  const int nOpposite = pList->GetMirrorLayer(m_pSource);
  // Without a mirror layer, mirrored units fall back on the source layer.
  ILayer* pOpposite = nOpposite >= 0 ? pList->GetLayer(nOpposite) : m_pSource;
  if (pOpposite == nullptr) pOpposite = m_pSource;
  for (int i = 0; i < pList->GetUnitCount(TRUE); ++i) {
    IUnit* pUnit = pList->GetUnit(i);
    if (pUnit != nullptr && !pUnit->IsDeleted()) DrawUnit(pUnit, pOpposite, counts);
  }
  // Puts the board's state back, as DrawUnit leaves its own unit and layer selected.
  m_pUnit = nullptr;
  UseLayersOf(m_pSource);
}

void CMapLayerBuilder::DrawUnit(IUnit* pUnit, ILayer* pOpposite, const int counts[kNumberKinds]) {
  const int nStart = pUnit->GetStartNail();
  // A unit without a start number continues after the board and the earlier units of its sort.
  // With 50 test numbers the first such unit gets offset 50 and the second 100, so nail 7 prints
  // as 57 and 107.
  if (nStart == -1) {
    for (int k = 0; k < kNumberKinds; ++k) m_offsets[k] = SatAdd(m_offsets[k], counts[k]);
  }
  const int nSaved = m_offsets[0];
  // A start of 201 gives offset 200, so nail 1 prints as 201. The running offset is saved first
  // and restored at the end, so units with automatic, fixed and automatic starts get 50, 200 and
  // 100.
  if (nStart != -1) m_offsets[0] = SatSub(nStart, 1);
  // These two kinds share the offset of entry 0, which overwrites what their own counts added
  // above. The remaining kinds keep their running offsets even when the unit has a fixed start.
  m_offsets[MAP_NUMBER_EC] = m_offsets[0];
  m_offsets[MAP_NUMBER_SWITCH] = m_offsets[0];
  m_pUnit = pUnit;
  // Must precede CollectPoints and the drawing calls, which would otherwise use the previous
  // pass's map. A mirrored unit takes its points from the opposite side.
  UseLayersOf(pUnit->IsMirrored() ? pOpposite : m_pSource);
  DrawRegion();
  std::vector<IMapPt*> points;
  CollectPoints(points);
  DrawNails(points);
  DrawMapLines();
  DrawLabels(points);
  DrawFixtureHoles();
  m_offsets[0] = nSaved;
}

void CFunction_OutputMap::BuildMapLayers(IGraphicData* pData, ILayer* pSource, IPhysicLayer* pTarget,
                                         CPtrArray* pLayerSet, BOOL bMisc, CDC* pDC, CString& sTitle,
                                         BOOL bMirrorLabels) {
  if (pSource == nullptr) return;
  // The builder is a temporary, so its editors are destroyed when this statement ends.
  CMapLayerBuilder(*this, pData, pSource, pTarget, pLayerSet, bMisc, pDC, sTitle, bMirrorLabels).Build();
}

int CFunction_OutputMap::LabelSection(int nNumber) const {
  if (nNumber == -1) return 0;
  // Numbers count from 1 and sections from 0, hence the shift; 0 and negative numbers are treated
  // like number 1.
  const int nIndex = nNumber > 0 ? nNumber - 1 : 0;
  // A common size takes precedence over the table: with 100 per section, number 100 falls in
  // section 0 and 101 in section 1.
  if (m_sections.nCommon != 0) return nIndex / m_sections.nCommon;
  if (m_sections.table.empty()) return 0;
  // The table repeats when the numbers outrun it: with 4 entries, number 6 has index 5 and reads
  // entry 1.
  return m_sections.table[static_cast<size_t>(nIndex) % m_sections.table.size()];
}

BOOL CFunction_OutputMap::IsKindOn(int nKind) const {
  switch (nKind) {
    case MAP_NUMBER_TEST: return m_bMapPtNormal;
    case MAP_NUMBER_EC: return m_bMapPtEc;
    case MAP_NUMBER_PRESS_BAR: return m_bMapPtPress;
    case MAP_NUMBER_TRANSITION: return m_bMapPtTurn;
    case MAP_NUMBER_SWITCH: return m_bMapPtSw;
    case MAP_NUMBER_TESTJET: return m_bMapPtTestjet;
    // An unknown kind counts as off, so its points and lines are skipped.
    default: return FALSE;
  }
}
