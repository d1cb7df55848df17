// The Win32 registry calls: handles to key paths, and each call one read or one change of the
// registry store.
#include <base/Registry.h>

#include "DesktopTypes.h"
#include "RegFile.h"
#include "RegistryStore.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using KeyPath = std::vector<std::string>;

// An open handle stands for a path and the rights asked for, not for a node of the tree. Each call
// turns its handle into such a path, checks the rights where they matter, and looks the path up
// again inside a Read or Modify of the store. A key deleted through another handle is thus noticed
// as ERROR_KEY_DELETED instead of leaving a dangling pointer. Results are copied out of the tree
// before they go to the caller's buffers, except in RegQueryInfoKey.
struct OpenKey {
  KeyPath path;   // the hive's name first
  REGSAM access;
};

// Open keys by handle value. Values start above the predefined hives and are never reused, so a
// closed handle stays invalid.
class HandleTable {
public:
  static HandleTable& Instance() {
    static HandleTable table;
    return table;
  }

  HKEY Add(OpenKey key) {
    std::lock_guard<std::mutex> guard(m_mutex);
    const ULONG_PTR value = m_nNext;
    // Values only grow: the first is 0x100000000, the next 0x100000004.
    m_nNext += 4;
    m_keys.emplace(value, std::move(key));
    return reinterpret_cast<HKEY>(value);
  }

  // Hands out a copy made under the lock, so the caller can go on with it while another thread
  // closes the handle.
  bool Find(HKEY key, OpenKey& out) {
    std::lock_guard<std::mutex> guard(m_mutex);
    auto it = m_keys.find(reinterpret_cast<ULONG_PTR>(key));
    if (it == m_keys.end()) return false;
    out = it->second;
    return true;
  }

  bool Remove(HKEY key) {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_keys.erase(reinterpret_cast<ULONG_PTR>(key)) > 0;
  }

private:
  // The first value is 1 shifted by 32, which a 32-bit type could not hold.
  static_assert(sizeof(ULONG_PTR) == 8, "handle values assume 64-bit pointers");
  std::mutex m_mutex;
  ULONG_PTR m_nNext = ULONG_PTR(1) << 32;
  std::unordered_map<ULONG_PTR, OpenKey> m_keys;
};

// These names begin every path and must be spelled as the hives in the store's root are;
// MirrorIfClasses also compares the first one exactly.
const char* PredefinedHive(HKEY key) {
  if (key == HKEY_CLASSES_ROOT) return "HKEY_CLASSES_ROOT";
  if (key == HKEY_CURRENT_USER) return "HKEY_CURRENT_USER";
  if (key == HKEY_LOCAL_MACHINE) return "HKEY_LOCAL_MACHINE";
  return nullptr;
}

// The predefined hives need no opening: they are not in the table and carry all rights. Any other
// value must be a handle that Add gave out and Remove has not taken back.
LONG Resolve(HKEY key, OpenKey& out) {
  if (const char* hive = PredefinedHive(key)) {
    out = OpenKey{KeyPath{hive}, KEY_ALL_ACCESS};
    return ERROR_SUCCESS;
  }
  return HandleTable::Instance().Find(key, out) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

// The text form keeps one entry per line, so names cannot carry line breaks.
bool IsStorableName(std::string_view name) {
  return name.find_first_of("\r\n") == std::string_view::npos;
}

// Appends the names of `subKey` ("A\B\C"; a trailing backslash is allowed) to `path`.
LONG AppendSubKey(LPCSTR subKey, KeyPath& path) {
  // A null or empty sub-key adds nothing, so the path stays that of the key itself.
  std::string_view rest = subKey ? subKey : "";
  // Just one trailing backslash is forgiven: "A\B\" gives A and B, while a second one leaves a
  // blank name and ends in ERROR_BAD_PATHNAME.
  if (!rest.empty() && rest.back() == '\\') rest.remove_suffix(1);
  while (!rest.empty()) {
    const size_t slash = rest.find('\\');
    const std::string_view name = rest.substr(0, slash);
    // Catches a leading or doubled backslash. Names before it may already be in path, so callers
    // must drop the path on an error.
    if (name.empty()) return ERROR_BAD_PATHNAME;
    if (!IsStorableName(name)) return ERROR_INVALID_PARAMETER;
    path.emplace_back(name);
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
    if (rest.empty()) return ERROR_BAD_PATHNAME;
  }
  return ERROR_SUCCESS;
}

// Resolves `key` and checks that it was opened with every right in `needed`.
LONG ResolveFor(HKEY key, REGSAM needed, OpenKey& out) {
  const LONG error = Resolve(key, out);
  if (error != ERROR_SUCCESS) return error;
  // All the needed bits must be present; having one of several is not enough.
  return (out.access & needed) == needed ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// A null data pointer asks for the size only. With 10 bytes stored and *size at 4, *size becomes
// 10, nothing is copied and ERROR_MORE_DATA tells the caller to come back with a larger buffer.
LONG CopyData(const std::vector<BYTE>& bytes, LPBYTE data, LPDWORD size) {
  if (!size) return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
  const DWORD needed = static_cast<DWORD>(bytes.size());
  if (data && *size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  // An empty value is skipped because the vector's pointer may then be null, which memcpy does not
  // allow.
  if (data && needed) std::memcpy(data, bytes.data(), needed);
  *size = needed;
  return ERROR_SUCCESS;
}

// On entry *size counts the place for the NUL, on return it does not: "abc" needs 4 and gives back
// 3. When the buffer is too small *size is left as it was, unlike in CopyData.
LONG CopyName(const std::string& name, LPSTR buffer, LPDWORD size) {
  if (!buffer || !size) return ERROR_INVALID_PARAMETER;
  if (*size <= name.size()) return ERROR_MORE_DATA;
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  *size = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

// A write below HKEY_CLASSES_ROOT brings the desktop's file types in line, also when the value
// was there already, so that desktop files removed since come back at the next registration.
LONG MirrorIfClasses(const KeyPath& path, LONG result) {
  // The path starts with the name from PredefinedHive, so an exact comparison is enough. A failed
  // change is not mirrored.
  if (result == ERROR_SUCCESS && !path.empty() && path.front() == "HKEY_CLASSES_ROOT")
    vx::desktop::MirrorClassesRoot();
  return result;
}

template <typename T>
void SetIf(T* out, T value) {
  // Win32 callers pass null for outputs they do not want.
  if (out) *out = value;
}

}  // namespace

// Creates every missing key on the way to subKey and returns a handle to the last one, which the
// caller closes. The rights in desired are recorded for later calls through that handle.
LONG RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM desired,
                    LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  OpenKey parent;
  LONG error = Resolve(key, parent);
  if (error != ERROR_SUCCESS) return error;
  KeyPath path = parent.path;
  error = AppendSubKey(subKey, path);
  if (error != ERROR_SUCCESS) return error;
  // Kept to be written later, the key is there for this program all the same.
  auto pCreated = std::make_shared<bool>(false);
  bool bKept = false;
  // The change captures its data by value and shares pCreated, so it does not depend on the locals
  // of this call.
  error = CRegistryStore::Instance().Modify(
      [parent, path, pCreated](CRegistryKey& root, bool& changed) -> LONG {
        CRegistryKey* at = root.Find(parent.path);
        // The parent may have been deleted since its handle was opened.
        if (!at) return ERROR_KEY_DELETED;
        // Starts behind the parent's own names. An empty sub-key makes the loop do nothing, and
        // the call opens the parent again.
        for (size_t i = parent.path.size(); i < path.size(); ++i) {
          // The right to create is needed only when a key is really missing; walking through
          // existing ones is allowed without it.
          if (!at->FindSubKey(path[i]) && !(parent.access & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
          // Below a new key everything is new as well, so the flag left by the last step tells
          // whether the final key was created.
          at = &at->AddSubKey(path[i], *pCreated);
          changed = changed || *pCreated;
        }
        return ERROR_SUCCESS;
      },
      &bKept);
  // An error with bKept set still yields a handle, because the program can use the key already.
  if (error != ERROR_SUCCESS && !bKept) return error;
  const bool created = *pCreated;
  SetIf(disposition, static_cast<DWORD>(created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY));
  *result = HandleTable::Instance().Add(OpenKey{std::move(path), desired});
  return ERROR_SUCCESS;
}

LONG RegCreateKey(HKEY key, LPCSTR subKey, PHKEY result) {
  return RegCreateKeyEx(key, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, result, nullptr);
}

// Unlike RegCreateKeyEx this only looks: a missing key gives ERROR_FILE_NOT_FOUND and *result
// stays null. A handle that is returned must be closed with RegCloseKey.
LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD, REGSAM desired, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  OpenKey parent;
  LONG error = Resolve(key, parent);
  if (error != ERROR_SUCCESS) return error;
  KeyPath path = parent.path;
  error = AppendSubKey(subKey, path);
  if (error != ERROR_SUCCESS) return error;
  error = CRegistryStore::Instance().Read([&](const CRegistryKey& root) -> LONG {
    return root.Find(path) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
  if (error != ERROR_SUCCESS) return error;
  *result = HandleTable::Instance().Add(OpenKey{std::move(path), desired});
  return ERROR_SUCCESS;
}

LONG RegOpenKey(HKEY key, LPCSTR subKey, PHKEY result) {
  return RegOpenKeyEx(key, subKey, 0, KEY_ALL_ACCESS, result);
}

LONG RegCloseKey(HKEY key) {
  // The hives have no entry in the table, so closing one has no effect and succeeds.
  if (PredefinedHive(key)) return ERROR_SUCCESS;
  return HandleTable::Instance().Remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegFlushKey(HKEY key) {
  OpenKey open;
  const LONG error = Resolve(key, open);
  // The key is only checked for being valid; the flush is for the store as a whole.
  return error != ERROR_SUCCESS ? error : CRegistryStore::Instance().Flush();
}

void RegWriteKeptAtEnd() {
  CRegistryStore::Instance().WriteKeptAtEnd();
}

CRegStoreProblem RegGetStoreProblem() {
  return CRegistryStore::Instance().Problem();
}

CString RegStoreFilePath() {
  return CRegistryStore::Path().c_str();
}

// Starts a hold that lasts as long as this object. It needs a named variable, since a temporary
// would end it in the same statement.
CRegistryHold::CRegistryHold() {
  CRegistryStore::Instance().Hold();
}

CRegistryHold::~CRegistryHold() {
  CRegistryStore::Instance().EndHold();
}

LONG RegSetValueEx(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize) {
  OpenKey open;
  LONG error = ResolveFor(key, KEY_SET_VALUE, open);
  if (error != ERROR_SUCCESS) return error;
  const std::string name = valueName ? valueName : "";
  // Null data is accepted only together with size 0, which stores an empty value.
  if (!IsStorableName(name) || (!data && dataSize)) return ERROR_INVALID_PARAMETER;
  const std::vector<BYTE> bytes(data, data + dataSize);
  const LONG result = CRegistryStore::Instance().Modify([open, name, type, bytes](CRegistryKey& root, bool& changed) -> LONG {
    CRegistryKey* at = root.Find(open.path);
    if (!at) return ERROR_KEY_DELETED;
    // The store learns from changed whether there is anything new to write.
    changed = at->SetValue(name, type, bytes);
    return ERROR_SUCCESS;
  });
  return MirrorIfClasses(open.path, result);
}

LONG RegQueryValueEx(HKEY key, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
  OpenKey open;
  LONG error = ResolveFor(key, KEY_QUERY_VALUE, open);
  if (error != ERROR_SUCCESS) return error;
  if (data && !dataSize) return ERROR_INVALID_PARAMETER;
  CRegistryValue found;
  error = CRegistryStore::Instance().Read([&](const CRegistryKey& root) -> LONG {
    const CRegistryKey* at = root.Find(open.path);
    if (!at) return ERROR_KEY_DELETED;
    // A null name means the default value, stored under the empty name.
    const CRegistryValue* value = at->FindValue(valueName ? valueName : "");
    if (!value) return ERROR_FILE_NOT_FOUND;
    // Type and data are copied in one read, so they belong together even if the value changes
    // right after.
    found = *value;
    return ERROR_SUCCESS;
  });
  if (error != ERROR_SUCCESS) return error;
  // Set before the size check, so the type is known even when the call answers ERROR_MORE_DATA.
  SetIf(type, found.dwType);
  return CopyData(found.data, data, dataSize);
}

LONG RegDeleteValue(HKEY key, LPCSTR valueName) {
  OpenKey open;
  LONG error = ResolveFor(key, KEY_SET_VALUE, open);
  if (error != ERROR_SUCCESS) return error;
  const std::string name = valueName ? valueName : "";
  const LONG result = CRegistryStore::Instance().Modify([open, name](CRegistryKey& root, bool& changed) -> LONG {
    CRegistryKey* at = root.Find(open.path);
    if (!at) return ERROR_KEY_DELETED;
    changed = at->RemoveValue(name);
    // A missing value is an error here; CProfileStore turns it into success for its callers.
    return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
  return MirrorIfClasses(open.path, result);
}

LONG RegDeleteKey(HKEY key, LPCSTR subKey) {
  // The name of a sub-key is required, as an empty one would mean the key itself.
  if (!subKey || !*subKey) return ERROR_INVALID_PARAMETER;
  OpenKey parent;
  LONG error = Resolve(key, parent);
  if (error != ERROR_SUCCESS) return error;
  KeyPath path = parent.path;
  error = AppendSubKey(subKey, path);
  if (error != ERROR_SUCCESS) return error;
  const std::string hive = path.front();
  const LONG result = CRegistryStore::Instance().Modify([path](CRegistryKey& root, bool& changed) -> LONG {
    const CRegistryKey* target = root.Find(path);
    if (!target) return ERROR_FILE_NOT_FOUND;
    // Sub-keys are not deleted along with their parent, so a caller has to remove them first,
    // deepest ones first.
    if (target->SubKeyCount() > 0) return ERROR_ACCESS_DENIED;
    KeyPath parentPath = path;
    parentPath.pop_back();
    changed = root.Find(parentPath)->RemoveSubKey(path.back());
    return ERROR_SUCCESS;
  });
  // Only the hive's name matters for the mirroring, so the rest of the path is not passed on.
  return MirrorIfClasses(KeyPath{hive}, result);
}

LONG RegEnumKeyEx(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD, LPSTR keyClass,
                  LPDWORD classSize, PFILETIME lastWriteTime) {
  OpenKey open;
  LONG error = ResolveFor(key, KEY_ENUMERATE_SUB_KEYS, open);
  if (error != ERROR_SUCCESS) return error;
  std::string found;
  error = CRegistryStore::Instance().Read([&](const CRegistryKey& root) -> LONG {
    const CRegistryKey* at = root.Find(open.path);
    if (!at) return ERROR_KEY_DELETED;
    const auto subKeys = at->SubKeys();
    // The index counts positions in the current list. A deletion between two calls moves the later
    // keys down by one, so a loop that deletes should keep asking for index 0.
    if (index >= subKeys.size()) return ERROR_NO_MORE_ITEMS;
    found = subKeys[index]->Name();
    return ERROR_SUCCESS;
  });
  if (error != ERROR_SUCCESS) return error;
  error = CopyName(found, name, nameSize);
  if (error != ERROR_SUCCESS) return error;
  // Classes and write times are not stored, so they are reported as empty and zero.
  if (keyClass && classSize && *classSize > 0) *keyClass = '\0';
  SetIf(classSize, DWORD(0));
  SetIf(lastWriteTime, FILETIME{0, 0});
  return ERROR_SUCCESS;
}

LONG RegEnumValue(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD, LPDWORD type,
                  LPBYTE data, LPDWORD dataSize) {
  OpenKey open;
  LONG error = ResolveFor(key, KEY_QUERY_VALUE, open);
  if (error != ERROR_SUCCESS) return error;
  if (data && !dataSize) return ERROR_INVALID_PARAMETER;
  CRegistryValue found;
  error = CRegistryStore::Instance().Read([&](const CRegistryKey& root) -> LONG {
    const CRegistryKey* at = root.Find(open.path);
    if (!at) return ERROR_KEY_DELETED;
    // ERROR_NO_MORE_ITEMS is the normal end of an enumeration, not a failure.
    if (index >= at->Values().size()) return ERROR_NO_MORE_ITEMS;
    found = at->Values()[index];
    return ERROR_SUCCESS;
  });
  if (error != ERROR_SUCCESS) return error;
  // The name goes first: if it does not fit, type and data are left untouched. If only the data
  // does not fit, name and type are already filled in when ERROR_MORE_DATA comes back.
  error = CopyName(found.sName, name, nameSize);
  if (error != ERROR_SUCCESS) return error;
  SetIf(type, found.dwType);
  return CopyData(found.data, data, dataSize);
}

LONG RegQueryInfoKey(HKEY key, LPSTR keyClass, LPDWORD classSize, LPDWORD, LPDWORD subKeys,
                     LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values,
                     LPDWORD maxValueNameLength, LPDWORD maxValueLength,
                     LPDWORD securityDescriptorSize, PFILETIME lastWriteTime) {
  OpenKey open;
  const LONG error = ResolveFor(key, KEY_QUERY_VALUE, open);
  if (error != ERROR_SUCCESS) return error;
  // All the figures come from a single read, so counts and lengths describe the same state of the
  // key. Outputs are written inside it, after the deleted-key check, and stay as they were on an
  // error.
  return CRegistryStore::Instance().Read([&](const CRegistryKey& root) -> LONG {
    const CRegistryKey* at = root.Find(open.path);
    if (!at) return ERROR_KEY_DELETED;
    DWORD longestKey = 0, longestName = 0, longestData = 0;
    // Name lengths leave out the NUL: if the longest sub-key is "abc" this gives 3, and
    // RegEnumKeyEx needs a buffer of 4. An empty list gives 0.
    for (const CRegistryKey* sub : at->SubKeys()) longestKey = std::max<DWORD>(longestKey, sub->Name().size());
    for (const auto& value : at->Values()) {
      longestName = std::max<DWORD>(longestName, value.sName.size());
      // Counts the stored bytes, so the closing NUL of a text is included when it was stored.
      longestData = std::max<DWORD>(longestData, value.data.size());
    }
    if (keyClass && classSize && *classSize > 0) *keyClass = '\0';
    SetIf(classSize, DWORD(0));
    SetIf(subKeys, static_cast<DWORD>(at->SubKeyCount()));
    SetIf(maxSubKeyLength, longestKey);
    SetIf(maxClassLength, DWORD(0));
    SetIf(values, static_cast<DWORD>(at->Values().size()));
    SetIf(maxValueNameLength, longestName);
    SetIf(maxValueLength, longestData);
    SetIf(securityDescriptorSize, DWORD(0));
    SetIf(lastWriteTime, FILETIME{0, 0});
    return ERROR_SUCCESS;
  });
}
