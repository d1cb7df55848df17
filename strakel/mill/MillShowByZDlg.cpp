// The "Mill show by z" dialog and the depth list of a mill layer.
#include "MillShowByZDlg.h"

#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IMillFeature.h>
#include <boardkeep/IMillLayer.h>
#include <common/Saturate.h>
#include <ui/DataExchange.h>

#include <cmath>
#include <map>

#include "mill/MillZShowSettingDlg.h"
#include "res/StrakelResource.h"

namespace {

// Shows the depths of a mill layer as rows that can be ticked and given a pattern and colour.
// FillRows builds the rows from MillDepths and asks StyleOf for each starting style. OnCommand
// then routes clicks and selections to handlers that change the rows, or opens the dialog for the
// engine's defaults. The layer's table and the engine's line width and spacing are written in OnOK
// alone, so cancelling drops the edits made to the rows. The layer, unit and engine pointers may
// be null and are tested before use.
constexpr UINT kOwnDecimals = static_cast<UINT>(-1);
// The entries of "Fill type:" before "Solid": the hatch patterns drawn as they look.
const char* const kHatchNames[CMillShowByZDlg::HATCH_COUNT] = {"-----", "|||||", "\\\\\\\\\\",
                                                               "/////", "+++++", "xxxxx"};

// The entry of a depth in the layer's Z table; -1 when the table has none or its arrays end
// before it.
int TableEntry(const CArray<int, int>& aZ, const CByteArray& aShown, const CByteArray& aFill,
               const CArray<int, int>& aColors, int nZ) {
  // The four arrays are parallel, so the shortest one limits the search. If a depth occurs twice,
  // the first entry wins.
  const INT_PTR nCount = std::min({aZ.GetSize(), aShown.GetSize(), aFill.GetSize(), aColors.GetSize()});
  for (INT_PTR i = 0; i < nCount; ++i)
    if (aZ[i] == nZ) return static_cast<int>(i);
  return -1;
}

// A stored fill type beyond "Solid" is taken as the first pattern.
BYTE KnownFill(BYTE nFillType) {
  return nFillType > CFillStyleCheckListBox::FILL_SOLID ? 0 : nFillType;
}

}  // namespace

// The map both merges equal depths and sorts them: features at 500, 0 and 500 give depth 0 with
// count 1, then depth 500 with count 2. A null layer gives an empty list.
std::vector<MILL_DEPTH> MillDepths(IMillLayer* pLayer) {
  std::map<int, int> counts;
  for (int i = 0; pLayer != nullptr && i < pLayer->GetFeatureCount(); ++i) {
    IMillFeature* pFeature = pLayer->GetFeature(i);
    if (pFeature != nullptr && !pFeature->IsDeleted()) ++counts[pFeature->GetZ()];
  }
  std::vector<MILL_DEPTH> depths;
  for (const auto& [nZ, nCount] : counts) depths.push_back({nZ, nCount});
  return depths;
}

// The pointers are only stored, so what they point to must stay alive while the dialog is in use.
CMillShowByZDlg::CMillShowByZDlg(IMillLayer* pLayer, IUnitInfo* pUnitInfo, IDraw* pDraw, CWnd* pParent)
    : CStrakelDialog(IDD_MILL_SHOW_BY_Z, pParent), m_pLayer(pLayer), m_pUnitInfo(pUnitInfo), m_pDraw(pDraw) {}

void CMillShowByZDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_MILL_Z_LIST, m_listDepths);
  DDX_Control(pDX, IDC_MILL_FILL_TYPE, m_comboFill);
  DDX_Control(pDX, IDC_MILL_Z_COLOR, m_btnColor);
  DDX_Control(pDX, IDC_ALL_ON, m_btnAllOn);
  DDX_Control(pDX, IDC_ALL_OFF, m_btnAllOff);
  // The line fields are exchanged only when saving. On the way in, OnInitDialog writes them as
  // unit text, which the raw member values would not match.
  if (!pDX->m_bSaveAndValidate) return;
  DDX_Text(pDX, IDC_MILL_LINE_WIDTH, m_fLineWidth);
  DDX_Text(pDX, IDC_MILL_LINE_SPACING, m_fLineSpacing);
}

BOOL CMillShowByZDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  SetButtonImage(m_btnAllOn, IDB_ALL_ON, IDS_TIP_MILL_ALL_ON);
  SetButtonImage(m_btnAllOff, IDB_ALL_OFF, IDS_TIP_MILL_ALL_OFF);
  m_btnColor.EnableAutomaticButton(StrakelString(IDS_AUTOMATIC_COLOR), RGB(0, 0, 0));
  m_btnColor.EnableOtherButton(StrakelString(IDS_OTHER_COLOR));
  m_btnColor.SetColor(RGB(0, 0, 0));
  // The order of the entries matters, because the combo index is used directly as the fill type:
  // the patterns take 0 to 5 and the solid entry follows them.
  for (const char* pszName : kHatchNames) m_comboFill.AddString(pszName);
  m_comboFill.AddString(StrakelString(IDS_FILL_SOLID));
  m_listDepths.SetItemHeight(0, ITEM_HEIGHT);
  FillRows();
  int nWidth = 0;
  int nSpacing = 0;
  if (m_pDraw != nullptr) m_pDraw->GetMillFillLine(&nWidth, &nSpacing);
  SetDlgItemText(IDC_MILL_LINE_WIDTH, LengthText(nWidth));
  SetDlgItemText(IDC_MILL_LINE_SPACING, LengthText(nSpacing));
  return TRUE;
}

// Without unit information the plain board number is shown, and BoardLength reads it back on the
// same terms.
CString CMillShowByZDlg::LengthText(int nBoard) {
  if (m_pUnitInfo != nullptr) return m_pUnitInfo->ValueToString(nBoard, kCurrentUnit, kOwnDecimals, FALSE, FALSE);
  CString sValue;
  sValue.Format("%d", nBoard);
  return sValue;
}

CString CMillShowByZDlg::LabelOf(int nZ) {
  return nZ == 0 ? StrakelString(IDS_MILL_THROUGH) : LengthText(nZ);
}

// The shown mark comes from the layer's table alone; a depth missing there starts as shown,
// whichever source gives its style.
void CMillShowByZDlg::StyleOf(int nZ, BYTE& bShown, BYTE& nFillType, COLORREF& crColor, int& nNext) {
  CArray<int, int> aZ;
  CByteArray aShown;
  CByteArray aFill;
  CArray<int, int> aColors;
  if (m_pLayer != nullptr) m_pLayer->GetZTable(aZ, aShown, aFill, aColors);
  const int nEntry = TableEntry(aZ, aShown, aFill, aColors, nZ);
  if (nEntry >= 0) {
    bShown = aShown[nEntry];
    nFillType = KnownFill(aFill[nEntry]);
    crColor = static_cast<COLORREF>(aColors[nEntry]);
    return;
  }
  bShown = 1;
  if (m_pDraw != nullptr && m_pDraw->LookupMillZStyle(nZ, &nFillType, &crColor)) {
    nFillType = KnownFill(nFillType);
    return;
  }
  // The counter moves only for rows that reach this point, so styled depths use up no pattern or
  // colour. The seventh such row has nNext 6 and gets pattern 0 again, but with colour 6, since
  // the two lists wrap at 6 and 24.
  nFillType = static_cast<BYTE>(nNext % HATCH_COUNT);
  crColor = DEFAULT_COLORS[nNext % std::size(DEFAULT_COLORS)];
  ++nNext;
}

// Row i belongs to m_depths[i], and SetAsDefault relies on that match. The counter lives across
// the whole loop so that neighbouring unstyled rows differ.
void CMillShowByZDlg::FillRows() {
  m_depths = MillDepths(m_pLayer);
  int nNext = 0;
  for (const MILL_DEPTH& depth : m_depths) {
    BYTE bShown = 1;
    BYTE nFillType = 0;
    COLORREF crColor = 0;
    StyleOf(depth.nZ, bShown, nFillType, crColor, nNext);
    CString sLabel;
    sLabel.Format("%-8s %d", LabelOf(depth.nZ).GetString(), depth.nCount);
    const int nRow = m_listDepths.AddItem(sLabel, nFillType, crColor);
    m_listDepths.SetCheck(nRow, bShown != 0 ? BST_CHECKED : BST_UNCHECKED);
  }
}

BOOL CMillShowByZDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  const int nCode = HIWORD(wParam);
  if (nId == IDC_MILL_Z_COLOR && nCode == BN_CLICKED) {
    // The button opens its colour popup first and passes the click on only once a colour was
    // chosen.
    if (!CStrakelDialog::OnCommand(wParam, lParam)) OnStyleChosen();
    // The base class has already seen this click, so it must not fall through to the call at the
    // end.
    return TRUE;
  }
  if (nId == IDC_MILL_Z_LIST && nCode == LBN_SELCHANGE) OnSelectRow();
  if (nId == IDC_MILL_FILL_TYPE && nCode == CBN_SELCHANGE) OnStyleChosen();
  if (nCode == BN_CLICKED && nId == IDC_ALL_ON) CheckAll(BST_CHECKED);
  if (nCode == BN_CLICKED && nId == IDC_ALL_OFF) CheckAll(BST_UNCHECKED);
  if (nCode == BN_CLICKED && nId == IDC_MILL_SET_DEFAULT) SetAsDefault();
  if (nCode == BN_CLICKED && nId == IDC_MILL_DEFAULT_SETTING) EditDefaults();
  return CStrakelDialog::OnCommand(wParam, lParam);
}

void CMillShowByZDlg::OnSelectRow() {
  // Remembered for OnStyleChosen, which applies the pattern and colour to this row.
  m_nSelected = m_listDepths.GetCurSel();
  BYTE nFillType = 0;
  COLORREF crColor = 0;
  if (!m_listDepths.GetItemStyle(m_nSelected, &nFillType, &crColor)) return;
  // Setting the combo from code sends no CBN_SELCHANGE, so loading a row does not write it back.
  m_comboFill.SetCurSel(KnownFill(nFillType));
  m_btnColor.SetColor(crColor);
}

void CMillShowByZDlg::OnStyleChosen() {
  const int nFill = m_comboFill.GetCurSel();
  // Nothing is stored until a row has been picked and the combo holds a choice; both indexes are
  // negative before that.
  if (m_nSelected < 0 || m_nSelected >= m_listDepths.GetCount() || nFill < 0) return;
  const COLORREF crChosen = m_btnColor.GetColor();
  // The automatic choice is a marker and not a colour to draw with, so the button's actual
  // automatic colour goes into the row.
  const COLORREF crColor = crChosen == kAutomaticColor ? m_btnColor.GetAutomaticColor() : crChosen;
  m_listDepths.SetItemStyle(m_nSelected, static_cast<BYTE>(nFill), crColor);
}

void CMillShowByZDlg::CheckAll(int nCheck) {
  for (int i = 0; i < m_listDepths.GetCount(); ++i) m_listDepths.SetCheck(i, nCheck);
}

// Rows without a default keep their present style, and their depths are gathered into one message
// at the end. With no drawing engine, every row ends up in that message.
void CMillShowByZDlg::SetAsDefault() {
  // Each row's depth comes from the list it was made from: the printed label is rounded to the
  // unit's decimals and would miss depths the default table holds.
  CString sFailed;
  const int nRows = std::min(m_listDepths.GetCount(), static_cast<int>(m_depths.size()));
  for (int i = 0; i < nRows; ++i) {
    BYTE nFillType = 0;
    COLORREF crColor = 0;
    if (m_pDraw != nullptr && m_pDraw->LookupMillZStyle(m_depths[i].nZ, &nFillType, &crColor)) {
      m_listDepths.SetItemStyle(i, KnownFill(nFillType), crColor);
      continue;
    }
    if (!sFailed.IsEmpty()) sFailed += ",";
    sFailed += LabelOf(m_depths[i].nZ);
  }
  if (sFailed.IsEmpty()) return;
  AfxMessageBox(StrakelString(IDS_FAIL_TO_SET) + sFailed, MB_ICONEXCLAMATION);
}

void CMillShowByZDlg::EditDefaults() {
  // The defaults live in the drawing engine; the rows of this dialog keep their styles.
  CMillZShowSettingDlg dlg;
  // Both pointers must be set before DoModal, because the dialog reads them while it fills its
  // list.
  dlg.m_pUnitInfo = m_pUnitInfo;
  dlg.m_pDraw = m_pDraw;
  dlg.DoModal();
}

bool CMillShowByZDlg::BoardLength(double fValue, int& nBoard) {
  const double fScale = m_pUnitInfo != nullptr ? m_pUnitInfo->GetUnitScale(kCurrentUnit) : 1.0;
  // Written as a negated comparison so that NaN is refused along with negative values. The scaled
  // value is checked before conversion, which keeps the result within a long. On refusal nBoard is
  // left alone.
  if (!(fValue >= 0) || !FitsLong(fValue * fScale)) return false;
  nBoard =
      m_pUnitInfo != nullptr ? m_pUnitInfo->ValueFromUnit(fValue, kCurrentUnit) : static_cast<int>(std::lround(fValue));
  return true;
}

void CMillShowByZDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  int nWidth = 0;
  int nSpacing = 0;
  // Both lengths are converted before either is stored, so a bad spacing does not leave a new
  // width behind in the engine.
  if (!BoardLength(m_fLineWidth, nWidth) || !BoardLength(m_fLineSpacing, nSpacing)) return;
  if (m_pDraw != nullptr) m_pDraw->SetMillFillLine(nWidth, nSpacing);
  const std::vector<MILL_DEPTH> depths = MillDepths(m_pLayer);
  CArray<int, int> aZ;
  CByteArray aShown;
  CByteArray aFill;
  CArray<int, int> aColors;
  const int nRows = std::min(m_listDepths.GetCount(), static_cast<int>(depths.size()));
  for (int i = 0; i < nRows; ++i) {
    BYTE nFillType = 0;
    COLORREF crColor = 0;
    m_listDepths.GetItemStyle(i, &nFillType, &crColor);
    // One entry goes into each array per row, hidden rows included, which keeps the four arrays in
    // step as TableEntry expects.
    aZ.Add(depths[i].nZ);
    aShown.Add(m_listDepths.GetCheck(i) != 0 ? 1 : 0);
    aFill.Add(nFillType);
    aColors.Add(static_cast<int>(crColor));
  }
  if (m_pLayer != nullptr) m_pLayer->SetZTable(aZ, aShown, aFill, aColors);
  EndDialog(IDOK);
}
