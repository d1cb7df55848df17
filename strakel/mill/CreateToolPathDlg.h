// CCreateToolPathDlg: "Create Tool Path": direction, order, path kinds and mode, and a grid with
// one row per tool the selection uses, where the cover of each tool is typed.
#pragma once

#include <base/Array.h>
#include <base/Collections.h>
#include <ui/GridCtrl.h>

#include <map>

#include "dialog/StrakelDialog.h"

class IMillLayer;

class CCreateToolPathDlg : public CStrakelDialog {
public:
  /// The highest tool number the grid lists.
  static constexpr int MAX_TOOL = 100;

  explicit CCreateToolPathDlg(CWnd* pParent = nullptr);

  const CPtrArray* m_pFeatures = nullptr;
  IMillLayer* m_pLayer = nullptr;
  IUnitInfo* m_pUnitInfo = nullptr;
  /// Cover by tool size, both board units; remembered by the tool between runs.
  std::map<int, int>* m_pCoverMap = nullptr;
  /// Cover by tool number after OK (0 where none was given).
  CArray<int, int> m_aCover;

  int m_bCounterClockwise = TRUE;
  int m_bInToOut = FALSE;
  int m_bNormal = TRUE;
  int m_bTrim = TRUE;
  int m_nPathMode = 0;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Stays open without a message when neither path kind is ticked.
  void OnOK() override;

  CGridCtrl& Grid() { return m_grid; }

private:
  void FillGrid();

  CGridCtrl m_grid;
};
