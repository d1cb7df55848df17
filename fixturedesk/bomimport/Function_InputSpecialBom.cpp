// The special BOM import command.
#include "bomimport/Function_InputSpecialBom.h"

#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <listwise/Listwise.h>

const char* const CFunction_InputSpecialBom::REG_KEY = "Vexa-ICT\\Fixturedesk\\Listwise";

CFunction_InputSpecialBom::CFunction_InputSpecialBom() {
  if (HKEY hKey = IReg::GetRegLoadKey(REG_KEY); hKey != nullptr) {
    IReg::RegLoadRegSz(hKey, "m_sPath", m_sPath);
    IReg::RegLoadInt(hKey, "m_nFormat", m_nFormat);
    ::RegCloseKey(hKey);
  }
  m_startOptions = Options();
}

CFunction_InputSpecialBom::~CFunction_InputSpecialBom() {
  Options().StoreChanged(m_startOptions);
}

COptionValues CFunction_InputSpecialBom::Options() const {
  COptionValues options(REG_KEY);
  options.Text("m_sPath", m_sPath);
  options.DWord("m_nFormat", static_cast<DWORD>(m_nFormat));
  return options;
}

void CFunction_InputSpecialBom::OnCommand(IFunctionModuleInfo* pInfo) {
  // The import's own dialog takes the path and format; an OK hands them back once the import ran.
  if (Listwise(pInfo, m_sPath, m_nFormat) != 0) Options().StoreConfirmed(m_startOptions);
}
