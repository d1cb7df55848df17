// CFunctionE_AddMillPolyRect ("E_AddMillPolyRect" with type 0, "E_AddMillPolyRound" with type 1):
// a mill polygon from a dragged rectangle or a circle of centre and radius point, or, in
// input-size mode, a rectangle, round, diamond or donut of entered size at each click. Every
// outline goes through DoAdd, which asks for tool, Z and whether it is a void.
#pragma once

#include <base/Array.h>

#include "FunctionE_ZoomArea.h"

class IMillLayer;
class IMillPoly;

/// The parameters of the next mill polygon.
struct ADD_MILL_PARA {
  int nTool = 1;
  int nZ = 7874;  ///< board units; 0 mills through
  BOOL bVoid = FALSE;
};

class STRAKEL_API CFunctionE_AddMillPolyRect : public CFunctionE_ZoomArea {
public:
  enum { TYPE_RECT = 0, TYPE_ROUND = 1 };
  /// The shapes of input-size mode, as the "Input size" list orders them.
  enum { SHAPE_RECTANGLE = 0, SHAPE_ROUND = 1, SHAPE_DIAMOND = 2, SHAPE_DONUT = 3 };

  explicit CFunctionE_AddMillPolyRect(int nType);

  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  /// Space toggles input-size mode (asking for the size when it goes on); 'X' the box snap.
  int OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) override;
  int GetCommandStr(CString& sText) override;
  void DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  int HasContent() override;
  int ResetContent(IFunctionModuleInfo* pInfo) override;
  void TrackRectDone(CRect& rect, IFunctionModuleInfo* pInfo) override;

  /// Asks for the parameters ("Add mill") and adds the outline to the current mill layer as a
  /// polygon (one undo step; returned) or as a void of the polygon holding it (one undo step,
  /// its paths rebuilt; null returned). Null as well without a mill layer or on "Cancel".
  static IMillPoly* DoAdd(const POINT* pPoints, int nCount, ADD_MILL_PARA* pPara, IFunctionModuleInfo* pInfo);
  /// Appends 72 points of a circle, 5 degrees apart.
  static void AddCircleToPolyPt(CArray<POINT, POINT>& points, CPoint centre, LONG nRadius);
  /// Appends the corners (left, top), (right, top), (right, bottom), (left, bottom).
  static void AddRectToPolyPt(CArray<POINT, POINT>& points, const CRect& rect);
  /// Appends an oblong: its two round ends of 37 points each.
  static void OblongToPts(CPoint centre, LONG nWidth, LONG nHeight, CArray<POINT, POINT>& points);
  /// The live mill polygon of the layer that holds all points (inside its outline, outside
  /// its voids); null when none.
  static IMillPoly* PtInMillPoly(IMillLayer* pLayer, const POINT* pPoints, int nCount);
  /// Rebuilds the paths a polygon has, with the parameters stored in it.
  static void RebuildPaths(IMillPoly* pPoly, IMillLayer* pLayer);

private:
  void SwitchInputSize(IFunctionModuleInfo* pInfo);
  void AddShape(IFunctionModuleInfo* pInfo, POINT c);
  void DrawShape(IFunctionModuleInfo* pInfo, CDC* pDC);

  ADD_MILL_PARA m_para;
  LONG m_nWidth = 0;
  LONG m_nHeight = 0;
  LONG m_nRingWidth = 0;
  int m_nShape = SHAPE_RECTANGLE;
  BOOL m_bInputSize = FALSE;
  int m_nType;
  POINT m_ptCentre = {kUnset, kUnset};
};
