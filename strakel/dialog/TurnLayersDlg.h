// CTurnLayersDlg: "Mirror layers" and "Rotate layers", one layout: the layers with a check each,
// the mirror directions or the angle, and the centre: the ticked layers' common centre or a
// point typed in the display unit (user coordinates when those are on). OK writes every
// layer's check mark and closes only when one is ticked.
#pragma once

#include <ui/BCGPButton.h>
#include <ui/ListBox.h>

#include "StrakelDialog.h"

class ILayerList;

class CTurnLayersDlg : public CStrakelDialog {
public:
  /// The mirror dialog opens with every layer ticked, the turn dialog with none.
  CTurnLayersDlg(bool bMirror, ILayerList* pList, IUnitInfo* pUnitInfo);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  /// Refuses values that are not numbers, and a typed mirror centre off the board; then writes the
  /// check marks, and ends only when one is ticked.
  void OnOK() override;

  int m_bMirrorX = 0;
  int m_bMirrorY = 0;
  /// 0, 1, 2 for 90, 180, 270 degrees.
  int m_nAngleChoice = 0;
  /// 0 the layers' centre, 1 the typed point.
  int m_nCenterMode = 0;
  /// The typed point in the display unit.
  double m_fX = 0;
  double m_fY = 0;
  /// The typed point in absolute board units, set on OK.
  POINT m_ptReference = {0, 0};

private:
  void CheckAll(int nCheck);
  void EnablePoint();
  // An edit of the typed centre, its axis's range in absolute board units and the message that
  // refuses a value off it.
  struct Axis {
    int nField;
    const char* pszName;
    LONG nOrigin;
    LONG nMin;
    LONG nMax;
    UINT nRefusal;
  };

  bool TakeReference();
  bool ReadAxis(const Axis& axis, double& fTyped, LONG& nAbs);
  bool WriteChecks();

  bool m_bMirror;
  ILayerList* m_pLayerList;
  IUnitInfo* m_pUnitInfo;
  CCheckListBox m_listLayers;
  CBCGPButton m_btnAllOn;
  CBCGPButton m_btnAllOff;
};
