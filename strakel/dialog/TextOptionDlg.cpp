// The text dialog and its samples.
#include "dialog/TextTemplateDlg.h"
#include "res/StrakelResource.h"

#include <IUnitInfo.h>
#include <base/Registry.h>
#include <base/ResourceScope.h>
#include <boardkeep/IVectorFont.h>
#include <common/Saturate.h>
#include <corekit/IReg.h>
#include <strakel/TextOptionDlg.h>
#include <ui/ComboBox.h>
#include <ui/DataExchange.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>

// Collects the settings of a text: content, height, weight, angle, font, mirroring, alignment, row
// spacing and colour. Named sample texts travel with it: the constructor reads them from the
// registry into two parallel arrays, a combo box lists them, choosing one replaces the content,
// and the template editor works on copies of them. DoModal writes the arrays back when the dialog
// ends, whatever its result. OnOK closes the dialog once the values pass its checks.
const char* const CTextOptionDlg::SAMPLE_KEY = "Vexa-Cam\\Strakel\\AddTextDlg";

namespace {

/// The index of a value named "<prefix><decimal>", or -1.
int IndexOf(const char* pszName, const char* pszPrefix) {
  const size_t nPrefix = std::strlen(pszPrefix);
  // Digits alone may follow the prefix: with "Name", the value "Name12" gives 12, while "Name" and
  // "Name1x" give -1.
  if (std::strncmp(pszName, pszPrefix, nPrefix) != 0 || pszName[nPrefix] == '\0') return -1;
  long nIndex = 0;
  for (const char* p = pszName + nPrefix; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9' || nIndex > INT_MAX / 10) return -1;
    nIndex = nIndex * 10 + (*p - '0');
  }
  return nIndex <= INT_MAX ? static_cast<int>(nIndex) : -1;
}

}  // namespace

CTextOptionDlg::CTextOptionDlg(CWnd* pParent) : CDialog(IDD_TEXT_OPTION, pParent) {
  LoadSamples();
}

void CTextOptionDlg::LoadSamples() {
  HKEY hKey = IReg::GetRegLoadKey(SAMPLE_KEY);
  if (hKey == nullptr) return;
  DWORD nCount = 0;
  IReg::RegLoadDWord(hKey, "nSampleCount", nCount);
  // Only the names that are there are read: a stored count is never walked value by value.
  std::map<int, CString> names;
  char szName[256];
  for (DWORD i = 0;; ++i) {
    // RegEnumValue replaces the size with the length of the name it found, so the full buffer size
    // is set again on each pass.
    DWORD nNameSize = sizeof(szName);
    if (::RegEnumValue(hKey, i, szName, &nNameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    const int nIndex = IndexOf(szName, "Name");
    // StoreSamples deletes no values, so a list cut from 5 to 3 can leave Name3 and Name4 behind;
    // the stored count of 3 keeps them out here.
    if (nIndex < 0 || static_cast<DWORD>(nIndex) >= nCount) continue;
    CString sName;
    if (IReg::RegLoadRegSz(hKey, szName, sName)) names[nIndex] = sName;
  }
  // The map yields the names by number, whatever order the registry lists them in. Gaps close up:
  // numbers 0 and 2 become entries 0 and 1. A text is added for each name even if its value could
  // not be read, which keeps the arrays parallel.
  for (const auto& [nIndex, sName] : names) {
    CString sValue, sText;
    sValue.Format("Text%d", nIndex);
    IReg::RegLoadRegSz(hKey, sValue, sText);
    m_arrSampleName.Add(sName);
    m_arrSampleText.Add(sText);
  }
  ::RegCloseKey(hKey);
}

void CTextOptionDlg::StoreSamples() {
  HKEY hKey = IReg::GetRegStoreKey(SAMPLE_KEY);
  if (hKey == nullptr) return;
  IReg::RegStoreDWord(hKey, "nSampleCount", static_cast<DWORD>(m_arrSampleName.GetSize()));
  for (INT_PTR i = 0; i < m_arrSampleName.GetSize(); ++i) {
    CString sName, sText;
    sName.Format("Name%d", static_cast<int>(i));
    sText.Format("Text%d", static_cast<int>(i));
    IReg::RegStoreRegSz(hKey, sName, m_arrSampleName[i]);
    IReg::RegStoreRegSz(hKey, sText, i < m_arrSampleText.GetSize() ? m_arrSampleText[i] : CString());
  }
  ::RegCloseKey(hKey);
}

INT_PTR CTextOptionDlg::DoModal() {
  INT_PTR nResult = IDCANCEL;
  {
    CResourceScope scope(StrakelResources());
    nResult = CDialog::DoModal();
  }
  StoreSamples();
  return nResult;
}

// Replaces the plain number that data exchange put in the field with the same length converted to
// board units and back to text. Without unit information the plain number stays.
void CTextOptionDlg::ShowLength(int nId, double fValue) {
  if (m_pUnitInfo == nullptr) return;
  const long nBoard = m_pUnitInfo->ValueFromUnit(fValue, kCurrentUnit);
  SetDlgItemText(nId, m_pUnitInfo->ValueToString(nBoard, kCurrentUnit, kCurrentUnit, FALSE, FALSE));
}

BOOL CTextOptionDlg::OnInitDialog() {
  m_colorButton.SubclassDlgItem(IDC_TEXT_COLOR, this);
  auto* pAngles = static_cast<CComboBox*>(GetDlgItem(IDC_TEXT_ANGLE));
  // The lists are filled before the base call, whose data exchange selects entries by index. The
  // order of the strings gives each stored index its meaning: angle index 1 is "90", vertical
  // index 0 is bottom.
  for (const char* pszAngle : {"0", "90", "180", "270"}) pAngles->AddString(pszAngle);
  auto* pHorz = static_cast<CComboBox*>(GetDlgItem(IDC_TEXT_HORZ));
  for (UINT nId : {IDS_ALIGN_LEFT, IDS_ALIGN_CENTER, IDS_ALIGN_RIGHT}) pHorz->AddString(StrakelString(nId));
  auto* pVert = static_cast<CComboBox*>(GetDlgItem(IDC_TEXT_VERT));
  for (UINT nId : {IDS_ALIGN_BOTTOM, IDS_ALIGN_CENTER, IDS_ALIGN_TOP}) pVert->AddString(StrakelString(nId));
  auto* pFonts = static_cast<CComboBox*>(GetDlgItem(IDC_TEXT_FONT));
  const int nFonts = m_pVectorFont != nullptr ? m_pVectorFont->GetFontCount() : 0;
  for (int i = 0; i < nFonts; ++i) {
    CString sName;
    pFonts->AddString(*m_pVectorFont->GetFontName(&sName, i));
  }
  CDialog::OnInitDialog();
  // A stored font beyond the list selects none: OK waits until one is chosen.
  pFonts->SetCurSel(m_nFont >= 0 && m_nFont < nFonts ? m_nFont : -1);
  m_colorButton.SetColor(m_crColor);
  m_colorButton.EnableAutomaticButton(StrakelString(IDS_COLOR_AUTOMATIC), RGB(0, 0, 0));
  m_colorButton.EnableOtherButton(StrakelString(IDS_COLOR_OTHER));
  // These follow the base call, whose data exchange would otherwise overwrite the formatted
  // lengths.
  ShowLength(IDC_TEXT_HEIGHT, m_dHeight);
  ShowLength(IDC_TEXT_WEIGHT, m_dWeight);
  ShowLength(IDC_TEXT_ROW_SPACE, m_dRowSpace);
  FillTemplates();
  return TRUE;
}

void CTextOptionDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_TEXT_CONTENT, m_sText);
  DDX_CBIndex(pDX, IDC_TEXT_TEMPLATE_LIST, m_nTemplate);
  DDX_Text(pDX, IDC_TEXT_HEIGHT, m_dHeight);
  DDX_Text(pDX, IDC_TEXT_WEIGHT, m_dWeight);
  DDX_CBIndex(pDX, IDC_TEXT_ANGLE, m_nAngleIndex);
  DDX_CBIndex(pDX, IDC_TEXT_FONT, m_nFont);
  DDX_Check(pDX, IDC_TEXT_MIRROR, m_bMirror);
  DDX_CBIndex(pDX, IDC_TEXT_HORZ, m_nHorzJust);
  DDX_CBIndex(pDX, IDC_TEXT_VERT, m_nVertJust);
  DDX_Text(pDX, IDC_TEXT_ROW_SPACE, m_dRowSpace);
}

void CTextOptionDlg::FillTemplates() {
  auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_TEXT_TEMPLATE_LIST));
  pList->ResetContent();
  for (INT_PTR i = 0; i < m_arrSampleName.GetSize(); ++i) pList->AddString(m_arrSampleName[i]);
  // An old index may mean another template now, so the selection is cleared in the member and the
  // control alike.
  m_nTemplate = -1;
  pList->SetCurSel(-1);
}

BOOL CTextOptionDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nId = LOWORD(wParam);
  const UINT nCode = HIWORD(wParam);
  if (nId == IDC_TEXT_TEMPLATE_LIST && nCode == CBN_SELCHANGE) OnTemplateChosen();
  if (nId == IDC_TEXT_TEMPLATES && nCode == BN_CLICKED) OnEditTemplates();
  return CDialog::OnCommand(wParam, lParam);
}

void CTextOptionDlg::OnTemplateChosen() {
  // Reading the fields first keeps what was typed elsewhere, since UpdateData(FALSE) below
  // rewrites the whole dialog.
  if (!UpdateData(TRUE) || m_nTemplate < 0 || m_arrSampleText.GetSize() == 0) return;
  const INT_PTR nLast = m_arrSampleText.GetSize() - 1;
  m_sText = m_arrSampleText[std::min<INT_PTR>(m_nTemplate, nLast)];
  UpdateData(FALSE);
}

void CTextOptionDlg::OnEditTemplates() {
  UpdateData(TRUE);
  CTextTemplateDlg editor(this);
  editor.m_asName.Copy(m_arrSampleName);
  editor.m_asText.Copy(m_arrSampleText);
  if (editor.DoModal() != IDOK) return;
  m_arrSampleName.Copy(editor.m_asName);
  m_arrSampleText.Copy(editor.m_asText);
  FillTemplates();
}

void CTextOptionDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // Lengths are tested after scaling to board units, the form in which they have to fit a long.
  const auto fits = [this](double f) {
    const double fBoard = m_pUnitInfo != nullptr ? f * m_pUnitInfo->GetUnitScale(kCurrentUnit) : f;
    return FitsLong(fBoard);
  };
  // A failed check leaves the dialog open without a message. Written as !(x > 0), the tests also
  // reject a NaN. Row spacing may be negative down to the height: with height 2, -2 passes and
  // -2.5 does not.
  if (m_nFont < 0 || !(m_dHeight > 0) || !(m_dWeight > 0) || m_sText.IsEmpty() || !(m_dRowSpace >= -m_dHeight)) return;
  if (!fits(m_dHeight) || !fits(m_dWeight) || !fits(m_dRowSpace)) return;
  const COLORREF crChosen = m_colorButton.GetColor();
  // The button answers -1 for its automatic choice; the member receives the actual colour instead.
  m_crColor = crChosen == static_cast<COLORREF>(-1) ? m_colorButton.GetAutomaticColor() : crChosen;
  EndDialog(IDOK);
}
