// The D-code pane's tool dialogs: "Sort Tool" renumbers the drill tools of a layer with their
// features; "New Tool" enters one new drill or mill tool; "Tool editor" edits every tool of a
// drill or mill layer in a grid.
#pragma once

#include <ui/Dialog.h>
#include <ui/GridCtrl.h>

class CUndoTableStep;
class IDrlLayer;
class ILayer;
class IUnitInfo;

/// The framework's dialogs read the library's own templates and strings, whoever runs them.
class CStagehandDialog : public CDialog {
public:
  using CDialog::CDialog;
  INT_PTR DoModal() override;
};

class CToolSortDlg : public CStagehandDialog {
public:
  explicit CToolSortDlg(CWnd* pParent = nullptr);

  IDrlLayer* m_pLayer = nullptr;
  IUnitInfo* m_pUnitInfo = nullptr;
  int m_bShowByNew = 0;
  CGridCtrl m_grid;
  /// Receives every feature whose tool moved (may be null).
  CUndoTableStep* m_pStep = nullptr;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Applies the new numbers when they are all valid (1 to 10000), at least one tool moves and
  /// no two tools meet on a number; otherwise stays open without a word.
  void OnOK() override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void OnSortBySize();
  void OnShowByNew();
  /// Writes one row from the layer's tool (new number 0: empty).
  void FillRow(int nRow, int nTool, int nNew);
};

class CNewToolDlg : public CStagehandDialog {
public:
  explicit CNewToolDlg(CWnd* pParent = nullptr);

  ILayer* m_pLayer = nullptr;
  IUnitInfo* m_pUnitInfo = nullptr;
  double m_fB = 0;
  double m_fF = 0;
  double m_fH = 0;
  double m_fS = 0;
  double m_fSize = 0;
  int m_nTool = 0;
  double m_fZ = 0;
  double m_fZStep = 0;
  double m_fXY_F = 0;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Closes for a free number from 1 to 10000 and a size above 0 within the board's range.
  void OnOK() override;
  /// The smallest number the layer holds no tool under; the tool count when all are taken; 1 at
  /// least.
  static int FirstFreeTool(ILayer* pLayer);
};

class CToolEditorDlg : public CStagehandDialog {
public:
  explicit CToolEditorDlg(CWnd* pParent = nullptr);

  ILayer* m_pLayer = nullptr;
  IUnitInfo* m_pUnitInfo = nullptr;
  CGridCtrl m_grid;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Stores every row; a length beyond the board's range is refused naming its row and column.
  void OnOK() override;

protected:
  void OnSize(UINT nType, int cx, int cy) override;

private:
  void Layout(int cx, int cy);
  /// The board value of a length cell; FALSE after saying which cell is out of range.
  BOOL ReadLength(int nRow, int nCol, long& nValue);
};

/// A length of the display unit in board units; FALSE when it lies beyond the 32-bit range.
BOOL LengthToBoard(IUnitInfo* pUnitInfo, double fValue, long& nBoard);
