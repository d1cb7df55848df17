// CImportNetTable: net indices in order of first appearance, and unique names for the sink.
#include "framework/ImportNetTable.h"

#include <boardfeed/IBoardImportSink.h>

#include <unordered_set>

// Keeps the nets in a vector whose positions are the net indices, beside a map from the file's
// names to those positions. Each net added marks the generated names as stale. SendToSink and
// GetNextNet renew them before handing names out, so a generated name may still change while nets
// are being added.
int CImportNetTable::GetNetIndex(const CString& sName) {
  return FindOrAddNet(sName.str());
}

int CImportNetTable::FindOrAddNet(std::string_view sName) {
  if (sName.empty()) return AddUnnamedNet();
  const int nNew = GetCount();
  const int nIndex = m_fileNames.FindOrAdd(sName, nNew);
  if (nIndex == nNew) {
    m_nets.push_back({CString(sName), FALSE});
    m_bGeneratedNamed = FALSE;
  }
  return nIndex;
}

int CImportNetTable::AddUnnamedNet() {
  const int nIndex = GetCount();
  m_nets.push_back({CString(), TRUE});
  m_bGeneratedNamed = FALSE;
  return nIndex;
}

// Unnamed nets never enter the map, so a generated name is not found here.
int CImportNetTable::FindNet(const CString& sName) const {
  return m_fileNames.Lookup(sName);
}

void CImportNetTable::NameGeneratedNets() {
  if (m_bGeneratedNamed) return;
  m_bGeneratedNamed = TRUE;
  std::unordered_set<std::string> given;
  const auto fnTake = [&](CString& sName, long long n) {
    sName.Format("nc_%lld", n);
    return m_fileNames.Lookup(sName) < 0 && given.insert(sName.str()).second;
  };
  // A taken name falls back to numbers above every index, counted up once for the whole table.
  long long nSpare = GetCount();
  // With net 0 unnamed and net 1 the file's own nc_0, net 0 finds nc_0 taken and falls back to
  // nSpare 2: nc_2.
  for (int i = 0; i < GetCount(); ++i) {
    Net& net = m_nets[static_cast<size_t>(i)];
    if (!net.bGenerated || fnTake(net.sName, i)) continue;
    while (!fnTake(net.sName, nSpare)) ++nSpare;
  }
}

void CImportNetTable::SendToSink(IBoardImportSink* pSink) {
  NameGeneratedNets();
  for (int i = 0; i < GetCount(); ++i) pSink->SetNetName(i, m_nets[static_cast<size_t>(i)].sName);
  pSink->SetNetCount(GetCount());
}

POSITION CImportNetTable::GetStartPosition() const {
  return m_nets.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<INT_PTR>(1));
}

void CImportNetTable::GetNextNet(POSITION& pos, CString& sName, int& nIndex) {
  NameGeneratedNets();
  nIndex = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
  sName = m_nets[static_cast<size_t>(nIndex)].sName;
  // A position is the index plus 1, since 0 would read as the null end: with two nets, 1 leads to
  // 2, then to null.
  pos = nIndex + 1 < GetCount() ? reinterpret_cast<POSITION>(static_cast<INT_PTR>(nIndex + 2)) : nullptr;
}
