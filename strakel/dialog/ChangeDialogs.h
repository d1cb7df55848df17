// The dialogs of the change tools: "Change D-code" lists how many lines and pads of the
// selection use each aperture and takes a defined D-code; "Change feature net" takes a net by
// name or number; "Change drill" lists the tools of the selected drill features and takes an
// amount to grow them by, one size or one existing tool.
#pragma once

#include <base/Collections.h>
#include <ui/GridCtrl.h>

#include <vector>

#include "StrakelDialog.h"

class IDCodeManager;
class IDrlLayer;
class IGraphicData;

class CChangeDCodeDlg : public CStrakelDialog {
public:
  explicit CChangeDCodeDlg(CWnd* pParent = nullptr);

  CPtrArray m_features;
  IDCodeManager* m_pDCodeManager = nullptr;
  IUnitInfo* m_pUnitInfo = nullptr;
  int m_nDCode = 10;
  CGridCtrl m_grid;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Closes only for a defined D-code of 10 or more; says so otherwise.
  void OnOK() override;
};

class CChangeNetDlg : public CStrakelDialog {
public:
  explicit CChangeNetDlg(CWnd* pParent = nullptr);

  IGraphicData* m_pGraphicData = nullptr;
  int m_nMode = 0;  ///< 0 by net name, 1 by net number
  int m_nSel = -1;
  int m_nNet = 0;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Closes only with a listed name (mode 0) or a number below the net count (mode 1).
  void OnOK() override;
  /// The net chosen.
  int GetNet() const { return m_nMode == 1 ? m_nNet : m_nSel; }
};

class CChangeDrlSizeDlg : public CStrakelDialog {
public:
  enum MODE { MODE_INFLATE = 0, MODE_SIZE = 1, MODE_TOOL = 2 };

  explicit CChangeDrlSizeDlg(CWnd* pParent = nullptr);

  IDrlLayer* m_pDrlLayer = nullptr;
  CPtrArray m_features;
  IUnitInfo* m_pUnitInfo = nullptr;
  double m_dInflate = 0;
  double m_dSize = 0;
  int m_nMode = MODE_INFLATE;
  int m_nTool = 0;
  CGridCtrl m_grid;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Checks the chosen mode's value (sizes above 0, a defined tool) and asks before sizes that
  /// need new tools; stays open on a refusal or No.
  void OnOK() override;
  /// A value of the display unit in board units; FALSE, after saying so, beyond the board's range.
  BOOL ToBoard(double fValue, long& nBoard);

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void EnableModeEdit();
  /// The sizes the chosen mode needs that no tool has within 10 units; FALSE after a refusal.
  BOOL CollectNewSizes(std::vector<long>& sizes);
  BOOL AskNewTools(const std::vector<long>& sizes);
  std::vector<int> m_tools;  ///< the tools of the grid's rows
};
