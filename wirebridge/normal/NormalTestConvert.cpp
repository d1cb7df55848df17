// The normal test convert command: its settings, its dialog and its run.
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <base/Registry.h>
#include <base/ResourceScope.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <wirebridge/Function_NormalTestConvert.h>

#include <new>

#include "normal/NormalTestConvertDlg.h"
#include "res/WirebridgeResource.h"
#include "text/PaneLine.h"

// Loads the options of the convert command, shows them in its dialog and runs the conversion with
// the paths chosen there. Convert clears the old data, reads one input, normalises the steps and
// only then writes the chosen outputs, which work on the normalised steps. The options live in the
// members between runs; m_startOptions holds them as loaded and is passed along whenever they are
// stored.
CFunction_NormalTestConvert::CFunction_NormalTestConvert() {
  if (HKEY hKey = IReg::GetRegLoadKey(kNormalTestConvertKey); hKey != nullptr) {
    int nAddIcGroundSteps = m_bAddIcGroundSteps;
    if (IReg::RegLoadInt(hKey, "m_bAddIcGroundSteps", nAddIcGroundSteps)) m_bAddIcGroundSteps = nAddIcGroundSteps;
    IReg::RegLoadInt(hKey, "m_nInputType", m_nInputType);
    // The value is read into a copy and taken over only when the read succeeds, so a value missing
    // from the registry leaves the default in place.
    int nNotOutputNC = m_bNotOutputNC;
    if (IReg::RegLoadInt(hKey, "m_bNotOutputNC", nNotOutputNC)) m_bNotOutputNC = nNotOutputNC;
    ::RegCloseKey(hKey);
  }
  // A damaged value would choose no input at all.
  if (m_nInputType != 0 && m_nInputType != 1) m_nInputType = 0;
  // Taken after the correction above, so it holds the input type the command really starts with.
  m_startOptions = Options();
}

CFunction_NormalTestConvert::~CFunction_NormalTestConvert() {
  Options().StoreChanged(m_startOptions);
}

// The names must stay the same as those the constructor reads, or a stored option would not be
// found again.
COptionValues CFunction_NormalTestConvert::Options() const {
  COptionValues options(kNormalTestConvertKey);
  options.DWord("m_bAddIcGroundSteps", static_cast<DWORD>(m_bAddIcGroundSteps));
  options.DWord("m_nInputType", static_cast<DWORD>(m_nInputType));
  options.DWord("m_bNotOutputNC", static_cast<DWORD>(m_bNotOutputNC));
  return options;
}

void CFunction_NormalTestConvert::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  // Entered before the dialog is constructed and held until the end, so that the dialog is created
  // and run with these resources.
  CResourceScope scope(WirebridgeResources());
  CNormalTestConvertDlg dlg;
  dlg.m_bAddIcGroundSteps = m_bAddIcGroundSteps;
  dlg.m_nInputType = m_nInputType;
  dlg.m_bNotOutputNC = m_bNotOutputNC;
  // The dialog worked on copies, so a cancel leaves the options as they were.
  if (dlg.DoModal() != IDOK) return;
  m_bAddIcGroundSteps = dlg.m_bAddIcGroundSteps;
  // Anything but 1 becomes 0, the same rule as in the constructor, so Convert always has one of
  // its two inputs.
  m_nInputType = dlg.m_nInputType == 1 ? 1 : 0;
  m_bNotOutputNC = dlg.m_bNotOutputNC;
  Options().StoreConfirmed(m_startOptions);
  NORMAL_TEST_FILES files;
  files.sJetPath = dlg.m_sJetPath;
  files.sTriPath = dlg.m_sTriPath;
  files.bMts = dlg.m_bMts;
  files.sMtsPath = dlg.m_sMtsPath;
  files.bIp5800 = dlg.m_bIp5800;
  files.sIp5800Path = dlg.m_sIp5800Path;
  Convert(pInfo->GetOutputWnd(), files);
}

// Returns TRUE once the input has been read. A failed or cancelled output does not stop the run:
// the other one is still written, and the pane still gets its "End".
BOOL CFunction_NormalTestConvert::Convert(IOutputWnd* pOut, const NORMAL_TEST_FILES& files) {
  CResourceScope scope(WirebridgeResources());
  if (pOut != nullptr) pOut->ResetContent();
  // Nothing of an earlier run may reach this run's files.
  ClearData();
  const BOOL bRead = m_nInputType == 1 ? ReadTri(files.sTriPath, pOut) : ReadJet(files.sJetPath, pOut);
  if (!bRead) return FALSE;
  NormaliseSteps(pOut);
  if (files.bMts) WriteMts(files.sMtsPath, pOut);
  if (files.bIp5800) WriteIp5800(files.sIp5800Path, pOut);
  PaneLine(pOut, "");
  PaneLine(pOut, "End");
  return TRUE;
}

void CFunction_NormalTestConvert::GetDoingDescription(CString& sDescription) {
  sDescription = "Normal TestData Converter";
}

IFunctionModule* CreateFunction_NormalTestConvert() {
  // Gives null instead of throwing when there is no memory for the object.
  return new (std::nothrow) CFunction_NormalTestConvert();
}
