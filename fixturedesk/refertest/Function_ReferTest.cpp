// The reference test command: its options, the run on the worker and the report conventions
// that every section of the run follows.
#include "refertest/Function_ReferTest.h"

#include <IFunctionModule.h>
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/INetName.h>
#include <boardkeep/ITestLayer.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <nailsmith/CollisionCheck.h>
#include <strakel/HtmlFile.h>

#include "refertest/ReferTestDlg.h"
#include "res/FixturedeskResource.h"

namespace {

constexpr const char* kCellColor = "339966";

}  // namespace

CFunction_ReferTest::CFunction_ReferTest() {
  // The key may be null, in which case LoadEnvionment keeps the defaults. LoadEnvionment never
  // closes the key, so it is closed here.
  HKEY hKey = IReg::GetRegLoadKey(REG_KEY);
  LoadEnvionment(hKey);
  if (hKey != nullptr) ::RegCloseKey(hKey);
  m_sIgnoredPinMsg = FixturedeskString(IDS_PART_PIN_IGNORED);
  m_sTestJob.Empty();
  // Taken after LoadEnvionment because Options() reads the members. A snapshot made earlier would
  // not hold the loaded values that StoreChanged and StoreConfirmed are given as their starting
  // point.
  m_startOptions = Options();
}

CFunction_ReferTest::~CFunction_ReferTest() {
  // The option set is rebuilt from the members as they are now, so values a caller has set
  // directly on the object are compared too, not just those from the dialog.
  Options().StoreChanged(m_startOptions);
}

// Goes through SaveEnvionment, so the start snapshot and what is stored later use the same names
// and the same list of options.
COptionValues CFunction_ReferTest::Options() const {
  COptionValues options(REG_KEY);
  SaveEnvionment(options);
  return options;
}

namespace {

/// The BOOL and int options in their stored order; the tolerance and the prefix follow them.
struct INT_OPTION {
  const char* pszName;
  // BOOL is a typedef of int, so one member pointer type reaches flags and counts alike. A LONG or
  // a CString does not fit it, which is why the tolerance and the prefix are handled apart.
  int CFunction_ReferTest::*pMember;
};

// Loading and saving both walk this table, so an entry added here is read and written without
// further code, but its default must still be set in LoadEnvionment. The strings are the stored
// value names: renaming one loses the user's saved setting. The report options, the job name and
// m_bReferNetName are absent and therefore not kept between sessions.
constexpr INT_OPTION kIntOptions[] = {
    {"m_bPart", &CFunction_ReferTest::m_bPart},
    {"m_bTestPt", &CFunction_ReferTest::m_bTestPt},
    {"m_bProbe", &CFunction_ReferTest::m_bProbe},
    {"m_bMapNo", &CFunction_ReferTest::m_bMapNo},
    {"m_nStepText", &CFunction_ReferTest::m_nStepText},
    {"m_bTidyStepText", &CFunction_ReferTest::m_bTidyStepText},
    {"m_bAnalyzePartSetup", &CFunction_ReferTest::m_bAnalyzePartSetup},
    {"m_bCompareNet", &CFunction_ReferTest::m_bCompareNet},
    {"m_bCompareTestPos", &CFunction_ReferTest::m_bCompareTestPos},
    {"m_bCompareTPNet", &CFunction_ReferTest::m_bCompareTPNet},
    {"m_bCompareNail", &CFunction_ReferTest::m_bCompareNail},
    {"m_bOutputMapNoMap", &CFunction_ReferTest::m_bOutputMapNoMap},
    {"m_bComparePart", &CFunction_ReferTest::m_bComparePart},
    {"m_bCompareFoot", &CFunction_ReferTest::m_bCompareFoot},
    {"m_bCompareBom", &CFunction_ReferTest::m_bCompareBom},
    {"m_bCompareVia", &CFunction_ReferTest::m_bCompareVia},
    {"m_bNailMaskOverlap", &CFunction_ReferTest::m_bNailMaskOverlap},
    {"m_bNailCollision", &CFunction_ReferTest::m_bNailCollision},
};

}  // namespace

// A stored step below 1 or a negative tolerance is not a value the dialog would have taken: it
// loads as its default.
void CFunction_ReferTest::LoadEnvionment(HKEY hKey) {
  m_bMapNo = m_bPart = m_bProbe = m_bTestPt = TRUE;
  m_nStepText = DEFAULT_STEP_TEXT;
  m_bTidyStepText = TRUE;
  m_bCompareNet = m_bCompareTestPos = m_bCompareTPNet = m_bCompareNail = m_bOutputMapNoMap = FALSE;
  m_bCompareFoot = m_bCompareBom = m_bComparePart = m_bCompareVia = FALSE;
  m_bNailMaskOverlap = m_bNailCollision = TRUE;
  m_bAnalyzePartSetup = FALSE;
  m_nNailTor = DEFAULT_NAIL_TOR;
  m_sReferNetNamePrev.Empty();
  if (hKey == nullptr) return;
  for (const INT_OPTION& option : kIntOptions) IReg::RegLoadInt(hKey, option.pszName, this->*option.pMember);
  IReg::RegLoadLong(hKey, "m_nNailTor", m_nNailTor);
  IReg::RegLoadRegSz(hKey, "m_sReferNetNamePrev", m_sReferNetNamePrev);
  // The range checks must follow the reads. A stored step of 0 becomes 5 and a tolerance of -1
  // becomes 500, while a tolerance of 0 is kept.
  if (m_nStepText < 1) m_nStepText = DEFAULT_STEP_TEXT;
  if (m_nNailTor < 0) m_nNailTor = DEFAULT_NAIL_TOR;
}

void CFunction_ReferTest::SaveEnvionment(COptionValues& options) const {
  for (const INT_OPTION& option : kIntOptions) options.DWord(option.pszName, static_cast<DWORD>(this->*option.pMember));
  // These two names must match the ones LoadEnvionment reads, since they are not covered by the
  // shared table.
  options.DWord("m_nNailTor", static_cast<DWORD>(m_nNailTor));
  options.Text("m_sReferNetNamePrev", m_sReferNetNamePrev);
}

void CFunction_ReferTest::GetDoingDescription(CString& sDescription) {
  sDescription = FixturedeskString(IDS_REFER_TEST_DOING);
}

BOOL CFunction_ReferTest::CheckSides(IFunctionModuleInfo* pInfo) {
  ILayerList* pLayers = pInfo->GetGraphicData()->GetLayerList();
  int nTop = 0;
  int nBottom = 0;
  for (int i = 0; i < pLayers->GetLayerCount(); ++i) {
    const int nType = pLayers->GetLayer(i)->GetLayerType();
    // The counter rises only for a layer of this type, because && skips the increment otherwise.
    // With layers Top, Bottom, Top the message appears at the third layer. A board with no Top
    // layer passes.
    if (nType == LAYER_TYPE_TOP && ++nTop == 2) {
      AfxMessageBox(FixturedeskString(IDS_TWO_MORE_TOP), MB_OK);
      return FALSE;
    }
    if (nType == LAYER_TYPE_BOTTOM && ++nBottom == 2) {
      AfxMessageBox(FixturedeskString(IDS_TWO_MORE_BOTTOM), MB_OK);
      return FALSE;
    }
  }
  return TRUE;
}

void CFunction_ReferTest::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(FixturedeskResources());
  // Checked before the dialog, so a board with a doubled side is turned away before the user
  // chooses anything.
  if (!CheckSides(pInfo)) return;
  IUnitInfo* pUnits = pInfo->GetUnitInfo();
  CReferTestDlg dlg;
  dlg.m_pLayerList = pInfo->GetGraphicData()->GetLayerList();
  dlg.m_pUnitInfo = pUnits;
  dlg.m_bMapNo = m_bMapNo;
  dlg.m_bPart = m_bPart;
  dlg.m_bProbe = m_bProbe;
  dlg.m_bTestPt = m_bTestPt;
  dlg.m_nStepText = m_nStepText;
  dlg.m_bTidyStepText = m_bTidyStepText;
  dlg.m_bCompareNet = m_bCompareNet;
  dlg.m_bReferNetName = m_bReferNetName;
  dlg.m_sReferNetNamePrev = m_sReferNetNamePrev;
  dlg.m_bCompareTestPos = m_bCompareTestPos;
  dlg.m_bCompareTPNet = m_bCompareTPNet;
  dlg.m_bCompareNail = m_bCompareNail;
  dlg.m_bOutputMapNoMap = m_bOutputMapNoMap;
  dlg.m_bComparePart = m_bComparePart;
  dlg.m_bCompareFoot = m_bCompareFoot;
  dlg.m_bCompareBom = m_bCompareBom;
  dlg.m_bCompareVia = m_bCompareVia;
  dlg.m_bNailMaskOverlap = m_bNailMaskOverlap;
  dlg.m_bNailCollision = m_bNailCollision;
  dlg.m_sTestJob = m_sTestJob;
  dlg.m_bSaveReport = m_bSaveReport;
  dlg.m_sReportFile = m_sReportFile;
  // The member is in board units and the dialog shows the display unit; TakeDialog converts back.
  // With a scale of 100, a tolerance of 500 is shown as 5.
  dlg.m_dTolerance = m_nNailTor / pUnits->GetUnitScale(pUnits->GetUnit());
  // Cancelling returns before TakeDialog, so the members keep their values and no stage runs.
  if (dlg.DoModal() != IDOK) return;
  TakeDialog(dlg);
  // Must come after TakeDialog, because Options() reads the members that it has just filled.
  Options().StoreConfirmed(m_startOptions);
  RunStages(pInfo, dlg.m_nTopLayer, dlg.m_nBotLayer, dlg.m_aAssistHoles);
}

void CFunction_ReferTest::TakeDialog(const CReferTestDlg& dlg) {
  m_bPart = dlg.m_bPart;
  m_bTestPt = dlg.m_bTestPt;
  m_bProbe = dlg.m_bProbe;
  m_bMapNo = dlg.m_bMapNo;
  m_nStepText = dlg.m_nStepText;
  m_bTidyStepText = dlg.m_bTidyStepText;
  // The dialog's m_pUnitInfo must be set, as OnThreadCommand does before DoModal. SatLong keeps an
  // oversized entry within the range of LONG.
  m_nNailTor = SatLong(dlg.m_pUnitInfo->ValueFromUnit(dlg.m_dTolerance, kCurrentUnit));
  m_bCompareNet = dlg.m_bCompareNet;
  m_bReferNetName = dlg.m_bReferNetName;
  m_sReferNetNamePrev = dlg.m_sReferNetNamePrev;
  m_sReferNetNamePrev.Trim();
  m_bCompareTestPos = dlg.m_bCompareTestPos;
  m_bCompareTPNet = dlg.m_bCompareTPNet;
  m_bCompareNail = dlg.m_bCompareNail;
  m_bOutputMapNoMap = dlg.m_bOutputMapNoMap;
  m_bComparePart = dlg.m_bComparePart;
  m_bCompareFoot = dlg.m_bCompareFoot;
  m_bCompareBom = dlg.m_bCompareBom;
  m_bCompareVia = dlg.m_bCompareVia;
  m_bNailMaskOverlap = dlg.m_bNailMaskOverlap;
  m_bNailCollision = dlg.m_bNailCollision;
  m_sTestJob = dlg.m_sTestJob;
  // Only leading blanks go, so a name made of blanks alone becomes empty and takes the default
  // below, while a blank after the name stays.
  m_sTestJob.TrimLeft();
  if (m_sTestJob.IsEmpty()) m_sTestJob = "TestJob";
  m_bSaveReport = dlg.m_bSaveReport;
  m_sReportFile = dlg.m_sReportFile;
}

void CFunction_ReferTest::RunStages(IFunctionModuleInfo* pInfo, int nTopTestLayer, int nBotTestLayer,
                                    const CStringArray& assistHoles) {
  // Opened here as well as in OnThreadCommand, because this method can be called without the
  // dialog and still loads strings.
  CResourceScope scope(FixturedeskResources());
  Initialize(pInfo, nTopTestLayer, nBotTestLayer);
  if (m_bPart) ReferParts(pInfo);
  // Differs from m_bTestPt: it is also FALSE when the reference was asked for but did not succeed,
  // and the checks at the end depend on it.
  const BOOL bTestPts = m_bTestPt ? ReferTestPts(pInfo, m_bProbe, m_bMapNo) : FALSE;
  if (assistHoles.GetSize() > 0) ReferAssistHoles(pInfo, assistHoles);
  IGraphicWnd* pView = pInfo->GetGraphicWnd();
  if ((m_bPart || m_bTestPt) && pView != nullptr) pView->SetModifiedFlag(TRUE);
  CHtmlFile report;
  // Opened after the reference stages have changed the board and before the comparisons write
  // their sections.
  OpenReport(report, pInfo);
  RunComparisons(pInfo);
  if (bTestPts) RunChecks(pInfo);
  OutputLine(FixturedeskString(IDS_DONE));
  // A non-null m_pHtml means OpenReport succeeded, so Close is called just for a report that was
  // opened.
  if (m_pHtml != nullptr && !report.Close()) AfxMessageBox(FixturedeskString(IDS_FAIL_TO_OPEN_FILE), MB_OK);
  // The report is a local object, so the pointer must not outlive this call.
  m_pHtml = nullptr;
}

void CFunction_ReferTest::OpenReport(CHtmlFile& report, IFunctionModuleInfo* pInfo) {
  // Cleared first so that each early return below leaves the state BeginSection reads as having no
  // report.
  m_pHtml = nullptr;
  if (!m_bSaveReport) return;
  // A failure here does not stop the run: the comparisons still write to the output pane.
  if (!report.Open(m_sReportFile)) {
    AfxMessageBox(FixturedeskString(IDS_FAIL_TO_OPEN_FILE), MB_OK);
    return;
  }
  m_pHtml = &report;
  CString sTitle = FixturedeskString(IDS_COMPARE_REPORT);
  OutputReportHeader(sTitle, report, pInfo);
  const UINT nUnit = m_pUnitInfo != nullptr ? m_pUnitInfo->GetUnit() : 0;
  // Unit 1 prints mm, 2 prints mil and any other value Inch.
  CString sUnit = FixturedeskString(IDS_REPORT_UNIT) + (nUnit == 1 ? "mm" : nUnit == 2 ? "mil" : "Inch");
  report.WriteString(sUnit, "");
  CString sEmpty;
  report.WriteString(sEmpty, "");
}

// The calls run in the order in which their sections appear in the pane and the report.
// m_bOutputMapNoMap takes effect here only together with m_bCompareTestPos, since it is just an
// argument of that comparison.
void CFunction_ReferTest::RunComparisons(IFunctionModuleInfo* pInfo) {
  if (m_bCompareTestPos) CompareTestPos(pInfo, m_bOutputMapNoMap);
  if (m_bComparePart) CompareParts(pInfo);
  if (m_bCompareVia) CompareVia(pInfo);
  // A temporary copy of the prefix is passed, so the stored option cannot be altered by the
  // comparison.
  if (m_bCompareNet) CompareNet(pInfo, m_bReferNetName, CString(m_sReferNetNamePrev));
}

void CFunction_ReferTest::RunChecks(IFunctionModuleInfo* pInfo) {
  if (m_bNailMaskOverlap) CheckNailMaskOverlap(pInfo);
  if (!m_bNailCollision) return;
  // The collision check is a separate function module, run on the same board through pInfo; if
  // none is created, the check is skipped.
  CQvRef<IFunctionModule> collision(CreateFunction_CollisionCheck());
  if (collision) collision->OnCommand(pInfo);
}

// Report conventions.

void CFunction_ReferTest::WriteCell(const CString& sText) {
  CString sCell = sText;
  m_pHtml->Table_Cell(sCell, 0, 0, "", 1, kCellColor, false, false);
}

void CFunction_ReferTest::WriteHeaderCell(UINT nStringId) {
  WriteCell(FixturedeskString(nStringId));
}

void CFunction_ReferTest::WriteRow(std::initializer_list<CString> cells) {
  m_pHtml->Table_Row_Begin();
  for (const CString& sCell : cells) WriteCell(sCell);
  m_pHtml->Table_Row_End();
}

BOOL CFunction_ReferTest::BeginSection(const CString& sTitle, std::initializer_list<UINT> headerIds, BOOL bReport) {
  // Written before the report test, so the pane gets the title even when no table follows.
  OutputLine(sTitle);
  if (m_pHtml == nullptr || !bReport) return FALSE;
  CString sText = sTitle;
  m_pHtml->WriteString(sText, "");
  m_pHtml->Table_Begin(100);
  m_pHtml->Table_Row_Begin();
  for (UINT nId : headerIds) WriteHeaderCell(nId);
  m_pHtml->Table_Row_End();
  // The table is still open at this point. The caller adds its rows and must then pass this result
  // to EndSection.
  return TRUE;
}

// With FALSE it does not touch m_pHtml, which may be null, so callers can call it without a test
// of their own.
void CFunction_ReferTest::EndSection(BOOL bTable) {
  if (bTable) m_pHtml->Table_End();
}

void CFunction_ReferTest::OutputEntry(int nEntry, const CString& sText, ILayer* pLayer, IFeature* pObject) {
  CString sLine;
  // The number is padded to three places to align entries: 7 gives " --   7. ", and 1000 simply
  // widens the line.
  sLine.Format(" -- %3d. ", nEntry);
  if (m_pOutputWnd != nullptr) m_pOutputWnd->OutputText(sLine + sText, pLayer, pObject);
}

void CFunction_ReferTest::OutputLine(const CString& sText) {
  if (m_pOutputWnd != nullptr) m_pOutputWnd->OutputText(sText, nullptr, nullptr);
}

CString CFunction_ReferTest::SidePrefix(BOOL bTop) {
  return bTop ? "(T)" : "(B)";
}

// A host without unit information gets board units.
CString CFunction_ReferTest::LengthText(long nValue) {
  if (m_pUnitInfo != nullptr) return m_pUnitInfo->ValueToString(nValue, kCurrentUnit, kCurrentUnit, FALSE, FALSE);
  CString s;
  s.Format("%ld", nValue);
  return s;
}

CString CFunction_ReferTest::PositionText(const POINT& pt) {
  CString s;
  // GetString supplies the plain pointers that %s needs; the temporary strings live until Format
  // returns. Without unit information the point 1200, -50 reads "X1200,Y-50".
  s.Format("X%s,Y%s", LengthText(pt.x).GetString(), LengthText(pt.y).GetString());
  return s;
}

INetName* CFunction_ReferTest::RefNetNames() {
  // With a top test layer its list is returned even when null; the bottom layer is not tried then.
  if (m_pTopTestLayer != nullptr) return m_pTopTestLayer->GetLinkedObject();
  return m_pBotTestLayer != nullptr ? m_pBotTestLayer->GetLinkedObject() : nullptr;
}

CString CFunction_ReferTest::RefNetName(int nNet) {
  INetName* pNames = RefNetNames();
  // A missing name list is treated like an empty name, so net 7 shows as "NET7" in both cases.
  CString sName = pNames != nullptr ? pNames->GetName(nNet) : CString();
  if (sName.IsEmpty()) sName.Format("NET%d", nNet);
  return sName;
}

CString CFunction_ReferTest::BoardNetName(int nNet) {
  CString sName;
  // Needs m_pGraphicData to be set, as it is not tested here. The name is written into sName,
  // which stays empty for the fallback below if nothing is filled in.
  m_pGraphicData->GetNetName(&sName, nNet);
  if (sName.IsEmpty()) sName.Format("NET%d", nNet);
  return sName;
}
