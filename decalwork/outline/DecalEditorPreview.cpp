// The outline editor's preview: the current outline's surface with its corner points, the mill
// outline, the switch-probe reference position and the silkscreen laid over it; the shape edits
// with their undo and redo stacks.
#include <IUnitInfo.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>
#include <gdi/Pen.h>
#include <strakel/MirrorRotateLayer.h>
#include <strakel/PhysicLayerEditor.h>
#include <strakel/StrakelDlgs.h>

#include <cmath>
#include <cstdlib>

#include "outline/DecalEditorDlg.h"
#include "outline/PartHeightDlg.h"
#include "res/DecalworkResource.h"

namespace {

// Shows the current outline in the preview window and applies shape edits to it. TakeUpSurface
// fetches the outline's surface from the table into m_surface and hands the same object to both
// node tools, so drawing, measuring and node editing share one surface. A shape edit runs
// BeforeEdit, changes the surface, then runs AfterEdit, and the undo and redo stacks kept per
// outline hold whole copies of surfaces. BuildOverlay prepares a turned and shifted silkscreen
// layer for one of the outline's parts, and OnDraw and GetDrawRect then use it.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kCyan = RGB(0, 255, 255);
constexpr COLORREF kPurple = RGB(192, 0, 192);
constexpr COLORREF kOverlay = RGB(0, 128, 128);
constexpr LONG kOverlayMargin = 20000;

// A position counts as unset only when both coordinates are BOARD_UNSET; with one of them set it
// is still drawn.
bool PositionSet(const POINT& pt) {
  return !(pt.x == BOARD_UNSET && pt.y == BOARD_UNSET);
}

POINT ToScreen(IZoom* pZoom, POINT pt) {
  pZoom->LPtoDP(&pt);
  return pt;
}

void Cross(CDC* pDC, POINT pt) {
  pDC->MoveTo(pt.x - 20, pt.y);
  // LineTo leaves out its end pixel, so + 21 makes the arm reach 20 pixels to both sides of the
  // centre.
  pDC->LineTo(pt.x + 21, pt.y);
  pDC->MoveTo(pt.x, pt.y - 20);
  pDC->LineTo(pt.x, pt.y + 21);
}

void DiagonalCross(CDC* pDC, POINT pt) {
  pDC->MoveTo(pt.x - 10, pt.y - 10);
  pDC->LineTo(pt.x + 11, pt.y + 11);
  pDC->MoveTo(pt.x + 11, pt.y - 10);
  pDC->LineTo(pt.x - 10, pt.y + 11);
}

// The first rectangle is copied whole, because *pSum may still be uninitialised then; *pAny
// records that it now holds a value.
void UniteRect(RECT* pSum, const RECT& rect, bool* pAny) {
  if (!*pAny) {
    *pSum = rect;
    *pAny = true;
    return;
  }
  pSum->left = std::min(pSum->left, rect.left);
  pSum->top = std::min(pSum->top, rect.top);
  pSum->right = std::max(pSum->right, rect.right);
  pSum->bottom = std::max(pSum->bottom, rect.bottom);
}

RECT Grown(RECT rect, LONG d) {
  rect.left = SatSub(rect.left, d);
  rect.top = SatSub(rect.top, d);
  rect.right = SatAdd(rect.right, d);
  rect.bottom = SatAdd(rect.bottom, d);
  return rect;
}

// Maps whole degrees to one of eight 45-degree steps. For -90 the remainder is -90, adding 360
// gives 270, and 270 / 45 is octant 6.
int Octant(int nAngle) {
  int a = nAngle % 360;
  if (a < 0) a += 360;
  const int o = IMath::Long(a / 45.0);
  // The angle is below 360 here, so 8 comes up only by rounding, close to a full turn, which is
  // the same direction as 0.
  return o == 8 ? 0 : o;
}

}  // namespace

// The tools and m_surface let go of the old surface before the new one is fetched. Run this
// whenever the table's surface may have been replaced, or the tools keep editing the old object.
void CDecalEditorDlg::TakeUpSurface() {
  m_moveNode->SetSurface(nullptr);
  m_deleteNode->SetSurface(nullptr);
  m_surface.Reset();
  const int nDecal = CurrentDecal();
  if (nDecal >= 0 && m_pTable != nullptr) {
    // A missing surface is built on first use. Should there be none even then, m_surface stays
    // null, which the methods here test for before using it.
    if (m_pTable->GetDecalSurface(nDecal) == nullptr) m_pTable->BuildDecalSurface(nDecal, FALSE);
    m_surface = CQvRef<ISurface>::Share(m_pTable->GetDecalSurface(nDecal));
  }
  m_moveNode->SetSurface(m_surface.Get());
  m_deleteNode->SetSurface(m_surface.Get());
  // These two tools get the outline's index and not its surface, so they can also work on an
  // outline that has no surface yet.
  m_rectTool->m_target.nDecal = nDecal;
  m_roundTool->m_target.nDecal = nDecal;
  ShowSize();
}

void CDecalEditorDlg::ShowSize() {
  RECT rect = {0, 0, 0, 0};
  if (m_surface) m_surface->GetRectByDCode(&rect, nullptr);
  SetDlgItemText(IDC_DECALWORK_EDITOR_W, Length(SatSub(rect.right, rect.left)));
  SetDlgItemText(IDC_DECALWORK_EDITOR_H, Length(SatSub(rect.bottom, rect.top)));
}

void CDecalEditorDlg::UpdateUndoButtons() {
  const int nDecal = CurrentDecal();
  // An outline without a record, or an index outside m_records, leaves both buttons disabled.
  DECAL_EDIT_RECORD* pRecord = nDecal >= 0 && static_cast<size_t>(nDecal) < m_records.size()
                                   ? m_records[static_cast<size_t>(nDecal)].get()
                                   : nullptr;
  GetDlgItem(IDC_DECALWORK_EDITOR_UNDO)->EnableWindow(pRecord != nullptr && !pRecord->undo.empty());
  GetDlgItem(IDC_DECALWORK_EDITOR_REDO)->EnableWindow(pRecord != nullptr && !pRecord->redo.empty());
}

void CDecalEditorDlg::ApplyShowOff() {
  IDraw* pDraw = m_preview.GetDraw();
  if (pDraw != nullptr) pDraw->SetLineWidthStyle(m_bShowOff ? 2 : 0);
  RedrawPreview();
}

void CDecalEditorDlg::RedrawPreview() {
  m_preview.Invalidate(nullptr, TRUE);
}

// Undo entries have to be copies, since edits change m_surface in place. An outline without a
// surface gives a null reference, which RestoreSurface reads as "no surface".
CQvRef<ISurface> CDecalEditorDlg::CopyOfSurface() {
  if (!m_surface || m_pFactory == nullptr) return CQvRef<ISurface>();
  CQvRef<ISurface> copy(m_pFactory->CreateSurface());
  if (copy) copy->CopyFrom(m_surface.Get());
  return copy;
}

// Has to run before the surface is touched, as it saves the state to return to. The redo entries
// are dropped because they followed from a state that the new edit replaces.
void CDecalEditorDlg::BeforeEdit() {
  DECAL_EDIT_RECORD* pRecord = Record(CurrentDecal());
  if (pRecord == nullptr) return;
  pRecord->redo.clear();
  pRecord->undo.push_back(CopyOfSurface());
  UpdateUndoButtons();
}

void CDecalEditorDlg::AfterEdit() {
  TakeUpSurface();
  MarkModified();
}

void CDecalEditorDlg::RestoreSurface(int nDecal, ISurface* pEntry) {
  // A null entry stands for the time before the outline had a surface. The tools and m_surface let
  // go first, then the table's surface is removed.
  if (pEntry == nullptr) {
    m_moveNode->SetSurface(nullptr);
    m_deleteNode->SetSurface(nullptr);
    m_surface.Reset();
    m_pTable->SetDecalSurface(nDecal, nullptr);
    return;
  }
  // An existing surface is overwritten in place, so pointers held by m_surface and the node tools
  // stay good. The entry itself goes to the table only when there is nothing to copy into.
  if (m_pTable->GetDecalSurface(nDecal) == nullptr)
    m_pTable->SetDecalSurface(nDecal, pEntry);
  else
    m_pTable->GetDecalSurface(nDecal)->CopyFrom(pEntry);
}

// Serves undo and redo by swapping the roles of the two stacks. With undo holding A and B and C on
// screen, an undo pops B, pushes a copy of C to redo and shows B; a redo then pops C and pushes B
// back to undo.
void CDecalEditorDlg::StepSurface(bool bUndo) {
  const int nDecal = CurrentDecal();
  DECAL_EDIT_RECORD* pRecord = Record(nDecal);
  if (pRecord == nullptr) return;
  auto& from = bUndo ? pRecord->undo : pRecord->redo;
  auto& to = bUndo ? pRecord->redo : pRecord->undo;
  if (from.empty()) {
    UpdateUndoButtons();
    return;
  }
  // The reference is taken before pop_back, which would otherwise release the entry.
  CQvRef<ISurface> entry = from.back();
  from.pop_back();
  // The present state must be copied before RestoreSurface, which may overwrite that very surface.
  to.push_back(CopyOfSurface());
  RestoreSurface(nDecal, entry.Get());
  RedrawPreview();
  TakeUpSurface();
  MarkModified();
  UpdateUndoButtons();
}

void CDecalEditorDlg::OnCornerBlocks() {
  long nSize = m_nCornerRadio;
  if (!CStrakelDlgs::ShowInputRadioDlg(nSize, m_pUnitInfo)) return;
  m_nCornerRadio = SatLong(nSize);
  // The new size is kept and reported even when no outline is there to apply it to.
  if (m_onCornerRadio) m_onCornerRadio(m_nCornerRadio);
  if (CurrentDecal() < 0 || !m_surface) return;
  BeforeEdit();
  // Only the bounding rectangle of the old shape goes into the new one; its own points are
  // replaced by the 20 of the corner block outline.
  RECT rect;
  m_surface->GetRectByDCode(&rect, nullptr);
  POINT points[20];
  CornerBlockOutline(rect, m_nCornerRadio, points);
  m_surface->SetOutline(points, 20, 0);
  RedrawPreview();
  AfterEdit();
}

void CDecalEditorDlg::OnInflate() {
  if (CurrentDecal() < 0 || !m_surface) return;
  CString sText;
  GetDlgItemText(IDC_DECALWORK_EDITOR_INFLATE_AMOUNT, sText);
  LONG nValue = 0;
  // Text that is not a length ends the command before BeforeEdit, so no needless undo entry
  // appears and the redo stack survives.
  if (!LengthFromText(m_pUnitInfo, sText, &nValue, GetDlgItem(IDC_DECALWORK_EDITOR_INFLATE_AMOUNT))) return;
  BeforeEdit();
  m_surface->Inflate(nValue);
  RedrawPreview();
  AfterEdit();
}

IFunctionModule* CDecalEditorDlg::GetFunctionModule() {
  switch (m_nTool) {
    case 1: return m_moveNode.Get();
    case 2: return m_deleteNode.Get();
    case 3: return m_rectTool.Get();
    case 4: return m_roundTool.Get();
    default: return nullptr;
  }
}

void CDecalEditorDlg::OnDraw(CDC* pDC, IZoom* pZoom, IDraw* pDraw, BOOL bBefore) {
  if (bBefore) {
    // The silkscreen belongs to the bBefore call alone; the origin cross and the outline are drawn
    // in the other one.
    if (m_bShowSilkscreen && m_pOverlay != nullptr && pDraw != nullptr) pDraw->DrawLayer(pDC, pZoom, m_pOverlay);
    return;
  }
  CPen white(PS_SOLID, 1, kWhite);
  CPen* pOldPen = pDC->SelectObject(&white);
  Cross(pDC, ToScreen(pZoom, {0, 0}));
  DrawOverlay(pDC, pZoom, pDraw);
  // The old pen goes back before white is destroyed, as GDI does not delete a pen that is still
  // selected.
  pDC->SelectObject(pOldPen);
}

void CDecalEditorDlg::DrawOverlay(CDC* pDC, IZoom* pZoom, IDraw* pDraw) {
  if (!m_surface || pDraw == nullptr) return;
  // The line width style belongs to the shared IDraw and carries the user's choice from
  // ApplyShowOff, so it is saved here and put back at the end.
  const int nOldStyle = pDraw->GetLineWidthStyle();
  pDraw->SetLineWidthStyle(2);
  CGdiObject* pOldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
  CPen yellow(PS_SOLID, 1, kYellow);
  CPen* pOldPen = pDC->SelectObject(&yellow);
  pDraw->DrawSurface(pDC, pZoom, m_surface.Get(), kYellow);
  CPen cyan(PS_SOLID, 1, kCyan);
  pDC->SelectObject(&cyan);
  for (int i = 0; i < m_surface->GetPointCount(); ++i) {
    // Each point is converted first and the box added afterwards in pixels, so the corner marks
    // keep their size at every zoom.
    const POINT pt = ToScreen(pZoom, m_surface->GetPoints()[i]);
    pDC->Rectangle(pt.x - 3, pt.y - 3, pt.x + 3, pt.y + 3);
  }
  if (m_bShowMill && m_pFactory != nullptr) {
    // The mill outline is an inflated copy, which leaves the edited surface as it is.
    CQvRef<ISurface> mill(m_pFactory->CreateSurface());
    if (mill) {
      mill->CopyFrom(m_surface.Get());
      // With no inflation set, the copy grows by the length of one screen pixel, and by at least
      // 1, to keep the dotted line off the outline. If DPtoLP(1) gives 250 it grows by 250, if it
      // gives 0 it grows by 1.
      mill->Inflate(m_nMillInflate != 0 ? m_nMillInflate : std::max<LONG>(pZoom->DPtoLP(1), 1));
      CPen purple(PS_DOT, 1, kPurple);
      pDC->SelectObject(&purple);
      pDraw->DrawSurface(pDC, pZoom, mill.Get(), kPurple);
      // The purple pen ends with this block, so another pen has to be selected before it goes.
      pDC->SelectObject(&yellow);
    }
  }
  POINT ptProbe;
  m_pTable->GetDecalPos(&ptProbe, CurrentDecal());
  pDC->SelectObject(&yellow);
  if (PositionSet(ptProbe)) DiagonalCross(pDC, ToScreen(pZoom, ptProbe));
  pDC->SelectObject(pOldPen);
  pDC->SelectObject(pOldBrush);
  pDraw->SetLineWidthStyle(nOldStyle);
}

void CDecalEditorDlg::OnMouseMove(long x, long y) {
  SetDlgItemText(IDC_DECALWORK_EDITOR_X, Length(x));
  SetDlgItemText(IDC_DECALWORK_EDITOR_Y, Length(y));
}

// Unites what the preview shows into one rectangle. FALSE comes back when there is nothing to show
// or when the result is a single point, as with a probe position alone.
BOOL CDecalEditorDlg::GetDrawRect(RECT* pRect) {
  bool bAny = false;
  RECT rcSurface = {0, 0, 0, 0};
  if (m_surface) {
    m_surface->GetRectByDCode(&rcSurface, nullptr);
    // Only a positive inflation widens the rectangle; a negative one puts the mill outline inside
    // the surface.
    UniteRect(pRect, m_bShowMill && m_nMillInflate > 0 ? Grown(rcSurface, m_nMillInflate) : rcSurface, &bAny);
  }
  RECT rcPads;
  if (m_bShowSilkscreen && m_pOverlay != nullptr && m_pPadsLayer != nullptr &&
      m_pPadsLayer->GetRect(&rcPads, FALSE, nullptr, TRUE, TRUE)) {
    RECT rcSum = rcPads;
    // rcSum already holds the pads, so the flag starts as true and the surface is added to them.
    // The margin is then put around both together.
    bool bSum = true;
    if (m_surface) UniteRect(&rcSum, rcSurface, &bSum);
    UniteRect(pRect, Grown(rcSum, kOverlayMargin), &bAny);
  }
  const int nDecal = CurrentDecal();
  POINT ptProbe = {BOARD_UNSET, BOARD_UNSET};
  if (nDecal >= 0 && m_pTable != nullptr) m_pTable->GetDecalPos(&ptProbe, nDecal);
  if (PositionSet(ptProbe)) UniteRect(pRect, RECT{ptProbe.x, ptProbe.y, ptProbe.x, ptProbe.y}, &bAny);
  return bAny && !(pRect->left == pRect->right && pRect->top == pRect->bottom) ? TRUE : FALSE;
}

void CDecalEditorDlg::SetStatusText(const char* pszText) {
  SetDlgItemText(IDC_DECALWORK_EDITOR_MESSAGE, pszText);
}

void CDecalEditorDlg::BuildOverlay(int nDecal) {
  m_pOverlay = nullptr;
  // A negative nDecal turns into a very large size_t and fails this range check as well.
  if (static_cast<size_t>(nDecal) >= m_records.size() || !m_records[static_cast<size_t>(nDecal)]) return;
  const DECAL_EDIT_RECORD& record = *m_records[static_cast<size_t>(nDecal)];
  int nChosen = -1;
  int nCandidate = -1;
  int nCandidateOctant = -1;
  for (INT_PTR i = 0; i < record.parts.GetSize() && nChosen < 0; ++i) {
    IPart* pPart = m_pParts->GetPart(record.parts[i]);
    if (pPart == nullptr) continue;
    const int nSide = pPart->IsOnBottom() ? 1 : 0;
    const int o = Octant(pPart->GetAngle());
    // The first part whose side and octant already have a finished overlay wins at once, which
    // saves copying and turning a layer.
    if (m_overlays[nSide][o]) {
      nChosen = static_cast<int>(i);
      break;
    }
    if (!m_silk[nSide]) continue;
    // Otherwise octant 0 is preferred, then the other multiples of 90 degrees, then the diagonals;
    // among equals the first part stays. Parts at 45, 90, 180 and 0 degrees make the candidate go
    // from 45 to 90, past 180, and on to 0.
    if (nCandidate < 0 || (nCandidateOctant % 2 == 1 && o % 2 == 0) || (nCandidateOctant != 0 && o == 0)) {
      nCandidate = static_cast<int>(i);
      nCandidateOctant = o;
    }
  }
  if (nChosen < 0 && nCandidate >= 0) {
    IPart* pPart = m_pParts->GetPart(record.parts[nCandidate]);
    const int nSide = pPart->IsOnBottom() ? 1 : 0;
    CQvRef<IPhysicLayer> layer(m_pFactory != nullptr ? m_pFactory->CreatePhysicLayer() : nullptr);
    if (!layer) return;
    // The silkscreen is copied because m_silk serves as the source for the other octants too.
    layer->CopyFrom(m_silk[nSide].Get());
    CPoint ptOrigin(0, 0);
    // A bottom layer is mirrored before it is turned, both about the origin. The part's centre
    // goes through the same order below; swapping the steps in one place only would misplace the
    // overlay.
    if (nSide == 1) CFunction_MirrorLayer(0).MirrorLayer(m_pInfo, layer.Get(), ptOrigin);
    CFunction_RotateLayer(nCandidateOctant * 45).RotateLayer(m_pInfo, layer.Get(), ptOrigin);
    m_overlays[nSide][nCandidateOctant] = layer;
    // The new layer has been turned but not yet shifted, so its recorded offset starts at zero.
    m_overlayOffsets[nSide][nCandidateOctant] = {0, 0};
    nChosen = nCandidate;
  }
  if (nChosen < 0) return;
  IPart* pPart = m_pParts->GetPart(record.parts[nChosen]);
  const int nSide = pPart->IsOnBottom() ? 1 : 0;
  const int o = Octant(pPart->GetAngle());
  POINT ptCentre;
  pPart->GetCenter(&ptCentre);
  // The centre is mirrored for a bottom part and turned about the origin. The negative of the
  // result is the shift that brings the part's centre to the origin.
  if (nSide == 1) ptCentre.x = SatNeg(ptCentre.x);
  IMath::Rotate(&ptCentre, -static_cast<double>(pPart->GetAngle()));
  const POINT ptWanted = {SatNeg(ptCentre.x), SatNeg(ptCentre.y)};
  POINT& ptStored = m_overlayOffsets[nSide][o];
  // The kept layer still has the shift of its last use, so only the difference is moved. Wanted
  // (-300, 200) with stored (-100, 50) gives a move of (-200, 150).
  POINT ptMove = {SatSub(ptWanted.x, ptStored.x), SatSub(ptWanted.y, ptStored.y)};
  IPhysicLayer* pLayer = m_overlays[nSide][o].Get();
  CPhysicLayerEditor(pLayer, m_pFactory).MoveLayer(&ptMove);
  // The stored offset must match where the layer really lies, or the next move starts from a wrong
  // place.
  ptStored = ptWanted;
  pLayer->SetPadColor(kOverlay);
  pLayer->SetLineColor(kOverlay);
  m_pOverlay = pLayer;
}
