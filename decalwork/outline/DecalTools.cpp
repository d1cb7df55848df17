// The outline tools of the component outline editor.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <decalwork/DecalTools.h>
#include <decalwork/OutlineCommands.h>

#include <cmath>
#include <utility>

namespace {

// Turns finished drawing gestures and node edits into changes of an outline's surface. The
// rectangle and circle tools work out their points and pass them to ReplaceOutline, which sets
// them on the table's surface and creates one where needed. The node tool instead works on the
// surface last given to it by SetSurface. Both ways tell the target's or tool's listener through
// BeforeEdit and AfterEdit, which bracket the change.
constexpr double kStep = 0.26179938779166667;

// The outline's surface, made when it has none; null without a table or an outline.
ISurface* TargetSurface(IFunctionModuleInfo* pInfo, const DECAL_TOOL_TARGET& target) {
  ISurface* pSurface = target.pTable->GetDecalSurface(target.nDecal);
  if (pSurface != nullptr) return pSurface;
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  if (pFactory == nullptr) return nullptr;
  CQvRef<ISurface> fresh(pFactory->CreateSurface());
  if (!fresh) return nullptr;
  target.pTable->SetDecalSurface(target.nDecal, fresh.Get());
  // The table is asked for its own pointer, because fresh gives up its reference when the function
  // returns.
  return target.pTable->GetDecalSurface(target.nDecal);
}

// N is deduced from the array, so the count passed to SetOutline always fits the points.
template <int N>
void ReplaceOutline(IFunctionModuleInfo* pInfo, const DECAL_TOOL_TARGET& target, const POINT (&points)[N]) {
  if (target.nDecal < 0 || target.pTable == nullptr) return;
  // The listener is told before TargetSurface may create a surface, so it still sees an outline
  // without one. AfterEdit follows even when no surface could be made, which keeps the calls in
  // pairs.
  if (target.pNotify != nullptr) target.pNotify->BeforeEdit();
  ISurface* pSurface = TargetSurface(pInfo, target);
  if (pSurface != nullptr) pSurface->SetOutline(points, N, 0);
  if (pInfo->GetGraphicWnd() != nullptr) pInfo->GetGraphicWnd()->Invalidate(nullptr, TRUE);
  if (target.pNotify != nullptr) target.pNotify->AfterEdit();
}

}  // namespace

// The step is 15 degrees in radians, so k from 0 to 23 goes round once without repeating the first
// point. With the centre at (0, 0) and r = 1000, point 0 is (1000, 0) and point 6 is (0, 1000).
void CircleOutline(LONG cx, LONG cy, LONG r, POINT (&points)[24]) {
  for (int k = 0; k < 24; ++k) {
    const double a = k * kStep;
    points[k] = {IMath::Long(std::cos(a) * r + cx), IMath::Long(std::sin(a) * r + cy)};
  }
}

// Walks once round the rectangle and makes a square of side 2c centred on each corner. For a
// rectangle from (0, 0) to (100, 50) and c = 10 the first corner gives (0, 10), (-10, 10), (-10,
// -10), (10, -10), (10, 0), and the edge then runs on to (90, 0). Sums are saturated, so blocks
// near the coordinate limits do not wrap round.
void CornerBlockOutline(const RECT& rect, LONG c, POINT (&points)[20]) {
  const LONG L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
  auto add = [](LONG a, LONG b) { return SatAdd(a, b); };
  auto sub = [](LONG a, LONG b) { return SatSub(a, b); };
  const POINT corners[20] = {
      {L, add(T, c)}, {sub(L, c), add(T, c)}, {sub(L, c), sub(T, c)}, {add(L, c), sub(T, c)}, {add(L, c), T},
      {sub(R, c), T}, {sub(R, c), sub(T, c)}, {add(R, c), sub(T, c)}, {add(R, c), add(T, c)}, {R, add(T, c)},
      {R, sub(B, c)}, {add(R, c), sub(B, c)}, {add(R, c), add(B, c)}, {sub(R, c), add(B, c)}, {sub(R, c), B},
      {add(L, c), B}, {add(L, c), add(B, c)}, {sub(L, c), add(B, c)}, {sub(L, c), sub(B, c)}, {L, sub(B, c)},
  };
  for (int i = 0; i < 20; ++i) points[i] = corners[i];
}

CDecalNodeTool::~CDecalNodeTool() {
  SetSurface(nullptr);
}

// The tool holds a reference of its own, which keeps the surface alive until another one or null
// is set.
void CDecalNodeTool::SetSurface(ISurface* pSurface) {
  m_pSurface = CQvRef<ISurface>::Share(pSurface);
}

IFeature* CDecalNodeTool::PtInFeature(IFunctionModuleInfo*, POINT pt, LONG nTolerance, BOOL bEdges, int& nKind,
                                      int& nIndex, ILayer*& pLayer) {
  // The outline lies on no layer, so a hit reports the surface with a null layer.
  pLayer = nullptr;
  if (!m_pSurface) return nullptr;
  if (!PtInPoly(pt, m_pSurface->GetPoints(), m_pSurface->GetPointCount(), nTolerance, bEdges, nKind, nIndex))
    return nullptr;
  return m_pSurface.Get();
}

int CDecalNodeTool::DeleteNodesInRect(IFunctionModuleInfo*, const CRect& rect, BOOL bDo) {
  if (!m_pSurface) return 0;
  return DeleteNodesInRect_Feature(m_pSurface.Get(), nullptr, rect, bDo);
}

void CDecalNodeTool::PreEdit(IFeature* pFeature, ILayer* pLayer) {
  CFunctionE_ModifySurface::PreEdit(pFeature, pLayer);
  // Only an edit of the tool's own surface is announced, at a point where its old shape can still
  // be saved.
  if (pFeature == m_pSurface.Get() && m_pNotify != nullptr) m_pNotify->BeforeEdit();
}

void CDecalNodeTool::OnEdit(IFeature* pFeature, ILayer* pLayer) {
  // The base class does its part first, and the listener is told only after that.
  CFunctionE_ModifySurface::OnEdit(pFeature, pLayer);
  if (m_pNotify != nullptr) m_pNotify->AfterEdit();
}

void CFunctionE_AddRectDecalOutline::TrackRectDone(CRect& rect, IFunctionModuleInfo* pInfo) {
  // The corners go round in order and the first is not repeated at the end.
  const POINT points[4] = {
      {rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
  ReplaceOutline(pInfo, m_target, points);
}

void CFunctionE_AddCircleDecalOutline::DoAddCircle(IFunctionModuleInfo* pInfo, LONG cx, LONG cy, LONG r) {
  POINT points[24];
  CircleOutline(cx, cy, r, points);
  ReplaceOutline(pInfo, m_target, points);
}

IFunctionModule* CreateFunctionE_AddRectDecalOutline() {
  return new CFunctionE_AddRectDecalOutline;
}

IFunctionModule* CreateFunctionE_AddCircleDecalOutline() {
  return new CFunctionE_AddCircleDecalOutline;
}
