// The two-line arc tool: a fillet between two lines, or a circle tangent to one.
#include "dialog/InputRadioDlg.h"
#include "draw/AddToolSupport.h"
#include "res/StrakelResource.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <corekit/IMath.h>
#include <strakel/FunctionE_Add2LineArc.h>
#include <strakel/PhysicLayerEditor.h>
#include <strakel/UndoAddOrDeleteFeature.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace {

// Computes an arc from one or two picked lines, the cursor and m_nRadius, anew for each preview
// and for the final click. Clicks go to Pick until the mode has its lines, then to Complete.
// CreateArcAndLine turns the RecArcPara results into m_pArc and the two new lines, which DrawMove
// shows and Complete hands to the layer. Picked lines are flagged selected and, once both are
// there, deleted to hide them; ResetContent takes the flags back. A state change sits between two
// DrawMove calls, so the old preview is drawn over with the state it came from.
constexpr int kTwoLines = 0;
constexpr int kOneLine = 1;

ILine* AsLine(IFeature* p) {
  return static_cast<ILine*>(p);
}

POINT BeginOf(IFeature* p) {
  POINT pt;
  return *AsLine(p)->GetBegin(&pt);
}

POINT EndOf(IFeature* p) {
  POINT pt;
  return *AsLine(p)->GetEnd(&pt);
}

// A line's direction regardless of which end is its begin: 200 degrees becomes 20, and 180 becomes
// 0.
double Reduced(const POINT& a, const POINT& b) {
  const double f = IMath::RecAngle(&a, &b);
  return f >= 180 ? f - 180 : f;
}

}  // namespace

CFunctionE_Add2LineArc::CFunctionE_Add2LineArc() = default;

CFunctionE_Add2LineArc::~CFunctionE_Add2LineArc() = default;

// Once these are empty, CreateArcAndLine makes new objects instead of changing ones already handed
// to a layer.
void CFunctionE_Add2LineArc::ReleaseResult() {
  m_pNewLine1.Reset();
  m_pNewLine2.Reset();
  m_pArc.Reset();
}

int CFunctionE_Add2LineArc::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_ADD_LINE_ARC) + ":" + StrakelString(IDS_ADD_LINE_ARC_KEYS);
  return 1;
}

int CFunctionE_Add2LineArc::HasContent() {
  return m_pLine1 ? 1 : 0;
}

void CFunctionE_Add2LineArc::InvalidateLine(IFunctionModuleInfo* pInfo, IFeature* pLine) {
  RECT rect;
  pLine->GetRect(&rect, m_pLayer.Get());
  pInfo->GetGraphicWnd()->Invalidate(&rect, TRUE);
}

void CFunctionE_Add2LineArc::KeepInLayer(IFeature* pLine) {
  // Storing the board purges what is flagged deleted, the hidden picked lines with it: a line
  // the layer no longer holds goes back into it.
  auto* pPhysic = static_cast<IPhysicLayer*>(m_pLayer.Get());
  if (pPhysic->FindFeature(pLine) != -1) return;
  // The layer takes over a reference with AddFeature, and the tool still holds its own, so one
  // more is needed.
  pLine->AddRef();
  CPhysicLayerEditor::GetPositiveLogicLayer(pPhysic)->AddFeature(pLine);
}

int CFunctionE_Add2LineArc::ResetContent(IFunctionModuleInfo* pInfo) {
  // The first line is picked before the second, so without it there is nothing to take back.
  if (!m_pLine1) return 0;
  for (CQvRef<IFeature>* pLine : {&m_pLine1, &m_pLine2}) {
    if (!*pLine) continue;
    KeepInLayer(pLine->Get());
    InvalidateLine(pInfo, pLine->Get());
    (*pLine)->SetSelected(FALSE);
    (*pLine)->SetDeleted(FALSE);
    pLine->Reset();
  }
  // Released last, because KeepInLayer and InvalidateLine work on m_pLayer.
  m_pLayer.Reset();
  return 1;
}

BOOL CFunctionE_Add2LineArc::CanSelect_Line(IFeature* pFeature, void*) {
  // Pick marks its line selected, so this test keeps the first line from being picked again as the
  // second.
  return pFeature->GetTypeCode() == OBJ_LINE && !pFeature->IsSelected();
}

void CFunctionE_Add2LineArc::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint, bool) {
  DrawMove(pInfo, pDC);
  // The completing click is the second one in one-line mode and the third in two-line mode.
  const bool bComplete = m_pLine1 && (m_nArcMode == kOneLine || m_pLine2);
  if (bComplete) {
    Complete(pInfo);
  } else {
    Pick(pInfo);
  }
  DrawMove(pInfo, pDC);
}

void CFunctionE_Add2LineArc::Pick(IFunctionModuleInfo* pInfo) {
  if (IsUnset(m_ptLogic)) return;
  IDraw::PT_OBJ_INFO hit;
  hit.pfnFilter = &CanSelect_Line;
  hit.bAllPolarity = 0;
  POINT pt = m_ptLogic;
  IGraphicData* pData = pInfo->GetGraphicData();
  if (!pInfo->GetGraphicWnd()->GetDraw()->QueryPoint(pData, &pt, TRUE, &hit) || hit.pObject == nullptr) return;
  ILayer* pLayer = pData->GetLayerList()->GetLayer(hit.nLayer);
  if (addtool::KindOf(pLayer) != LAYER_KIND_GRAPHIC) return;
  IFeature* pLine = hit.pObject;
  if (!m_pLine1) {
    m_pLine1 = CQvRef<IFeature>::Share(pLine);
    m_pLayer = CQvRef<ILayer>::Share(pLayer);
  } else {
    m_pLine2 = CQvRef<IFeature>::Share(pLine);
    // Shortened copies stand in for both lines from here on, so the originals are hidden; until
    // now the first has stayed visible.
    m_pLine1->SetDeleted(TRUE);
    m_pLine2->SetDeleted(TRUE);
    InvalidateLine(pInfo, m_pLine1.Get());
  }
  pLine->SetSelected(TRUE);
  InvalidateLine(pInfo, pLine);
  // CreateArcAndLine returns 0 while the cursor is unset, so no preview appears until a new
  // position is set.
  m_ptCur = {kUnset, kUnset};
}

void CFunctionE_Add2LineArc::Complete(IFunctionModuleInfo* pInfo) {
  KeepInLayer(m_pLine1.Get());
  if (m_pLine2) KeepInLayer(m_pLine2.Get());
  m_pLine1->SetSelected(FALSE);
  if (m_pLine2) m_pLine2->SetSelected(FALSE);
  ILayer* pLayer = addtool::CurrentLayer(pInfo);
  // On a refusal nothing has been added and the picks are still held, so a later click comes here
  // again.
  if (addtool::KindOf(pLayer) != LAYER_KIND_GRAPHIC || !CreateArcAndLine(pInfo)) return;
  auto* pPhysic = static_cast<IPhysicLayer*>(pLayer);
  ILogicLayer* pLogic = CPhysicLayerEditor::GetPositiveLogicLayer(pPhysic);
  CQvRef<CUndoAddOrDeleteFeature> pRecord(new CUndoAddOrDeleteFeature(StrakelString(IDS_ADD_LINE_ARC)));
  // The layer takes over the tool's reference on each feature it receives.
  auto hand = [&](IFeature* pFeature) {
    pRecord->PushFeature(pFeature);
    pLogic->AddFeature(pFeature);
    addtool::InvalidateFeature(pInfo, pFeature, pLayer);
  };
  hand(m_pArc.Detach());
  if (m_nArcMode == kTwoLines) {
    // CreateArcAndLine made the new lines selected for the preview; the layer gets them without
    // that mark.
    for (CQvRef<ILine>* pNew : {&m_pNewLine1, &m_pNewLine2}) {
      (*pNew)->SetSelected(FALSE);
      hand(pNew->Detach());
    }
    // The replaced lines keep their deleted flag and join the same record, which then holds five
    // features: the arc, two new lines and two old ones.
    pRecord->PushFeature(m_pLine1.Get());
    pRecord->PushFeature(m_pLine2.Get());
  } else {
    // In one-line mode the picked line stays on the board and is repainted because its selected
    // mark has gone.
    addtool::InvalidateFeature(pInfo, m_pLine1.Get(), pLayer);
  }
  addtool::Commit(pInfo, std::move(pRecord));
  // Also drops new lines left from a two-line preview when the mode was changed to one line before
  // completing.
  ReleaseResult();
  m_pLine1.Reset();
  m_pLine2.Reset();
  m_pLayer.Reset();
}

int CFunctionE_Add2LineArc::CreateArcAndLine(IFunctionModuleInfo* pInfo) {
  // On 0 the result members may still hold the figure of an earlier cursor, so callers must test
  // the return value before using them.
  if (IsUnset(m_ptCur) || !m_pLine1) return 0;
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  CPoint cursor(m_ptCur);
  CPoint centre;
  LONG r = 0;
  const int nDCode1 = AsLine(m_pLine1.Get())->GetDCode();
  if (m_nArcMode == kOneLine) {
    // The first position places the circle along the line; the second, m_ptLogic, only decides the
    // side.
    if (!RecArcPara(cursor, CPoint(m_ptLogic), m_nRadius, centre, r)) return 0;
    if (!m_pArc) m_pArc.Reset(pFactory->CreateArc());
    m_pArc->Set(centre, r, 0.0f, 360.0f, nDCode1);
    return 1;
  }
  if (!m_pLine2) return 0;
  float fStart = 0, fSweep = 0;
  CPoint end1, end2;
  if (!RecArcPara(cursor, m_nRadius, centre, r, fStart, fSweep, end1, end2)) return 0;
  if (!m_pArc) m_pArc.Reset(pFactory->CreateArc());
  m_pArc->Set(centre, r, fStart, fSweep, nDCode1);
  for (CQvRef<ILine>* pNew : {&m_pNewLine1, &m_pNewLine2}) {
    if (*pNew) continue;
    pNew->Reset(pFactory->CreateLine());
    (*pNew)->SetSelected(TRUE);
  }
  // RecArcPara starts the arc on the first line and ends it on the second, so each new line runs
  // from its tangent point to the end being kept.
  POINT arcStart, arcEnd;
  m_pArc->GetStartPoint(&arcStart);
  m_pArc->GetEndPoint(&arcEnd);
  // The picked line is flagged deleted, so the flag is cleared after the copy; Set comes last to
  // replace the copied end points.
  m_pNewLine1->CopyFrom(m_pLine1.Get());
  m_pNewLine1->SetDeleted(FALSE);
  m_pNewLine1->Set(arcStart, end1, nDCode1);
  m_pNewLine2->CopyFrom(m_pLine2.Get());
  m_pNewLine2->SetDeleted(FALSE);
  m_pNewLine2->Set(arcEnd, end2, AsLine(m_pLine2.Get())->GetDCode());
  return 1;
}

// Works in a frame with the lines' intersection at the origin and the first line along the x axis.
// The lines cut the plane into four sectors, and the cursor's sector decides which corner is
// rounded. A positive radius places the centre on that sector's bisector; otherwise the circle is
// sized to pass through the cursor. The result is turned back into board coordinates at the end.
int CFunctionE_Add2LineArc::RecArcPara(CPoint& cursor, LONG nRadius, CPoint& centre, LONG& r, float& fStart,
                                       float& fSweep, CPoint& end1, CPoint& end2) {
  const POINT b1 = BeginOf(m_pLine1.Get()), e1 = EndOf(m_pLine1.Get());
  const POINT b2 = BeginOf(m_pLine2.Get()), e2 = EndOf(m_pLine2.Get());
  double cx = 0, cy = 0;
  if (!RecLineIntercross(b1.x, b1.y, e1.x, e1.y, b2.x, b2.y, e2.x, e2.y, cx, cy)) return 0;
  const double a1 = Reduced(b1, e1), a2 = Reduced(b2, e2);
  if (a1 == a2) return 0;
  double xb1 = b1.x, yb1 = b1.y, xe1 = e1.x, ye1 = e1.y, xb2 = b2.x, yb2 = b2.y, xe2 = e2.x, ye2 = e2.y;
  double mx = cursor.x, my = cursor.y;
  for (auto [px, py] : {std::pair{&xb1, &yb1}, {&xe1, &ye1}, {&xb2, &yb2}, {&xe2, &ye2}, {&mx, &my}})
    Convert(*px, *py, cx, cy, -a1);
  double d = a2 - a1;
  // Brings the angle between the lines into 0 to 180: a1 = 150 and a2 = 30 give -120, then 60.
  if (d < 0) d += 180;
  const double am = RecAngle(mx, my);
  // A cursor on either line, or on the intersection where RecAngle gives 0, belongs to no sector.
  if (am == 0 || am == 180 || am == d || am == d + 180) return 0;
  // With d = 60 the sectors are 0 to 60, 60 to 180, 180 to 240 and 240 to 360.
  const int nSector = am < d ? 1 : am < 180 ? 2 : am < d + 180 ? 3 : 4;
  // The arc starts at the tangent point on the x axis, which is at 270 degrees from a centre above
  // it and at 90 from one below. For d = 60, sector 1 sweeps -120 to end at 150, and sector 2
  // sweeps 60 to end at 330, each square to the second line.
  const double start = nSector <= 2 ? 270 : 90;
  const double sweep = nSector % 2 == 1 ? d - 180 : d;
  // The slope of the sector's bisector, so a centre on it is (x0, t * x0).
  const double t = std::tan((nSector % 2 == 1 ? d / 2 : d / 2 + 90) * IMath::DEG_TO_RAD);
  double x0 = 0, y0 = 0, fr = 0;
  if (nRadius <= 0) {
    // The radius equals the centre's distance from the x axis, |t * x0|. Setting it equal to the
    // distance from the cursor leaves x0 * x0 + b * x0 + k = 0.
    const double b = -2 * (mx + t * my), k = mx * mx + my * my;
    // This is the discriminant b * b - 4 * k scaled by 1e-8; the factor 10000 below undoes the
    // scaling after the root.
    const double disc = (0.0001 * b) * (0.0001 * b) - 4e-8 * k;
    if (!(disc >= 0)) return 0;
    const double root = 10000 * std::sqrt(disc);
    x0 = (root - b) / 2;
    y0 = x0 * t;
    fr = std::hypot(mx - x0, my - y0);
    // Two circles pass through the cursor; the one whose drawn arc holds it is wanted. For d = 90
    // and cursor (1, 2) the roots are 5 and 1. Seen from (5, 5) the cursor lies at about 217
    // degrees, within the arc from 180 to 270, so 5 stays.
    if (!InArcAngle(RecAngle(mx - x0, my - y0), start, sweep)) {
      x0 = (-b - root) / 2;
      y0 = x0 * t;
      fr = std::hypot(mx - x0, my - y0);
    }
  } else {
    fr = nRadius;
    // dir is the bisector's direction and h half the sector's opening. For d = 60, sector 1 and
    // radius 100, h is 30 and the centre lies 200 from the corner.
    const double dir = (nSector - 1) * 90 + d / 2;
    const double h = nSector % 2 == 1 ? d / 2 : 90 - d / 2;
    const double dist = fr / std::sin(h * IMath::DEG_TO_RAD);
    x0 = dist * std::cos(dir * IMath::DEG_TO_RAD);
    y0 = dist * std::sin(dir * IMath::DEG_TO_RAD);
  }
  // The y coordinate of the second tangent point. The second line is not parallel to the x axis,
  // so y alone orders the points along it.
  const double tEnd2 = y0 + fr * std::sin((start + sweep) * IMath::DEG_TO_RAD);
  if (!FitsLong(x0) || !FitsLong(y0) || !FitsLong(fr) || !FitsLong(tEnd2)) return 0;
  // The last argument picks the side of the tangent point that is kept: larger x in sectors 1 and
  // 4, larger y in sectors 1 and 2.
  end1 = GetEndPos(x0, xb1, xe1, AsLine(m_pLine1.Get()), nSector == 1 || nSector == 4);
  end2 = GetEndPos(tEnd2, yb2, ye2, AsLine(m_pLine2.Get()), nSector <= 2);
  double fStartBoard = start + a1;
  if (fStartBoard >= 360) fStartBoard -= 360;
  Rotate(x0, y0, a1);
  x0 += cx;
  y0 += cy;
  // Tested again, because turning and shifting can carry a centre that fitted before out of range.
  if (!FitsLong(x0) || !FitsLong(y0)) return 0;
  centre = CPoint(IMath::Long(x0), IMath::Long(y0));
  r = IMath::Long(fr);
  fStart = static_cast<float>(fStartBoard);
  fSweep = static_cast<float>(sweep);
  return 1;
}

// Places a circle touching the line, or its extension, level with the cursor. For a line from (0,
// 0) to (10, 0) and both positions at (4, 3), no set radius gives centre (4, 3) and radius 3, and
// a radius of 5 gives centre (4, 5).
int CFunctionE_Add2LineArc::RecArcPara(CPoint cursor, CPoint rawCursor, LONG nRadius, CPoint& centre, LONG& r) {
  const POINT b = BeginOf(m_pLine1.Get()), e = EndOf(m_pLine1.Get());
  const double a = Reduced(b, e);
  double x = cursor.x, y = cursor.y, rx = rawCursor.x, ry = rawCursor.y;
  Convert(x, y, b.x, b.y, -a);
  Convert(rx, ry, b.x, b.y, -a);
  const double fr = nRadius > 0 ? nRadius : std::fabs(y);
  double cx = x, cy = ry > 0 ? fr : -fr;
  Rotate(cx, cy, a);
  cx += b.x;
  cy += b.y;
  if (!FitsLong(cx) || !FitsLong(cy) || !FitsLong(fr)) return 0;
  centre = CPoint(IMath::Long(cx), IMath::Long(cy));
  r = IMath::Long(fr);
  return 1;
}

CPoint CFunctionE_Add2LineArc::GetEndPos(double t, double tBegin, double tEnd, ILine* pLine, int bKeepLarger) {
  POINT begin, end;
  pLine->GetBegin(&begin);
  pLine->GetEnd(&end);
  // A tangent point outside the segment keeps the farther end, whatever bKeepLarger says: with
  // begin 0 and end 10, t = -3 gives the end and t = 12 the begin.
  if (t <= tBegin && t <= tEnd) return CPoint(tBegin < tEnd ? end : begin);
  if (t >= tBegin && t >= tEnd) return CPoint(tBegin <= tEnd ? begin : end);
  // e is 1 when the end has the larger coordinate. It is compared with bKeepLarger directly, so
  // that argument has to be exactly 0 or 1.
  const int e = tBegin <= t && t < tEnd ? 1 : 0;
  return CPoint(e == bKeepLarger ? end : begin);
}

int CFunctionE_Add2LineArc::InArcAngle(double fAngle, double fStart, double fSweep) {
  if (fSweep < 0) {
    // The same arc run the other way: start 270 with sweep -120 becomes start 150 with sweep 120.
    fStart += fSweep;
    if (fStart < 0) fStart += 360;
    fSweep = -fSweep;
  }
  // An angle below the start counts from the next turn: with start 330 and sweep 60, 10 becomes
  // 370, which is 40 in and inside.
  if (fAngle < fStart) fAngle += 360;
  return fAngle - fStart <= fSweep ? 1 : 0;
}

int CFunctionE_Add2LineArc::RecLineIntercross(double x1, double y1, double x2, double y2, double x3, double y3,
                                              double x4, double y4, double& x, double& y) {
  if ((x1 == x2 && y1 == y2) || (x3 == x4 && y3 == y4)) return 0;
  const bool bVertical1 = x1 == x2, bVertical2 = x3 == x4;
  const bool bHorizontal1 = y1 == y2, bHorizontal2 = y3 == y4;
  if ((bVertical1 && bVertical2) || (bHorizontal1 && bHorizontal2)) return 0;
  // Axis-parallel pairs are read off directly, so their coordinates carry no rounding.
  if (bVertical1 && bHorizontal2) {
    x = x1;
    y = y3;
    return 1;
  }
  if (bHorizontal1 && bVertical2) {
    x = x3;
    y = y1;
    return 1;
  }
  const double det = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
  if (det == 0) return 0;
  // u is the position along the first line and is not held to 0 to 1: the lines count as endless,
  // so segments that stop short of each other still meet.
  const double u = ((x3 - x1) * (y4 - y3) - (y3 - y1) * (x4 - x3)) / det;
  x = x1 + u * (x2 - x1);
  y = y1 + u * (y2 - y1);
  return 1;
}

double CFunctionE_Add2LineArc::RecAngle(double x, double y) {
  const double fLength = std::hypot(x, y);
  if (fLength == 0) return 0;
  // The clamp keeps rounding from pushing the cosine past 1, where acos has no result. acos covers
  // only 0 to 180, so a negative y is mirrored: (0, -1) gives 270.
  const double f = std::acos(std::clamp(x / fLength, -1.0, 1.0)) * IMath::RAD_TO_DEG;
  return y < 0 ? 360 - f : f;
}

void CFunctionE_Add2LineArc::Rotate(double& x, double& y, double fDegrees) {
  const double c = std::cos(fDegrees * IMath::DEG_TO_RAD), s = std::sin(fDegrees * IMath::DEG_TO_RAD);
  // Held in fx because the next line still needs the old x.
  const double fx = x * c - y * s;
  y = x * s + y * c;
  x = fx;
}

void CFunctionE_Add2LineArc::Convert(double& x, double& y, double fOriginX, double fOriginY, double fDegrees) {
  x -= fOriginX;
  y -= fOriginY;
  Rotate(x, y, fDegrees);
}

int CFunctionE_Add2LineArc::OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) {
  switch (nChar) {
    case ' ':
      DrawMove(pInfo, pDC);
      m_nArcMode = m_nArcMode == kTwoLines ? kOneLine : kTwoLines;
      MatchFirstLine(pInfo);
      DrawMove(pInfo, pDC);
      return 1;
    case '\r': InputRadius(pInfo, pDC); return 1;
    default: return 0;
  }
}

void CFunctionE_Add2LineArc::MatchFirstLine(IFunctionModuleInfo* pInfo) {
  if (!m_pLine1) return;
  // A second line picked in two-line mode has no part in one-line mode: it goes back to the
  // board as it was.
  if (m_nArcMode == kOneLine && m_pLine2) {
    KeepInLayer(m_pLine1.Get());
    KeepInLayer(m_pLine2.Get());
    InvalidateLine(pInfo, m_pLine2.Get());
    m_pLine2->SetSelected(FALSE);
    m_pLine2->SetDeleted(FALSE);
    m_pLine2.Reset();
  }
  // The first line is hidden only while shortened copies of both lines are previewed, so a return
  // to two-line mode with one pick leaves it visible.
  const BOOL bHidden = m_nArcMode == kTwoLines && m_pLine2;
  if (m_pLine1->IsDeleted() == bHidden) return;
  m_pLine1->SetDeleted(bHidden);
  InvalidateLine(pInfo, m_pLine1.Get());
}

void CFunctionE_Add2LineArc::InputRadius(IFunctionModuleInfo* pInfo, CDC* pDC) {
  IUnitInfo* pUnitInfo = pInfo->GetUnitInfo();
  CInputRadioDlg dlg(pInfo->GetGraphicWnd()->GetWnd());
  dlg.m_pUnitInfo = pUnitInfo;
  dlg.m_fRadio = addtool::DisplayLength(pUnitInfo, m_nRadius);
  LONG nRadius = 0;
  if (dlg.DoModal() != IDOK || !addtool::BoardLength(pUnitInfo, dlg.m_fRadio, nRadius)) return;
  DrawMove(pInfo, pDC);
  // Changed only after the first DrawMove, which has to repeat the preview with the old radius. A
  // radius of 0 or below lets the cursor set the size in both RecArcPara forms.
  m_nRadius = nRadius;
  DrawMove(pInfo, pDC);
}

void CFunctionE_Add2LineArc::DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CMoveFunctionModule::DrawMove(pInfo, pDC);
  // m_pLayer is set with the first pick, so before that only the base class draws.
  if (!m_pLayer || !CreateArcAndLine(pInfo)) return;
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  IDraw* pDraw = pWnd->GetDraw();
  IDCodeManager* pTable = static_cast<IPhysicLayer*>(m_pLayer.Get())->GetDCodeManager();
  const COLORREF crColor = m_pLayer->GetLineColor();
  pDraw->DrawArc(pDC, pWnd->GetZoom(), m_pArc.Get(), pTable, crColor);
  if (m_nArcMode != kTwoLines) return;
  pDraw->DrawLine(pDC, pWnd->GetZoom(), m_pNewLine1.Get(), pTable, crColor);
  pDraw->DrawLine(pDC, pWnd->GetZoom(), m_pNewLine2.Get(), pTable, crColor);
}
