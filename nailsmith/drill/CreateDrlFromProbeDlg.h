// CCreateDrlFromProbeDlg: "Probes -> drills": the plates of both sides to drill, the sharing and
// numbering options, the big-hole sizes and the NC tool table.
#pragma once

#include <base/Collections.h>
#include <common/QvRef.h>
#include <ui/Dialog.h>
#include <ui/ListBox.h>

class ICreateGraphicObj;
class IDrlLayer;
class IFixtureSetting;
class IUnitInfo;

class CCreateDrlFromProbeDlg : public CDialog {
public:
  CCreateDrlFromProbeDlg();

  BOOL OnInitDialog() override;
  /// Closes only with a plate ticked and, for big holes, a circle tool above 0 and below a
  /// threshold above 0.
  void OnOK() override;

  IFixtureSetting* m_pTop = nullptr;
  IFixtureSetting* m_pBottom = nullptr;
  CArray<int, int> m_aTopItems;
  CArray<int, int> m_aBottomItems;
  IUnitInfo* m_pUnits = nullptr;
  /// The working copy of the NC tool table, which "Tool Table" edits.
  CQvRef<IDrlLayer> m_pToolTable;
  ICreateGraphicObj* m_pFactory = nullptr;
  BOOL m_bDbTools = FALSE;
  CCheckListBox m_topList;
  CCheckListBox m_bottomList;
  /// In the display unit.
  double m_fBigHoleThreshold = 0.0;
  double m_fCircleToolSize = 0.0;
  int m_bMixBakTestTool = 0;
  int m_bCreateAround = 0;
  int m_bMixAroundTool = 0;
  int m_bBigHoleToCircle = 0;
  int m_bCopyToolInfo = 0;
  int m_bCopyToolIndex = 0;
  int m_bBakTestToOther = 0;
  int m_bSmdHoleToolDetach = 0;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void UpdateEnabling();
  void Enable(int nId, BOOL bEnable);
  static void FillPlates(CCheckListBox& list, IFixtureSetting* pSetting);
  static void ReadTicks(CCheckListBox& list, CArray<int, int>& items);
  /// A length of the display unit as the unit writes it.
  CString LengthText(double fValue) const;
};
