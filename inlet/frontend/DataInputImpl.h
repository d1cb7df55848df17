// CDataInputImpl: the import object. Each import reloads its kind's four remembered strings
// from the registry, runs, and stores them again under the same key.
#pragma once

#include <common/QvUnknown.h>
#include <corekit/OptionValues.h>
#include <inlet/IDataInput.h>

class CDataInputImpl : public IQvUnknownImpl<IDataInput> {
public:
  /// The registry keys below HKEY_CURRENT_USER\Software of the two import kinds.
  static constexpr const char* kGerberDrillKey = "Vexa-Cam\\Inlet\\Setting";
  static constexpr const char* kOdbKey = "Vexa-Cam\\Inlet\\Setting\\ODB";

  CString GetBrowsePath() override;
  BOOL InputGerberDrill(IDataInputPara* pPara) override;
  BOOL InputOdb(IDataInputPara* pPara) override;

  /// Sets the defaults, then reads each value stored as a string (cut to 259 characters).
  void LoadSettings(const char* pszKey);
  /// Writes the values changed since the last LoadSettings, under the store's hold.
  void StoreSettings(const char* pszKey) const;

  CString m_sBrowsePath;
  CString m_sInclude = "*.*";
  CString m_sExclude;
  CString m_sLoadStepName;

private:
  /// The four values as kept in the key pszKey, as they are now.
  COptionValues Options(const char* pszKey) const;
  COptionValues m_startOptions;  ///< the values as LoadSettings read them
};
