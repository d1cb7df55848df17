// CScanEdgeEngine: the nets that run between the components of one scan link, directly (a net
// that joins only components of that link) or through a chain of series resistors, capacitors or
// chokes whose values stay within the chosen limits; and the parsers of component value texts
// (4.7K, 100nF, 10uH) that give those values.
#pragma once

#include <base/Array.h>
#include <base/Collections.h>
#include <base/String.h>

#include <vector>

#include "DecalworkExport.h"

class IPart;
class IPartManager;

class DECALWORK_API CScanEdgeEngine {
public:
  /// The kinds of middle components, which index the limits.
  enum { KIND_RESISTANCE = 0, KIND_CAPACITANCE = 1, KIND_INDUCTANCE = 2, KIND_COUNT = 3 };

  /// Ohms, or -1.0 when the text is not a resistance ("4.7K", "2M", "100").
  static double ParseResistance(const CString& sText);
  /// Microfarads, or -1.0 ("100n", "22pF", "1MF", "10").
  static double ParseCapacitance(const CString& sText);
  /// Microhenries, or -1.0 ("10m", "47", "100nH").
  static double ParseInductance(const CString& sText);
  /// The parser of the kind.
  static double ParseValue(int nKind, const CString& sText);

  /// One search: tokens are component names with "*" between links; a limit of -1.0 leaves that
  /// kind of middle component out. Appends the nets found to pNets. Net numbers outside 0 to
  /// nNetCount - 1 are taken as no net.
  void Run(IPartManager* pParts, const CStringArray& tokens, double fResistance, double fCapacitance,
           double fInductance, CArray<int, int>* pNets, int nNetCount);

private:
  struct Middle {
    int nNets[2] = {-1, -1};
    int nKind = -1;
    double fValue = 0.0;
  };
  struct NetRecord {
    bool bExists = false;
    /// Part-list positions, each once, in part-list order, and the first pin of each on the net.
    std::vector<int> parts;
    std::vector<int> firstPins;
    int nLink = -1;
    std::vector<int> middles;
  };

  void Reset(IPartManager* pParts, int nNetCount);
  void BuildLinks(const CStringArray& tokens);
  void BuildMiddles();
  void BuildNetRecords();
  void MarkLinkNets();
  bool Qualifies(int nNet);
  /// Appends the chain that starts at the net, if any; the chain's last net, or -1.
  int FollowChain(int nStart, CArray<int, int>* pNets);
  bool ChainEndsMatch(int nFirst, int nLast) const;
  int NetOf(IPart* pPart, int nPin) const;
  bool IsMiddle(int nPart) const { return m_middles[nPart].nKind >= 0; }

  IPartManager* m_pParts = nullptr;
  int m_nNetCount = 0;
  double m_fLimits[KIND_COUNT] = {-1.0, -1.0, -1.0};
  std::vector<std::vector<int>> m_links;
  std::vector<int> m_partLinks;
  std::vector<Middle> m_middles;
  std::vector<NetRecord> m_nets;
  std::vector<char> m_marks;
  /// The search step that last put the net into a chain, so that a chain never revisits a net.
  std::vector<int> m_chainStamps;
  int m_nStamp = 0;
};
