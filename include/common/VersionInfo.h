// CVersionInfo: the ready-made IVersion object that a library's version class hands out from
// its CreateVersion.
#pragma once

#include "QvUnknown.h"
#include "Version.h"

class CVersionInfo : public IQvUnknownImpl<IVersion> {
public:
  CVersionInfo(UINT nVersion, UINT nCompatibleVersion, const char* sName)
      : m_nVersion(nVersion), m_nCompatibleVersion(nCompatibleVersion), m_sName(sName) {}

  UINT GetVersion() override { return m_nVersion; }
  UINT GetCompatibleVersion() override { return m_nCompatibleVersion; }
  CString GetName() override { return m_sName; }

private:
  UINT m_nVersion;
  UINT m_nCompatibleVersion;
  CString m_sName;
};
