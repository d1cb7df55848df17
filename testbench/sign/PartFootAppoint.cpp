// CPartFootAppoint: entries read with ITestbenchTool::AnalyzePartName and merged per part.
#include "sign/PartFootAppoint.h"

#include <testbench/ITestbenchTool.h>

#include <new>

// Turns part texts into one pin-flag array per part: each text is analysed against the part
// manager, then starts a new entry or merges into the one its part already has, so a part index
// occurs once in the list. The part manager must be set before texts are added.
IPartFootAppoint* CreateIPartFootAppoint() {
  return new (std::nothrow) CPartFootAppoint;
}

BOOL CPartFootAppoint::AddPartFeet(const CString& sText) {
  if (m_pParts == nullptr) return FALSE;
  int nPart = -1;
  CByteArray aFlags;
  if (!ITestbenchTool::AnalyzePartName(sText, m_pParts, nPart, aFlags)) return FALSE;
  ENTRY* pEntry = FindEntry(nPart);
  if (pEntry != nullptr) {
    Merge(pEntry->aFlags, aFlags);
    return TRUE;
  }
  auto pNew = std::make_unique<ENTRY>();
  pNew->nPart = nPart;
  pNew->aFlags.Copy(aFlags);
  // Each entry sits in its own allocation, so flag pointers handed out by GetAt survive growth of
  // the vector.
  m_entries.push_back(std::move(pNew));
  return TRUE;
}

CByteArray* CPartFootAppoint::GetAt(int i, int* pPart) {
  const bool bInside = i >= 0 && i < GetCount();
  if (pPart != nullptr) *pPart = bInside ? m_entries[i]->nPart : -1;
  return bInside ? &m_entries[i]->aFlags : nullptr;
}

CPartFootAppoint::ENTRY* CPartFootAppoint::FindEntry(int nPart) {
  for (const auto& pEntry : m_entries) {
    if (pEntry->nPart == nPart) return pEntry.get();
  }
  return nullptr;
}

// "All pins" on either side wins; otherwise the flags are OR-ed in.
void CPartFootAppoint::Merge(CByteArray& aInto, const CByteArray& aFlags) {
  // Empty stands for every pin, so it must be caught before the OR, which would narrow it to
  // single pins.
  if (aInto.IsEmpty()) return;
  if (aFlags.IsEmpty()) {
    aInto.RemoveAll();
    return;
  }
  if (aInto.GetSize() < aFlags.GetSize()) aInto.SetSize(aFlags.GetSize());
  for (INT_PTR v = 0; v < aFlags.GetSize(); ++v) aInto[v] = static_cast<BYTE>(aInto[v] | aFlags[v]);
}
