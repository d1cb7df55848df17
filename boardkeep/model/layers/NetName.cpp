// CNetName: names are entered in the lookup as they are met and copied into the indexed names
// array by RebuildNames; only the array is stored.
#include "model/layers/NetName.h"

#include <base/Archive.h>
#include <corekit/ICorekit.h>

namespace {

CString Upper(LPCSTR lpszName) {
  CString s(lpszName ? lpszName : "");
  s.MakeUpper();
  return s;
}

}  // namespace

CNetName::CNetName() : m_lookup(10) {}

CNetName::~CNetName() = default;

int CNetName::Add(LPCSTR lpszName) {
  const CString sName = Upper(lpszName);
  int nIndex = -1;
  if (m_lookup.Lookup(sName, nIndex)) return nIndex;
  return Enter(sName);
}

int CNetName::AddGenerated() {
  CString sName;
  sName.Format("NC_%d", static_cast<int>(m_lookup.GetCount()));
  return Enter(sName);
}

int CNetName::Enter(const CString& sName) {
  const int nIndex = static_cast<int>(m_lookup.GetCount());
  m_lookup.SetAt(sName, nIndex);
  // The buckets grow with the names, so that a netlist of many nets is entered in linear time.
  if (m_lookup.GetCount() > 2 * static_cast<INT_PTR>(m_lookup.GetHashTableSize()))
    m_lookup.InitHashTable(m_lookup.GetHashTableSize() * 4 + 1);
  return nIndex;
}

void CNetName::RebuildNames() {
  m_names.RemoveAll();
  POSITION pos = m_lookup.GetStartPosition();
  while (pos) {
    CString sName;
    int nIndex = -1;
    m_lookup.GetNextAssoc(pos, sName, nIndex);
    if (nIndex >= 0) m_names.SetAtGrow(nIndex, sName);
  }
}

CString CNetName::GetName(int nIndex) {
  return nIndex >= 0 && nIndex < m_names.GetSize() ? m_names[nIndex] : CString();
}

int CNetName::Find(LPCSTR lpszName) {
  const CString sName = Upper(lpszName);
  for (INT_PTR i = 0; i < m_names.GetSize(); ++i) {
    if (m_names[i] == sName) return static_cast<int>(i);
  }
  return -1;
}

void CNetName::SetName(int nIndex, LPCSTR lpszName) {
  if (nIndex >= 0) m_names.SetAtGrow(nIndex, lpszName ? lpszName : "");
}

int CNetName::GetSize() {
  return static_cast<int>(m_names.GetSize());
}

BOOL CNetName::Serialize(CArchive& ar) {
  UINT nVersion = 0;
  if (!ICorekit::Serialize_Version(ar, kVersion, nVersion)) return FALSE;
  if (ar.IsStoring()) {
    ar << static_cast<int>(m_names.GetSize());
    for (INT_PTR i = 0; i < m_names.GetSize(); ++i) ar << m_names[i];
    return TRUE;
  }
  m_names.RemoveAll();
  int nCount = 0;
  ar >> nCount;
  // Every stored name takes at least its one-byte length.
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), 1)) return FALSE;
  m_names.SetSize(nCount);
  for (int i = 0; i < nCount; ++i) ar >> m_names[i];
  return TRUE;
}
