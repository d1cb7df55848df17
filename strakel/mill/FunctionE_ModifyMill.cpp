// The mill modification tool.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUndoWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <common/QvRef.h>
#include <corekit/ICorekit.h>
#include <strakel/FunctionE_AddMillPolyRect.h>
#include <strakel/FunctionE_ModifyMill.h>
#include <strakel/UndoModifyFeature.h>

#include "draw/AddToolSupport.h"
#include "mill/ChangeMillDlg.h"
#include "mill/MillPathBuilder.h"
#include "res/MillResource.h"
#include "res/StrakelResource.h"

namespace {

// A feature must report this class before it is cast to IMillFeature; both StatisMillInfo and
// DoFunction rely on it.
constexpr int kMillClass = 3;

}  // namespace

int CFunctionE_ModifyMill::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_CHANGE_MILL) + ":" + StrakelString(IDS_NO_PATH_KEY);
  return 1;
}

void CFunctionE_ModifyMill::StatisMillInfo(const CPtrArray& features, CArray<int, int>& aTools, CArray<int, int>& aZ,
                                           CArray<int, int>& aTrimTools) {
  for (INT_PTR i = 0; i < features.GetSize(); ++i) {
    auto* pFeature = static_cast<IFeature*>(features[i]);
    if (pFeature->GetFeatureClass() != kMillClass) continue;
    auto* pMill = static_cast<IMillFeature*>(pFeature);
    ICorekit::AddToSortArray(aTools, pMill->GetTool(), nullptr, nullptr);
    ICorekit::AddToSortArray(aZ, pMill->GetZ(), nullptr, nullptr);
    // Only polygons carry a trim tool, so other mill features add just their tool and Z.
    if (pFeature->GetTypeCode() == OBJ_MILLPOLY)
      ICorekit::AddToSortArray(aTrimTools, static_cast<IMillPoly*>(pFeature)->GetAccurateTool(), nullptr, nullptr);
  }
}

bool CFunctionE_ModifyMill::ModifyMill(IMillFeature* pFeature, IMillLayer* pLayer) {
  IMillPoly* pPoly = pFeature->GetTypeCode() == OBJ_MILLPOLY ? static_cast<IMillPoly*>(pFeature) : nullptr;
  // All three decisions are made before a setter runs, so they compare with the old values. A
  // value that already matches counts as no change and causes no rebuild.
  const bool bTool = m_bTool && pFeature->GetTool() != m_nTool;
  const bool bZ = m_bZ && pFeature->GetZ() != m_nZ;
  const bool bTrim = m_bTrimTool && pPoly && pPoly->GetAccurateTool() != m_nTrimTool;
  if (bTool) pFeature->SetTool(m_nTool);
  if (bZ) pFeature->SetZ(m_nZ);
  // The tool has been set by now, so this compares with the polygon's new tool. If tool 2 with
  // trim tool 3 is changed to 5 for both, the trim tool becomes -1 and not 5.
  if (bTrim && pPoly->GetTool() == m_nTrimTool) {
    // Trimming with the polygon's own tool is no trim.
    pPoly->SetAccurateTool(-1);
    // The accurate path goes with the trim tool that made it, as this branch builds no new one.
    pPoly->SetAccuratePath(nullptr, 0);
  } else if (bTrim) {
    // Build is not told the tool number, so the new one must be on the polygon before the call.
    pPoly->SetAccurateTool(m_nTrimTool);
    // Only a polygon that already has an accurate path gets a new one; otherwise just the tool
    // number changes.
    if (pPoly->GetAccuratePathPointCount() > 0)
      CMillPathBuilder(FALSE, pPoly->GetParam2()).Build(pPoly, pLayer, TRUE, 0, FALSE);
  }
  // The normal path depends on both tool and Z (pocket rings or one ring): rebuilt after both.
  if (pPoly && (bTool || bZ) && pPoly->GetPathPointCount() > 0)
    CMillPathBuilder(pPoly->GetParam1(), pPoly->GetParam2())
        .Build(pPoly, pLayer, FALSE, pPoly->GetParam3(), pPoly->GetParam4() == 1);
  // True when at least one of the requested values differed from the feature's own.
  return bTool || bZ || bTrim;
}

int CFunctionE_ModifyMill::DoFunction(IFunctionModuleInfo* pInfo, CDC*, CPoint) {
  CPtrArray features;
  CRect extent;
  IMillLayer* pLayer = GetMillWorkLayer(pInfo);
  if (!GetSelectedFeatures(pInfo, features, extent) || pLayer == nullptr) return 0;
  CChangeMillDlg dlg(pInfo->GetGraphicWnd()->GetWnd());
  dlg.m_bTool = m_bTool;
  dlg.m_bZ = m_bZ;
  dlg.m_bTrimTool = m_bTrimTool;
  dlg.m_pUnitInfo = pInfo->GetUnitInfo();
  dlg.m_pLayer = pLayer;
  StatisMillInfo(features, dlg.m_aTools, dlg.m_aZ, dlg.m_aTrimTools);
  if (dlg.DoModal() != IDOK) return 1;
  LONG nZ = 0;
  // Z is converted only when it is to be changed, and a failure returns before the remembered
  // choices or the features are touched. With Z switched off nZ stays 0, which ModifyMill ignores
  // because m_bZ is off as well.
  if (dlg.m_bZ && !addtool::BoardLength(dlg.m_pUnitInfo, dlg.m_fZ, nZ)) return 1;
  // ModifyMill takes its orders from these members, so they must be set before the loop. They also
  // fill in the switches when the dialog opens again.
  m_bTool = dlg.m_bTool;
  m_bZ = dlg.m_bZ;
  m_bTrimTool = dlg.m_bTrimTool;
  m_nTool = dlg.m_nTool;
  m_nTrimTool = dlg.m_nTrimTool;
  m_nZ = nZ;
  CString sDescription = StrakelString(IDS_CHANGE_MILL);
  CQvRef<CUndoModifyFeature> pRecord(new CUndoModifyFeature(sDescription));
  for (INT_PTR i = 0; i < features.GetSize(); ++i) {
    auto* pFeature = static_cast<IFeature*>(features[i]);
    // The selection may hold features of other classes. They are neither recorded nor changed.
    if (pFeature->GetFeatureClass() != kMillClass) continue;
    auto* pMill = static_cast<IMillFeature*>(pFeature);
    // The record keeps the present form; a feature that ends unchanged costs only the copy.
    pRecord->PushFeature(pMill);
    ModifyMill(pMill, pLayer);
  }
  pInfo->GetGraphicWnd()->Invalidate(&extent, TRUE);
  ResetSelect(pInfo);
  // The record is empty when the selection held no mill feature, and then no undo step is added.
  if (pRecord->GetFeatureCount() == 0 || pInfo->GetUndoWnd() == nullptr) return 1;
  pInfo->GetGraphicWnd()->SetModifiedFlag(TRUE);
  pInfo->GetUndoWnd()->Add(pRecord.Detach());
  return 1;
}
