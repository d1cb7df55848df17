// CSensorSettingDlg: "Sensor setting": one grid row per sensor of the fixture with the nails that
// reach it, put in order by hand with "Up" and "Down" or by the smallest nail with "Sort"; OK
// gives the sensors the rows' order.
#pragma once

#include <base/Collections.h>
#include <ui/BCGPButton.h>
#include <ui/Dialog.h>
#include <ui/GridCtrl.h>

#include <map>
#include <vector>

class IIctGraphicData;
class IProbe;

class CSensorSettingDlg : public CDialog {
public:
  explicit CSensorSettingDlg(IIctGraphicData* pRoot);

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  /// The grid anew: the sensors in their stored order, or by their smallest nail.
  void FillGrid(BOOL bSorted);
  /// The nail numbers of the live map points that lead to each sensor probe.
  void CollectNails();
  /// The sensors by ascending smallest nail, those without nails last.
  std::vector<int> OrderByFirstNail(const CPtrArray& sensors);
  /// The sensor probes take the rows' order 1, 2, ...
  void Apply();
  void OnUp();
  void OnDown();

  CGridCtrl m_grid;

private:
  IIctGraphicData* m_pRoot;
  CBCGPButton m_btnUp;
  CBCGPButton m_btnDown;
  /// The nails of each sensor while the grid is filled, kept here rather than on the probes.
  std::map<IProbe*, std::vector<int>> m_nails;
};
