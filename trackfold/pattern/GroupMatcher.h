// CGroupMatcher: finds the copies of a feature group (the pattern) on a layer or in a feature
// list: shifted copies whose features match the pattern's kind by kind, each member used by one
// group only.
#pragma once

#include <base/Collections.h>
#include <base/WinTypes.h>

#include <array>
#include <functional>
#include <vector>

class CLayerPads;
class IDCodeManager;
class IFeature;
class IPhysicLayer;

class CGroupMatcher {
public:
  /// Called per group found: the members in pattern order, the pattern's position moved by the
  /// group's offset and the highest logic-layer index among the members.
  using GroupFn = std::function<void(CPtrArray* pGroup, POINT* pPos, int nLogicLayer)>;

  CGroupMatcher(int nTolerance, BOOL bCompareDCode);
  ~CGroupMatcher();
  CGroupMatcher(const CGroupMatcher&) = delete;
  CGroupMatcher& operator=(const CGroupMatcher&) = delete;

  /// Binds the searched layer; the line tables of its positive logic layers are built when a
  /// line pattern is first searched.
  void Bind(IPhysicLayer* pLayer);
  /// Searches the bound layer for the pattern (features using pPatternDCodes); the number of
  /// groups found.
  int Search(const CPtrArray& pattern, IDCodeManager* pPatternDCodes, const POINT& pos, const GroupFn& fn);
  /// Search for a pattern of pads only, none of them on the bound layer, whose pads the caller
  /// keeps read between searches (pPads read from the bound layer): the same groups in the same
  /// order; a pad flagged deleted is passed over when it is looked at. The item data of the
  /// layer's pads are left as they are.
  int SearchPads(const CPtrArray& pattern, IDCodeManager* pPatternDCodes, const POINT& pos, CLayerPads* pPads,
                 const GroupFn& fn);
  /// Searches the features of a list; TRUE when the pattern occurs at least once.
  BOOL Contains(const CPtrArray& pattern, const CPtrArray& features, IDCodeManager* pDCodes);

  /// The reference point of a feature: a pad's or arc's centre, a line's midpoint, a surface's
  /// first outline vertex.
  static POINT ReferencePoint(IFeature* pFeature);

private:
  // Direction (normalised to dx >= 0), aperture shape and sizes of one line.
  struct LineRecord {
    LONG dx = 0;
    LONG dy = 0;
    int nShape = -1;
    LONG nFirst = 0;
    LONG nSecond = 0;
  };
  struct Candidate {
    IFeature* pFeature;
    POINT ref;
  };
  using CandidateLists = std::vector<std::vector<Candidate>>;
  // The candidate lists of a pattern: pattern features that match alike (pads of one D code,
  // lines of one record) share one list, so a pattern of many equal pins gathers the layer once.
  struct PatternLists {
    CandidateLists lists;
    std::vector<size_t> listOf;
  };
  class CItemDataLists;
  class CKeptPadLists;

  LineRecord MakeLineRecord(IFeature* pLine, IDCodeManager* pDCodes) const;
  bool SameLine(const LineRecord& a, const LineRecord& b) const;
  const std::vector<LineRecord>& LineTable(int nLogic);
  void GatherOnLayer(IFeature* pPattern, IDCodeManager* pPatternDCodes, std::vector<Candidate>* pList);
  bool ListMatch(IFeature* pPattern, IFeature* pCandidate, IDCodeManager* pDCodes) const;
  bool ArcMatch(IFeature* pPattern, IFeature* pCandidate, IDCodeManager* pPatternDCodes, IDCodeManager* pDCodes) const;
  bool SurfaceMatch(IFeature* pPattern, IFeature* pCandidate) const;
  bool ShareKey(IFeature* pFeature, IDCodeManager* pPatternDCodes, std::array<long long, 6>* pKey) const;
  template <class Lists>
  int Assemble(const CPtrArray& pattern, Lists& lists, const POINT& pos, const GroupFn& fn) const;

  int m_nTolerance;
  BOOL m_bCompareDCode;
  IPhysicLayer* m_pLayer = nullptr;
  // The line tables of the bound layer's logic layers (empty for negative ones), once built.
  std::vector<std::vector<LineRecord>> m_lineTables;
  bool m_bLineTables = false;
};
