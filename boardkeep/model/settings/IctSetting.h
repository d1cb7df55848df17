// CIctSetting: the registry-backed ICT options. They are read once when the object is made and
// written once when it goes, under "Vexa-ICT\Boardkeep\IctSetting".
#pragma once

#include <boardkeep/IIctSetting.h>
#include <common/QvUnknown.h>

class CIctSetting : public IQvUnknownImpl<IIctSetting> {
public:
  /// The key below HKEY_CURRENT_USER\Software.
  static const char* const REG_KEY;

  CIctSetting();
  ~CIctSetting() override;

  void SetNcPinTest(int nValue) override { m_iNcPinTest = nValue; }
  int GetNcPinTest() override { return m_iNcPinTest; }
  void SetTPviaBothSide(BOOL bValue) override { m_bTPviaBothSide = bValue; }
  BOOL GetTPviaBothSide() override { return m_bTPviaBothSide; }

private:
  int m_iNcPinTest = 0;
  BOOL m_bTPviaBothSide = FALSE;
};
