// CIctSetting: the registry-backed ICT options. They are read once when the object is made, and
// those changed are written when they are set (the user's confirmed choice) and when it goes,
// under "Vexa-ICT\Boardkeep\IctSetting".
#pragma once

#include <corekit/OptionValues.h>
#include <boardkeep/IIctSetting.h>
#include <common/QvUnknown.h>

class CIctSetting : public IQvUnknownImpl<IIctSetting> {
public:
  /// The key below HKEY_CURRENT_USER\Software.
  static const char* const REG_KEY;

  CIctSetting();
  ~CIctSetting() override;

  void SetNcPinTest(int nValue) override;
  int GetNcPinTest() override { return m_iNcPinTest; }
  void SetTPviaBothSide(BOOL bValue) override;
  BOOL GetTPviaBothSide() override { return m_bTPviaBothSide; }

private:
  int m_iNcPinTest = 0;
  BOOL m_bTPviaBothSide = FALSE;

  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};
