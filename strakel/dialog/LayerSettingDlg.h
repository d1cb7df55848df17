// CLayerSettingDlg: "Layer setting": the board's layers as rows of a grid (name, initial name,
// type, line and pad colour, the copper span of drill layers, initial path) with default order,
// colours and names and row moves. OK checks every row, then applies names, types, colours and
// spans, reorders the list as the grid shows it and tells the list's listeners.
#pragma once

#include <base/Array.h>
#include <base/Collections.h>
#include <ui/BCGPButton.h>
#include <ui/GridCtrl.h>

#include <vector>

#include "StrakelDialog.h"

class ILayerList;

class CLayerSettingDlg : public CStrakelDialog {
public:
  explicit CLayerSettingDlg(CWnd* pParent = nullptr);

  /// What one grid row says of its layer.
  struct LayerRow {
    int nIndex = 0;  // the layer's index in the list
    CString sName;
    int nType = 0;
    long long nFrom = 0;  // wider than int, so that a typed number beyond int is refused, not wrapped
    long long nTo = 0;
    COLORREF crLine = 0;
    COLORREF crPad = 0;
  };

  static constexpr COLORREF DRILL_ROW_COLOR = 0xFF80FF;

  ILayerList* m_pLayerList = nullptr;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnOK() override;

  CGridCtrl& Grid() { return m_grid; }
  /// The rows as the grid shows them now, in grid order.
  std::vector<LayerRow> ReadRows() const;
  /// A drill span is valid when it is 0 to 0 (plated through) or 0 < from < to.
  static bool IsValidSpan(long long nFrom, long long nTo);
  /// The whole integer of a cell text; 0 for an empty cell, -1 (no valid span) for a text that
  /// holds no integer.
  static long long CellInteger(const CString& sText);

private:
  void Fill(const std::vector<LayerRow>* pRows);
  void FillRow(int nRow, const LayerRow* pRecord);
  void DefaultOrder();
  void DefaultColor();
  void DefaultName();
  void MoveFocusRow(int nOffset);
  bool IsTypeName(const CString& sText, UINT& nType);
  bool CheckRows(const std::vector<LayerRow>& rows);
  void ApplyRows(const std::vector<LayerRow>& rows);

  CStringArray m_arTypeNames;
  CBCGPButton m_btnUp;
  CBCGPButton m_btnDown;
  CGridCtrl m_grid;
};
