// CFunction_OffsetTestPt: the command "OffsetTestPt", which moves the existing test points of
// the pins of SMD components of chosen package types from the pad centre towards the pad's outer
// end, by the offset the SMD offset table gives for the pad's length; and the same geometry for
// other libraries: probe points of one component (SmdOffset_Part) and points on a component's
// body for sensor probes (GetPartSensorPoints). The geometry works on copies: it never writes a
// component, its pads or a layer's aperture table, and it never reads or writes settings, so
// any thread may run it while the view paints.
#pragma once

#include <corekit/OptionValues.h>
#include <FunctionModuleBase.h>
#include <base/Array.h>
#include <base/Geometry.h>

#include "TestforgeExport.h"

class ICreateGraphicObj;
class IGraphicData;
class IPart;

/// The package types of IPart::GetKind that have pin-side rules.
enum SMD_PACKAGE {
  SMD_PACKAGE_SOT23 = 0,
  SMD_PACKAGE_SOIC = 1,
  SMD_PACKAGE_QFP = 2,
  SMD_PACKAGE_PLCC = 3,
  SMD_PACKAGE_BGA = 4
};
/// Which side of its part a pin sits on: left, right, top (larger y), bottom (smaller y), none.
enum PIN_SIDE { PIN_SIDE_LEFT = 0, PIN_SIDE_RIGHT = 1, PIN_SIDE_TOP = 2, PIN_SIDE_BOTTOM = 3, PIN_SIDE_NONE = 4 };

class TESTFORGE_API CFunction_OffsetTestPt : public CFunctionModuleBase {
public:
  /// The table from "Vexa-ICT\Testforge\OffsetTestPt"; stored arrays that do not form a valid
  /// table load as two empty arrays.
  CFunction_OffsetTestPt();
  /// Stores the table.
  ~CFunction_OffsetTestPt() override;

  /// Asks for the table and the package types, then moves the test points; the document is
  /// marked modified and the view redrawn only when a test point moved.
  void OnCommand(IFunctionModuleInfo* pInfo) override;

  /// One point per pin of the component, in pin order (the array is sized to the pin count):
  /// for an SMD component the pad centre moved towards the pad's outer end by the table's
  /// offset, else the pin centre. A table that is not valid gives the pin centres. The
  /// component is only read.
  static void OffsetPart(IPart* pPart, CArray<int, int>& offsets, CArray<int, int>& thresholds,
                         ICreateGraphicObj* pFactory, CArray<POINT, POINT&>* pResult);

  /// Moves the test points of the pins of the SMD components whose package type is listed;
  /// TRUE when any test point moved.
  static BOOL OffsetParts(IGraphicData* pData, ICreateGraphicObj* pFactory, const CDWordArray& packageTypes,
                          CArray<int, int>& offsets, CArray<int, int>& thresholds);

  /// The offset the table gives a pad of half length nHalf: the first threshold t with
  /// nHalf <= t / 2 picks its offset, else the last offset; a percentage -N gives N percent of
  /// nHalf, rounded.
  static int GetTableOffset(int nHalf, const CArray<int, int>& offsets, const CArray<int, int>& thresholds);

  /// The offsets o0..on and the thresholds t0..t(n-1), in board units (-N: N percent).
  CArray<int, int> m_aSmdOffset;
  CArray<int, int> m_aSmdOffsetThreshold;

private:
  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};

/// A new OffsetTestPt module (count 1) with its table loaded.
extern "C" TESTFORGE_API IFunctionModule* CreateFunction_OffsetTestPt();

/// CFunction_OffsetTestPt::OffsetPart for other libraries; touches no settings.
TESTFORGE_API void SmdOffset_Part(IPart* pPart, CArray<int, int>& offsets, CArray<int, int>& thresholds,
                                  ICreateGraphicObj* pFactory, CArray<POINT, POINT&>* pResult);

/// One point per pin on the component's outline rectangle, inset by nSensorOffset on the pin's
/// side and level with the pin (BGA: the pin centres). FALSE without points for SOT23 and
/// unknown package types and for a BGA outline smaller than twice the offset; FALSE with the
/// points filled when the outline is too narrow for the inset on a side that got a point.
TESTFORGE_API BOOL GetPartSensorPoints(IPart* pPart, int nSensorOffset, ICreateGraphicObj* pFactory,
                                       CArray<POINT, POINT&>* pPoints);
