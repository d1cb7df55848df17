// COutputFlyingTest: the base of the flying-probe writers. A flying-probe tester has no fixture:
// it drives a probe to one position per net, so next to what the writer base collects this
// class keeps, per net number, the test position that test-point selection stored on a pad of
// the top or bottom copper layer and the side it lies on. The reversed second pin pair of
// diodes, transistors and zeners is off: one pair (first pin, second pin) per such part.
#pragma once

#include <base/Collections.h>
#include <testforge/OutputIctWriter.h>

#include "TestforgeExport.h"

class IPhysicLayer;

/// The side entry of a net: no test position, on the top, on the bottom.
enum NET_TEST_SIDE : BYTE { NET_TEST_NONE = 0, NET_TEST_TOP = 1, NET_TEST_BOTTOM = 2 };

using CPointArray = CArray<POINT, POINT&>;

class TESTFORGE_API COutputFlyingTest : public COutputIctTest {
public:
  COutputFlyingTest();
  ~COutputFlyingTest() override;

  /// The base's preparation, then the test positions of the top and then the bottom layer.
  BOOL PrepareOutput(IFunctionModuleInfo* pInfo) override;
  void ClearData() override;

  /// Gathers the test points of the layer's live, ordinary pads (nail role 0) that have a net;
  /// the last pad met for a net wins. Layer type Top gives side 1, any other side 2.
  static void CollectTestPoints(IPhysicLayer* pLayer, CPointArray& points, CByteArray& sides);
  /// The net's test position and whether it lies on the top; FALSE, leaving both untouched,
  /// when the net has none.
  BOOL GetNetTestPoint(int nNet, POINT& pt, BOOL& bTop) const;

  CByteArray m_aNetTestSide;
  CPointArray m_aNetTestPt;
};
