// CIctSetting: the registry-backed ICT options.
#include "model/settings/IctSetting.h"

#include <corekit/IReg.h>
#include <corekit/OptionValues.h>

// Reads two options from the registry at construction and keeps a snapshot of them, which is
// passed along whenever the options are stored. The setters store at once, and the destructor
// stores what has changed.
const char* const CIctSetting::REG_KEY = "Vexa-ICT\\Boardkeep\\IctSetting";

CIctSetting::CIctSetting() {
  if (HKEY hKey = IReg::GetRegLoadKey(REG_KEY); hKey != nullptr) {
    IReg::RegLoadInt(hKey, "m_iNcPinTest", m_iNcPinTest);
    IReg::RegLoadInt(hKey, "m_bTPviaBothSide", m_bTPviaBothSide);
    RegCloseKey(hKey);
  }
  // Taken after the reads, so the loaded values count as the starting point; without the key, the
  // defaults 0 and FALSE do.
  m_startOptions = Options();
}

CIctSetting::~CIctSetting() {
  Options().StoreChanged(m_startOptions);
}

void CIctSetting::SetNcPinTest(int nValue) {
  m_iNcPinTest = nValue;
  Options().StoreConfirmed(m_startOptions);
}

void CIctSetting::SetTPviaBothSide(BOOL bValue) {
  m_bTPviaBothSide = bValue;
  Options().StoreConfirmed(m_startOptions);
}

COptionValues CIctSetting::Options() const {
  COptionValues options(REG_KEY);
  options.DWord("m_iNcPinTest", static_cast<DWORD>(m_iNcPinTest));
  options.DWord("m_bTPviaBothSide", static_cast<DWORD>(m_bTPviaBothSide));
  return options;
}
