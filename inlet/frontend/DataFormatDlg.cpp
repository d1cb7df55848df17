// CDataFormatDlg: the record-to-control and control-to-record rules, and IDataFormat.
#include "DataFormatDlg.h"

#include <base/ResourceScope.h>
#include <inlet/IDataFormat.h>
#include <ui/DataExchange.h>

#include <new>

#include "res/InletResource.h"
#include "res/InletTemplates.h"

namespace {

// Edits one number-format record in a modal dialog. EditFormat copies the record into the dialog,
// OnInitDialog turns its fields into radio and combo indices, DoDataExchange moves those to and
// from the controls, and OnOK turns them back into record values. The caller's record is written
// only after OK, so Cancel leaves it as it was; pInfo must not be null.
class CDataFormatImpl final : public IDataFormat {
public:
  void Release() override { delete this; }
  BOOL EditFormat(_FILE_FORMAT_INFO* pInfo, int nOfferNone) override {
    CResourceScope scope(InletResources());
    CDataFormatDlg dlg;
    dlg.m_info = *pInfo;
    dlg.m_nOfferNone = nOfferNone;
    if (dlg.DoModal() != IDOK) return FALSE;
    *pInfo = dlg.m_info;
    return TRUE;
  }
};

// Appends the entries in the order given. The order matters because the dialog exchanges list
// positions: decimal entry "4" has to sit at index 4, integer entry "4" at index 3.
void FillCombo(CWnd* pCombo, std::initializer_list<const char*> entries) {
  auto* combo = static_cast<CComboBox*>(pCombo);
  for (const char* s : entries) combo->AddString(s);
}

}  // namespace

IDataFormat* CreateIDataFormat() {
  return new (std::nothrow) CDataFormatImpl;
}

CDataFormatDlg::CDataFormatDlg() : CDialog(IDD_DATA_FORMAT) {}

BOOL CDataFormatDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  GetDlgItem(IDC_ZERO_NONE)->ShowWindow(m_nOfferNone > 0 ? SW_SHOW : SW_HIDE);
  const _FILE_FORMAT_INFO& f = m_info;
  m_nCoordinate = f.bAbs != 0 ? 0 : 1;
  m_nUnit = f.nUnit != 0 ? 1 : 0;
  // Modes 0 to 2 serve directly as the radio index. Any other value, such as 3, selects the fourth
  // button when "None" is offered and the first when it is not.
  m_nZero = f.nZeroMode >= 0 && f.nZeroMode <= 2 ? f.nZeroMode : (m_nOfferNone > 0 ? 3 : 0);
  m_nDecimal = f.nDecimal;
  // The integer list starts at 1, so 3 digits select index 2; OnOK adds the 1 back.
  m_nInteger = f.nIntegar - 1;
  m_nArc = f.bOpen360 != 0 ? 1 : 0;
  m_nToolUnit = f.nHeadUnit == 0 || f.nHeadUnit == 1 ? f.nHeadUnit : 2;
  m_nCharset = f.charset;
  FillCombo(GetDlgItem(IDC_DECIMAL_DIGITS), {"0", "1", "2", "3", "4", "5", "6"});
  FillCombo(GetDlgItem(IDC_INTEGER_DIGITS), {"1", "2", "3", "4", "5"});
  FillCombo(GetDlgItem(IDC_CHARSET), {"ASCII", "EBCDIC", "EIA"});
  m_wheelCombo.SubclassDlgItem(IDC_WHEEL_COMBO, this);
  const int nShowWheel = m_wheelNames.IsEmpty() ? SW_HIDE : SW_SHOW;
  for (int nId : {IDC_ASSOCIATE_LABEL, IDC_WHEEL_COMBO, IDC_WHEEL_APPLY_ALL}) GetDlgItem(nId)->ShowWindow(nShowWheel);
  for (INT_PTR i = 0; i < m_wheelNames.GetSize(); ++i) m_wheelCombo.AddString(m_wheelNames[i]);
  if (!m_wheelNames.IsEmpty()) {
    CRect rc;
    m_wheelCombo.GetWindowRect(&rc);
    m_wheelCombo.SetDroppedWidth(static_cast<UINT>(rc.Width() * 2));
  }
  // Runs after the combos are filled, since an index can only select an entry that already exists.
  UpdateData(FALSE);
  return TRUE;
}

void CDataFormatDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_ABSOLUTE, m_nCoordinate);
  DDX_Radio(pDX, IDC_UNIT_INCH, m_nUnit);
  DDX_Radio(pDX, IDC_ZERO_LEADING, m_nZero);
  DDX_CBIndex(pDX, IDC_DECIMAL_DIGITS, m_nDecimal);
  DDX_CBIndex(pDX, IDC_INTEGER_DIGITS, m_nInteger);
  DDX_Radio(pDX, IDC_ARC_90, m_nArc);
  DDX_Radio(pDX, IDC_TOOL_INCH, m_nToolUnit);
  DDX_CBIndex(pDX, IDC_CHARSET, m_nCharset);
  DDX_CBIndex(pDX, IDC_WHEEL_COMBO, m_nWheel);
  DDX_Check(pDX, IDC_APPLY_ALL, m_bApplyAll);
  DDX_Check(pDX, IDC_WHEEL_APPLY_ALL, m_bWheelApplyAll);
}

void CDataFormatDlg::OnOK() {
  // A failed exchange keeps the dialog open and the record untouched.
  if (!UpdateData(TRUE)) return;
  _FILE_FORMAT_INFO& f = m_info;
  f.bAbs = m_nCoordinate == 0 ? 1 : 0;
  f.nZeroMode = m_nZero;
  f.nUnit = m_nUnit != 0 ? 1 : 0;
  // A record whose digits lie outside the lists keeps them unless the user picks others.
  if (m_nDecimal >= 0) f.nDecimal = m_nDecimal;
  if (m_nInteger >= 0) f.nIntegar = m_nInteger + 1;
  f.bOpen360 = m_nArc != 0 ? 1 : 0;
  f.nHeadUnit = m_nToolUnit;
  if (m_nCharset >= 0) f.charset = m_nCharset;
  EndDialog(IDOK);
}
