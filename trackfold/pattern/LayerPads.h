// CLayerPads: the pads of a searched layer as the group matcher takes them, read once and kept
// for the searches that follow while only the pads' deleted flags change: the pads of each set
// of apertures a pattern pad matches, with their position indexes, and which pads a search has
// taken.
#pragma once

#include <base/WinTypes.h>

#include <cstddef>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "pattern/CandidateIndex.h"

class IDCodeManager;
class IFeature;
class ILogicLayer;
class IPhysicLayer;

class CLayerPads {
public:
  /// The pads of the layer whose aperture matches one pattern aperture, in layer order.
  struct Set {
    std::vector<size_t> pads;  // indexes into the layer's pads
    std::vector<POINT> refs;
    std::unique_ptr<groupmatch::CCandidateIndex> index;
    std::unique_ptr<groupmatch::CNearFilter> filter;
  };

  /// Whether the pads were read from this layer with its present logic layers and pad counts.
  bool Fits(IPhysicLayer* pLayer) const;
  /// Reads the pads of the layer's positive logic layers; drops the sets of an earlier layer.
  void Read(IPhysicLayer* pLayer);
  /// The set of pads matching the pattern's aperture (as its D-code table compares them with
  /// the layer's, within nSameDCode per cent), indexed for the tolerance.
  const Set& SetFor(IDCodeManager* pPatternDCodes, int nDCode, int nSameDCode, int nTolerance);

  IFeature* Pad(size_t n) const { return m_pads[n].pFeature; }
  int Logic(size_t n) const { return m_pads[n].nLogic; }
  /// The layer index of a pad of the layer, or -1.
  long long Find(IFeature* pFeature) const;
  /// One flag a pad: taken by a group of the present search (or never free in it).
  std::vector<unsigned char>& Taken() { return m_taken; }

private:
  struct PadRecord {
    IFeature* pFeature;
    POINT ref;
    int nLogic;
    size_t nDCode;  // index into m_dcodes
  };

  IPhysicLayer* m_pLayer = nullptr;
  IDCodeManager* m_pDCodes = nullptr;
  std::vector<std::pair<ILogicLayer*, int>> m_counts;  // per logic layer: the layer, its pad count (-1 negative)
  std::vector<PadRecord> m_pads;
  std::vector<int> m_dcodes;  // the distinct D codes of the pads
  std::unordered_map<IFeature*, size_t> m_where;
  std::map<std::pair<std::vector<bool>, int>, std::unique_ptr<Set>> m_sets;
  std::vector<unsigned char> m_taken;
};
