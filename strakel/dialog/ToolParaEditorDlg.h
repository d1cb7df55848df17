// CToolParaEditorDlg: "Tool editor": a drill layer's tool table in a grid (Tool, Size, F, S, B, H,
// Z; one row per tool in ascending order and one empty row), loaded from and saved to tool table
// files and the system tool table. The edited layer changes on OK only.
#pragma once

#include <common/QvRef.h>
#include <ui/BCGPButton.h>
#include <ui/GridCtrl.h>

#include "StrakelDialog.h"

class ICreateGraphicObj;
class IDrlLayer;

class CToolParaEditorDlg : public CStrakelDialog {
public:
  explicit CToolParaEditorDlg(CWnd* pParent = nullptr);

  IDrlLayer* m_pLayer = nullptr;
  ICreateGraphicObj* m_pFactory = nullptr;
  IUnitInfo* m_pUnitInfo = nullptr;
  CString m_sName;       ///< the table's name, given to the layer on OK
  CString m_sAppFolder;  ///< the program folder, whose Setting folder holds the system tool table
  CBCGPButton m_btnLoad;
  CBCGPButton m_btnSave;
  CBCGPButton m_btnNew;
  CBCGPButton m_btnDelete;
  CBCGPButton m_btnUp;
  CBCGPButton m_btnDown;
  CGridCtrl m_grid;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Stores the grid into the layer and closes; stays open, without a message, on a bad row.
  void OnOK() override;

  /// Shows the layer's tools and takes its name.
  void FillGrid(IDrlLayer* pLayer);
  /// Checks every row, then replaces the layer's tools; FALSE with the layer untouched and the
  /// first bad row and column given back when a row is bad.
  BOOL ReadGrid(IDrlLayer* pLayer, int* pBadRow = nullptr, int* pBadColumn = nullptr);

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  CString SystemFolder() const;
  int FocusRow() const;
  void OnDelete();
  void OnUp();
  void OnDown();
  void OnLoad();
  void OnSave();
  void OnLoadFromSystem();
  void OnSaveToSystem();
  void LoadFrom(const CString& path);
  /// Reads the grid into a new layer and saves it; a bad row is named in a message.
  void SaveTo(const CString& path);
  /// The grid in a new layer; null, after naming the bad row in a message, when a row is bad.
  CQvRef<IDrlLayer> GridLayer();
};
