// The step units as a whole: "E_UnitOrder" sets their order by clicking them one after another
// (red marks on their corners while it runs), "DeleteAllUnit" flags every live unit deleted, and
// CUndoAddOrDeleteUnit records units added or deleted.
#pragma once

#include <IFunctionModule.h>
#include <IUndo.h>
#include <base/Collections.h>
#include <common/QvRef.h>
#include <common/QvUnknown.h>

#include <vector>

#include "EditFunctionModuleObj.h"

class IDraw;
class ILayerList;
class IUnit;

class STRAKEL_API CUndoAddOrDeleteUnit : public IQvUnknownImpl<IUndo> {
public:
  CUndoAddOrDeleteUnit();
  ~CUndoAddOrDeleteUnit() override;

  /// Flips the deleted flag of every unit and repaints the view.
  void Undo(IFunctionModuleInfo* pInfo) override;
  void Redo(IFunctionModuleInfo* pInfo) override;
  /// The description followed by "--" and the unit count.
  void GetDescription(CString& sText) override;
  /// Keeps a reference on the unit.
  void PushUnit(IUnit* pUnit);
  /// Keeps the list's unit counter before and after a step that numbered new units; undo and
  /// redo set it back.
  void KeepCounter(int nBefore, int nAfter);

  std::vector<CQvRef<IUnit>> m_units;
  CString m_sDescription;

private:
  void Flip(IFunctionModuleInfo* pInfo);

  bool m_bCounter = false;
  int m_nCounterBefore = 0;
  int m_nCounterAfter = 0;
};

class STRAKEL_API CFunction_DeleteAllUnit : public IQvUnknownImpl<IFunctionModule> {
public:
  CFunction_DeleteAllUnit() = default;
  CFunction_DeleteAllUnit(const CFunction_DeleteAllUnit&) = delete;
  CFunction_DeleteAllUnit& operator=(const CFunction_DeleteAllUnit&) = delete;

  UINT GetInterfaceVersion() override { return 1; }
  UINT GetID() override { return m_nID; }
  void SetID(UINT nID) override { m_nID = nID; }
  bool IsEditFunction() override { return false; }
  /// Flags every live unit deleted in one record, which goes to the undo window even empty.
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  void OnUpdateCommand(IFunctionModuleInfo*, CCmdUI*) override {}
  void OnLButtonDown(IFunctionModuleInfo*, CDC*, CPoint, bool) override {}
  int OnRButtonDown(IFunctionModuleInfo*, CDC*, CPoint) override { return 0; }
  void OnMouseMove(IFunctionModuleInfo*, CDC*, CPoint) override {}
  void OnExitEdit(IFunctionModuleInfo*, CDC*) override {}
  void OnDraw(IFunctionModuleInfo*, CDC*) override {}
  int OnChar(IFunctionModuleInfo*, CDC*, UINT) override { return 0; }
  int IsDoing(CString&) override { return 0; }
  HICON GetHcursor() override { return nullptr; }
  int GetCommandStr(CString&) override { return 0; }

private:
  UINT m_nID = 0;
};

class STRAKEL_API CFunctionE_UnitOrder : public CEditFunctionModuleObj {
public:
  CFunctionE_UnitOrder();
  CFunctionE_UnitOrder(const CFunctionE_UnitOrder&) = delete;
  CFunctionE_UnitOrder& operator=(const CFunctionE_UnitOrder&) = delete;

  /// Starts an ordering when there are units.
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// Moves the clicked unit to the next position (one "Set unit order" step when the order
  /// changes); a click beside every unit ends the ordering, a click while idle starts one.
  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  void OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  /// The base painting, then the red corner marks while ordering.
  void OnDraw(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  int GetCommandStr(CString& sText) override;

  int GetNextPosition() const { return m_nNext; }

private:
  static int PtInUnit(ILayerList* pList, POINT pt, IDraw* pDraw);
  void InvalidateSign(IFunctionModuleInfo* pInfo);
  void InvalidateOutlines(IFunctionModuleInfo* pInfo);

  int m_nNext = -1;
};
