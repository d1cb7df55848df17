// The testability report command: settings, the dialog run, the preparation of the board, the
// skeleton of the file and the conventions every section writes with.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <IUnitInfo.h>
#include <base/Language.h>
#include <base/ResourceScope.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctSetting.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <common/QvRef.h>
#include <corekit/IMath.h>
#include <corekit/IReg.h>
#include <strakel/Function_CompareNet.h>
#include <strakel/HtmlFile.h>
#include <testbench/IIctNetInfo.h>
#include <testbench/ISignFootPad.h>
#include <testforge/IctRemoveRedundantPads.h>
#include <testforge/TestabilityReport.h>

#include <new>

#include "basic/FootSigns.h"
#include "res/TestabilityResource.h"
#include "testability/ReportText.h"
#include "testability/CoveringParts.h"
#include "testability/TestabilityReportDlg.h"

using testability::Text;

namespace {

constexpr char kTestabilityReportRegPath[] = "Vexa-ICT\\Testforge\\TestabilityReport";
constexpr long kPadTolerance = 10;
// The position in this list is the rank: code 5 has rank 0, 7 + 16 = 23 has rank 4, and 3 has rank
// 8. Each code must be unique and below 256 since it indexes m_anReasonRank, and 0 must stay out
// because RankedCode returns it for no code.
constexpr int kRankedCodes[] = {5, 8, 2, 7, 7 + 16, 7 + 32, 7 + 48, 7 + 64, 3};
constexpr LCID kEnglishLocale = 9;

// Ties a stored name to a member, so that loading and saving walk the same table and can't drift
// apart. The default only replaces a negative stored count; a value that is not stored leaves the
// member as it was.
struct TESTABILITY_SETTING {
  const char* pszName;
  int CFunction_TestabilityReport::*pMember;
  int nDefault;
};

// The stored ints in their order (the three lengths are kept apart).
constexpr TESTABILITY_SETTING kInts[] = {
    {"m_bFixtureInfo", &CFunction_TestabilityReport::m_bFixtureInfo, 1},
    {"m_bMinPad", &CFunction_TestabilityReport::m_bMinPad, 0},
    {"m_bMinTPToSmdPin", &CFunction_TestabilityReport::m_bMinTPToSmdPin, 0},
    {"m_bGndTpCount", &CFunction_TestabilityReport::m_bGndTpCount, 0},
    {"m_nGndTpCount", &CFunction_TestabilityReport::m_nGndTpCount, 2},
    {"m_bGndTpBGA", &CFunction_TestabilityReport::m_bGndTpBGA, 0},
    {"m_bNetInfo", &CFunction_TestabilityReport::m_bNetInfo, 1},
    {"m_bPartInfo", &CFunction_TestabilityReport::m_bPartInfo, 1},
    {"m_bInaccessNetInfo", &CFunction_TestabilityReport::m_bInaccessNetInfo, 1},
    {"m_bAccessNetInfo", &CFunction_TestabilityReport::m_bAccessNetInfo, 1},
    {"m_bNetlist", &CFunction_TestabilityReport::m_bNetlist, 1},
    {"m_bFootDetail", &CFunction_TestabilityReport::m_bFootDetail, 1},
    {"m_bSmallNailNets", &CFunction_TestabilityReport::m_bSmallNailNets, 1},
    {"m_bNailMissingUnusePin", &CFunction_TestabilityReport::m_bNailMissingUnusePin, 1},
    {"m_bOutputInaccessToWnd", &CFunction_TestabilityReport::m_bOutputInaccessToWnd, 0},
    {"m_bNetProbeNumRequest", &CFunction_TestabilityReport::m_bNetProbeNumRequest, 0},
    {"m_bNetsWithOneFoot", &CFunction_TestabilityReport::m_bNetsWithOneFoot, 0},
    {"m_nNailTypeSign", &CFunction_TestabilityReport::m_nNailTypeSign, 8},
    {"m_bUseFootName", &CFunction_TestabilityReport::m_bUseFootName, 0},
    {"m_nUnit", &CFunction_TestabilityReport::m_nUnit, 1},
    {"m_bEnglish", &CFunction_TestabilityReport::m_bEnglish, 0},
};

// Unlike the ints, every entry here falls back to its default when the stored value is negative,
// whatever its name.
struct LONG_SETTING {
  const char* pszName;
  LONG CFunction_TestabilityReport::*pMember;
  LONG nDefault;
};

constexpr LONG_SETTING kLongs[] = {
    {"m_nMinPadSize", &CFunction_TestabilityReport::m_nMinPadSize, 1000},
    {"m_nMinTPToSmd", &CFunction_TestabilityReport::m_nMinTPToSmd, 0},
    {"m_nMinTPToPin", &CFunction_TestabilityReport::m_nMinTPToPin, 0},
};

struct TEXT_SETTING {
  const char* pszName;
  CString CFunction_TestabilityReport::*pMember;
};

constexpr TEXT_SETTING kTexts[] = {
    {"m_sFileType", &CFunction_TestabilityReport::m_sFileType},
    {"m_sTestType", &CFunction_TestabilityReport::m_sTestType},
    {"m_sVersion", &CFunction_TestabilityReport::m_sVersion},
    {"m_sWorkNo", &CFunction_TestabilityReport::m_sWorkNo},
    {"m_sUnitCount", &CFunction_TestabilityReport::m_sUnitCount},
};

// Stored counts and limits that cannot be negative load as their defaults when they are.
bool IsCount(const char* pszName) {
  // Tells "m_n..." names from "m_b..." ones by their third character, so a new table entry must
  // keep to this naming and have at least three characters.
  return pszName[2] == 'n';
}

void PaneLine(IOutputWnd* pOutput, const CString& sText) {
  if (pOutput) pOutput->OutputText(sText, nullptr, nullptr);
}

// Restores the thread's locale after the English switch of one report.
class CLocaleSwitch {
public:
  // The initializer reads the current locale before the body changes it; swapping the two would
  // lose the value to restore.
  explicit CLocaleSwitch(bool bEnglish) : m_lcid(GetThreadLocale()) {
    if (bEnglish) SetThreadLocale(kEnglishLocale);
  }
  // Also runs when no switch was made and then sets the same locale again.
  ~CLocaleSwitch() { SetThreadLocale(m_lcid); }
  // A copy would restore the locale a second time, at the end of its own life.
  CLocaleSwitch(const CLocaleSwitch&) = delete;
  CLocaleSwitch& operator=(const CLocaleSwitch&) = delete;

private:
  LCID m_lcid;
};

// The options kept in the settings store, as they are now.
COptionValues TestabilityOptionsOf(const CFunction_TestabilityReport& report) {
  // Builds a fresh snapshot on each call, for comparison with the one taken at construction.
  COptionValues options(kTestabilityReportRegPath);
  report.SaveEnvionment(options);
  return options;
}

}  // namespace

// Loads the stored options over the initial member values, then takes the snapshot that later
// stores are compared with. Without a stored key the initial values stand.
CFunction_TestabilityReport::CFunction_TestabilityReport() {
  for (int& nRank : m_anReasonRank) nRank = -1;
  if (HKEY hKey = IReg::GetRegLoadKey(kTestabilityReportRegPath)) {
    LoadEnvionment(hKey);
    RegCloseKey(hKey);
  }
  // Must follow the loading; taken earlier, the snapshot would not hold the loaded values as the
  // starting point.
  SaveEnvionment(m_startOptions);
}

CFunction_TestabilityReport::~CFunction_TestabilityReport() {
  // m_startOptions can still be used here because members are destroyed only after the destructor
  // body.
  TestabilityOptionsOf(*this).StoreChanged(m_startOptions);
}

const char* CFunction_TestabilityReport::RegistryKey() {
  return kTestabilityReportRegPath;
}

void CFunction_TestabilityReport::LoadEnvionment(HKEY hKey) {
  for (const TEXT_SETTING& s : kTexts) IReg::RegLoadRegSz(hKey, s.pszName, this->*s.pMember);
  for (const TESTABILITY_SETTING& s : kInts) {
    int n = 0;
    if (!IReg::RegLoadInt(hKey, s.pszName, n)) continue;
    // A stored m_nGndTpCount of -3 becomes 2, while a flag of -1 is kept and counts as on. There
    // is no upper limit: an m_nUnit of 5 is taken as it is.
    this->*s.pMember = IsCount(s.pszName) && n < 0 ? s.nDefault : n;
  }
  for (const LONG_SETTING& s : kLongs) {
    LONG n = 0;
    if (IReg::RegLoadLong(hKey, s.pszName, n)) this->*s.pMember = n < 0 ? s.nDefault : n;
  }
}

// Writes under the same names that LoadEnvionment reads. It changes only the given set and not the
// store itself, which lets it serve for snapshots too.
void CFunction_TestabilityReport::SaveEnvionment(COptionValues& options) const {
  for (const TEXT_SETTING& s : kTexts) options.Text(s.pszName, this->*s.pMember);
  for (const TESTABILITY_SETTING& s : kInts) options.DWord(s.pszName, static_cast<DWORD>(this->*s.pMember));
  for (const LONG_SETTING& s : kLongs) options.DWord(s.pszName, static_cast<DWORD>(this->*s.pMember));
}

void CFunction_TestabilityReport::GetDoingDescription(CString& sDescription) {
  sDescription = "Output Testability Report";
}

// Runs the dialog on the current settings. On cancel it returns before anything is taken back, so
// sPath is unchanged; on OK the members are updated, the options stored and the chosen path handed
// out.
BOOL CFunction_TestabilityReport::AskSettings(IFunctionModuleInfo* pInfo, CString& sPath) {
  // Comes before the dialog object so that the dialog is built and run within these resources.
  CResourceScope scope(TestabilityResources());
  CTestabilityReportDlg dlg;
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  dlg.TakeSettings(*this, pInfo->GetUnitInfo(), pInfo->GetGraphicData(), pWnd ? pWnd->GetTitle() : CString());
  if (dlg.DoModal() != IDOK) return FALSE;
  dlg.GiveSettings(*this);
  // Has to follow GiveSettings, since the options are read from the members.
  TestabilityOptionsOf(*this).StoreConfirmed(m_startOptions);
  sPath = dlg.m_sFilePath;
  return TRUE;
}

void CFunction_TestabilityReport::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  CString sPath;
  if (!AskSettings(pInfo, sPath)) return;
  // Set after the dialog has closed, so the English option affects the report and not the dialog
  // that offers it. The old locale returns when this function ends.
  CLocaleSwitch locale(m_bEnglish != 0);
  WriteReport(sPath, pInfo);
}

// Opens the file, prepares the board, writes the contents list and then the enabled sections in
// the same order. Returns whether the file could be opened and closed successfully.
BOOL CFunction_TestabilityReport::WriteReport(const CString& sPath, IFunctionModuleInfo* pInfo) {
  CResourceScope scope(TestabilityResources());
  CIDHtmlFile html;
  CString path = sPath;
  // Opened before PrepareReport, so a path that can't be written ends the run before any pads are
  // removed from the board.
  if (!html.Open(path)) {
    AfxMessageBox(Text(IDS_TR_OPEN_FAIL) + "\n" + sPath, MB_OK | MB_ICONERROR);
    return FALSE;
  }
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  if (pOutput) pOutput->ResetContent();
  PaneLine(pOutput, "---" + Text(IDS_TR_DOING) + "---");
  // Sets the graphic data, factory and progress bar used from here on, so nothing above may rely
  // on them.
  PrepareReport(pInfo);
  // Needed again because PrepareReport hides the bar after removing pads.
  if (m_pProgressBar) m_pProgressBar->Show(TRUE);

  auto* pData = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  // Shared by the fixture and part sections; the net section creates its own with a different last
  // argument.
  CQvRef<IIctNetInfo> netInfo(CreateIIctNetInfo());
  netInfo->Create(pData, m_pFactory, 0, !m_bUseFootName, 0);

  CString sTitle = Text(IDS_TR_TITLE);
  CString sFace = Text(IDS_TR_BODY_FACE);
  html.BeginWrite(sTitle, sFace, 1);
  CFunction_CompareNet::OutputReportHeader(sTitle, html, pInfo);
  html.Horz_Row();

  const CString sHeadFace = Text(IDS_TR_HEADING_FACE);
  html.Paragraph_Begin(1, 4, "catalog", sHeadFace, true);
  html.WriteStringID(IDS_TR_CONTENTS);
  html.Paragraph_End();
  html.Paragraph_Begin(0, 0, "", "", false);
  html.WriteStringID(13, "catalog_1");
  // The switches and anchors here must agree with the sections written below, or the contents
  // would link to a heading that does not exist.
  const struct {
    int bOn;
    UINT nId;
    const char* pszAnchor;
  } entries[] = {{m_bFixtureInfo, 14, "catalog_2"}, {m_bNetInfo, 15, "catalog_3"}, {m_bPartInfo, 16, "catalog_4"}};
  for (const auto& e : entries) {
    if (!e.bOn) continue;
    CString sEmpty;
    html.WriteString(sEmpty);
    html.WriteStringID(e.nId, e.pszAnchor);
  }
  html.Paragraph_End();
  html.Horz_Row();

  // Writes the heading that a contents link jumps to and reports the section in the output window.
  // The two texts have separate ids because they can differ.
  auto sectionHead = [&](const char* pszAnchor, UINT nTitle, UINT nPane) {
    html.Paragraph_Begin(1, 4, pszAnchor, sHeadFace, true);
    html.WriteStringID(nTitle);
    html.Paragraph_End();
    PaneLine(pOutput, Text(nPane));
  };
  sectionHead("catalog_1", 13, 13);
  WriteBasicInfo(html, pInfo);
  if (m_bFixtureInfo) {
    html.Horz_Row();
    sectionHead("catalog_2", 14, 74);
    WriteFixtureInfo(html, pInfo, netInfo.Get());
  }
  if (m_bNetInfo) {
    html.Horz_Row();
    // Written out instead of using sectionHead, so that the output line appears only after the
    // second net information has been created.
    html.Paragraph_Begin(1, 4, "catalog_3", sHeadFace, true);
    html.WriteStringID(15);
    html.Paragraph_End();
    CQvRef<IIctNetInfo> netInfo2(CreateIIctNetInfo());
    netInfo2->Create(pData, m_pFactory, 0, !m_bUseFootName, 1);
    PaneLine(pOutput, Text(75));
    WriteNetInformation(html, netInfo2.Get(), pInfo);
  }
  if (m_bPartInfo) {
    html.Horz_Row();
    sectionHead("catalog_4", 16, 76);
    WritePartInformation(html, netInfo.Get(), pInfo);
  }
  html.EndWrite();
  // The result decides both the error message and the return value; the closing lines go to the
  // output window either way.
  const BOOL bSaved = html.Close();
  if (m_pProgressBar) m_pProgressBar->Show(FALSE);
  if (!bSaved) AfxMessageBox(Text(IDS_TR_OPEN_FAIL) + "\n" + sPath, MB_OK | MB_ICONERROR);
  PaneLine(pOutput, "");
  PaneLine(pOutput, Text(IDS_TR_END));
  return bSaved;
}

// Takes the host's objects into the members, finds the side layers, builds the rank table and
// removes redundant pads. It must run before any section is written, and it alters the board data,
// not just the report's state.
void CFunction_TestabilityReport::PrepareReport(IFunctionModuleInfo* pInfo) {
  m_pHost = pInfo;
  m_pGraphicData = pInfo->GetGraphicData();
  m_pFactory = pInfo->GetCreateGraphicObj();
  m_pUnitInfo = pInfo->GetUnitInfo();
  m_pProgressBar = pInfo->GetProgressBar();
  ILayerList* pLayers = m_pGraphicData ? m_pGraphicData->GetLayerList() : nullptr;
  // Gives null when there is no layer list, no layer of that type or a layer that is not physical;
  // each side may be missing on its own.
  auto sideLayer = [pLayers](int nType) -> IPhysicLayer* {
    const int i = pLayers ? pLayers->FindLayerByType(nType) : -1;
    return i < 0 ? nullptr : dynamic_cast<IPhysicLayer*>(pLayers->GetLayer(i));
  };
  m_pTopLayer = sideLayer(LAYER_TYPE_TOP);
  m_pBottomLayer = sideLayer(LAYER_TYPE_BOTTOM);

  for (int& nRank : m_anReasonRank) nRank = -1;
  // Inverts kRankedCodes: entry 5 becomes 0 and entry 23 becomes 4, while codes not listed keep
  // -1.
  for (int i = 0; i < static_cast<int>(std::size(kRankedCodes)); ++i) m_anReasonRank[kRankedCodes[i]] = i;

  if (m_pTopLayer || m_pBottomLayer) {
    CFunction_IctRemoveRedundantPads remover;
    CPtrArray layers;
    // Only layers that exist are added, so the remover gets one or two entries and no null.
    if (m_pTopLayer) layers.Add(m_pTopLayer);
    if (m_pBottomLayer) layers.Add(m_pBottomLayer);
    if (m_pProgressBar) m_pProgressBar->Show(TRUE);
    remover.DoRemove(pInfo, layers, kPadTolerance, FALSE, m_pProgressBar);
    if (m_pProgressBar) m_pProgressBar->Show(FALSE);
  }
  // Any unit other than 0 and 1 is labelled mil.
  m_sUnitSuffix = m_nUnit == 0 ? "(INCH)" : m_nUnit == 1 ? "(MM)" : "(mil)";
  // Created on the first run and reused by later ones.
  if (!m_pDraw && m_pFactory) m_pDraw.Reset(m_pFactory->CreateDraw());
  // Drops the classes of an earlier run on the same object.
  m_probeClasses.clear();
}

// The board setting decides first: 1 means yes and 2 means no. Any other mode, or no setting at
// all, leaves it to the test point rules. It takes all it needs from pInfo and so does not depend
// on PrepareReport.
BOOL CFunction_TestabilityReport::IsNcPinTested(IFunctionModuleInfo* pInfo) {
  auto* pData = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  if (!pData) return FALSE;
  IIctSetting* pSetting = pData->GetIctSetting();
  const int nMode = pSetting ? pSetting->GetNcPinTest() : 0;
  if (nMode == 1) return TRUE;
  if (nMode == 2) return FALSE;
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  CQvRef<ISelectTestPtRules> rules(pFactory ? pFactory->CreateRecordList() : nullptr);
  // The order matters: the rules object must exist, then be filled, before its field is read. A
  // failure at either step answers FALSE.
  return rules && pData->GetTestPtRules(rules.Get()) && rules->m_nNcPin != 0;
}

// Valid only after PrepareReport has filled the table; before that every code gives -1. The range
// check keeps codes outside the 256 entries from being used as an index.
int CFunction_TestabilityReport::ReasonRank(int nCode) const {
  return nCode >= 0 && nCode < 256 ? m_anReasonRank[nCode] : -1;
}

// The reverse of ReasonRank: code 39 has rank 5, and rank 5 gives 39 back. A rank out of range,
// including -1, gives 0.
int CFunction_TestabilityReport::RankedCode(int nRank) {
  return nRank >= 0 && nRank < static_cast<int>(std::size(kRankedCodes)) ? kRankedCodes[nRank] : 0;
}

// ---- conventions of every section ----

CString CFunction_TestabilityReport::Length(long nValue) const {
  return m_pUnitInfo ? m_pUnitInfo->ValueToString(nValue, static_cast<UINT>(m_nUnit), kUnitDecimals, FALSE, FALSE)
                     : CString();
}

CString CFunction_TestabilityReport::UserPosition(POINT pt) const {
  // Converts in place, which is why pt is taken by value: the caller's point stays in board
  // coordinates.
  if (m_pUnitInfo) m_pUnitInfo->AbsToUserXY(&pt);
  CString s;
  s.Format("(%s,%s)", Length(pt.x).GetString(), Length(pt.y).GetString());
  return s;
}

CString CFunction_TestabilityReport::NetText(int nNet) const {
  return NetNameOrNumber(nNet, "%d");
}

CString CFunction_TestabilityReport::NetNameOrNumber(int nNet, vx::FormatString<int> format) const {
  CString sName;
  // Negative numbers skip the lookup and come out as formatted numbers, so net -1 with "%d" reads
  // "-1". The same happens to nets without a name.
  if (m_pGraphicData && nNet >= 0) m_pGraphicData->GetNetName(&sName, nNet);
  if (sName.IsEmpty()) sName.Format(format, nNet);
  return sName;
}

CString CFunction_TestabilityReport::PinName(IPart* pPart, int nPin) const {
  CString s;
  if (pPart) pPart->GetPinName(&s, nPin);
  return s;
}

void CFunction_TestabilityReport::LabelCell(CIDHtmlFile& html, UINT nId) {
  html.Table_CellID(nId, 2);
}

void CFunction_TestabilityReport::LabelCellText(CIDHtmlFile& html, const CString& sText) {
  // Table_Cell is given a local copy, so the caller's const text stays untouched.
  CString s = sText;
  html.Table_Cell(s, 2, 0, "", 1, "339966", false, false);
}

void CFunction_TestabilityReport::ValueCell(CIDHtmlFile& html, const CString& sText) {
  CString s = sText;
  html.Table_Cell(s, 0, 0, "", 1, "339966", false, false);
}

void CFunction_TestabilityReport::BackLink(CIDHtmlFile& html) {
  html.Paragraph_Begin(2, 0, "", "", false);
  // "catalog" must match the anchor of the contents heading that WriteReport writes.
  html.WriteStringID(IDS_TR_CONTENTS, "catalog");
  html.Paragraph_End();
}

// sAnchor is the target of a link written elsewhere and must equal that link's anchor exactly;
// sText is what the reader sees.
void CFunction_TestabilityReport::Heading(CIDHtmlFile& html, const CString& sAnchor, const CString& sText) {
  html.Paragraph_Begin(0, 0, sAnchor, "", false);
  CString s = sText;
  html.WriteString(s);
  html.Paragraph_End();
}

void CFunction_TestabilityReport::HeaderRow(CIDHtmlFile& html, std::initializer_list<CString> cells) {
  html.Table_Row_Begin();
  for (const CString& s : cells) ValueCell(html, s);
  html.Table_Row_End();
}

// Clears the old signs before setting new ones, so marks from an earlier call don't mix in. It
// uses the graphic data and factory, so PrepareReport must have run; without a signer it does
// nothing.
void CFunction_TestabilityReport::MarkPins() {
  CQvRef<ISignFootPad> signer(CreateISignFootPad());
  if (!signer) return;
  signer->Create(dynamic_cast<IIctGraphicData*>(m_pGraphicData), m_pFactory);
  signer->ResetSigns(0);
  signer->SignFootPads(0, nullptr, 1, 1, 0, 100, FALSE, FALSE);
}

void CFunction_TestabilityReport::MarkPinIndexes() {
  // Kept as a member because FootOf looks pads up in it later; repeated calls mark again with the
  // same object.
  if (!m_pSigns) m_pSigns = std::make_unique<CFootSigns>();
  m_pSigns->Mark(dynamic_cast<IIctGraphicData*>(m_pGraphicData), m_pFactory, 2);
}

// Finds the part and pin that a pad belongs to, using the signs set by MarkPinIndexes; without
// that call it returns null for every pad. nPin keeps the caller's value when the lookup fails.
IPart* CFunction_TestabilityReport::FootOf(IFeature* pPad, int& nPin) {
  FOOT_SIGN foot;
  auto* pData = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  if (!m_pSigns || !pData || !m_pSigns->Find(pPad, foot)) return nullptr;
  IPartManager* pParts = pData->GetPartManager();
  // A part number past the end of the manager's list counts as not found.
  if (!pParts || foot.nPart >= pParts->GetPartCount()) return nullptr;
  nPin = foot.nPin;
  return pParts->GetPart(foot.nPart);
}

CString CFunction_TestabilityReport::FootText(IFeature* pPad) {
  int nPin = 0;
  IPart* pPart = FootOf(pPad, nPin);
  // A pad that leads to no part is reported as a via; otherwise the text is part and pin name,
  // such as "U3.14".
  if (!pPart) return "VIA.";
  CString sName;
  pPart->GetName(&sName);
  return sName + "." + PinName(pPart, nPin);
}

IFunctionModule* CreateFunction_TestabilityReport() {
  // A failed allocation of the object gives null instead of throwing, so the caller has to check
  // the result. The caller also takes over the object.
  return new (std::nothrow) CFunction_TestabilityReport;
}
