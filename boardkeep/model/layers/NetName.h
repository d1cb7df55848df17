// CNetName: the net-name map shared by test layers.
#pragma once

#include <boardkeep/INetName.h>
#include <common/QvUnknown.h>

#include <base/Collections.h>

class CNetName : public IQvUnknownImpl<INetName> {
public:
  /// Current version of the record.
  static constexpr int kVersion = 0;

  CNetName();
  ~CNetName() override;

  int Add(LPCSTR lpszName) override;
  int AddGenerated() override;
  void RebuildNames() override;
  CString GetName(int nIndex) override;
  int Find(LPCSTR lpszName) override;
  void SetName(int nIndex, LPCSTR lpszName) override;
  int GetSize() override;
  BOOL Serialize(CArchive& ar) override;

private:
  /// Enters a name not yet in the lookup under the next index.
  int Enter(const CString& sName);

  CMap<CString, LPCTSTR, int, int> m_lookup;
  CStringArray m_names;
};
