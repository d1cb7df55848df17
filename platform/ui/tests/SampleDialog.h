// The sample dialog of the tests: every control kind, with data exchange and range checks.
#pragma once

#include <base/ResourceModule.h>
#include <ui/Ui.h>

#include <thread>

namespace sample {

constexpr UINT IDD_SAMPLE = 500;
constexpr UINT IDD_BAD_CONTROL = 501;
constexpr UINT IDD_MISSING = 599;
constexpr UINT IDR_CONTEXT = 600;
constexpr UINT IDD_PAGE_GRID = 510;
constexpr UINT IDD_PAGE_VIEW = 511;
constexpr UINT IDD_SIZABLE = 512;
constexpr UINT IDD_ABOUT = 513;
constexpr UINT IDD_LONG_CHECKS = 514;  // one long caption in a plain and in a multi-line check box
constexpr UINT IDI_PAD = 700;          // 8 x 8, 32 bits: the left half red, the right half transparent
constexpr UINT IDC_PICK = 701;         // 8 x 8, 1 bit with its mask: the left half white, hot spot (3, 4)
constexpr UINT IDI_TRUNCATED = 702;    // an icon file cut short
constexpr int IDC_ABOUT_ICON = 1401;
constexpr int IDC_ONE_LINE = 1501;
constexpr int IDC_TWO_LINES = 1502;
constexpr int IDC_RULES = 1301;
constexpr int IDC_COUNT = 1001;
constexpr int IDC_WIDTH = 1002;
constexpr int IDC_ANGLE = 1003;
constexpr int IDC_NAME = 1004;
constexpr int IDC_CHECK = 1005;
constexpr int IDC_RADIO_A = 1006;
constexpr int IDC_RADIO_B = 1007;
constexpr int IDC_UNIT = 1008;
constexpr int IDC_SHAPE = 1009;
constexpr int IDC_LIST = 1010;
constexpr int IDC_TREE = 1011;
constexpr int IDC_TAB = 1012;
constexpr int IDC_SPIN = 1013;
constexpr int IDC_PROGRESS = 1014;
constexpr int IDC_SLIDER = 1015;
constexpr int IDC_SCROLL = 1016;
constexpr int IDC_DESC = 1017;
constexpr int IDC_CHECKLIST = 1018;

/// The resources of the test "library": the sample templates in three languages.
const CResourceModule& Resources();

class CSampleDialog : public CDialog {
public:
  CSampleDialog() : CDialog(IDD_SAMPLE) {}

  int m_nCount = 12;
  double m_dWidth = 2.5;
  float m_fAngle = 45.0f;
  CString m_sName = "pad";
  int m_bCheck = 0;
  int m_nRadio = 0;
  int m_nUnit = 1;
  CString m_sShape = "Round";
  CString m_sDesc;
  CListCtrl m_list;
  CCheckListBox m_checks;
  std::thread::id m_initThread;
  int m_nInits = 0;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
};

}  // namespace sample
