// The interactive study tools: "E_StudyPartRect" studies the pads the user encloses, proposing
// a package type, angle and outline; "E_StudyPart" makes a component of pads clicked one by one
// in pin order.
#pragma once

#include <base/Array.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <decalwork/CustomPackageSetting.h>
#include <strakel/EditFunctionModuleObj.h>
#include <strakel/FunctionE_SelectArea.h>

#include <vector>

#include "DecalworkExport.h"

class DECALWORK_API CFunctionE_StudyPartRect : public CFunctionE_SelectArea {
public:
  CFunctionE_StudyPartRect();

  /// Space drops the drilled pads from the selection; Enter studies the selection like the last
  /// studied component.
  int OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) override;
  int GetCommandStr(CString& sText) override;
  IDraw::OBJ_FILTER GetFunction_CanSelect() override;
  void BeginSelect(IFunctionModuleInfo* pInfo) override;
  /// Studies the selected pads; pt (view coordinates) marks the PLCC first pin.
  int DoFunction(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;

  /// The choices kept for the next study.
  int m_bStudySames = 1;
  int m_bClockwise = 0;
  int m_nBgaNumbering = 0;
  int m_bHorizontal = 1;
  CustomPackageSetting m_custom;
  /// Board units.
  int m_nUnregularTolerance = 1000;

  /// The proposed package type and angle of the pads: Custom at 0 for one pad, else the first
  /// of SOT23, SOIC, QFP and BGA that fits at one of the eight angles.
  static void ProposeType(CPtrArray* pPads, int* pType, int* pAngle);

private:
  void DropDrilledPads(IFunctionModuleInfo* pInfo);
  void StudyLikeLastPart(IFunctionModuleInfo* pInfo);
};

class DECALWORK_API CFunctionE_StudyPart : public CEditFunctionModuleObj {
public:
  ~CFunctionE_StudyPart() override;

  /// Picks the pad under the cursor, or unpicks it.
  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  /// Studies the picks with the dialog; 0 without picks, so the view shows its menu.
  int OnRButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;
  void OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  /// The picks in white with their numbers.
  void OnDraw(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  /// Enter studies the picks without the dialog.
  int OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) override;
  int GetCommandStr(CString& sText) override;

  /// Picks a pad of the layer (both referenced); FALSE when the picks already span two other
  /// layers. A picked pad is unpicked instead.
  BOOL Pick(IFunctionModuleInfo* pInfo, IFeature* pPad, IPhysicLayer* pLayer);
  int GetPickCount() const { return static_cast<int>(m_picks.size()); }
  IFeature* GetPick(int i) const { return m_picks[static_cast<size_t>(i)].pad.Get(); }

  /// The last "Stduy sames" choice.
  int m_bStudySames = 1;

protected:
  IPhysicLayer* GetPickLayer(int i) const { return m_picks[static_cast<size_t>(i)].layer.Get(); }
  /// The picked pads and their layers in pick order, as the study services take them.
  void GetPickArrays(CPtrArray& pads, CPtrArray& layers) const;
  /// Drops the picks; with host services their pads are redrawn.
  void ForgetPicks(IFunctionModuleInfo* pInfo);

private:
  int Study(IFunctionModuleInfo* pInfo, BOOL bShowDialog);

  struct PICK {
    CQvRef<IFeature> pad;
    CQvRef<IPhysicLayer> layer;
  };
  std::vector<PICK> m_picks;
};

extern "C" {
/// New tools (count 1).
DECALWORK_API IFunctionModule* CreateFunctionE_StudyPartRect();
DECALWORK_API IFunctionModule* CreateFunctionE_StudyPart();
}
