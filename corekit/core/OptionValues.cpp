// A command module's options, stored when the user confirms them and at its end: only the values
// changed, under the settings store's hold.
#include <base/Registry.h>
#include <corekit/IMath.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>

#include <atomic>
#include <cstring>

namespace {

// Null until SetLossTeller is called, in which case a failed store is reported by the return value
// alone.
std::atomic<void (*)()> g_pTellLoss{nullptr};

}  // namespace

COptionValues::COptionValues(const CString& sPath) : m_sPath(sPath) {}

void COptionValues::DWord(const char* sName, DWORD nValue) {
  Add(sName, REG_DWORD, &nValue, sizeof nValue);
}

// Stored as a scaled whole number: 0.25 with a scale of 1000 becomes 250.
void COptionValues::Double(const char* sName, double fValue, LONG nScale) {
  DWord(sName, static_cast<DWORD>(IMath::Long(nScale * fValue)));
}

void COptionValues::Text(const char* sName, const CString& sValue) {
  Add(sName, REG_SZ, sValue.GetString(), static_cast<size_t>(sValue.GetLength()));
}

// Values 5 and 7 under "w" become w_count = 2, w_i0 = 5 and w_i1 = 7. Storing deletes nothing, so
// after an array shrinks the count tells which elements still apply.
void COptionValues::IntArray(const char* sName, const CArray<int, int>& values) {
  const int nCount = static_cast<int>(values.GetSize());
  CString sCount(sName);
  sCount += "_count";
  DWord(sCount, static_cast<DWORD>(nCount));
  for (int k = 0; k < nCount; ++k) {
    CString sElement;
    sElement.Format("%s_i%d", sName, k);
    DWord(sElement, static_cast<DWORD>(values[k]));
  }
}

// Copies the bytes, so the caller's buffer may go afterwards. An empty value skips memcpy because
// data() may then be null.
void COptionValues::Add(const char* sName, DWORD nType, const void* pData, size_t nSize) {
  VALUE value{CString(sName), nType, std::vector<BYTE>(nSize)};
  if (nSize > 0) std::memcpy(value.data.data(), pData, nSize);
  m_values.push_back(std::move(value));
}

// Ignores case and gives the first match. The pointer holds only until m_values next changes.
const COptionValues::VALUE* COptionValues::Find(const CString& sName) const {
  for (const VALUE& value : m_values) {
    if (value.sName.CompareNoCase(sName) == 0) return &value;
  }
  return nullptr;
}

BOOL COptionValues::StoreChanged(const COptionValues& start) const {
  std::vector<const VALUE*> changed;
  for (const VALUE& value : m_values) {
    const VALUE* pStart = start.Find(value.sName);
    if (pStart == nullptr || !(*pStart == value)) changed.push_back(&value);
  }
  // Returns before the hold is taken and the key is opened when there is nothing to write.
  if (changed.empty()) return TRUE;
  BOOL bKept = TRUE;
  {
    CRegistryHold hold;
    HKEY hKey = IReg::GetRegStoreKey(m_sPath);
    bKept = hKey != nullptr;
    // Each value is offered: one the store keeps for later does not hold back the others.
    for (size_t i = 0; hKey != nullptr && i < changed.size(); ++i) {
      const VALUE& value = *changed[i];
      if (RegSetValueEx(hKey, value.sName, 0, value.nType, value.data.data(), static_cast<DWORD>(value.data.size())) !=
          ERROR_SUCCESS)
        bKept = FALSE;
    }
    if (hKey != nullptr) RegCloseKey(hKey);
  }
  if (!bKept) {
    // Called after the block above has ended the hold, so the teller does not run under it.
    if (void (*pTell)() = g_pTellLoss.load()) pTell();
  }
  return bKept;
}

BOOL COptionValues::StoreConfirmed(COptionValues& start) const {
  if (!StoreChanged(start)) return FALSE;
  // The baseline moves only after a full success; after a failure the next call offers the same
  // changes again.
  start = *this;
  return TRUE;
}

void COptionValues::SetLossTeller(void (*pTell)()) {
  g_pTellLoss.store(pTell);
}
