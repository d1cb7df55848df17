// The automatic line-to-pad conversion command.
#include <strakel/Function_AutoConvertLinePad.h>

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IProgressBar.h>
#include <IUndo.h>
#include <IUndoWnd.h>
#include <IUnitInfo.h>
#include <base/ResourceScope.h>
#include <common/QvRef.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPhysicLayer.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <trackfold/ITrackfold.h>

#include <utility>

#include "linepad/AutoConvertLinePadDlg.h"
#include "res/StrakelResource.h"

// Runs the conversion as one command. The constructor loads the last deflate value from the
// registry, OnThreadCommand shows the dialog, lets the trackfold service do the work and reports
// the counts, and the destructor stores the options once more. m_nDeflate stays in board units;
// the dialog alone sees it in the display unit. m_startOptions is the snapshot given to both store
// calls, so it has to be taken after the registry has been read.
const char* const CFunction_AutoConvertLinePad::REG_KEY = "Vexa-Cam\\Strakel\\AutoConvertLinePad";

namespace {

// The graphic layer at a combo index of the layer list, or null.
IPhysicLayer* GraphicLayerAt(ILayerList* pList, int nIndex) {
  // A negative index, as a combo box gives with nothing selected, yields null just like one past
  // the end, so the caller has a single test to make.
  if (nIndex < 0 || nIndex >= pList->GetLayerCount()) return nullptr;
  ILayer* pLayer = pList->GetLayer(nIndex);
  // The kind is tested before the cast because static_cast checks nothing at run time.
  return pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC ? static_cast<IPhysicLayer*>(pLayer) : nullptr;
}

void ReportResult(IFunctionModuleInfo* pInfo, ITrackfold* pService, CQvRef<IUndo> pUndo) {
  int nOverlapped = 0;
  int nShorted = 0;
  int nCopied = 0;
  pService->GetResultCounts(&nOverlapped, &nShorted, &nCopied);
  CString sText;
  // The arguments stand in the order copied, overlapped, shorted, unlike the order GetResultCounts
  // fills them in; the placeholders of the string resource depend on it.
  sText.Format(StrakelString(IDS_AUTO_CONVERT_RESULT), nCopied, nOverlapped, nShorted);
  AfxMessageBox(sText.GetString());
  if (!pUndo) return;
  if (IUndoWnd* pUndoWnd = pInfo->GetUndoWnd()) pUndoWnd->Add(pUndo.Detach());
}

}  // namespace

CFunction_AutoConvertLinePad::CFunction_AutoConvertLinePad() {
  if (HKEY hKey = IReg::GetRegLoadKey(REG_KEY); hKey != nullptr) {
    LONG nValue = m_nDeflate;
    // nValue starts from the member, and a failed read leaves the default in place.
    if (IReg::RegLoadLong(hKey, "m_nDeflate", nValue)) m_nDeflate = nValue;
    RegCloseKey(hKey);
  }
  m_startOptions = Options();
}

CFunction_AutoConvertLinePad::~CFunction_AutoConvertLinePad() {
  Options().StoreChanged(m_startOptions);
}

COptionValues CFunction_AutoConvertLinePad::Options() const {
  COptionValues options(REG_KEY);
  options.DWord("m_nDeflate", static_cast<DWORD>(m_nDeflate));
  return options;
}

void CFunction_AutoConvertLinePad::GetDoingDescription(CString& sDescription) {
  CResourceScope scope(StrakelResources());
  sDescription = StrakelString(IDS_AUTO_CONVERT_LINE_PAD);
}

void CFunction_AutoConvertLinePad::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(StrakelResources());
  CQvRef<ITrackfold> pService(CreateITrackfold());
  if (!pService) {
    AfxMessageBox("Cann't Create ITrackfold!");
    return;
  }
  IGraphicData* pData = pInfo->GetGraphicData();
  IUnitInfo* pUnit = pInfo->GetUnitInfo();
  ILayerList* pList = pData != nullptr ? pData->GetLayerList() : nullptr;
  const double fScale = pUnit != nullptr ? pUnit->GetUnitScale(pUnit->GetUnit()) : 1.0;
  CAutoConvertLinePadDlg dlg;
  dlg.m_pLayerList = pList;
  dlg.m_pUnitInfo = pUnit;
  // With a scale of 1000, a deflate of 1500 is shown as 1.5; a scale of 0 shows 0 instead of
  // dividing by it.
  dlg.m_dDeflate = fScale != 0.0 ? m_nDeflate / fScale : 0.0;
  if (pList == nullptr || dlg.DoModal() != IDOK) return;
  // The cast drops the fraction, so the added 0.5 rounds to the nearest unit: 1.2346 at a scale of
  // 1000 becomes 1235.1 and is kept as 1235.
  m_nDeflate = static_cast<long>(dlg.m_dDeflate * fScale + 0.5);
  Options().StoreConfirmed(m_startOptions);
  IPhysicLayer* pMask = GraphicLayerAt(pList, dlg.m_nMaskLayer);
  IPhysicLayer* pLinePad = GraphicLayerAt(pList, dlg.m_nLinePadLayer);
  if (pMask == nullptr || pLinePad == nullptr) return;
  IProgressBar* pBar = pInfo->GetProgressBar();
  if (pBar != nullptr) pBar->Show(TRUE);
  CQvRef<IUndo> pUndo;
  if (pService->ConvertLinesToPads(pInfo->GetCreateGraphicObj(), pMask, pLinePad, static_cast<int>(m_nDeflate),
                                   dlg.m_bReport ? pList : nullptr, dlg.m_bIncludeOverlapped, pBar,
                                   pInfo->GetOutputWnd(), pUndo.Receive())) {
    ReportResult(pInfo, pService.Get(), std::move(pUndo));
  } else {
    AfxMessageBox(StrakelString(IDS_FAIL_TO_DO).GetString());
  }
  if (IGraphicWnd* pView = pInfo->GetGraphicWnd()) pView->SetModifiedFlag(TRUE);
  // Success and failure both come through here, so the bar shown above is hidden again either way.
  if (pBar != nullptr) pBar->Show(FALSE);
}
