// The arc-to-line tool.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ILine.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <corekit/IMath.h>
#include <strakel/FunctionE_ArcToLine.h>
#include <strakel/PhysicLayerEditor.h>
#include <strakel/UndoEditStep.h>

#include <cmath>

#include "EditSteps.h"
#include "res/StrakelResource.h"

namespace {

constexpr auto kDegree = static_cast<float>(IMath::DEG_TO_RAD);
// The angle between two points of a chain: 5 degrees.
constexpr float kStep = 5.0f * kDegree;

POINT PointOnArc(const POINT& center, double fRadius, double fAngle) {
  return POINT{IMath::Long(fRadius * std::cos(fAngle) + center.x), IMath::Long(fRadius * std::sin(fAngle) + center.y)};
}

// The chain's points: every 5 degrees from the start, then the end itself.
std::vector<POINT> ChainOf(IArc* pArc) {
  POINT center;
  pArc->GetCenter(&center);
  float fStart = 0;
  float fSweep = 0;
  pArc->GetAngles(&fStart, &fSweep);
  const float fStartRad = fStart * kDegree;
  const float fSweepRad = fSweep * kDegree;
  const double fRadius = pArc->GetRadius();
  std::vector<POINT> points;
  const int nSteps = fSweepRad > 0 ? static_cast<int>(std::ceil(fSweepRad / kStep - 1e-4)) : 0;
  for (int k = 0; k < nSteps; ++k) points.push_back(PointOnArc(center, fRadius, fStartRad + k * kStep));
  points.push_back(PointOnArc(center, fRadius, fStartRad + fSweepRad));
  return points;
}

}  // namespace

CFunctionE_ArcToLine::CFunctionE_ArcToLine() : CFunctionE_SelectArea(1) {}

int CFunctionE_ArcToLine::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_ARC_TO_LINE);
  return 1;
}

IDraw::OBJ_FILTER CFunctionE_ArcToLine::GetFunction_CanSelect() {
  return &ArcToLine_CanSelect;
}

BOOL CFunctionE_ArcToLine::ArcToLine_CanSelect(IFeature* pFeature, void*) {
  return pFeature->GetTypeCode() == OBJ_ARC;
}

int CFunctionE_ArcToLine::DoFunction(IFunctionModuleInfo* pInfo, CDC*, CPoint) {
  auto* pLayer = static_cast<IPhysicLayer*>(CurrentLayerOfKind(pInfo, LAYER_KIND_GRAPHIC));
  if (pLayer == nullptr) return 0;
  CPtrArray arcs;
  CRect extent;
  if (!GetSelectedFeatures(pInfo, arcs, extent) || arcs.IsEmpty()) return 0;
  if (!AskConvertToLine(static_cast<int>(arcs.GetSize()), IDS_WORD_ARC)) return 1;
  DoArcToLines(arcs, pLayer, pInfo);
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->Invalidate(extent, TRUE);
  return 1;
}

void CFunctionE_ArcToLine::DoArcToLines(CPtrArray& aArcs, IPhysicLayer* pLayer, IFunctionModuleInfo* pInfo) {
  CQvRef<CUndoEditStep> pUndo(new CUndoEditStep(StrakelString(IDS_ARC_TO_LINE)));
  pUndo->KeepTableBefore(pLayer, pInfo->GetCreateGraphicObj());
  CPhysicLayerEditor editor(pLayer, pInfo->GetCreateGraphicObj());
  IDCodeManager* pTable = pLayer->GetDCodeManager();
  for (INT_PTR i = 0; i < aArcs.GetSize(); ++i) {
    auto* pArc = static_cast<IArc*>(aArcs[i]);
    LONG nWidth = 0;
    if (pTable == nullptr ||
        !pTable->GetDCodeInfo(pArc->GetDCode(), &nWidth, nullptr, nullptr, nullptr, nullptr, nullptr)) {
      continue;
    }
    const std::vector<POINT> chain = ChainOf(pArc);
    for (size_t k = 1; k < chain.size(); ++k) {
      if (ILine* pLine = editor.AddLine(chain[k - 1], chain[k], nWidth, TRUE, -1)) pUndo->PushFeature(pLine);
    }
    pArc->SetSelected(FALSE);
    pArc->SetDeleted(TRUE);
    pUndo->PushFeature(pArc);
  }
  pUndo->KeepTableAfter();
  if (pUndo->HasChanges()) CommitStep(pInfo, pUndo.Detach());
}
