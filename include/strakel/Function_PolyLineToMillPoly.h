// CFunction_PolyLineToMillPoly: the command "PolyLineToMill". The user ticks graphic layers with
// a depth each, a new or an existing mill layer and a tool; every closed chain of lines and arcs
// and every pad outline of those layers becomes a mill polygon, and outlines lying wholly inside
// a larger one may become its voids. The lines of closed chains are deleted, arcs are replaced
// by their segments; the whole change is one undo step. Runs on the worker thread.
#pragma once

#include <base/Array.h>
#include <base/Collections.h>
#include <common/QvRef.h>
#include <strakel/ThreadFunctionModule.h>

#include <utility>
#include <vector>

#include "StrakelExport.h"

class CUndoAddOrDeleteFeature;
class IArc;
class ICreateGraphicObj;
class IDCodeManager;
class ILine;
class IMillLayer;
class IPad;
class IPhysicLayer;

/// One closed outline: its vertices, the closing vertex not repeated.
using MILL_OUTLINE = CArray<POINT, POINT>;

class STRAKEL_API CFunction_PolyLineToMillPoly : public CThreadFunctionModule {
public:
  /// The grid over the ends of one layer's lines: cells of about 1000 units, at most 2000 by
  /// 2000; each cell lists the lines that begin or end in it, in line order.
  struct REGION_INFO {
    POINT origin{0, 0};
    LONGLONG nCellWidth = 1;
    LONGLONG nCellHeight = 1;
    int nColumns = 1;
    int nRows = 1;
    /// (cell, line) for each cell that holds a line end, by cell (row x columns + column), each
    /// cell's lines in line order.
    std::vector<std::pair<int, int>> aEntries;
  };

  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  /// "Convert PolyLine To MillPoly".
  void GetDoingDescription(CString& sDescription) override;

  /// The state of "Be completely contained, turn into a forbidden area milling".
  int m_bContainedToVoid = 0;

  /// The mill layer the polygons go to: a new one named and given its thickness (display unit),
  /// or the existing one at the layer index. The tool is stored only when the layer lacks it.
  /// *pbChanged is set when a layer or a tool was made.
  static IMillLayer* GetDestMillLayer(IFunctionModuleInfo* pInfo, BOOL bCreateNew, const CString& sName,
                                      double fThickness, int nExistingLayer, int nTool, double fToolSize,
                                      bool* pbChanged);
  /// The conversion of the chosen graphic layers with their depths in board units.
  void DoConvert(IFunctionModuleInfo* pInfo, const CArray<int, int>& aLayers, const CArray<long, long>& aZ, int nTool,
                 IMillLayer* pDest, bool bChanged = false);
  /// Orders the outlines by decreasing size and gives each the 1-based position, in the new
  /// order, of the outline it is a void of (0 for none). Candidates are found through a grid of
  /// the outlines' corners; the result is that of testing every pair.
  static void ConvertToVoidByNeed(std::vector<MILL_OUTLINE*>& outlines, std::vector<int>& parents);
  /// The smallest rectangle holding the points.
  static CRect GetPolyRect(const MILL_OUTLINE& points);
  /// The outline of a pad's aperture; FALSE for donuts, macros and unknown D-codes.
  static BOOL PadToPolyLines(IPad* pPad, IDCodeManager* pDCodes, MILL_OUTLINE& outline);
  /// Appends the points of an arc every 10 degrees after its start, then its end.
  static void AddArcToPolyPts(MILL_OUTLINE& outline, const CPoint& centre, long nRadius, int nStart, int nSweep);
  /// Appends the 5-degree segments of an arc, computed in single precision.
  static void CreateLinesByArc(IArc* pArc, CPtrArray& lines, ICreateGraphicObj* pFactory);

private:
  /// Hands a record that holds something to the undo window and marks the document modified
  /// whenever the run changed anything.
  static void KeepChanges(IFunctionModuleInfo* pInfo, CQvRef<CUndoAddOrDeleteFeature> pUndo, bool bChanged);
  void DoConvert_Layer(IFunctionModuleInfo* pInfo, IPhysicLayer* pLayer, int nTool, long nZ, IMillLayer* pDest,
                       CUndoAddOrDeleteFeature* pUndo);
  // Outline tracing of one layer.
  void ScanLineLayer(IFunctionModuleInfo* pInfo, IPhysicLayer* pLayer, std::vector<MILL_OUTLINE*>& outlines,
                     CUndoAddOrDeleteFeature* pUndo);
  /// Collects the lines; arcs are flagged deleted and replaced by segments, which are marked
  /// in aMade. Both go to the undo record so that an undo brings the arcs back.
  static void GetLines(IPhysicLayer* pLayer, CPtrArray& lines, CByteArray& aMade, ICreateGraphicObj* pFactory,
                       CUndoAddOrDeleteFeature* pUndo);
  static CRect GetLinesRect(const CPtrArray& lines);
  static void RegionLines(const CPtrArray& lines, REGION_INFO* pRegion);
  static CSize GetCell(const POINT& pt, const REGION_INFO* pRegion);
  static BOOL ScanOnePoly(const CPtrArray& lines, CByteArray& aTaken, CByteArray& aTried, int nStart,
                          const REGION_INFO* pRegion, MILL_OUTLINE* pOutline, CPoint& ptBreak);
  static int GetNextLine(const POINT& pt, const CPtrArray& lines, const CByteArray& aTaken, const REGION_INFO* pRegion,
                         int& bForward);
  static void DeleteLines(const CPtrArray& lines, const CByteArray& aTaken, const CByteArray& aMade,
                          CUndoAddOrDeleteFeature* pUndo);
  static void CreatePolyLinesFromPad(IPhysicLayer* pLayer, std::vector<MILL_OUTLINE*>& outlines);
  static void AddRectCorners(MILL_OUTLINE& outline, const POINT& c, const SIZE& half);
  /// A rectangle with corners of radius r, from the middle of its lower edge round.
  static void AddRoundRect(MILL_OUTLINE& outline, const POINT& c, const SIZE& half, LONG r);
  static void TurnAbout(MILL_OUTLINE& outline, const POINT& c, int nAngle);
};
