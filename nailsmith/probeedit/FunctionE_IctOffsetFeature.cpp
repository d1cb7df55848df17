// The offset tool of the ICT board: the features of the plain offset tool plus components, test
// parts, map-point remarks and free probes, with a spacing check of the moved probes.
#include <IFunctionModuleInfo.h>
#include <base/Prompt.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IMapPtRemark.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPart.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <nailsmith/FunctionE_AddOtherProbe.h>
#include <nailsmith/ProbeEditTools.h>
#include <nailsmith/ProbeSpacingChecker.h>
#include <strakel/RotateMirrorState.h>

#include <cmath>
#include <new>
#include <vector>

#include "res/NailsmithResource.h"
#include "spacing/ProbeIndex.h"

namespace {

// The item data that marks the side of a pin for the time of a check.
constexpr int kTopPin = 101;
constexpr int kBottomPin = 102;

bool IsTurnedOrMirrored(const CFunctionE_OffsetFeature::OFFSET_PARA& para) {
  return para.nAngle != 0 || para.bMirrorX || para.bMirrorY;
}

// (x, y) turned counter-clockwise by whole degrees, exactly for quarter turns.
void Turn(int64_t& x, int64_t& y, int nAngle) {
  // Brings the angle into 0 to 359, so that -90 takes the exact case for 270.
  const int nDegrees = ((nAngle % 360) + 360) % 360;
  const int64_t x0 = x;
  const int64_t y0 = y;
  switch (nDegrees) {
    case 0: return;
    case 90: x = -y0, y = x0; return;
    case 180: x = -x0, y = -y0; return;
    case 270: x = y0, y = -x0; return;
    default: break;
  }
  const double fRad = nDegrees * IMath::DEG_TO_RAD;
  // Other angles go through floating point and are rounded to the nearest unit. Both lines read
  // the saved x0 and y0, because x has already changed when y is computed.
  x = std::llround(x0 * std::cos(fRad) - y0 * std::sin(fRad));
  y = std::llround(x0 * std::sin(fRad) + y0 * std::cos(fRad));
}

void MarkPins(IProbeList* pList, int nData) {
  if (pList == nullptr) return;
  for (int i = 0; i < pList->GetProbe2Count(); ++i) pList->GetProbe2(i)->SetItemData(nData);
}

// The point a feature of these types is placed by; FALSE for other types.
bool AnchorOf(IFeature* pFeature, POINT* pAt) {
  switch (pFeature->GetTypeCode()) {
    case OBJ_PART: static_cast<IPart*>(pFeature)->GetCenter(pAt); return true;
    case OBJ_PROBE: static_cast<IProbe*>(pFeature)->GetPosition(pAt); return true;
    case OBJ_MAPPTREMARK: static_cast<IMapPtRemark*>(pFeature)->GetPosition(pAt); return true;
    default: return false;
  }
}

}  // namespace

CFunctionE_IctOffsetFeature::~CFunctionE_IctOffsetFeature() = default;

IDraw::OBJ_FILTER CFunctionE_IctOffsetFeature::GetFunction_CanSelect() {
  return IctOffset_CanSelect;
}

BOOL CFunctionE_IctOffsetFeature::IctOffset_CanSelect(IFeature* pFeature, void* pParam) {
  if (OffsetFeature_CanSelect(pFeature, pParam)) return TRUE;
  switch (pFeature->GetTypeCode()) {
    case OBJ_PART:
    case OBJ_TESTPART:
    case OBJ_MAPPTREMARK: return TRUE;
    // A probe attached to something cannot be selected by itself; just free ones can be moved with
    // this tool.
    case OBJ_PROBE: return static_cast<IProbe*>(pFeature)->GetAttached() == nullptr ? TRUE : FALSE;
    default: return FALSE;
  }
}

// Combines the requested shift with the turn and mirror state and the reference point, so that the
// check and the move can work from the same parameters.
CFunctionE_OffsetFeature::OFFSET_PARA CFunctionE_IctOffsetFeature::ParaFor(const CSize& sz) const {
  return OFFSET_PARA{static_cast<int>(sz.cx),    static_cast<int>(sz.cy), m_pState->m_nAngle,
                     m_pState->m_bMirrorX,       m_pState->m_bMirrorY,    static_cast<int>(m_ptRef.x),
                     static_cast<int>(m_ptRef.y)};
}

// Turns, then mirrors about the reference point, then shifts; OffsetTestPart must keep this order.
// With reference (100, 100), angle 90 and offset (5, 0), the point (110, 100) is (10, 0) from the
// reference, turns to (0, 10) and ends at (105, 110). The sums are made in 64 bits, and a result
// outside the LONG range answers FALSE with the point unchanged.
BOOL CFunctionE_IctOffsetFeature::TransformPoint(POINT* p, const OFFSET_PARA& para) {
  int64_t x = p->x;
  int64_t y = p->y;
  if (IsTurnedOrMirrored(para)) {
    x -= para.nRefX;
    y -= para.nRefY;
    if (para.nAngle != 0) Turn(x, y, para.nAngle);
    if (para.bMirrorX) x = -x;
    if (para.bMirrorY) y = -y;
    x += para.nRefX;
    y += para.nRefY;
  }
  x += para.nOffsetX;
  y += para.nOffsetY;
  if (!InLongRange(x) || !InLongRange(y)) return FALSE;
  *p = POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
  return TRUE;
}

// A single mirror reverses the turning sense of the angle; both together turn it half round.
int CFunctionE_IctOffsetFeature::NewAngle(int nAngle, const OFFSET_PARA& para) {
  // Mirroring X turns a direction a into 180 - a, and mirroring Y turns it into -a. An angle of 30
  // turned by 90 gives 120, which becomes 60 with X mirrored, 240 with Y mirrored and 300 with
  // both.
  int64_t nNew = static_cast<int64_t>(nAngle % 360) + para.nAngle % 360;
  if (para.bMirrorX && para.bMirrorY)
    nNew += 180;
  else if (para.bMirrorX)
    nNew = 180 - nNew;
  else if (para.bMirrorY)
    nNew = -nNew;
  // The C++ remainder keeps the sign, so -120 needs the added 360 to become 240.
  return static_cast<int>(((nNew % 360) + 360) % 360);
}

// Tests the whole selection before the base class moves anything, so a refusal leaves no feature
// half moved. It answers 0 without a message when an anchor point would leave the coordinate
// range, and with a message when the probe check fails.
int CFunctionE_IctOffsetFeature::Offset(const CSize& sz) {
  if (m_features.empty() || m_pInfo == nullptr) return 0;
  const OFFSET_PARA para = ParaFor(sz);
  for (size_t i = 0; i < m_features.size(); ++i) {
    POINT at;
    if (AnchorOf(m_features[i].Get(), &at) && !TransformPoint(&at, para)) return 0;
  }
  if (!CheckMovedProbes(para)) {
    AfxMessageBox(NailsmithString(IDS_NAILSMITH_FAIL_TO_MOVE), MB_OK);
    return 0;
  }
  return CFunctionE_OffsetFeature::Offset(sz);
}

// Tries the probes at their new places without moving them: the transform is applied to a copy of
// the position. A selection without probes passes.
BOOL CFunctionE_IctOffsetFeature::CheckMovedProbes(const OFFSET_PARA& para) {
  std::vector<IProbe*> probes;
  for (size_t i = 0; i < m_features.size(); ++i) {
    auto* pFeature = m_features[i].Get();
    if (pFeature->GetTypeCode() == OBJ_PROBE) probes.push_back(static_cast<IProbe*>(pFeature));
  }
  if (probes.empty() || m_pInfo == nullptr) return TRUE;
  CProbeSpacingChecker checker(m_pInfo->GetGraphicData(), m_pInfo->GetCreateGraphicObj(), TRUE, TRUE,
                               CFunctionE_AddOtherProbe::GetFootPadSafty(), FALSE);
  CProbeIndex index(checker.m_pProbeDB);
  checker.UseProbeIndex(&index);
  std::vector<BOOL> wasDeleted;
  for (IProbe* pProbe : probes) {
    wasDeleted.push_back(pProbe->IsDeleted());
    // The moved probes are hidden together, not one at a time, so the check compares them with the
    // probes that stay. They share one turn, mirror and shift, which keeps the distances among
    // them apart from rounding.
    pProbe->SetDeleted(TRUE);
  }
  // The side is known from the list a pin is in, so the pins of both lists are tagged and the loop
  // below reads the side from the tag.
  MarkPins(checker.m_pTopProbes, kTopPin);
  MarkPins(checker.m_pBotProbes, kBottomPin);
  BOOL bPassed = TRUE;
  for (IProbe* pProbe : probes) {
    const int nSide = pProbe->GetItemData();
    POINT pos;
    pProbe->GetPosition(&pos);
    // The order counts: a probe found in neither list fails at once, and TransformPoint must have
    // moved pos before CheckPosition reads it.
    bPassed = (nSide == kTopPin || nSide == kBottomPin) && TransformPoint(&pos, para) &&
              checker.CheckPosition(pProbe->GetType(), pProbe->GetTypeIndex(), &pos, pProbe->GetInUnit(),
                                    nSide == kTopPin ? TRUE : FALSE, FALSE);
    // Leaves the loop without returning, because the deleted flags still have to be restored
    // below.
    if (!bPassed) break;
  }
  for (size_t i = 0; i < probes.size(); ++i) probes[i]->SetDeleted(wasDeleted[i]);
  return bPassed;
}

void CFunctionE_IctOffsetFeature::DoOffset_Feature(IFeature* pFeature, ILayer* pLayer, OFFSET_PARA& para,
                                                   IGraphicEdit* pEdit) {
  POINT at;
  switch (pFeature->GetTypeCode()) {
    case OBJ_PART: {
      auto* pPart = static_cast<IPart*>(pFeature);
      pPart->GetCenter(&at);
      if (TransformPoint(&at, para)) pPart->Offset(at);
      pPart->SetAngle(NewAngle(pPart->GetAngle(), para));
      return;
    }
    // A probe has just its position changed; unlike a part or test part it gets no new angle here.
    case OBJ_PROBE: {
      auto* pProbe = static_cast<IProbe*>(pFeature);
      pProbe->GetPosition(&at);
      if (TransformPoint(&at, para)) pProbe->SetPosition(at);
      return;
    }
    case OBJ_MAPPTREMARK: {
      auto* pRemark = static_cast<IMapPtRemark*>(pFeature);
      pRemark->GetPosition(&at);
      if (TransformPoint(&at, para)) pRemark->SetPosition(at);
      return;
    }
    case OBJ_TESTPART: OffsetTestPart(static_cast<ITestPart*>(pFeature), pLayer, para, pEdit); return;
    // Types that the plain offset tool already handles go to its own method.
    default: CFunctionE_OffsetFeature::DoOffset_Feature(pFeature, pLayer, para, pEdit); return;
  }
}

void CFunctionE_IctOffsetFeature::OffsetTestPart(ITestPart* pPart, ILayer* pLayer, const OFFSET_PARA& para,
                                                 IGraphicEdit* pEdit) {
  // Just a test layer supplies an aperture table; for another layer, or none, the pad calls and
  // CalcRect get null.
  IDCodeManager* pTable = pLayer != nullptr && pLayer->GetLayerKind() == LAYER_KIND_TEST
                              ? static_cast<ITestLayer*>(pLayer)->GetDCodeManager()
                              : nullptr;
  const POINT ref = {para.nRefX, para.nRefY};
  const POINT offset = {para.nOffsetX, para.nOffsetY};
  // The steps follow TransformPoint: turn and mirror about the same reference, then move. Moving
  // first would put the pads elsewhere, because the turn would then act on the shifted pads.
  for (int i = 0; i < pPart->GetFootCount(); ++i) {
    ITestFoot* pFoot = pPart->GetFoot(i);
    if (pFoot == nullptr) continue;
    if (para.nAngle != 0) pEdit->RotateTestPad(pFoot, pTable, static_cast<float>(para.nAngle), &ref);
    if (para.bMirrorX || para.bMirrorY)
      pEdit->MirrorTestPad(pFoot, pTable, para.bMirrorX != 0, para.bMirrorY != 0, &ref);
    if (offset.x != 0 || offset.y != 0) pEdit->MoveTestPad(pFoot, &offset);
  }
  // The component outline the test part keeps goes the same way, without an aperture table.
  if (ISurface* pOutline = pPart->GetOutline()) {
    if (para.nAngle != 0) pEdit->RotateGraphicFeature(pOutline, nullptr, static_cast<float>(para.nAngle), &ref);
    if (para.bMirrorX || para.bMirrorY)
      pEdit->MirrorGraphicFeature(pOutline, nullptr, para.bMirrorX != 0, para.bMirrorY != 0, &ref);
    if (offset.x != 0 || offset.y != 0) pEdit->MoveFeature(pOutline, &offset);
  }
  pPart->SetAngle(NewAngle(pPart->GetAngle(), para));
  // The rectangle is computed last, once the feet and the outline are in their new places.
  pPart->CalcRect(pTable);
}

IFunctionModule* CreateFunctionE_IctOffsetFeature() {
  // A failed allocation gives null instead of an exception, so the caller has to test the result.
  return new (std::nothrow) CFunctionE_IctOffsetFeature();
}
