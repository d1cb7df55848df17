// CPackageReference: the outline editor's reference to the package library. An outline finds
// the first package, in library order, of its name (when asked) and its pin count whose pins are
// its pads; the outline then takes the chosen items from it. The library is indexed once by name
// and by pin count, and within a pin count by the leftmost pad centre, so that an outline
// compares its pads only with the packages whose pad extent can match.
#pragma once

#include <base/Array.h>
#include <base/String.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "package/PackageDialogs.h"

class IDecalTable;
class IPackage;
class IPackageLib;
class IPartManager;

class CPackageReference {
public:
  /// The pads of two matching pad sets lie pairwise within this distance on each axis.
  static constexpr long kPadTolerance = 100;

  CPackageReference(IPackageLib* pLib, IDecalTable* pTable, IPartManager* pParts);

  /// The library index of the first package the outline matches; -1 when none matches or the
  /// outline has no record.
  int Match(int nDecal, const PACKAGE_REFER_OPTIONS& options);
  /// Matches the outline and takes the chosen items of the package: outline surface, height of
  /// the components (part-list indexes), mill inflate, name and switch-probe reference position.
  /// FALSE when nothing matched.
  BOOL Refer(int nDecal, const CArray<int, int>* pParts, const PACKAGE_REFER_OPTIONS& options);

private:
  struct Entry {
    int nPins;
    RECT rcCentres;
    CPtrArray pads;
    CPtrArray layers;
  };
  void Index();
  /// Whether the package can match the outline of pad-centre extent rc, and does.
  bool Matches(int nPackage, int nDecal, int nPins, const RECT& rc);
  std::vector<int> ByPinCount(int nPins, const RECT& rc);

  IPackageLib* m_pLib;
  IDecalTable* m_pTable;
  IPartManager* m_pParts;
  bool m_bIndexed = false;
  std::vector<Entry> m_entries;
  std::unordered_map<std::string, std::vector<int>> m_byName;
  /// Per pin count, (left pad centre, library index) sorted.
  std::map<int, std::vector<std::pair<long, int>>> m_byPins;
};

/// The extent of the pad centres of the outline's pad layer (its live pads of drawn logic
/// layers); FALSE when it has none.
BOOL DecalPadCentres(IDecalTable* pTable, int nDecal, RECT* pRect);
