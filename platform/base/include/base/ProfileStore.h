// CProfileStore: the application's profile settings, kept in the registry under
// HKEY_CURRENT_USER\Software\<company>\<profile>\<section>. The application object forwards its
// GetProfile.../WriteProfile... calls here.
#pragma once

#include <base/Registry.h>
#include <base/String.h>

#include "platform_baseExport.h"

class PLATFORM_BASE_API CProfileStore {
public:
  // The company key (SetRegistryKey) and the profile name under it (the application's name).
  void SetRegistryKey(LPCTSTR company) { m_sCompany = company; }
  void SetProfileName(LPCTSTR profile) { m_sProfile = profile; }
  const CString& GetRegistryKey() const { return m_sCompany; }
  const CString& GetProfileName() const { return m_sProfile; }

  // The REG_DWORD value, or `defaultValue` when it is missing or of another type.
  UINT GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue) const;
  BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value);
  // The REG_SZ value, or `defaultValue` when it is missing or of another type.
  CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue = nullptr) const;
  // A null `entry` deletes the whole section, a null `value` deletes the entry.
  BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value);
  // The REG_BINARY value in a new[] buffer the caller deletes; FALSE (and null) when it is
  // missing or of another type.
  BOOL GetProfileBinary(LPCTSTR section, LPCTSTR entry, LPBYTE* data, UINT* bytes) const;
  BOOL WriteProfileBinary(LPCTSTR section, LPCTSTR entry, LPBYTE data, UINT bytes);

  // The application key and a section key, created when missing, for the caller to close; null
  // when no registry key is set or the key cannot be made.
  HKEY GetAppRegistryKey() const;
  HKEY GetSectionKey(LPCTSTR section) const;

private:
  // Software\<company>\<profile>, or empty when either name is missing.
  CString AppKeyPath() const;
  // The section key opened for reading only: reading a setting never creates keys.
  HKEY OpenSectionForRead(LPCTSTR section) const;
  BOOL WriteValue(LPCTSTR section, LPCTSTR entry, DWORD type, const BYTE* data, DWORD size);

  CString m_sCompany;
  CString m_sProfile;
};
