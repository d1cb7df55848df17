// The create-tool-path tool.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IProgressBar.h>
#include <IUndoWnd.h>
#include <base/Prompt.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <common/QvRef.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <strakel/FunctionE_CreatePolyMillPath.h>
#include <strakel/UndoModifyFeature.h>

#include "mill/CreateToolPathDlg.h"
#include "mill/MillPathBuilder.h"
#include "res/MillResource.h"
#include "res/StrakelResource.h"

namespace {

// A flag read back as 0 or 1; any other stored value is damaged and gives the default.
void LoadFlag(HKEY hKey, const char* sName, int& nValue) {
  int nStored = 0;
  if (IReg::RegLoadInt(hKey, sName, nStored) && (nStored == 0 || nStored == 1)) nValue = nStored;
}

}  // namespace

const char* const CFunctionE_CreatePolyMillPath::REG_KEY = "Vexa-Cam\\Strakel\\CreatePolyMillPath";

CFunctionE_CreatePolyMillPath::CFunctionE_CreatePolyMillPath() {
  if (HKEY hKey = IReg::GetRegLoadKey(REG_KEY); hKey != nullptr) {
    LoadFlag(hKey, "m_bInToOut", m_bInToOut);
    LoadFlag(hKey, "m_bCounterClockwise", m_bCounterClockwise);
    LoadFlag(hKey, "m_bCreateAccuratePath", m_bCreateAccuratePath);
    LoadFlag(hKey, "m_bCreateNormalPath", m_bCreateNormalPath);
    LoadFlag(hKey, "m_nPathMode", m_nPathMode);
    ::RegCloseKey(hKey);
  }
  // The baseline has to follow the loading, since both the destructor and a confirmed dialog pass
  // it on when they store the options.
  m_startOptions = Options();
}

CFunctionE_CreatePolyMillPath::~CFunctionE_CreatePolyMillPath() {
  Options().StoreChanged(m_startOptions);
}

COptionValues CFunctionE_CreatePolyMillPath::Options() const {
  COptionValues options(REG_KEY);
  // These names pair with the LoadFlag calls in the constructor, and both lists must change
  // together.
  options.DWord("m_bInToOut", m_bInToOut);
  options.DWord("m_bCounterClockwise", m_bCounterClockwise);
  options.DWord("m_bCreateAccuratePath", m_bCreateAccuratePath);
  options.DWord("m_bCreateNormalPath", m_bCreateNormalPath);
  options.DWord("m_nPathMode", m_nPathMode);
  return options;
}

int CFunctionE_CreatePolyMillPath::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_CREATE_PATH) + ":" + StrakelString(IDS_NO_PATH_KEY);
  return 1;
}

int CFunctionE_CreatePolyMillPath::DoFunction(IFunctionModuleInfo* pInfo, CDC*, CPoint) {
  CPtrArray features;
  CRect extent;
  IMillLayer* pLayer = GetMillWorkLayer(pInfo);
  // Returns 0 when there is nothing to work on. From the dialog on the result is 1, even after
  // Cancel.
  if (!GetSelectedFeatures(pInfo, features, extent) || pLayer == nullptr) return 0;
  // Only polygons of this type reach the dialog and the loop below, which is what makes the later
  // cast to IMillPoly valid.
  CPtrArray polys;
  for (INT_PTR i = 0; i < features.GetSize(); ++i)
    if (static_cast<IFeature*>(features[i])->GetTypeCode() == OBJ_MILLPOLY) polys.Add(features[i]);
  CCreateToolPathDlg dlg(pInfo->GetGraphicWnd()->GetWnd());
  dlg.m_pFeatures = &polys;
  dlg.m_pLayer = pLayer;
  dlg.m_pUnitInfo = pInfo->GetUnitInfo();
  dlg.m_pCoverMap = &m_coverMap;
  dlg.m_bInToOut = m_bInToOut;
  dlg.m_bCounterClockwise = m_bCounterClockwise;
  dlg.m_bNormal = m_bCreateNormalPath;
  dlg.m_bTrim = m_bCreateAccuratePath;
  dlg.m_nPathMode = m_nPathMode;
  if (dlg.DoModal() != IDOK) return 1;
  // The comparison reduces the dialog's value to 0 or 1, the only values LoadFlag accepts. Another
  // number would be stored and then rejected in the next session.
  m_bInToOut = dlg.m_bInToOut != 0;
  m_bCounterClockwise = dlg.m_bCounterClockwise != 0;
  m_bCreateNormalPath = dlg.m_bNormal != 0;
  m_bCreateAccuratePath = dlg.m_bTrim != 0;
  // A mode other than 1 becomes 0, for the same reason.
  m_nPathMode = dlg.m_nPathMode == 1 ? 1 : 0;
  Options().StoreConfirmed(m_startOptions);
  IProgressBar* pProgress = pInfo->GetProgressBar();
  if (pProgress) pProgress->Show(TRUE);
  CQvRef<CUndoModifyFeature> pRecord(new CUndoModifyFeature(StrakelString(IDS_CREATE_PATH)));
  CMillPathBuilder builder(m_bInToOut, m_bCounterClockwise);
  int nPathless = 0;
  INT_PTR nCounter = 0;
  for (INT_PTR i = 0; i < polys.GetSize(); ++i) {
    auto* pPoly = static_cast<IMillPoly*>(polys[i]);
    const int nTool = pPoly->GetTool();
    // The cover table is indexed by tool number. With a table of 5 entries, tool 4 reads
    // m_aCover[4], while tool 5, tool 0 and negative numbers fall back to 0.
    const int nCover = nTool > 0 && nTool < dlg.m_aCover.GetSize() ? dlg.m_aCover[nTool] : 0;
    // Recorded before the builds and the parameter calls, so that undo holds the polygon as it
    // was.
    pRecord->PushFeature(pPoly);
    // Build runs only when normal paths are wanted, and only its failures are counted for the
    // report.
    if (m_bCreateNormalPath && !builder.Build(pPoly, pLayer, FALSE, nCover, m_nPathMode == 1)) ++nPathless;
    // The accurate path is built with fixed cover and mode values, and its result does not enter
    // the count.
    if (m_bCreateAccuratePath) builder.Build(pPoly, pLayer, TRUE, 0, FALSE);
    // The options travel with the polygon. CFunctionE_ModifyMill reads these four parameters back
    // to rebuild a path the same way after a tool or Z change, so their order must stay the same
    // in both places.
    pPoly->SetParam1(m_bInToOut);
    pPoly->SetParam2(m_bCounterClockwise);
    pPoly->SetParam3(nCover);
    pPoly->SetParam4(m_nPathMode);
    // The bar moves about once per hundredth of the work. For 250 polygons the limit is 2, so
    // every third one steps it, 83 steps in all; below 100 polygons each one does.
    if (++nCounter > polys.GetSize() / 100 && pProgress) {
      pProgress->StepIt();
      nCounter = 0;
    }
  }
  if (pProgress) pProgress->Show(FALSE);
  pInfo->GetGraphicWnd()->Invalidate(&extent, TRUE);
  ResetSelect(pInfo);
  // With no polygon in the selection the record is empty, so no undo step is added and the
  // document is not marked as modified.
  if (pRecord->GetFeatureCount() > 0 && pInfo->GetUndoWnd()) {
    pInfo->GetGraphicWnd()->SetModifiedFlag(TRUE);
    // Detach gives up this method's hold on the record as it passes to the undo list.
    pInfo->GetUndoWnd()->Add(pRecord.Detach());
  }
  // The message box waits for the user, so it comes after the redraw and the undo step are done.
  if (nPathless > 0) {
    CString sReport;
    sReport.Format(StrakelString(IDS_PATHLESS_COUNT), nPathless);
    AfxMessageBox(sReport, MB_OK);
  }
  return 1;
}
