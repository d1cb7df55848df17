// The pin tools: "E_AddFoot" adds picked loose pads, and the pins of a chosen component, to the
// component the right button lands on; "E_DeleteFoot" takes the selected pins away from their
// components, leaving the pads on the board.
#pragma once

#include <common/QvRef.h>
#include <decalwork/StudyTools.h>
#include <strakel/FunctionE_SelectArea.h>

#include "DecalworkExport.h"

class IPart;
class IPartManager;

class DECALWORK_API CFunctionE_AddFoot : public CFunctionE_StudyPart {
public:
  ~CFunctionE_AddFoot() override;

  /// Adds the picks (and the chosen component's pins) to the component under the point; 0 only
  /// when nothing is picked or chosen, so the view shows its menu.
  int OnRButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;
  void OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  /// Space chooses the component under the pointer, or unchooses it.
  int OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) override;
  int GetCommandStr(CString& sText) override;

  /// Chooses the component under the view point; the chosen one itself is unchosen instead.
  void ChooseAt(IFunctionModuleInfo* pInfo, CPoint ptView);
  IPart* GetChosenPart() const { return m_chosen.Get(); }

  /// Asks whether the component's outline follows its changed pins; a shared outline is left to
  /// the others and the component gets a new one named by the user. TRUE when it was updated.
  static BOOL UpdateOutlineAfterPinChange(IFunctionModuleInfo* pInfo, IPartManager* pParts, IPart* pPart);
  /// Whether pins numbered from nBefore (-1: after the highest) for nCount new pins, with the
  /// later pins raised by nCount, all stay within the int range.
  static BOOL NewNumbersFit(IPart* pTarget, int nBefore, INT_PTR nCount);

private:
  void ForgetChosen(IFunctionModuleInfo* pInfo);
  IPart* FindTarget(IFunctionModuleInfo* pInfo, CPoint ptView);
  void AddPins(IFunctionModuleInfo* pInfo, IPart* pTarget, int nBefore, CPtrArray& pads, CPtrArray& layers);

  CQvRef<IPart> m_chosen;
};

class DECALWORK_API CFunctionE_DeleteFoot : public CFunctionE_SelectArea {
public:
  CFunctionE_DeleteFoot() : CFunctionE_SelectArea(1) {}

  /// Only pads marked as pins are selectable.
  IDraw::OBJ_FILTER GetFunction_CanSelect() override;
  /// Marks the pins of the live components, and no other pad of the work layer.
  void BeginSelect(IFunctionModuleInfo* pInfo) override;
  /// Lists the selected pins and, on OK, removes them; 0 when no pin is selected.
  int DoFunction(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;
};

extern "C" {
/// New tools (count 1).
DECALWORK_API IFunctionModule* CreateFunctionE_AddFoot();
DECALWORK_API IFunctionModule* CreateFunctionE_DeleteFoot();
}
