// Registry settings in keys below HKEY_CURRENT_USER\Software.
#include <corekit/IMath.h>
#include <corekit/IReg.h>

#include <vector>

namespace {

// A loaded string holds at most this many characters.
constexpr DWORD kMaxText = 259;

// A null sPath yields just the prefix, so both key openers stay below Software whatever they are
// given.
CString SoftwarePath(const char* sPath) {
  CString sKey("Software\\");
  if (sPath) sKey += sPath;
  return sKey;
}

CString IndexedName(const char* sName, const char* sSuffix) {
  CString s(sName);
  s += sSuffix;
  return s;
}

// Loading and storing an array both build element names here, so the two sides agree: element 0 of
// "a" is "a_i0", next to its "a_count".
CString ElementName(const char* sName, int k) {
  CString s;
  s.Format("%s_i%d", sName, k);
  return s;
}

}  // namespace

// Creates the key if it is missing. The caller owns the handle and must close it; null means
// failure, which the RegStore functions take as a no-op. KEY_WRITE does not include the right to
// query values, so loading needs a handle from GetRegLoadKey.
HKEY IReg::GetRegStoreKey(const char* sPath) {
  HKEY hKey = nullptr;
  DWORD nDisposition = 0;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, SoftwarePath(sPath), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                     nullptr, &hKey, &nDisposition) != ERROR_SUCCESS)
    return nullptr;
  return hKey;
}

// Opens an existing key without creating one. The caller closes the handle; a null result can be
// passed straight to the RegLoad functions, which then return FALSE.
HKEY IReg::GetRegLoadKey(const char* sPath) {
  HKEY hKey = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, SoftwarePath(sPath), 0, KEY_READ, &hKey) != ERROR_SUCCESS) return nullptr;
  return hKey;
}

// The data goes into a local first and reaches nValue after type and size are checked, so a caller
// can preset a default and keep it when FALSE comes back.
BOOL IReg::RegLoadDWord(HKEY hKey, const char* sName, DWORD& nValue) {
  if (!hKey || !sName) return FALSE;
  DWORD nType = 0;
  DWORD nData = 0;
  DWORD nSize = sizeof nData;
  if (RegQueryValueEx(hKey, sName, nullptr, &nType, reinterpret_cast<LPBYTE>(&nData), &nSize) != ERROR_SUCCESS ||
      nType != REG_DWORD || nSize != sizeof nData)
    return FALSE;
  nValue = nData;
  return TRUE;
}

BOOL IReg::RegLoadInt(HKEY hKey, const char* sName, int& nValue) {
  DWORD nData = 0;
  if (!RegLoadDWord(hKey, sName, nData)) return FALSE;
  // Undoes the cast made on storing: -1 is kept as 0xFFFFFFFF and comes back as -1.
  nValue = static_cast<int>(nData);
  return TRUE;
}

BOOL IReg::RegLoadUInt(HKEY hKey, const char* sName, UINT& nValue) {
  DWORD nData = 0;
  if (!RegLoadDWord(hKey, sName, nData)) return FALSE;
  nValue = nData;
  return TRUE;
}

BOOL IReg::RegLoadLong(HKEY hKey, const char* sName, LONG& nValue) {
  DWORD nData = 0;
  if (!RegLoadDWord(hKey, sName, nData)) return FALSE;
  nValue = static_cast<LONG>(nData);
  return TRUE;
}

// Reads the scaled integer that RegStoreDouble wrote, so nScale must be the same on both sides:
// 1.25 with scale 100 is stored as 125 and read as 125 / 100. A scale of 0 is refused before the
// division.
BOOL IReg::RegLoadDouble(HKEY hKey, const char* sName, double& fValue, LONG nScale) {
  LONG nData = 0;
  if (nScale == 0 || !RegLoadLong(hKey, sName, nData)) return FALSE;
  fValue = static_cast<double>(nData) / nScale;
  return TRUE;
}

BOOL IReg::RegLoadRegSz(HKEY hKey, const char* sName, CString& sValue) {
  if (!hKey || !sName) return FALSE;
  DWORD nType = 0;
  DWORD nSize = 0;
  // The first query passes no buffer and asks for the type and the byte count alone.
  if (RegQueryValueEx(hKey, sName, nullptr, &nType, nullptr, &nSize) != ERROR_SUCCESS || nType != REG_SZ)
    return FALSE;
  // The extra zero byte ends the text even when the stored data has no terminator of its own.
  std::vector<char> buffer(nSize + 1, '\0');
  if (nSize > 0 &&
      RegQueryValueEx(hKey, sName, nullptr, &nType, reinterpret_cast<LPBYTE>(buffer.data()), &nSize) != ERROR_SUCCESS)
    return FALSE;
  DWORD nLength = 0;
  while (nLength < nSize && buffer[nLength] != '\0') ++nLength;
  if (nLength > kMaxText) {
    // The loop below moves the cut back while the first dropped byte continues a character. With a
    // two-byte character at 258 and 259, byte 259 is a continuation, so the cut moves to 258 and
    // drops the character whole.
    nLength = kMaxText;
    // Never keep half of a UTF-8 character at the cut.
    while (nLength > 0 && (static_cast<unsigned char>(buffer[nLength]) & 0xC0) == 0x80) --nLength;
  }
  sValue = CString(buffer.data(), static_cast<int>(nLength));
  return TRUE;
}

// Elements are appended to what values already holds. A missing element ends the load with FALSE,
// and those read before it stay in the array.
BOOL IReg::RegLoadIntArray(HKEY hKey, const char* sName, CArray<int, int>& values) {
  int nCount = 0;
  if (!RegLoadInt(hKey, IndexedName(sName, "_count"), nCount)) return FALSE;
  for (int k = 0; k < nCount; ++k) {
    int nValue = 0;
    if (!RegLoadInt(hKey, ElementName(sName, k), nValue)) return FALSE;
    values.Add(nValue);
  }
  return TRUE;
}

void IReg::RegStoreDWord(HKEY hKey, const char* sName, DWORD nValue) {
  if (!hKey || !sName) return;
  RegSetValueEx(hKey, sName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&nValue), sizeof nValue);
}

void IReg::RegStoreDouble(HKEY hKey, const char* sName, double fValue, LONG nScale) {
  // IMath::Long rounds halves away from zero and saturates, so a product beyond the LONG range is
  // stored as the nearest limit and NaN as 0.
  RegStoreDWord(hKey, sName, static_cast<DWORD>(IMath::Long(nScale * fValue)));
}

void IReg::RegStoreRegSz(HKEY hKey, const char* sName, const CString& sValue) {
  if (!hKey || !sName) return;
  RegSetValueEx(hKey, sName, 0, REG_SZ, reinterpret_cast<const BYTE*>(sValue.GetString()),
                static_cast<DWORD>(sValue.GetLength()));
}

void IReg::RegStoreIntArray(HKEY hKey, const char* sName, const CArray<int, int>& values) {
  const int nCount = static_cast<int>(values.GetSize());
  RegStoreDWord(hKey, IndexedName(sName, "_count"), static_cast<DWORD>(nCount));
  for (int k = 0; k < nCount; ++k) RegStoreDWord(hKey, ElementName(sName, k), static_cast<DWORD>(values[k]));
}

// Deletes the direct subkeys; the key itself and its values stay. RegDeleteKey refuses a subkey
// that has subkeys of its own; the result is then 0, but the remaining ones are still tried.
int IReg::RegDeleteKeyTree(const char* sPath) {
  HKEY hKey = GetRegLoadKey(sPath);
  if (!hKey) return 0;
  DWORD nSubKeys = 0;
  DWORD nMaxLength = 0;
  int nResult = 1;
  if (RegQueryInfoKey(hKey, nullptr, nullptr, nullptr, &nSubKeys, &nMaxLength, nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr) != ERROR_SUCCESS) {
    RegCloseKey(hKey);
    return 0;
  }
  std::vector<char> name(nMaxLength + 1);
  // Counts down because a deletion shifts the index of the subkeys after it; going up would skip
  // some.
  for (DWORD k = nSubKeys; k-- > 0;) {
    // RegEnumKeyEx overwrites the size with the length it found, so it is set again for each name.
    DWORD nSize = nMaxLength + 1;
    if (RegEnumKeyEx(hKey, k, name.data(), &nSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS ||
        RegDeleteKey(hKey, name.data()) != ERROR_SUCCESS)
      nResult = 0;
  }
  // The key was opened here, not handed out, so it is closed here.
  RegCloseKey(hKey);
  return nResult;
}
