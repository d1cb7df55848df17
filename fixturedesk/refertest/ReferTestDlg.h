// "Test Referance and Compare": the reference test layers of the two sides, what to take over
// from them and what to compare, the tolerance, the report file, the checks after the test-point
// reference and the assistant holes to take over. The caller fills the members before DoModal
// and takes them back on OK.
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <ui/ComboBox.h>
#include <ui/Dialog.h>
#include <ui/ListBox.h>

class ILayerList;
class IUnitInfo;

class CReferTestDlg : public CDialog {
public:
  /// Item-data bits of a test layer's combo entry; the low 16 bits hold its layer-list index.
  static constexpr DWORD HAS_TEST_PADS = 0x80000000u;
  static constexpr DWORD HAS_TEST_PARTS = 0x40000000u;
  static constexpr DWORD HAS_TEST_PROBES = 0x20000000u;

  explicit CReferTestDlg(CWnd* pParent = nullptr);

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Stays open, without a message, while the choice is incomplete.
  void OnOK() override;

  /// The combo item data of a test layer: index and content bits.
  static DWORD ContentBits(ILayerList* pLayers, int nIndex);

  ILayerList* m_pLayerList = nullptr;
  /// Set by OK: the chosen layers' indexes in the layer list, -1 for none.
  int m_nTopLayer = -1;
  int m_nBotLayer = -1;
  IUnitInfo* m_pUnitInfo = nullptr;
  /// Set by OK: the ticked assistant-hole names in list order.
  CStringArray m_aAssistHoles;
  CCheckListBox m_lbAssistHoles;
  CComboBox m_cbTopLayer;
  CComboBox m_cbBotLayer;
  int m_bMapNo = 0;
  int m_bPart = 0;
  int m_bProbe = 0;
  int m_bTestPt = 0;
  int m_nBotSel = -1;
  int m_nTopSel = -1;
  int m_nStepText = 5;
  int m_bReferNetName = 0;
  int m_bCompareNet = 0;
  int m_bCompareTestPos = 0;
  int m_bOutputMapNoMap = 0;
  CString m_sReportFile;
  int m_bSaveReport = 0;
  int m_bNailMaskOverlap = 0;
  int m_bNailCollision = 0;
  /// In the display unit.
  double m_dTolerance = 0.0;
  int m_bAssistHole = 0;
  int m_bCompareVia = 0;
  int m_bComparePart = 0;
  int m_bCompareFoot = 0;
  CString m_sTestJob;
  int m_bTidyStepText = 0;
  CString m_sReferNetNamePrev;
  int m_bCompareBom = 0;
  int m_bCompareNail = 0;
  int m_bCompareTPNet = 0;

  void OnTestPtInfo();
  void OnNailInfo();
  void OnSetTips();
  void OnCompareNet();
  void OnReferNetName();
  void OnCompareTestPos();
  void OnComparePart();
  void OnSaveReport();
  void OnAssistHole();
  void OnBrowse();
  void OnTipSetting();
  void OnSelchangeTestLayer();

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void FillTestLayerCombo(CComboBox& combo);
  void UpdateFromTestLayers();
  /// The layer index of a combo's selection; -1 for none or the empty entry.
  static int SelectedLayer(const CComboBox& combo);
  void Enable(int nId, BOOL bEnable);
};
