// CMapShowDlg: "Show" of the wiring-map view: nails and map lines per probe kind, the assistant
// holes that are not mapped, nail texts, guide pins, backup nails, a range of map numbers, the
// press-bar distances and what of the map can be edited.
#pragma once

#include <ui/ComboBox.h>
#include <ui/ListBox.h>

#include "FixturedeskDialog.h"

class IDraw;
class ILayerList;
class IProbeDB;
class IUnitInfo;

class CMapShowDlg : public CFixturedeskDialog {
public:
  static constexpr int PROBE_KINDS = 6;  // Test, EC, Press, Trans, SW, TJET
  static constexpr int RANGE_SECTIONS = 20;

  explicit CMapShowDlg(CWnd* pParent = nullptr);

  IDraw* m_pDraw = nullptr;
  IProbeDB* m_pProbeDB = nullptr;
  ILayerList* m_pLayerList = nullptr;
  IUnitInfo* m_pUnitInfo = nullptr;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

private:
  void FillRangeCombo();
  void ReadStates();
  void FillAssistList();
  void EnableControls();
  void OnRangeChosen();
  void WriteStates();

  CComboBox m_comboRange;
  CCheckListBox m_listAssist;
  int m_bNail[PROBE_KINDS] = {};
  int m_bLine[PROBE_KINDS] = {};
  int m_bNailText = 0;
  int m_bAssistLink = 0;
  int m_bSecondMapLine = 0;
  int m_bGuidePin = 0;
  int m_bBackupNail = 0;
  int m_bShowRange = 0;
  int m_nFrom = 0;
  int m_nTo = 0;
  int m_bPressSpace = 0;
  int m_bPressExtra = 0;
  double m_fExtraDist = 0;
  int m_bMapLineEditable = 0;
  int m_bMapTextEditable = 0;
};
