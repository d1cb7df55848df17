// PROBE_TYPE_ENTRY and PROBE_SPECIAL_HOLE: deep copies, so that an entry handed out or taken
// in never shares a record with the database.
#include <boardkeep/IProbeDB.h>
#include <boardkeep/ILayer.h>

#include <utility>

#include "model/settings/ProbeDB.h"

// Hands over to the assignment, so both ways of copying duplicate the layer instead of sharing it.
PROBE_SPECIAL_HOLE::PROBE_SPECIAL_HOLE(const PROBE_SPECIAL_HOLE& other) { *this = other; }

// Builds the new layer in pCopy before any member changes, so an exception while it is copied
// leaves this record as it was. If NewDrlLayer gives null, the copy has no layer but still takes
// the extent and items.
PROBE_SPECIAL_HOLE& PROBE_SPECIAL_HOLE::operator=(const PROBE_SPECIAL_HOLE& other) {
  if (this == &other) return *this;
  CQvRef<ILayer> pCopy;
  if (other.pDrlLayer) {
    pCopy.Reset(CProbeDB::NewDrlLayer());
    if (pCopy) pCopy->CopyFrom(other.pDrlLayer.Get());
  }
  pDrlLayer = std::move(pCopy);
  rcExtent = other.rcExtent;
  items = other.items;
  return *this;
}

PROBE_TYPE_ENTRY::PROBE_TYPE_ENTRY(const PROBE_TYPE_ENTRY& other) { *this = other; }

// Copies field by field: a field added to PROBE_TYPE_ENTRY must be added here too, or copies miss
// it.
PROBE_TYPE_ENTRY& PROBE_TYPE_ENTRY::operator=(const PROBE_TYPE_ENTRY& other) {
  if (this == &other) return *this;
  sName = other.sName;
  nSize = other.nSize;
  nTopSize = other.nTopSize;
  nProbeSpacing = other.nProbeSpacing;
  nBoardSpacing = other.nBoardSpacing;
  nComponentSpacingLow = other.nComponentSpacingLow;
  nComponentSpacingHigh = other.nComponentSpacingHigh;
  crColor = other.crColor;
  nShape = other.nShape;
  nCost = other.nCost;
  nMinPad = other.nMinPad;
  nMaxPad = other.nMaxPad;
  nMinHole = other.nMinHole;
  nMaxHole = other.nMaxHole;
  nUsage = other.nUsage;
  topTools = other.topTools;
  bottomTools = other.bottomTools;
  // The copy constructor of the hole duplicates its layer as well. A null source drops the hole
  // this entry had.
  pSpecialHole = other.pSpecialHole ? std::make_unique<PROBE_SPECIAL_HOLE>(*other.pSpecialHole) : nullptr;
  nShownSize = other.nShownSize;
  nTypeNo = other.nTypeNo;
  bInUse = other.bInUse;
  bJoinMap = other.bJoinMap;
  bConnectedComponent = other.bConnectedComponent;
  nAssistTestType = other.nAssistTestType;
  nMakerIndex = other.nMakerIndex;
  fPress = other.fPress;
  nCannulaHeight = other.nCannulaHeight;
  return *this;
}
