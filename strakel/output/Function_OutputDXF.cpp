// The command "OutputDXF": its two settings, the dialog and the writing of the chosen layers,
// through moved copies when the board has a user origin.
#include <IFunctionModuleInfo.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <common/QvRef.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <strakel/Function_OutputDXF.h>
#include <strakel/OutputDXF.h>

#include "../res/StrakelResource.h"
#include "HeldLayers.h"
#include "OutputDXFDlg.h"

// Exports the chosen layers into one DXF drawing. The constructor loads the path and unit and
// keeps a snapshot of them, OnCommand runs the dialog, confirms the settings and passes the layers
// to a COutputDXF writer, and the destructor compares the final settings with the snapshot. When
// the board has a user origin, copies are shifted and written, so the board's own layers stay
// where they are.
const char* const CFunction_OutputDXF::kRegKey = "Vexa-Cam\\Strakel\\OuputDXF";

namespace {

// One line width, 1 mil, for outlines and strokes without an aperture.
constexpr long kDefaultLineWidth = 100;

}  // namespace

CFunction_OutputDXF::CFunction_OutputDXF() {
  if (HKEY hKey = IReg::GetRegLoadKey(kRegKey); hKey != nullptr) {
    LoadEnvionment(hKey);
    RegCloseKey(hKey);
  }
  // Taken after loading, so that it holds the stored values and later differences are the user's
  // changes.
  m_startOptions = Options();
}

CFunction_OutputDXF::~CFunction_OutputDXF() {
  Options().StoreChanged(m_startOptions);
}

COptionValues CFunction_OutputDXF::Options() const {
  COptionValues options(kRegKey);
  SaveEnvionment(options);
  return options;
}

void CFunction_OutputDXF::LoadEnvionment(HKEY hKey) {
  IReg::RegLoadRegSz(hKey, "m_sPath", m_sPath);
  UINT nUnit = 0;
  // Any stored number other than 0 becomes 1, and a missing value leaves the member as it was.
  if (IReg::RegLoadUInt(hKey, "m_nUnit", nUnit)) m_nUnit = nUnit != 0 ? 1 : 0;
}

void CFunction_OutputDXF::SaveEnvionment(COptionValues& options) const {
  options.Text("m_sPath", m_sPath);
  options.DWord("m_nUnit", m_nUnit);
}

int CFunction_OutputDXF::Output(IFunctionModuleInfo* pInfo, CPtrArray& layers, CString& sPath, int nUnit) {
  COutputDXF writer(pInfo, kDefaultLineWidth, static_cast<UINT>(nUnit));
  return writer.Output(sPath, layers);
}

void CFunction_OutputDXF::OnCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(StrakelResources());
  IGraphicData* pData = pInfo->GetGraphicData();
  if (pData == nullptr) return;
  ILayerList* pList = pData->GetLayerList();
  COutputDXFDlg dlg;
  dlg.m_pLayerList = pList;
  dlg.m_nUnit = m_nUnit != 0 ? 1 : 0;
  dlg.m_sPath = m_sPath;
  if (dlg.DoModal() != IDOK) return;
  m_sPath = dlg.m_sPath;
  m_nUnit = dlg.m_nUnit != 0 ? 1 : 0;
  // Settings are confirmed before writing starts, so a failed export does not lose them.
  Options().StoreConfirmed(m_startOptions);
  CPtrArray layers;
  for (int i = 0; i < dlg.m_checked.GetSize(); ++i) layers.Add(pList->GetLayer(dlg.m_checked[i]));
  POINT origin = {0, 0};
  pData->GetOrigin(&origin);
  // Output takes the path by reference; the copy keeps m_sPath as the user entered it.
  CString sPath = m_sPath;
  int nResult = 0;
  if (origin.x == 0 && origin.y == 0) {
    nResult = Output(pInfo, layers, sPath, static_cast<int>(m_nUnit));
  } else {
    ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
    const CQvRef<IGraphicEdit> edit(pFactory->CreateGraphicEdit());
    // Moving by the negated origin brings the user origin to zero: an origin of (500, 200) gives
    // the offset (-500, -200).
    const POINT offset = {-origin.x, -origin.y};
    CHeldLayers copies;
    for (int i = 0; i < layers.GetSize(); ++i) {
      auto* pLayer = static_cast<ILayer*>(layers[i]);
      ILayer* pCopy = pFactory->CreateLayer(pLayer->GetLayerKind());
      // A kind of layer for which the factory returns no copy is left out, and the others are
      // still written.
      if (pCopy == nullptr) continue;
      copies.Adopt(pCopy);
      pCopy->CopyFrom(pLayer);
      edit->MoveLayer(pCopy, &offset);
    }
    nResult = Output(pInfo, copies.List(), sPath, static_cast<int>(m_nUnit));
  }
  if (nResult == 0) AfxMessageBox(StrakelString(IDS_FAIL_TO_DO));
}
