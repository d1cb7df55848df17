// CImportNetTable: the nets of one import. Names (exact, case-sensitive) get net indices in
// order of first appearance; unnamed nets get generated "nc_<n>" names that never take a name
// the file itself uses, also one the file names only later.
#pragma once

#include "framework/NameIndexMap.h"

#include <base/String.h>
#include <base/WinTypes.h>

#include <string_view>
#include <vector>

class IBoardImportSink;

class CImportNetTable {
public:
  /// The index of a named net, added when new; an empty name adds an unnamed net.
  int GetNetIndex(const CString& sName);
  /// The same for a name that lies in a reader's buffer: it is copied only when new.
  int FindOrAddNet(std::string_view sName);
  /// A new net with a generated name; returns its index.
  int AddUnnamedNet();
  /// The index of a net the file named, or -1.
  int FindNet(const CString& sName) const;
  /// The number of nets (largest index + 1).
  int GetCount() const { return static_cast<int>(m_nets.size()); }
  /// SetNetName for every net, then SetNetCount.
  void SendToSink(IBoardImportSink* pSink);
  /// Walks every net: start with GetStartPosition, GetNextNet until the position is NULL.
  POSITION GetStartPosition() const;
  void GetNextNet(POSITION& pos, CString& sName, int& nIndex);

private:
  /// Gives every generated net its name: "nc_<index>", or the next "nc_<n>" that neither a
  /// file net nor an earlier generated net has.
  void NameGeneratedNets();

  struct Net {
    CString sName;
    BOOL bGenerated = FALSE;
  };
  std::vector<Net> m_nets;
  CNameIndexMap m_fileNames;
  BOOL m_bGeneratedNamed = TRUE;
};
