// The tools that adjust tips by hand: "E_MoveStepText" moves a tip (or a group of tips), turns
// it and changes its size, "E_ChangeSizeStepText" grows or shrinks one tip by a click, and
// "E_DeleteStepText" deletes tips. Every change is one undo step and marks the job.
#pragma once

#include <base/Geometry.h>
#include <common/QvRef.h>
#include <strakel/FunctionE_SelectArea.h>

#include <vector>

#include "WireweaveExport.h"

class CMapUndo;
class IMapManager;
class IMapPt;

/// The rectangle grown n steps (n > 0) or shrunk -n steps, each step a tenth (a twelfth when
/// shrinking) of the starting size, at least 1, on every side; held in the board range, and a
/// shrunk rectangle keeps at least 1 across.
RECT SizeStepRect(const RECT& rc, int nSteps);

class WIREWEAVE_API CFunctionE_MoveStepText : public CFunctionE_SelectArea {
public:
  CFunctionE_MoveStepText();
  ~CFunctionE_MoveStepText() override;

  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  /// Drops the pick or the group (handled); otherwise the base's.
  int OnRButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;
  void OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  /// Space turns, "," and "." step the size; other keys are not handled.
  int OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) override;
  int GetCommandStr(CString& sText) override;
  void DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  int IsWorkLayerOnly() override;
  IDraw::OBJ_FILTER GetFunction_CanSelect() override;
  void EndSelect(IFunctionModuleInfo* pInfo, CRect& rcDirty) override;

  /// The tip of the point as it would be placed centred at c with the tool's turn and steps.
  RECT PlacedTip(IMapPt* pPt, POINT c) const;
  /// Places the tip there (saved in the record) and repaints around the old and the new tip.
  void PlaceTip(IFunctionModuleInfo* pInfo, IMapPt* pPt, POINT c, CMapUndo* pUndo);

  IMapPt* GetPicked() const { return m_pPicked.Get(); }
  int GetSizeSteps() const { return m_nSizeSteps; }
  int IsTurning() const { return m_bTurn; }
  size_t GetGroupSize() const { return m_group.size(); }

  /// Map points with a tip.
  static BOOL MoveStepText_CanSelect(IFeature* pFeature, void* pParam);

private:
  bool IsAreaMode(IFunctionModuleInfo* pInfo) const;
  void Pick(IMapPt* pPt);
  BOOL DropAll(IFunctionModuleInfo* pInfo);
  void PlaceGroup(IFunctionModuleInfo* pInfo, POINT pt);
  void PlaceOne(IFunctionModuleInfo* pInfo, IMapPt* pPt, POINT c);
  void SingleClick(IFunctionModuleInfo* pInfo, POINT pt, bool bDblClk);

  CQvRef<IMapPt> m_pPicked;
  int m_bTurn = 0;
  int m_nSizeSteps = 0;
  std::vector<CQvRef<IMapPt>> m_group;
  RECT m_rcGroup = {0, 0, 0, 0};
  POINT m_ptGroupRef = {kUnset, kUnset};
};

class WIREWEAVE_API CFunctionE_ChangeSizeStepText : public CEditFunctionModuleObj {
public:
  /// Grows the tip under the cursor one step.
  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  /// Shrinks it; handled only when a tip changed.
  int OnRButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;
  int GetCommandStr(CString& sText) override;

  /// One size step of the tip found at the board point; FALSE when there is none.
  static BOOL StepTipAt(IFunctionModuleInfo* pInfo, POINT pt, int nStep);
};

class WIREWEAVE_API CFunctionE_DeleteStepText : public CFunctionE_ZoomArea {
public:
  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  int GetCommandStr(CString& sText) override;
  void TrackRectDone(CRect& rect, IFunctionModuleInfo* pInfo) override;
};

/// The map point whose tip the tools work on at the board point: the point under it (assist
/// test points with bAssist), else the point whose tip holds it; only points with tip text.
IMapPt* FindTipPoint(IMapManager* pMap, IDraw* pDraw, POINT pt, BOOL bAssist);

extern "C" WIREWEAVE_API IFunctionModule* CreateFunctionE_MoveStepText();
extern "C" WIREWEAVE_API IFunctionModule* CreateFunctionE_ChangeSizeStepText();
extern "C" WIREWEAVE_API IFunctionModule* CreateFunctionE_DeleteStepText();
