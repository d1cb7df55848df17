// "Test Referance and Compare".
#include "refertest/ReferTestDlg.h"

#include <IUnitInfo.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/ITestPart.h>
#include <boardkeep/ITestProbe.h>
#include <strakel/GraphicTool.h>
#include <ui/DataExchange.h>
#include <ui/FileDialog.h>
#include <wireweave/IMapTool.h>

#include "res/FixturedeskResource.h"

namespace {

// Cannot be mistaken for a layer's item data, because ContentBits leaves bits 16 to 28 clear and
// this value has them set.
constexpr DWORD_PTR kEmptyEntry = static_cast<DWORD_PTR>(-1);

bool HasLiveNumberedPad(ITestLayer* pLayer) {
  for (int i = 0; i < pLayer->GetTestPadCount(); ++i) {
    ITestPad* pPad = pLayer->GetTestPad(i);
    // A pad numbered -1 does not count, so a layer with only such pads offers no test-point
    // reference.
    if (!pPad->IsDeleted() && pPad->GetNo() != -1) return true;
  }
  return false;
}

bool HasLivePart(ITestLayer* pLayer) {
  for (int i = 0; i < pLayer->GetTestPartCount(); ++i)
    if (!pLayer->GetTestPart(i)->IsDeleted()) return true;
  return false;
}

bool HasLiveProbe(ITestLayer* pLayer) {
  for (int i = 0; i < pLayer->GetTestProbeCount(); ++i)
    if (!pLayer->GetTestProbe(i)->IsDeleted()) return true;
  return false;
}

/// Appends the names of the layer's live test probes that the list does not hold yet.
void AddProbeNames(ITestLayer* pLayer, CStringArray& names) {
  CString sName;
  for (int i = 0; i < pLayer->GetTestProbeCount(); ++i) {
    ITestProbe* pProbe = pLayer->GetTestProbe(i);
    if (pProbe->IsDeleted()) continue;
    pProbe->GetName(&sName);
    bool bKnown = false;
    // Names are compared with those already collected, also from the other side's layer, so a name
    // used on both sides is listed once.
    for (INT_PTR n = 0; n < names.GetSize() && !bKnown; ++n) bKnown = names[n] == sName;
    if (!bKnown) names.Add(sName);
  }
}

}  // namespace

CReferTestDlg::CReferTestDlg(CWnd* pParent) : CDialog(IDD_REFER_TEST, pParent) {}

INT_PTR CReferTestDlg::DoModal() {
  // The scope object lives until the modal loop has returned, so it also covers the handlers that
  // load strings while the dialog is open.
  CResourceScope scope(FixturedeskResources());
  return CDialog::DoModal();
}

DWORD CReferTestDlg::ContentBits(ILayerList* pLayers, int nIndex) {
  // The cast is unchecked, so the index must be that of a test layer. A layer at index 3 with
  // numbered pads and probes gives 0xA0000003.
  auto* pLayer = static_cast<ITestLayer*>(pLayers->GetLayer(nIndex));
  DWORD nBits = static_cast<DWORD>(nIndex) & 0xFFFFu;
  if (HasLiveNumberedPad(pLayer)) nBits |= HAS_TEST_PADS;
  if (HasLivePart(pLayer)) nBits |= HAS_TEST_PARTS;
  if (HasLiveProbe(pLayer)) nBits |= HAS_TEST_PROBES;
  return nBits;
}

// Runs in both directions: UpdateData(FALSE) writes the members to the controls, UpdateData(TRUE)
// reads them back. The handlers rely on this to work with current ticks instead of the values of
// the last exchange.
void CReferTestDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_REFER_ASSIST_LIST, m_lbAssistHoles);
  DDX_Control(pDX, IDC_REFER_TOP_LAYER, m_cbTopLayer);
  DDX_Control(pDX, IDC_REFER_BOT_LAYER, m_cbBotLayer);
  DDX_Check(pDX, IDC_REFER_MAP_NO, m_bMapNo);
  DDX_Check(pDX, IDC_REFER_PART, m_bPart);
  DDX_Check(pDX, IDC_REFER_PROBE, m_bProbe);
  DDX_Check(pDX, IDC_REFER_TEST_PT, m_bTestPt);
  DDX_CBIndex(pDX, IDC_REFER_BOT_LAYER, m_nBotSel);
  DDX_CBIndex(pDX, IDC_REFER_TOP_LAYER, m_nTopSel);
  DDX_Text(pDX, IDC_REFER_STEP_TEXT, m_nStepText);
  DDX_Check(pDX, IDC_REFER_NET_NAME, m_bReferNetName);
  DDX_Check(pDX, IDC_REFER_COMPARE_NET, m_bCompareNet);
  DDX_Check(pDX, IDC_REFER_COMPARE_POS, m_bCompareTestPos);
  DDX_Check(pDX, IDC_REFER_NAIL_TO_NAIL, m_bOutputMapNoMap);
  DDX_Text(pDX, IDC_REFER_REPORT_FILE, m_sReportFile);
  DDX_Check(pDX, IDC_REFER_SAVE_REPORT, m_bSaveReport);
  DDX_Check(pDX, IDC_REFER_MASK_OVERLAP, m_bNailMaskOverlap);
  DDX_Check(pDX, IDC_REFER_COLLISION, m_bNailCollision);
  DDX_Text(pDX, IDC_REFER_TOLERANCE, m_dTolerance);
  DDX_Check(pDX, IDC_REFER_ASSIST_HOLE, m_bAssistHole);
  DDX_Check(pDX, IDC_REFER_COMPARE_VIA, m_bCompareVia);
  DDX_Check(pDX, IDC_REFER_COMPARE_PART, m_bComparePart);
  DDX_Check(pDX, IDC_REFER_COMPARE_FOOT, m_bCompareFoot);
  DDX_Text(pDX, IDC_REFER_TEST_JOB, m_sTestJob);
  DDX_Check(pDX, IDC_REFER_TIDY_TIPS, m_bTidyStepText);
  DDX_Text(pDX, IDC_REFER_NET_PREFIX, m_sReferNetNamePrev);
  DDX_Check(pDX, IDC_REFER_COMPARE_BOM, m_bCompareBom);
  DDX_Check(pDX, IDC_REFER_COMPARE_NAIL, m_bCompareNail);
  DDX_Check(pDX, IDC_REFER_COMPARE_TP_NET, m_bCompareTPNet);
}

BOOL CReferTestDlg::OnInitDialog() {
  // Has to come first: its data exchange attaches the list and combo members to their controls,
  // and the lines below already use them.
  CDialog::OnInitDialog();
  m_lbAssistHoles.SetCheckStyle(BS_AUTOCHECKBOX);
  FillTestLayerCombo(m_cbTopLayer);
  FillTestLayerCombo(m_cbBotLayer);
  // The first exchange ran while the combos were still empty, so a second one is needed to show
  // the selections chosen during filling.
  if (m_cbTopLayer.GetCount() > 0) UpdateData(FALSE);
  if (m_pUnitInfo != nullptr) {
    const long nTolerance = m_pUnitInfo->ValueFromUnit(m_dTolerance, kCurrentUnit);
    // Replaces the plain number of the data exchange with the text formatted for the display unit.
    SetDlgItemText(IDC_REFER_TOLERANCE,
                   m_pUnitInfo->ValueToString(nTolerance, kCurrentUnit, kCurrentUnit, FALSE, FALSE));
  }
  // The click handlers are run once by hand to bring the enabled states in line with the starting
  // ticks. OnTestPtInfo and OnCompareNet pass on to the handlers of their dependent options, so
  // those are not called here.
  OnTestPtInfo();
  OnComparePart();
  OnCompareNet();
  OnCompareTestPos();
  OnSaveReport();
  OnAssistHole();
  UpdateFromTestLayers();
  return TRUE;
}

void CReferTestDlg::FillTestLayerCombo(CComboBox& combo) {
  CString sName;
  for (int i = 0; m_pLayerList != nullptr && i < m_pLayerList->GetLayerCount(); ++i) {
    ILayer* pLayer = m_pLayerList->GetLayer(i);
    if (pLayer->GetLayerKind() != LAYER_KIND_TEST) continue;
    pLayer->GetName(&sName);
    const int nEntry = combo.AddString(sName);
    // The data is set at the index AddString returned, since a sorted combo need not put the entry
    // last.
    combo.SetItemData(nEntry, ContentBits(m_pLayerList, i));
    // Both combos are filled by this code and set the same two members. If several layer names
    // start with "Top" or "Bot", the last one is preselected.
    if (sName.Left(3) == "Top") m_nTopSel = nEntry;
    if (sName.Left(3) == "Bot") m_nBotSel = nEntry;
  }
  // The blank entry lets a side be left out. It is added only after at least one test layer, so a
  // combo without layers stays empty.
  if (combo.GetCount() > 0) combo.SetItemData(combo.AddString(""), kEmptyEntry);
}

BOOL CReferTestDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const BOOL bHandled = CDialog::OnCommand(wParam, lParam);
  // The base class may already have ended the dialog, for example on OK. The handlers below
  // exchange data with the controls and must not run after that.
  if (m_hWnd == nullptr || IsModalEnded()) return bHandled;
  const int nId = LOWORD(wParam);
  if (HIWORD(wParam) == CBN_SELCHANGE) {
    if (nId == IDC_REFER_TOP_LAYER || nId == IDC_REFER_BOT_LAYER) OnSelchangeTestLayer();
    return bHandled;
  }
  if (HIWORD(wParam) != BN_CLICKED) return bHandled;
  switch (nId) {
    case IDC_REFER_TEST_PT: OnTestPtInfo(); break;
    case IDC_REFER_MAP_NO: OnNailInfo(); break;
    case IDC_REFER_TIDY_TIPS: OnSetTips(); break;
    case IDC_REFER_COMPARE_NET: OnCompareNet(); break;
    case IDC_REFER_NET_NAME: OnReferNetName(); break;
    case IDC_REFER_COMPARE_POS: OnCompareTestPos(); break;
    case IDC_REFER_COMPARE_PART: OnComparePart(); break;
    case IDC_REFER_SAVE_REPORT: OnSaveReport(); break;
    case IDC_REFER_ASSIST_HOLE: OnAssistHole(); break;
    case IDC_REFER_BROWSE: OnBrowse(); break;
    case IDC_TIP_SETTING: OnTipSetting(); break;
    default: break;
  }
  return bHandled;
}

void CReferTestDlg::Enable(int nId, BOOL bEnable) {
  if (CWnd* pItem = GetDlgItem(nId)) pItem->EnableWindow(bEnable);
}

// The test-point options form a chain: this handler passes on to OnNailInfo and that one to
// OnSetTips, so a change at the top reaches every control below it.
void CReferTestDlg::OnTestPtInfo() {
  UpdateData(TRUE);
  for (int nId : {IDC_REFER_PROBE, IDC_REFER_MAP_NO, IDC_REFER_MASK_OVERLAP, IDC_REFER_COLLISION})
    Enable(nId, m_bTestPt);
  OnNailInfo();
}

void CReferTestDlg::OnNailInfo() {
  UpdateData(TRUE);
  Enable(IDC_REFER_TIDY_TIPS, m_bTestPt && m_bMapNo);
  OnSetTips();
}

void CReferTestDlg::OnSetTips() {
  UpdateData(TRUE);
  // A disabled box keeps its tick, so all three options are tested here and not just the last one.
  const BOOL bTips = m_bTestPt && m_bMapNo && m_bTidyStepText;
  Enable(IDC_REFER_STEP_TEXT, bTips);
  Enable(IDC_TIP_SETTING, bTips);
}

void CReferTestDlg::OnCompareNet() {
  UpdateData(TRUE);
  Enable(IDC_REFER_NET_NAME, m_bCompareNet);
  OnReferNetName();
}

void CReferTestDlg::OnReferNetName() {
  UpdateData(TRUE);
  // The prefix depends on both ticks, because the net name box may stay ticked while the net
  // comparison is off.
  Enable(IDC_REFER_NET_PREFIX, m_bCompareNet && m_bReferNetName);
}

void CReferTestDlg::OnCompareTestPos() {
  UpdateData(TRUE);
  for (int nId : {IDC_REFER_COMPARE_TP_NET, IDC_REFER_COMPARE_NAIL, IDC_REFER_NAIL_TO_NAIL})
    Enable(nId, m_bCompareTestPos);
}

void CReferTestDlg::OnComparePart() {
  UpdateData(TRUE);
  Enable(IDC_REFER_COMPARE_FOOT, m_bComparePart);
  Enable(IDC_REFER_COMPARE_BOM, m_bComparePart);
}

void CReferTestDlg::OnSaveReport() {
  UpdateData(TRUE);
  Enable(IDC_REFER_REPORT_FILE, m_bSaveReport);
  Enable(IDC_REFER_BROWSE, m_bSaveReport);
}

void CReferTestDlg::OnAssistHole() {
  UpdateData(TRUE);
  Enable(IDC_REFER_ASSIST_LIST, m_bAssistHole);
}

void CReferTestDlg::OnSelchangeTestLayer() {
  UpdateFromTestLayers();
}

// Derives from the chosen layers which references can be offered, unticks those that cannot, and
// refills the list of assistant holes. One suitable layer on either side is enough to keep an
// option.
void CReferTestDlg::UpdateFromTestLayers() {
  // Reads the user's entries first; otherwise the write-back below would overwrite them with older
  // member values.
  UpdateData(TRUE);
  BOOL bParts = FALSE;
  BOOL bTestPts = FALSE;
  CStringArray names;
  for (const CComboBox* pCombo : {&m_cbTopLayer, &m_cbBotLayer}) {
    const int nSel = pCombo->GetCurSel();
    if (nSel < 0) continue;
    const DWORD_PTR nData = pCombo->GetItemData(nSel);
    // The blank entry has to be skipped before the bit tests, since all its bits are set and it
    // would seem to offer everything.
    if (nData == kEmptyEntry) continue;
    bParts |= (nData & HAS_TEST_PARTS) != 0;
    bTestPts |= (nData & HAS_TEST_PADS) != 0;
    if ((nData & HAS_TEST_PROBES) != 0 && m_pLayerList != nullptr)
      AddProbeNames(static_cast<ITestLayer*>(m_pLayerList->GetLayer(static_cast<int>(nData & 0xFFFFu))), names);
  }
  BOOL bCleared = FALSE;
  // Notes a change only when the option really was on, so the controls are rewritten only if a
  // tick was removed.
  auto clear = [&bCleared](int& bMember) {
    bCleared |= bMember != 0;
    bMember = 0;
  };
  Enable(IDC_REFER_PART, bParts);
  if (!bParts) clear(m_bPart);
  Enable(IDC_REFER_TEST_PT, bTestPts);
  if (!bTestPts) clear(m_bTestPt);
  Enable(IDC_REFER_ASSIST_HOLE, names.GetSize() > 0);
  if (names.GetSize() == 0) clear(m_bAssistHole);
  // The list is rebuilt from scratch, so ticks made in it do not survive a change of layer.
  m_lbAssistHoles.ResetContent();
  for (INT_PTR i = 0; i < names.GetSize(); ++i) m_lbAssistHoles.AddString(names[i]);
  if (bCleared) UpdateData(FALSE);
  // Has to follow the write-back: OnTestPtInfo reads the controls again and would otherwise bring
  // back the tick just cleared.
  if (!bTestPts) OnTestPtInfo();
}

// Cuts the content bits off the item data: 0xA0000003 gives layer 3.
int CReferTestDlg::SelectedLayer(const CComboBox& combo) {
  const int nSel = combo.GetCurSel();
  if (nSel < 0) return -1;
  const DWORD_PTR nData = combo.GetItemData(nSel);
  if (nData == kEmptyEntry || nData == static_cast<DWORD_PTR>(CB_ERR)) return -1;
  return static_cast<int>(nData & 0xFFFFu);
}

void CReferTestDlg::OnOK() {
  // A number field that cannot be read makes the exchange fail, and the dialog stays open.
  if (!UpdateData(TRUE)) return;
  if (m_cbTopLayer.GetCurSel() < 0 && m_cbBotLayer.GetCurSel() < 0) return;
  if (!m_bPart && !m_bTestPt && !m_bAssistHole && !m_bCompareNet && !m_bCompareTestPos && !m_bComparePart &&
      !m_bCompareVia)
    return;
  // With test points and map numbers chosen, a step of 0 or less is refused.
  if (m_bTestPt && m_bMapNo && m_nStepText <= 0) return;
  // A later check can still refuse the choice, so the names are cleared here; a second OK would
  // otherwise add them twice.
  m_aAssistHoles.RemoveAll();
  if (m_bAssistHole) {
    CString sName;
    for (int i = 0; i < m_lbAssistHoles.GetCount(); ++i) {
      if (m_lbAssistHoles.GetCheck(i) == 0) continue;
      m_lbAssistHoles.GetText(i, sName);
      m_aAssistHoles.Add(sName);
    }
    // Taking over assistant holes needs at least one ticked name.
    if (m_aAssistHoles.GetSize() == 0) return;
  }
  // The question about the file comes after the checks above, so the user is not asked while one
  // of them would still refuse the choice. An empty path is refused without asking.
  if (m_bSaveReport &&
      (m_sReportFile.IsEmpty() || !IGraphicTool::AskCanSave(m_sReportFile, GetDlgItem(IDC_REFER_REPORT_FILE))))
    return;
  m_nTopLayer = SelectedLayer(m_cbTopLayer);
  m_nBotLayer = SelectedLayer(m_cbBotLayer);
  // The blank entry passes the selection test at the top but yields -1 here, so two blank entries
  // are caught only now.
  if (m_nTopLayer < 0 && m_nBotLayer < 0) return;
  EndDialog(IDOK);
}

void CReferTestDlg::OnBrowse() {
  CFileDialog dlg(FALSE, "htm", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  FixturedeskString(IDS_HTML_FILE_FILTER), this);
  if (dlg.DoModal() != IDOK) return;
  // Collects the other entries before the path is set, because the write-back that shows the path
  // rewrites every control.
  UpdateData(TRUE);
  m_sReportFile = dlg.GetPathName();
  UpdateData(FALSE);
}

void CReferTestDlg::OnTipSetting() {
  IMapTool::TidyStepTextParaDlg(m_pUnitInfo);
}
