// ISignFootPad: the foot-pad marker. It writes signs into the item data of the pads of the
// board's Top and Bottom layers (the first layer of each type): part pins, the pads on the other
// side of a through-hole pin, pads under a part body, the pins of single-pin TEST POINT parts and
// the pins of single-pad nets. The commands that follow read the signs back with
// IFeature::GetItemData to tell foot pads from free pads.
//
// Pin addressing (modes 2 and 3 of SignFootPads) writes (part index << 16) + pin index; readers
// take it apart as (sign >> 16) & 0x7FFF and sign & 0x7FFF. Both indexes must therefore stay
// below MAX_ADDRESS_INDEX: a pin past that limit, or whose sign would set bit 31 or equal the
// value of the last ResetSigns, keeps its item data, and the readers see it as unsigned.
#pragma once

#include <base/Array.h>
#include <base/WinTypes.h>

#include <unordered_set>

#include "TestbenchExport.h"

class CStringArray;
class ICreateGraphicObj;
class IFeature;
class IIctGraphicData;
class IPad;
class IPart;
class IPartFootAppoint;
class IProgressBar;

/// A part pin with a hole and the pad of the other side that belongs to that hole.
struct FOOT_PAD_PAIR {
  IFeature* pPin = nullptr;
  IPad* pPad = nullptr;
};

class ISignFootPad {
public:
  /// Part indexes and pin indexes of pin addressing stay below this.
  static constexpr int MAX_ADDRESS_INDEX = 0x8000;

  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  /// Binds the board (nothing is reference counted): its Top and Bottom layers (either may be
  /// missing), components and part classes, and the factory that makes the drawing object.
  virtual void Create(IIctGraphicData* pRoot, ICreateGraphicObj* pFactory) = 0;
  /// Every pad of both side layers gets nValue as item data.
  virtual void ResetSigns(int nValue) = 0;
  /// Signs the pins of the parts on a side layer and the other side's pads of their holes.
  /// Mode 0: nSignA, or nSignB for a part without value texts, TEST POINT parts skipped;
  /// mode 1: the part index, TEST POINT parts skipped; modes 2 and 3: pin addressing, where
  /// mode 3 ORs nOrMask into the other side's sign. bOrInto ORs the sign in instead of setting
  /// it; bAll also carries the sign through the holes of single-pin TEST POINT parts.
  virtual void SignFootPads(int nMode, IProgressBar* pProgress, int nSignA, int nSignB, int nOrMask, int nSteps,
                            BOOL bOrInto, BOOL bAll) = 0;
  /// ORs nSignA into every pad that lies under a part body of its side (part pins excepted:
  /// SMD pins always, holed pins when bHoledPins is FALSE or the pin is appointed in
  /// pAppoint), and nSignB too when the pad also lies under a part named in pListed.
  virtual void SignFootPadsBySide(int nSignA, IProgressBar* pProgress, int nSteps, IPartFootAppoint* pAppoint,
                                  int nSignB, CStringArray* pListed, BOOL bHoledPins) = 0;
  /// ORs nSign into the pin of every single-pin TEST POINT part, and with bOtherSide into the
  /// other side's pads of its hole.
  virtual void SignSinglePinParts(int nSign, BOOL bOtherSide) = 0;
  /// Pairs every holed pin of the parts on a side layer with the pad of the other side at its
  /// hole. A pin's item data becomes the 1-based index of its pair (GetFootPadPair), 0 when no
  /// pad was found or the pin has no hole.
  virtual void AssignFootPads(IProgressBar* pProgress, int nSteps) = 0;
  /// Signs the pins of single-pad nets: with bPlatedSingles a plated hole that is the net's
  /// only pad on each side (nPlatedSign into both pads with bBothSides, else into the other
  /// side's pad), with bSmdSingles a pin without hole that is the net's only pad (nSmdSign).
  /// *ppNets (when given) receives the marker's per-net flags of the signed nets, valid until
  /// the next call or Release.
  virtual void SignThroughHolePads(BOOL bSmdSingles, BOOL bPlatedSingles, int nSmdSign, int nPlatedSign,
                                   CByteArray** ppNets, BOOL bBothSides) = 0;

  virtual ~ISignFootPad() = default;

  // Declared after the destructor so that the operations above keep their slots.

  /// The pairs of the last AssignFootPads (valid until its next call or Release).
  virtual int GetFootPadPairCount() = 0;
  /// Pair nIndex (1-based, as in a pin's item data); null for 0 or an index outside the list.
  virtual const FOOT_PAD_PAIR* GetFootPadPair(int nIndex) = 0;
  /// Parts that SignFootPads and AssignFootPads pass over as if they were deleted, without
  /// touching their flags: their pins and the pads at their holes get no sign, and their pins
  /// get no pair (item data 0). The set is not copied and must outlive those calls; null (the
  /// default) passes over none.
  virtual void SetSkippedParts(const std::unordered_set<IPart*>* pParts) = 0;
};

/// A new, unbound marker (count 1); null when memory runs out.
TESTBENCH_API ISignFootPad* CreateISignFootPad();
