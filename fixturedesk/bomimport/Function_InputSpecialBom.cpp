// The special BOM import command.
#include "bomimport/Function_InputSpecialBom.h"

#include <corekit/IReg.h>
#include <listwise/Listwise.h>

const char* const CFunction_InputSpecialBom::REG_KEY = "Vexa-ICT\\Fixturedesk\\Listwise";

CFunction_InputSpecialBom::CFunction_InputSpecialBom() {
  HKEY hKey = IReg::GetRegLoadKey(REG_KEY);
  if (hKey == nullptr) return;
  IReg::RegLoadRegSz(hKey, "m_sPath", m_sPath);
  IReg::RegLoadInt(hKey, "m_nFormat", m_nFormat);
  ::RegCloseKey(hKey);
}

CFunction_InputSpecialBom::~CFunction_InputSpecialBom() {
  HKEY hKey = IReg::GetRegStoreKey(REG_KEY);
  if (hKey == nullptr) return;
  IReg::RegStoreRegSz(hKey, "m_sPath", m_sPath);
  IReg::RegStoreDWord(hKey, "m_nFormat", static_cast<DWORD>(m_nFormat));
  ::RegCloseKey(hKey);
}

void CFunction_InputSpecialBom::OnCommand(IFunctionModuleInfo* pInfo) {
  Listwise(pInfo, m_sPath, m_nFormat);
}
