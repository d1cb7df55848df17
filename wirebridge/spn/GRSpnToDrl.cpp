// The SPN to drill command: its settings, its run and the drill file it writes.
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <base/Path.h>
#include <base/Prompt.h>
#include <base/Registry.h>
#include <base/ResourceScope.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>
#include <common/QvRef.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <strakel/Function_OutputDrl.h>
#include <strakel/OutputExcellon.h>
#include <wirebridge/Function_ConvertGRSpnToDrl.h>
#include <wirebridge/SpnReader.h>

#include <new>

#include "res/WirebridgeResource.h"
#include "text/PaneLine.h"
#include "spn/GRSpnToDrlDlg.h"

namespace {

// FALSE when the file was there, the user kept it, or it could not be written.
BOOL WriteDrlFile(const CString& sPath, IDrlLayer* pLayer, _FILE_FORMAT_INFO format) {
  if (PathFileExists(sPath) &&
      AfxMessageBox(WirebridgeString(IDS_WIREBRIDGE_REPLACE_FILE) + " -- " + sPath, MB_YESNO) != IDYES)
    return TRUE;
  // The writer gets a pointer to this function's own copy of the format, so nothing it does there
  // reaches the command's saved settings.
  COutputExcellon writer(&format, 0, 0);
  return writer.Output(sPath, pLayer) ? TRUE : FALSE;
}

}  // namespace

// Without a registry key the members keep their defaults. The snapshot in m_startOptions comes
// last, after loading, so that it describes the settings as this object found them; the destructor
// hands it to StoreChanged.
CFunction_ConvertGRSpnToDrl::CFunction_ConvertGRSpnToDrl() {
  if (HKEY hKey = IReg::GetRegLoadKey(kGRSpnToDrlKey); hKey != nullptr) {
    IReg::RegLoadRegSz(hKey, "m_sSpnPath", m_sSpnPath);
    CFunction_OutputDrl::LoadEnvionment_FileFormatInfo(hKey, m_FileFormat);
    ::RegCloseKey(hKey);
  }
  m_startOptions = Options();
}

CFunction_ConvertGRSpnToDrl::~CFunction_ConvertGRSpnToDrl() {
  Options().StoreChanged(m_startOptions);
}

// The value name and the format pair must match what the constructor reads, or a stored setting
// would not come back.
COptionValues CFunction_ConvertGRSpnToDrl::Options() const {
  COptionValues options(kGRSpnToDrlKey);
  options.Text("m_sSpnPath", m_sSpnPath);
  CFunction_OutputDrl::SaveEnvionment_FileFormatInfo(options, m_FileFormat);
  return options;
}

// The dialog works on copies, so Cancel leaves the members as they were. The settings are stored
// before the conversion runs, which keeps the user's choice even when Convert fails.
void CFunction_ConvertGRSpnToDrl::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(WirebridgeResources());
  CGRSpnToDrlDlg dlg;
  dlg.m_sSpnPath = m_sSpnPath;
  dlg.m_FileFormat = m_FileFormat;
  if (dlg.DoModal() != IDOK) return;
  m_sSpnPath = dlg.m_sSpnPath;
  m_FileFormat = dlg.m_FileFormat;
  Options().StoreConfirmed(m_startOptions);
  Convert(pInfo);
}

BOOL CFunction_ConvertGRSpnToDrl::Convert(IFunctionModuleInfo* pInfo) {
  IOutputWnd* pOut = pInfo->GetOutputWnd();
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  CQvRef<IDrlLayer> layer(pFactory != nullptr ? pFactory->CreateDrlLayer() : nullptr);
  if (pOut != nullptr) pOut->ResetContent();
  PaneLine(pOut, "---" + WirebridgeString(IDS_WIREBRIDGE_SPN_TITLE) + "---");
  PaneLine(pOut, "");
  PaneLine(pOut, "Reading spn...");
  // A null layer skips the reading and ends in the failure line. Lines the reader merely reports
  // do not clear bDone, but a read that stops early does, and then no drill file is written.
  BOOL bDone = layer && ReadSpnFile(m_sSpnPath, layer.Get(), pOut);
  if (bDone) {
    PaneLine(pOut, "Output drl...");
    bDone = WriteDrlFile(SpnDrillPath(m_sSpnPath), layer.Get(), m_FileFormat);
  }
  PaneLine(pOut, "");
  PaneLine(pOut, WirebridgeString(bDone ? IDS_WIREBRIDGE_DONE : IDS_WIREBRIDGE_FAIL));
  return bDone;
}

void CFunction_ConvertGRSpnToDrl::GetDoingDescription(CString& sDescription) {
  sDescription = "Convert Genrad SPN to Drl";
}

IFunctionModule* CreateFunction_GRSpnToDrl() {
  return new (std::nothrow) CFunction_ConvertGRSpnToDrl();
}
