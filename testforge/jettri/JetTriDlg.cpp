// The "Output Jet", "Output Tri" and "Transistor setting" dialogs.
#include "jettri/JetTriDlg.h"

#include <base/Prompt.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <testforge/OutputIctTest.h>
#include <testforge/OutputTRI.h>
#include <ui/ComboBox.h>
#include <ui/DataExchange.h>

#include <string>
#include <unordered_map>

#include "res/JetTriResource.h"
#include "res/TestforgeResource.h"

namespace {

// Binds the Jet, TRI and transistor option boxes to members and turns the four transistor name
// lists into one kind per board part. For Jet and TRI the caller runs FromOptions, DoModal and
// then ToOptions, so the caller's options change only when it copies them back. The TRI dialog
// extends the Jet one and calls the base version first in the option copies and the data exchange.
// The transistor dialog closes on OK only after ReadKinds has accepted the names in all four
// lists.
constexpr int kListIds[4] = {IDC_TRANS_NPN, IDC_TRANS_PNP, IDC_TRANS_NFET, IDC_TRANS_PFET};
// The order must match kValueTexts in the class: the control at index i edits m_asValues[i], which
// the caller loads from device text kValueTexts[i].
constexpr int kValueIds[CTransistorSettingDlg::kValueCount] = {IDC_TRANS_BC_BOM,  IDC_TRANS_BC_EXPECT,
                                                               IDC_TRANS_CEB_BOM, IDC_TRANS_CEB_EXPECT,
                                                               IDC_TRANS_FET_BOM, IDC_TRANS_FET_EXPECT};

// Folds just the ASCII letters a to z; other bytes pass unchanged. Both the part names and the
// typed names go through here, so "q1" finds "Q1".
std::string Upper(const CString& s) {
  std::string text = s.GetString();
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

bool IsSeparator(char c) {
  return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsTransistorClass(int nClass) {
  return nClass == 1 || nClass == 2 || nClass == 7;
}

// Live parts by upper-case name, the first of each name.
std::unordered_map<std::string, int> LivePartIndex(IPartManager* pParts) {
  // A null part manager gives an empty index, so looking up any name in it fails.
  std::unordered_map<std::string, int> index;
  const int nCount = pParts == nullptr ? 0 : pParts->GetPartCount();
  index.reserve(static_cast<size_t>(nCount));
  for (int i = 0; i < nCount; ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    CString sName;
    pPart->GetName(&sName);
    // emplace does not replace an existing key, so of two live parts with the same upper-case name
    // the lower index wins.
    index.emplace(Upper(sName), i);
  }
  return index;
}

}  // namespace

COutputJetDlg::COutputJetDlg(UINT nTemplate) : CDialog(nTemplate != 0 ? nTemplate : IDD_OUTPUT_JET) {}

void COutputJetDlg::FromOptions(const COutputIctOptions& o) {
  m_bAddNC = o.m_bAddNC;
  m_bAddNP = o.m_bAddNP;
  m_bConnectorAsIC = o.m_bConnectorAsIC;
  m_bOutputDiodeInReverse = o.m_bOutputDiodeInReverse;
  m_bAddNameHead = o.m_bAddNameHead;
  m_bAddTB = o.m_bAddTB;
  m_bOutputSecondNail = o.m_bOutputSecondNail;
  m_bUseBCE = o.m_bUseBCE;
  m_bAddSkip = o.m_bAddSkip;
  m_bAddBl_C = o.m_bAddBl_C;
  m_bAddBl_R = o.m_bAddBl_R;
}

void COutputJetDlg::ToOptions(COutputIctOptions& o) const {
  o.m_bAddNC = m_bAddNC;
  o.m_bAddNP = m_bAddNP;
  o.m_bConnectorAsIC = m_bConnectorAsIC;
  o.m_bOutputDiodeInReverse = m_bOutputDiodeInReverse;
  o.m_bAddNameHead = m_bAddNameHead;
  o.m_bAddTB = m_bAddTB;
  o.m_bOutputSecondNail = m_bOutputSecondNail;
  o.m_bUseBCE = m_bUseBCE;
  o.m_bAddSkip = m_bAddSkip;
  o.m_bAddBl_C = m_bAddBl_C;
  o.m_bAddBl_R = m_bAddBl_R;
}

void COutputJetDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_JETTRI_ADD_NC, m_bAddNC);
  DDX_Check(pDX, IDC_JETTRI_ADD_NP, m_bAddNP);
  DDX_Check(pDX, IDC_JETTRI_CONNECTOR_AS_IC, m_bConnectorAsIC);
  DDX_Check(pDX, IDC_JETTRI_DIODE_REVERSE, m_bOutputDiodeInReverse);
  DDX_Check(pDX, IDC_JETTRI_NAME_HEAD, m_bAddNameHead);
  DDX_Check(pDX, IDC_JETTRI_ADD_TB, m_bAddTB);
  DDX_Check(pDX, IDC_JETTRI_SECOND_NAIL, m_bOutputSecondNail);
  DDX_Check(pDX, IDC_JETTRI_USE_BCE, m_bUseBCE);
  DDX_Check(pDX, IDC_JETTRI_ADD_SKIP, m_bAddSkip);
  DDX_Check(pDX, IDC_JETTRI_ADD_BL_C, m_bAddBl_C);
  DDX_Check(pDX, IDC_JETTRI_ADD_BL_R, m_bAddBl_R);
}

COutputTriDlg::COutputTriDlg() : COutputJetDlg(IDD_OUTPUT_TRI) {}

void COutputTriDlg::FromOptions(const COutputIctOptions& o) {
  COutputJetDlg::FromOptions(o);
  // Any stored version other than 1 is shown as 0, which keeps the value a valid index into the
  // two-entry combo box.
  m_nTR_FileVer = o.m_nTR_FileVer == 1 ? 1 : 0;
  m_bAddSP = o.m_bAddSP;
  m_bIgnoreO = o.m_bIgnoreO;
  m_bSetSkipSign = o.m_bSetSkipSign;
  m_bTransistorExtraStep = o.m_bTransistorExtraStep;
  m_bNoLimitPartName = o.m_bNoLimitPartName;
}

void COutputTriDlg::ToOptions(COutputIctOptions& o) const {
  COutputJetDlg::ToOptions(o);
  o.m_nTR_FileVer = m_nTR_FileVer;
  o.m_bAddSP = m_bAddSP;
  o.m_bIgnoreO = m_bIgnoreO;
  o.m_bSetSkipSign = m_bSetSkipSign;
  o.m_bTransistorExtraStep = m_bTransistorExtraStep;
  o.m_bNoLimitPartName = m_bNoLimitPartName;
}

BOOL COutputTriDlg::OnInitDialog() {
  auto* pVersions = static_cast<CComboBox*>(GetDlgItem(IDC_TRI_FILE_VERSION));
  // The entries must exist before the base class runs the data exchange, because that selects one
  // by index. Index 0 is "TR518F" and index 1 "TR518FR"; the TRI writer tests for 1, so the order
  // matters.
  for (const char* pszVersion : {"TR518F", "TR518FR"}) pVersions->AddString(pszVersion);
  return COutputJetDlg::OnInitDialog();
}

void COutputTriDlg::DoDataExchange(CDataExchange* pDX) {
  COutputJetDlg::DoDataExchange(pDX);
  DDX_CBIndex(pDX, IDC_TRI_FILE_VERSION, m_nTR_FileVer);
  DDX_Check(pDX, IDC_TRI_ADD_SP, m_bAddSP);
  DDX_Check(pDX, IDC_TRI_IGNORE_O, m_bIgnoreO);
  DDX_Check(pDX, IDC_TRI_SKIP_SIGN, m_bSetSkipSign);
  DDX_Check(pDX, IDC_TRI_TRANSISTOR_STEP, m_bTransistorExtraStep);
  DDX_Check(pDX, IDC_TRI_NO_LIMIT_NAME, m_bNoLimitPartName);
}

CTransistorSettingDlg::CTransistorSettingDlg() : CDialog(IDD_TRANSISTOR_SETTING) {}

void CTransistorSettingDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (int i = 0; i < 4; ++i) DDX_Text(pDX, kListIds[i], m_asLists[i]);
  for (int i = 0; i < kValueCount; ++i) DDX_Text(pDX, kValueIds[i], m_asValues[i]);
}

void CTransistorSettingDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // A rejected name keeps the dialog open for correction. m_abKinds may then be partly filled, but
  // the next OK clears and rebuilds it.
  if (!ReadKinds(m_asLists, m_pParts, m_abKinds)) return;
  EndDialog(IDOK);
}

// Splits each list at commas, blanks, tabs and line ends, and looks up each name among the live
// parts. For example, "q1, Q2" in the first list sets the entries of parts Q1 and Q2 to 1, and
// "Q7" in the third sets Q7 to 3. Runs of separators and empty lists are accepted. On FALSE the
// array holds the names read so far and should not be used.
BOOL CTransistorSettingDlg::ReadKinds(const CString asLists[4], IPartManager* pParts, CByteArray& kinds) {
  const std::unordered_map<std::string, int> index = LivePartIndex(pParts);
  kinds.RemoveAll();
  // The array is sized by the part manager's full count, deleted parts included, so that it can be
  // indexed by the same part number as GetPart. The repeat test below relies on new entries being
  // equal to TRANS_NONE.
  kinds.SetSize(pParts == nullptr ? 0 : pParts->GetPartCount());
  for (int nList = 0; nList < 4; ++nList) {
    const std::string sText = asLists[nList].GetString();
    for (size_t nStart = 0; nStart < sText.size();) {
      if (IsSeparator(sText[nStart])) {
        ++nStart;
        continue;
      }
      size_t nEnd = nStart;
      while (nEnd < sText.size() && !IsSeparator(sText[nEnd])) ++nEnd;
      const std::string sName = Upper(CString(sText.substr(nStart, nEnd - nStart).c_str()));
      nStart = nEnd;
      const auto it = index.find(sName);
      if (it == index.end()) {
        AfxMessageBox(TestforgeString(IDS_TESTFORGE_PART_NOT_FOUND) + "--" + sName.c_str(), MB_OK);
        return FALSE;
      }
      // pParts cannot be null here: without a part manager the index is empty and the name has
      // already been refused above.
      if (!IsTransistorClass(pParts->GetPart(it->second)->GetPartClass())) {
        AfxMessageBox(TestforgeString(IDS_TESTFORGE_NOT_TRANSISTOR), MB_OK);
        return FALSE;
      }
      // An entry that is already set means the part was named before, whether in this list or in
      // an earlier one.
      if (kinds[it->second] != TRANS_NONE) {
        AfxMessageBox(TestforgeString(IDS_TESTFORGE_PART_REPEAT), MB_OK);
        return FALSE;
      }
      // List positions 0 to 3 become kinds 1 to 4, so the transistor kind constants must keep the
      // order of the lists.
      kinds[it->second] = static_cast<BYTE>(nList + 1);
    }
  }
  return TRUE;
}
