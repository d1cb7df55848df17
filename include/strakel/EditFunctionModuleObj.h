// CEditFunctionModuleObj: the base of every interactive tool. It makes the module an exclusive
// edit tool, turns each mouse position into a board point, snaps that point to features, the
// grid, the snap rectangle, the origin and the view's focus point, and draws the tool's feedback
// (snap cross, cross-hair, grid dots, snap rectangle) in XOR mode so that drawing it twice
// removes it. It also counts the features a tool has edited.
#pragma once

#include <FunctionModuleBase.h>
#include <common/BoardUnits.h>

#include "StrakelExport.h"

class IZoom;

class STRAKEL_API CEditFunctionModuleObj : public CFunctionModuleBase {
public:
  /// Both coordinates of a point that is not there yet.
  static constexpr LONG kUnset = BOARD_UNSET;

  bool IsEditFunction() override { return true; }
  /// Starts the tool: the count of edited features goes back to 0.
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  void OnMouseMove(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;
  /// Erases the moving feedback; repaints the view when grid dots or the snap rectangle are on
  /// it, as neither can be erased by drawing it again.
  void OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  void OnDraw(IFunctionModuleInfo* pInfo, CDC* pDC) override;

  /// Draws the moving feedback: the snap cross and the cross-hair of the view's cursor type.
  virtual void DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC);
  /// Takes a new mouse position in pixels.
  virtual void Moving(IFunctionModuleInfo* pInfo, CPoint pt);
  /// Snaps m_ptCur near m_ptLogic: feature, grid, snap rectangle, origin, focus point.
  virtual void OnSnap(IFunctionModuleInfo* pInfo);

  POINT GetLogic() const { return m_ptLogic; }
  void SetLogic(POINT pt) { m_ptLogic = pt; }
  void ResetEditObjNum() { m_nEditObjNum = 0; }
  /// Adds n to the count; with bShow the status bar shows n and the new total.
  void AddEditObjNum(IFunctionModuleInfo* pInfo, int n, BOOL bShow);
  /// Offers one candidate against the current result (10 pixels for the first snap, strictly
  /// closer after that).
  void SnapPoint(POINT candidate, IZoom* pZoom);
  /// The 'X' key of the tools: switches the snap rectangle (the current layer's extent).
  void SnapRectSwitch(IFunctionModuleInfo* pInfo);
  /// An X of half size s at a pixel point, each line including its end.
  static void DrawCross(CDC* pDC, CPoint pt, int s);

protected:
  static bool IsUnset(POINT pt) { return pt.x == kUnset && pt.y == kUnset; }
  /// The board point in the view's pixels.
  static CPoint ToDevice(IZoom* pZoom, POINT pt);
  /// True when m_ptCur came from a snap (both points present and different).
  bool HasSnapped() const;
  /// After the feedback of a leaving tool is erased: forgets the points it was drawn at and
  /// repaints what XOR cannot take back.
  void LeaveEdit(IFunctionModuleInfo* pInfo);

  POINT m_ptCur = {kUnset, kUnset};
  BOOL m_bSnap = TRUE;
  BOOL m_bGrid = FALSE;
  RECT m_rcSnap = {0, 0, 0, 0};
  int m_nEditObjNum = 0;
  POINT m_ptLogic = {kUnset, kUnset};
  BOOL m_bSnapRect = FALSE;

private:
  void SnapFeature(IFunctionModuleInfo* pInfo);
  void SnapGrid(IFunctionModuleInfo* pInfo);
  void SnapRect(IZoom* pZoom);
  void DrawSnapGrid(IFunctionModuleInfo* pInfo, CDC* pDC);
  void DrawSnapRect(IFunctionModuleInfo* pInfo, CDC* pDC);
  /// The grid step when the grid can be used at the view's zoom (at least 10 pixels), else 0.
  static LONG UsableGridStep(IFunctionModuleInfo* pInfo);
};
