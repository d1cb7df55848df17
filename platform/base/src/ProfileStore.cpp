// CProfileStore: profile settings as typed registry values below the application's key.
#include <base/ProfileStore.h>

#include <algorithm>
#include <vector>

namespace {

// Deletes `name` below `parent` with everything below it.
LONG DeleteTree(HKEY parent, const char* name) {
  HKEY key = nullptr;
  LONG error = RegOpenKeyEx(parent, name, 0, KEY_READ, &key);
  if (error != ERROR_SUCCESS) return error;
  char child[1024];
  DWORD size = sizeof child;
  // The index stays 0 because deleting a child moves the next one to the front. A fixed step
  // upwards would pass over every second child.
  while (RegEnumKeyEx(key, 0, child, &size, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS) {
    error = DeleteTree(key, child);
    if (error != ERROR_SUCCESS) break;
    // The call has replaced size with the length of the name it returned. Without the reset, a
    // name of 2 letters would leave room for 2 bytes only, and a longer one after it would end the
    // loop early.
    size = sizeof child;
  }
  RegCloseKey(key);
  // RegDeleteKey refuses a key that still has sub-keys, so this comes after the children are gone.
  return error == ERROR_SUCCESS ? RegDeleteKey(parent, name) : error;
}

// Reads a value of `type` whole; false when it is missing or of another type.
bool ReadValue(HKEY key, LPCTSTR entry, DWORD type, std::vector<BYTE>& data) {
  DWORD found = REG_NONE, size = 0;
  // With no buffer the call gives only the type and size, which decide whether to go on and how
  // much to allocate.
  if (RegQueryValueEx(key, entry, nullptr, &found, nullptr, &size) != ERROR_SUCCESS || found != type) return false;
  data.resize(size);
  // Type and size are compared again because the value can change between the two queries.
  return RegQueryValueEx(key, entry, nullptr, &found, data.data(), &size) == ERROR_SUCCESS && found == type &&
         size == data.size();
}

}  // namespace

// An empty path means that company or profile is not set. The methods below take it as having no
// store: reads give the default and writes fail.
CString CProfileStore::AppKeyPath() const {
  if (m_sCompany.IsEmpty() || m_sProfile.IsEmpty()) return CString();
  return "Software\\" + m_sCompany + "\\" + m_sProfile;
}

// The caller owns the returned key and closes it with RegCloseKey; null means there is no path or
// the key could not be opened.
HKEY CProfileStore::GetAppRegistryKey() const {
  const CString path = AppKeyPath();
  HKEY key = nullptr;
  if (path.IsEmpty()) return nullptr;
  RegCreateKeyEx(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &key,
                 nullptr);
  return key;
}

// Creates the section when it is missing, so it is meant for writes. The caller closes the key.
HKEY CProfileStore::GetSectionKey(LPCTSTR section) const {
  const CString path = AppKeyPath();
  HKEY key = nullptr;
  if (path.IsEmpty() || !section) return nullptr;
  RegCreateKeyEx(HKEY_CURRENT_USER, path + "\\" + section, 0, nullptr, REG_OPTION_NON_VOLATILE,
                 KEY_READ | KEY_WRITE, nullptr, &key, nullptr);
  return key;
}

// Opens without creating, so that asking for a setting leaves no empty section behind.
HKEY CProfileStore::OpenSectionForRead(LPCTSTR section) const {
  const CString path = AppKeyPath();
  HKEY key = nullptr;
  if (path.IsEmpty() || !section) return nullptr;
  RegOpenKeyEx(HKEY_CURRENT_USER, path + "\\" + section, 0, KEY_READ, &key);
  return key;
}

UINT CProfileStore::GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue) const {
  HKEY key = OpenSectionForRead(section);
  if (!key) return static_cast<UINT>(defaultValue);
  std::vector<BYTE> data;
  // A REG_DWORD of another length is treated as missing, since the code below reads four bytes.
  const bool found = ReadValue(key, entry, REG_DWORD, data) && data.size() == 4;
  RegCloseKey(key);
  if (!found) return static_cast<UINT>(defaultValue);
  // Lowest byte first, whatever the machine's byte order: 01 02 00 00 gives 0x0201, which is 513.
  // The top byte is cast before the shift so that it does not run into the sign bit of an int.
  return data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<UINT>(data[3]) << 24);
}

CString CProfileStore::GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue) const {
  HKEY key = OpenSectionForRead(section);
  if (!key) return CString(defaultValue);
  std::vector<BYTE> data;
  const bool found = ReadValue(key, entry, REG_SZ, data);
  RegCloseKey(key);
  if (!found) return CString(defaultValue);
  // The text ends at the first NUL, or at the end of the data when there is none.
  const auto end = std::find(data.begin(), data.end(), BYTE(0));
  return CString(reinterpret_cast<const char*>(data.data()), static_cast<int>(end - data.begin()));
}

// On success the caller owns *data and frees it with delete[]. An empty value still gets a
// one-byte array, so success gives a pointer to free even when *bytes is 0. On a later failure the
// outputs stay null and 0.
BOOL CProfileStore::GetProfileBinary(LPCTSTR section, LPCTSTR entry, LPBYTE* data, UINT* bytes) const {
  if (!data || !bytes) return FALSE;
  *data = nullptr;
  *bytes = 0;
  HKEY key = OpenSectionForRead(section);
  if (!key) return FALSE;
  std::vector<BYTE> value;
  const bool found = ReadValue(key, entry, REG_BINARY, value);
  RegCloseKey(key);
  if (!found) return FALSE;
  *data = new BYTE[value.size() ? value.size() : 1];
  std::copy(value.begin(), value.end(), *data);
  *bytes = static_cast<UINT>(value.size());
  return TRUE;
}

BOOL CProfileStore::WriteValue(LPCTSTR section, LPCTSTR entry, DWORD type, const BYTE* data, DWORD size) {
  HKEY key = GetSectionKey(section);
  if (!key) return FALSE;
  const LONG error = RegSetValueEx(key, entry, 0, type, data, size);
  RegCloseKey(key);
  return error == ERROR_SUCCESS;
}

BOOL CProfileStore::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value) {
  const DWORD v = static_cast<DWORD>(value);
  const BYTE data[4] = {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)};
  return WriteValue(section, entry, REG_DWORD, data, 4);
}

// Null arguments select a deletion: a null entry removes the whole section, a null value removes
// one entry, and otherwise the text is stored.
BOOL CProfileStore::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) {
  const CString path = AppKeyPath();
  if (path.IsEmpty() || !section) return FALSE;
  if (!entry) {
    HKEY app = GetAppRegistryKey();
    if (!app) return FALSE;
    const LONG error = DeleteTree(app, section);
    RegCloseKey(app);
    // A section that was not there counts as deleted.
    return error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND;
  }
  if (!value) {
    HKEY key = nullptr;
    // Opened rather than created, so deleting an entry does not bring an absent section into
    // being; a failed open is answered TRUE.
    if (RegOpenKeyEx(HKEY_CURRENT_USER, path + "\\" + section, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return TRUE;
    const LONG error = RegDeleteValue(key, entry);
    RegCloseKey(key);
    return error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND;
  }
  const CString text(value);
  // The closing NUL is stored too: "abc" takes 4 bytes.
  return WriteValue(section, entry, REG_SZ, reinterpret_cast<const BYTE*>(text.GetString()),
                    static_cast<DWORD>(text.GetLength() + 1));
}

BOOL CProfileStore::WriteProfileBinary(LPCTSTR section, LPCTSTR entry, LPBYTE data, UINT bytes) {
  return WriteValue(section, entry, REG_BINARY, data, bytes);
}
