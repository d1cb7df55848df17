// PackageTemplateMatcher: places a stored pin pattern (a package of the package library, or the
// pads of a decal) onto selected pads by a shift and one of eight turns, so that every stored pin
// lands on exactly one selected pad; each fitting turn gives a placement with the pin map.
#pragma once

#include <base/Array.h>
#include <base/WinTypes.h>

#include <vector>

#include "DecalworkExport.h"

class ICreateGraphicObj;
class IDCodeManager;
class IDecalTable;
class IPackage;
class IPackageLib;

/// One turn at which a pattern fits the selection.
struct TEMPLATE_PLACEMENT {
  /// Degrees: 0, 45, ..., 315.
  int nAngle = 0;
  /// Entry i: the selected pad that pattern pin i lands on.
  CArray<int, int> arrPinMap;
  /// Minus the turned pattern centre.
  POINT ptOrigin = {0, 0};
};

class DECALWORK_API PackageTemplateMatcher {
public:
  using CPoints = std::vector<POINT>;

  /// The placement tolerance of packages, and that of decals.
  static constexpr int PACKAGE_TOLERANCE = 200;
  static constexpr int DECAL_TOLERANCE = 100;

  PackageTemplateMatcher();
  virtual ~PackageTemplateMatcher();

  /// Takes the selected pads and, at the same places, their physical layers; when every layer
  /// is a bottom layer the pads are seen mirrored. FALSE when the lists do not pair up.
  BOOL Init(CPtrArray* pPads, CPtrArray* pPadLayers, ICreateGraphicObj* pFactory);
  /// Appends a new TEMPLATE_PLACEMENT per fitting turn (the caller frees them with
  /// FreePlacements); returns how many. 0 when the pin count differs from the selection.
  int FindPlacements(IPackage* pPackage, CPtrArray* pPlacements);
  /// Every package of the library with at least one placement, and beside it (same index) a new
  /// list of its placements; the caller frees the lists with FreePlacementLists. Returns the
  /// number of packages offered.
  int ScanPackageLib(IPackageLib* pLib, CPtrArray* pPackages, CPtrArray* pPlacementLists);
  /// The first decal whose pads fit the selection by position and aperture, with its
  /// placements appended; -1 when none fits.
  int FindDecal(IDecalTable* pDecals, CPtrArray* pPlacements);

  /// Gives every candidate, in order, the first free pattern pin strictly within the tolerance in
  /// x and y once the shift is taken off; FALSE when a candidate finds none. The pins are looked
  /// up through a grid of tolerance-sized cells, so the cost stays near-linear in the pins.
  static BOOL AssignPins(const CPoints& candidates, const CPoints& pattern, const POINT& shift, int nTolerance,
                         CArray<int, int>* pPinMap);
  /// The placements of a pattern over the candidates at the eight turns (pattern and candidate
  /// counts must be equal), each appended as a new record.
  static int PlacePattern(const CPoints& candidates, const CPoints& pattern, int nTolerance,
                          std::vector<TEMPLATE_PLACEMENT>* pPlacements);

  static void FreePlacements(CPtrArray* pPlacements);
  static void FreePlacementLists(CPtrArray* pPlacementLists);

  BOOL IsBottom() const { return m_bBottom; }
  const CPoints& GetCandidatePoints() const { return m_candidates; }

private:
  BOOL AperturesFit(const TEMPLATE_PLACEMENT& placement, const std::vector<void*>& decalPads,
                    IDCodeManager* pDecalTable);

  CPtrArray m_pads;
  CPtrArray m_padLayers;
  ICreateGraphicObj* m_pFactory = nullptr;
  CPoints m_candidates;
  BOOL m_bBottom = FALSE;
};
