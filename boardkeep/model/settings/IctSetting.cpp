// CIctSetting: the registry-backed ICT options.
#include "model/settings/IctSetting.h"

#include <corekit/IReg.h>

const char* const CIctSetting::REG_KEY = "Vexa-ICT\\Boardkeep\\IctSetting";

CIctSetting::CIctSetting() {
  HKEY hKey = IReg::GetRegLoadKey(REG_KEY);
  if (hKey == nullptr) return;
  IReg::RegLoadInt(hKey, "m_iNcPinTest", m_iNcPinTest);
  IReg::RegLoadInt(hKey, "m_bTPviaBothSide", m_bTPviaBothSide);
  RegCloseKey(hKey);
}

CIctSetting::~CIctSetting() {
  HKEY hKey = IReg::GetRegStoreKey(REG_KEY);
  if (hKey == nullptr) return;
  IReg::RegStoreDWord(hKey, "m_iNcPinTest", static_cast<DWORD>(m_iNcPinTest));
  IReg::RegStoreDWord(hKey, "m_bTPviaBothSide", static_cast<DWORD>(m_bTPviaBothSide));
  RegCloseKey(hKey);
}
