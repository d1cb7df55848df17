// IIctNetInfo: the per-net test statistics of a board: foot (part pin) counts, pad and holed-pad
// counts, the nets with a primary test point, foot names, the single-pad nets, and the queries
// built on them (nets that need a test, untested nets, nets by foot count, nets probed by a nail
// type, test pads of a side). Computed once by Create, then queried.
//
// Every query that hands out a flag array hands out the same array of the object, indexed by
// net and holding the stated value at each counted net: the next such query refills it, so a
// caller copies it before asking again. It stays valid until then or until Release.
//
// Net numbers come from the saved job: a feature whose net lies outside 0 to the board's net
// count minus 1 is left out of every per-net figure.
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include "TestbenchExport.h"

class CPtrArray;
class ICreateGraphicObj;
class IIctGraphicData;
class IPart;

/// What a caller may change in the foot names; not reference counted, consulted only while
/// IIctNetInfo::Create runs.
class IIctNetInfoCallBack {
public:
  /// A non-empty *pName (returned) is used as the name of the foot.
  virtual CString* GetFootName(CString* pName, IPart* pPart, int nPinValue, int nPin) = 0;
  /// Called once before the foot names are collected.
  virtual void OnBeginFootNames() = 0;
  /// TRUE leaves the part out of the foot names.
  virtual BOOL IsPartExcluded(IPart* pPart) = 0;

protected:
  virtual ~IIctNetInfoCallBack() = default;
};

class IIctNetInfo {
public:
  /// GetTestPads kinds.
  enum TEST_PAD_KIND {
    TEST_PADS_ALL = 0,
    TEST_PADS_FOOT = 1,
    TEST_PADS_SINGLE_FOOT = 2,
    TEST_PADS_FREE_HOLE = 3,
    TEST_PADS_NO_FOOT = 4
  };

  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  /// Binds the board (nothing is reference counted) and computes every statistic. Called once.
  /// bSelectedOnly counts and names only selected parts; bNumberedNames names feet "part.value"
  /// instead of "part.pinname"; bSkipSinglePinTP leaves single-pin TEST POINT parts out of the
  /// foot counts.
  virtual void Create(IIctGraphicData* pRoot, ICreateGraphicObj* pFactory, int bSelectedOnly, int bNumberedNames,
                      int bSkipSinglePinTP) = 0;
  /// Set before Create.
  virtual void SetCallBack(IIctNetInfoCallBack* pCallBack) = 0;
  /// The foot names of the net, owned by the object; null for a net without named feet.
  virtual CStringArray* GetNetFootNames(int nNet) = 0;
  /// Nets that need a test and have no primary test point.
  virtual int GetInccessNets(CByteArray** ppNets, int bCountPlatedSingles) = 0;
  /// Nets with a primary test point (test-point kind 0) on a side layer.
  virtual int GetTestedNets(CByteArray** ppNets) = 0;
  /// With parts: nets of two or more feet, or of one foot unless the net is a single pad (a
  /// single plated hole counts with bCountPlatedSingles). Without parts: nets of two or more pads.
  virtual int GetNeedTestNets(CByteArray** ppNets, int bCountPlatedSingles) = 0;
  /// 1 when the net is a single pad or a single plated hole, else 0.
  virtual int IsSinglePadNet(int nNet) = 0;
  virtual int GetPadCountOneNet(int nNet) = 0;
  /// Nets with at least one pad.
  virtual int GetPadNetCount(CByteArray** ppNets) = 0;
  /// Nets with pads and no foot.
  virtual int GetNetsWithNoFoot(CByteArray** ppNets) = 0;
  /// Nets of one foot that are a single pad (value 1, with bPlain) or a single plated hole
  /// (value 2, with bPlated); the array holds that value.
  virtual int GetNetWithSingleFoot(CByteArray** ppNets, bool bPlain, bool bPlated) = 0;
  /// Nets with pads and exactly one foot, single-pad nets left out, and with bExcludeTested the
  /// tested nets too.
  virtual int GetNetsWithOneFoot(CByteArray** ppNets, int bExcludeTested) = 0;
  /// Nets with pads and two or more feet.
  virtual int GetNetsWithFoots(CByteArray** ppNets) = 0;
  /// Nets probed by a nail whose nail type t (1 to 8) has bit t-1 set in nMask; each counted
  /// net's byte holds the bits of all nail types that probe it.
  virtual int GetNailTypeNetCount(int nMask, CByteArray** ppNets) = 0;
  /// Nets in which a pin without a hole (of a part not of the TEST POINT class) has a test point.
  virtual int GetNetsWithSmdFootTest(CByteArray** ppNets) = 0;
  /// The pads with a test point of the Top (bTop) or Bottom layer of the given kind whose
  /// test-point kind is nTestPointType (-1: any), appended to pPads when given; their count.
  /// Kinds 1 to 3 first mark the foot pads of the side into item data (which stays) when
  /// pMarkPending is null or points to non-zero, and then set *pMarkPending to 0.
  virtual int GetTestPads(CPtrArray* pPads, int bTop, UINT nKind, UINT nTestPointType, int* pMarkPending) = 0;

  virtual ~IIctNetInfo() = default;
};

/// A new, empty object (count 1); null when memory runs out.
TESTBENCH_API IIctNetInfo* CreateIIctNetInfo();
