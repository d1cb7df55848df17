// The selected-feature listing in the output pane.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IUnitInfo.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IFeature.h>
#include <boardkeep/IPad.h>
#include <strakel/Function_SelectedFeatureToOutput.h>

#include <utility>

#include "res/PanelResource.h"
#include "res/StrakelResource.h"
#include "select/SelectedToOutputDlg.h"

namespace {

// Lists the selected features in the output pane, grouped by type. OnCommand fetches the
// selection, OutputEnsure counts it per type code and lets the user tick types in a dialog, and
// OnCommand then writes a heading and numbered lines for each ticked type. GetFeatureDes supplies
// the text of a pad's line. Type codes index arrays of this size, so features with a code outside
// 0 to 99 are neither counted nor listed.
constexpr int kTypeCodeCount = 100;

// The type code of a feature when it lies in the table, else -1.
int TypeOf(IFeature* pFeature) {
  const int nType = pFeature->GetTypeCode();
  return nType >= 0 && nType < kTypeCodeCount ? nType : -1;
}

}  // namespace

void CFunction_SelectedFeatureToOutput::OnCommand(IFunctionModuleInfo* pInfo) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  if (pWnd == nullptr || pWnd->GetDraw() == nullptr || pOutput == nullptr) return;
  CPtrArray features;
  CPtrArray layers;
  RECT extent;
  if (!pWnd->GetDraw()->GetSelectedFeatures(pInfo->GetGraphicData(), FALSE, &features, &extent, nullptr, &layers))
    return;
  CArray<int, int> types;
  CArray<int, int> counts;
  // The dialog runs before the pane is reset, so cancelling keeps the previous listing.
  if (!OutputEnsure(features, types, counts)) return;
  pOutput->ResetContent();
  pOutput->OutputText(StrakelString(IDS_SELECTED_FEATURE_HEAD), nullptr, nullptr);
  // One pass over the whole selection per type gives the grouping: types come in ascending code,
  // and features keep their selection order within a type.
  for (INT_PTR t = 0; t < types.GetSize(); ++t) {
    int nNumber = 0;
    for (INT_PTR i = 0; i < features.GetSize(); ++i) {
      auto* pFeature = static_cast<IFeature*>(features[i]);
      if (TypeOf(pFeature) != types[t]) continue;
      // The heading waits for the first match because the type name is read from a feature.
      if (++nNumber == 1) {
        CString sName;
        pFeature->GetTypeName(&sName);
        CString sHead;
        sHead.Format("%s(%d)", static_cast<const char*>(sName), counts[t]);
        pOutput->OutputText(sHead, nullptr, nullptr);
      }
      CString sText;
      CString sLine;
      if (GetFeatureDes(pFeature, sText, pInfo))
        sLine.Format("%3d. %s", nNumber, static_cast<const char*>(sText));
      else
        sLine.Format("%3d.", nNumber);
      // features and layers are matched by index; a feature without a counterpart gets a null
      // layer.
      auto* pLayer = i < layers.GetSize() ? static_cast<ILayer*>(layers[i]) : nullptr;
      pOutput->OutputText(sLine, pLayer, pFeature);
    }
  }
}

BOOL CFunction_SelectedFeatureToOutput::OutputEnsure(CPtrArray& features, CArray<int, int>& types,
                                                     CArray<int, int>& counts) {
  int anCounts[kTypeCodeCount] = {};
  CString asNames[kTypeCodeCount];
  for (INT_PTR i = 0; i < features.GetSize(); ++i) {
    auto* pFeature = static_cast<IFeature*>(features[i]);
    const int nType = TypeOf(pFeature);
    if (nType < 0) continue;
    if (anCounts[nType]++ == 0) pFeature->GetTypeName(&asNames[nType]);
  }
  CSelectedToOutputDlg dlg;
  CArray<int, int> lineTypes;
  for (int t = 0; t < kTypeCodeCount; ++t) {
    if (anCounts[t] == 0) continue;
    CString sLine;
    sLine.Format("%-10s %d", static_cast<const char*>(asNames[t]), anCounts[t]);
    dlg.m_asLines.Add(sLine);
    // Types that don't occur get no line, so this maps a line back to its code. With 3 features of
    // type 2 and 5 of type 7, lineTypes is {2, 7}; ticking only the second line yields type 7 with
    // count 5.
    lineTypes.Add(t);
  }
  if (dlg.DoModal() != IDOK) return FALSE;
  for (size_t i = 0; i < dlg.m_checks.size() && static_cast<INT_PTR>(i) < lineTypes.GetSize(); ++i) {
    if (dlg.m_checks[i] == 0) continue;
    types.Add(lineTypes[static_cast<INT_PTR>(i)]);
    counts.Add(anCounts[lineTypes[static_cast<INT_PTR>(i)]]);
  }
  return TRUE;
}

BOOL CFunction_SelectedFeatureToOutput::GetFeatureDes(IFeature* pFeature, CString& sText, IFunctionModuleInfo* pInfo) {
  // FALSE makes the caller write the number alone.
  if (pFeature->GetTypeCode() != OBJ_PAD) return FALSE;
  auto* pPad = dynamic_cast<IPad*>(pFeature);
  IUnitInfo* pUnitInfo = pInfo->GetUnitInfo();
  if (pPad == nullptr || pUnitInfo == nullptr) return FALSE;
  POINT centre;
  pPad->GetCenter(&centre);
  const CString sX = pUnitInfo->ValueToString(centre.x, kCurrentUnit, kUnitDecimals, FALSE, FALSE);
  const CString sY = pUnitInfo->ValueToString(centre.y, kCurrentUnit, kUnitDecimals, FALSE, FALSE);
  sText.Format("X%-10s Y%-10s D%d", static_cast<const char*>(sX), static_cast<const char*>(sY), pPad->GetDCode());
  return TRUE;
}
