// The board side that both BOM imports share: the name index, the reference ranges and the undo
// record of an import.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IPartWnd.h>
#include <IUndoWnd.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <listwise/BomParts.h>

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Digits only, at most 18 of them, so that the number fits; -1 otherwise.
long long ReadNumber(const std::string& s) {
  if (s.empty() || s.size() > 18) return -1;
  long long n = 0;
  for (char c : s) {
    if (!IsDigit(c)) return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

// A range "R1-R5" or "R1-5": its prefix and numbers; false for any other name.
bool ParseRange(const std::string& s, std::string& sPrefix, long long& nFirst, long long& nLast) {
  const size_t nDash = s.find('-');
  if (nDash == std::string::npos) return false;
  size_t nDigits = nDash;
  while (nDigits > 0 && IsDigit(s[nDigits - 1])) --nDigits;
  if (nDigits == nDash || nDigits == 0) return false;
  sPrefix = s.substr(0, nDigits);
  nFirst = ReadNumber(s.substr(nDigits, nDash - nDigits));
  const std::string sEnd = s.substr(nDash + 1);
  nLast = ReadNumber(sEnd);
  if (nLast < 0 && sEnd.compare(0, sPrefix.size(), sPrefix) == 0) nLast = ReadNumber(sEnd.substr(sPrefix.size()));
  return nFirst >= 0 && nLast >= 0 && nFirst < nLast;
}

CUndoPartValues::STATE StateOf(IPart* pPart) {
  CUndoPartValues::STATE state;
  state.bHasTexts = pPart->GetValues(state.texts);
  state.nHeight = pPart->GetHeight();
  state.nClass = pPart->GetPartClass();
  return state;
}

bool SameState(const CUndoPartValues::STATE& a, const CUndoPartValues::STATE& b) {
  if (a.bHasTexts != b.bHasTexts || a.nHeight != b.nHeight || a.nClass != b.nClass) return false;
  for (int i = 0; i < 5; ++i) {
    if (a.texts[i] != b.texts[i]) return false;
  }
  return true;
}

void RefreshHost(IFunctionModuleInfo* pInfo) {
  if (pInfo == nullptr) return;
  IPartWnd* pParts = pInfo->GetPartWnd();
  if (pParts != nullptr) pParts->Update(nullptr);
  IGraphicWnd* pView = pInfo->GetGraphicWnd();
  if (pView != nullptr) pView->SetModifiedFlag(TRUE);
}

}  // namespace

void ExpandRanges(CStringArray& names) {
  CStringArray expanded;
  long long nTotal = 0;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    std::string sPrefix;
    long long nFirst = 0;
    long long nLast = 0;
    const bool bRange = ParseRange(names[i].str(), sPrefix, nFirst, nLast);
    const long long nCount = nLast - nFirst + 1;
    if (!bRange || nCount > kMaxRangeNames || nTotal + nCount > kMaxExpandedNames) {
      expanded.Add(names[i]);
      continue;
    }
    nTotal += nCount;
    for (long long n = nFirst; n <= nLast; ++n) expanded.Add(CString(sPrefix + std::to_string(n)));
  }
  names.Copy(expanded);
}

CPartNameIndex::CPartNameIndex(IPartManager* pParts) {
  const int nCount = pParts->GetPartCount();
  m_index.reserve(static_cast<size_t>(nCount));
  for (int i = 0; i < nCount; ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    CString sName;
    pPart->GetName(&sName);
    m_index.emplace(sName.str(), i);
  }
}

int CPartNameIndex::Find(const CString& sName) const {
  const auto it = m_index.find(sName.str());
  return it == m_index.end() ? -1 : it->second;
}

CUndoPartValues::CUndoPartValues(IPartManager* pParts, const CString& sDescription) : m_sDescription(sDescription) {
  const int nCount = pParts != nullptr ? pParts->GetPartCount() : 0;
  for (int i = 0; i < nCount; ++i) {
    IPart* pPart = pParts->GetPart(i);
    m_parts.push_back(CQvRef<IPart>::Share(pPart));
    m_before.push_back(StateOf(pPart));
  }
}

CUndoPartValues::~CUndoPartValues() = default;

BOOL CUndoPartValues::KeepAfter() {
  m_after.clear();
  BOOL bChanged = FALSE;
  for (size_t i = 0; i < m_parts.size(); ++i) {
    m_after.push_back(StateOf(m_parts[i].Get()));
    if (!SameState(m_before[i], m_after[i])) bChanged = TRUE;
  }
  return bChanged;
}

void CUndoPartValues::Apply(IFunctionModuleInfo* pInfo, bool bAfter) {
  const std::vector<STATE>& states = bAfter ? m_after : m_before;
  for (size_t i = 0; i < m_parts.size() && i < states.size(); ++i) {
    IPart* pPart = m_parts[i].Get();
    const STATE& state = states[i];
    pPart->SetValues(state.bHasTexts ? state.texts : nullptr, -1);
    pPart->SetHeight(state.nHeight);
    pPart->SetPartClass(state.nClass);
  }
  RefreshHost(pInfo);
}

void CUndoPartValues::Undo(IFunctionModuleInfo* pInfo) {
  Apply(pInfo, false);
}

void CUndoPartValues::Redo(IFunctionModuleInfo* pInfo) {
  Apply(pInfo, true);
}

void FinishBomImport(IFunctionModuleInfo* pInfo, CQvRef<CUndoPartValues> undo) {
  if (pInfo == nullptr) return;
  IUndoWnd* pUndoWnd = pInfo->GetUndoWnd();
  if (undo && undo->KeepAfter() && pUndoWnd != nullptr) pUndoWnd->Add(undo.Detach());
  RefreshHost(pInfo);
}
