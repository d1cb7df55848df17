// CChangeMillDlg: "Change mill": the tool, Z value and trim tool of the selected mill polygons;
// each edit lists what the selection uses now and is typed only when its box is ticked.
#pragma once

#include <base/Array.h>

#include "dialog/StrakelDialog.h"

class IMillLayer;

class CChangeMillDlg : public CStrakelDialog {
public:
  explicit CChangeMillDlg(CWnd* pParent = nullptr);

  CArray<int, int> m_aTools;
  CArray<int, int> m_aTrimTools;
  CArray<int, int> m_aZ;  ///< board units
  int m_nTool = 0;
  int m_nTrimTool = 0;
  double m_fZ = 0;  ///< display unit
  IUnitInfo* m_pUnitInfo = nullptr;
  IMillLayer* m_pLayer = nullptr;
  int m_bTool = FALSE;
  int m_bZ = FALSE;
  int m_bTrimTool = FALSE;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Each ticked value must be one value (no ","): a tool of the layer's table, a Z from 0, a
  /// trim tool of the table or -1; otherwise the dialog stays open without a message.
  void OnOK() override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void ApplyChecks();
  bool IsTableTool(int nTool) const;

  CString m_sTool;
  CString m_sZ;
  CString m_sTrimTool;
};
