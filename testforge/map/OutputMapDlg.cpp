// The pin-map output dialog.
#include "OutputMapDlg.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUnitInfo.h>
#include <base/Path.h>
#include <base/SaveFile.h>
#include <base/Prompt.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/ICorekit.h>
#include <corekit/IMath.h>
#include <inlet/IDataFormat.h>
#include <testforge/OutputMap.h>
#include <ui/ComboBox.h>
#include <ui/DataExchange.h>
#include <ui/FileDialog.h>

#include <vector>

#include "res/OutputMapResource.h"
#include "res/TestforgeResource.h"

namespace {

// Equals the position of "DXF" in the list that OnInitDialog fills, because the combo index itself
// is used as the format.
constexpr int kMapFormatDxf = 1;
// The controls that are usable only while their side is ticked; UpdateEnabling walks both lists.
constexpr int kTopControls[] = {IDC_MAP_TOP_PATH, IDC_MAP_TOP_BROWSE, IDC_MAP_TOP_MIRROR_X, IDC_MAP_TOP_MIRROR_Y};
constexpr int kBottomControls[] = {IDC_MAP_BOTTOM_PATH, IDC_MAP_BOTTOM_BROWSE, IDC_MAP_BOTTOM_MIRROR_X,
                                   IDC_MAP_BOTTOM_MIRROR_Y};

// Board units per display unit. A missing unit or a scale that is not positive gives 1, so
// TakeSettings can divide by the result.
double UnitScale(IUnitInfo* pUnitInfo) {
  const double fScale = pUnitInfo != nullptr ? pUnitInfo->GetUnitScale(static_cast<UINT>(-1)) : 1.0;
  return fScale > 0.0 ? fScale : 1.0;
}

// Everything from the last "." replaced by the extension; a path without "." is left alone.
CString WithExtension(const CString& sPath, const char* pszExtension) {
  const int nDot = sPath.ReverseFind('.');
  // The dot is cut off with the old extension, so the new one has to bring its own: "top.gbx" with
  // ".dxf" becomes "top.dxf".
  return nDot < 0 ? sPath : sPath.Left(nDot) + pszExtension;
}

// A width typed in the display unit as board units; FALSE when it is negative or beyond the range.
BOOL WidthInBoardUnits(double fValue, double fScale, LONG& nWidth) {
  const double fBoard = fValue * fScale;
  // The range is tested before the conversion, and a refused value leaves nWidth untouched. With a
  // scale of 1000, a typed 0.2 becomes 200.
  if (!FitsLong(fBoard) || fBoard < 0.0) return FALSE;
  nWidth = IMath::Long(fBoard);
  return TRUE;
}

}  // namespace

COutputMapDlg::COutputMapDlg() : CDialog(IDD_OUTPUT_MAP) {}

// Collects the document layers that hold at least one map point. The pointers are borrowed from
// the layer list, and their order is the one by which the checks, mirrors and rotations are later
// indexed.
void COutputMapDlg::MiscCandidates(ILayerList* pList, CPtrArray& layers) {
  for (int i = 0; pList != nullptr && i < pList->GetLayerCount(); ++i) {
    ILayer* pLayer = pList->GetLayer(i);
    if (pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC || pLayer->GetLayerType() != LAYER_TYPE_DOCUMENT) continue;
    auto* pIct = dynamic_cast<IIctPhysicLayer*>(pLayer);
    IMapManager* pMap = pIct != nullptr ? pIct->GetMapManager() : nullptr;
    if (pMap != nullptr && pMap->GetMapPtCount() > 0) layers.Add(pLayer);
  }
}

// Has to run before DoModal, because OnInitDialog already uses the unit, the layers and the probe
// database kept here.
void COutputMapDlg::TakeSettings(const CFunction_OutputMap& module, IFunctionModuleInfo* pInfo) {
  IGraphicData* pData = pInfo->GetGraphicData();
  // Any value other than DXF becomes 0, so the format combo gets an index it has.
  m_nFileFormat = module.m_nFileFormat == kMapFormatDxf ? kMapFormatDxf : 0;
  m_bTop = module.m_bTop;
  m_bTopMirrorX = module.m_bTopMirrorX;
  m_bTopMirrorY = module.m_bTopMirrorY;
  m_bBottom = module.m_bBot;
  m_bBottomMirrorX = module.m_bBotMirrorX;
  m_bBottomMirrorY = module.m_bBotMirrorY;
  m_fileFormat = module.m_fileFormat;
  m_pUnitInfo = pInfo->GetUnitInfo();
  m_pLayerList = pData->GetLayerList();
  auto* pIct = dynamic_cast<IIctGraphicData*>(pData);
  m_pProbeDB = pIct != nullptr ? pIct->GetProbeDB() : nullptr;
  const double fScale = UnitScale(m_pUnitInfo);
  // The module keeps widths in board units and the dialog shows display units: 200 at a scale of
  // 1000 appears as 0.2. GiveSettings multiplies back.
  m_fMapLineWidth = module.m_nPolyLineWidth / fScale;
  m_fTextLineWidth = module.m_nTextLineWidth / fScale;
  m_fNailLineWidth = module.m_nShapeLineWidth / fScale;
  m_bGuidePin = module.m_bOutputGuide;
  m_bSupport = module.m_bOutputSupport;
  m_bAssistant = module.m_bOutputAssistant;
  m_assistTypes.Copy(module.m_assistTypes);
  m_bTestPin = module.m_bMapPtNormal;
  m_bEcPin = module.m_bMapPtEc;
  m_bSwitchPin = module.m_bMapPtSw;
  m_bPressBar = module.m_bMapPtPress;
  m_bTransPin = module.m_bMapPtTurn;
  m_bTestJet = module.m_bMapPtTestjet;
  CString sJob;
  pData->GetJobName(&sJob);
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  // The folder is proposed anew from the job and the window title on each run; the path stored in
  // the module is not used here.
  m_sMiscFolder = sJob + "\\" + SafeBoardName(pWnd != nullptr ? pWnd->GetTitle() : CString()) + "-miscmaps";
  m_nDxfUnit = module.m_nDXFUnit != 0 ? 1 : 0;
  MiscCandidates(m_pLayerList, m_layers);
}

// Copies the dialog's values back after OK, the reverse of TakeSettings.
void COutputMapDlg::GiveSettings(CFunction_OutputMap& module, IFunctionModuleInfo* pInfo) const {
  module.m_nFileFormat = m_nFileFormat;
  module.m_bTop = m_bTop;
  module.m_bTopMirrorX = m_bTopMirrorX;
  module.m_bTopMirrorY = m_bTopMirrorY;
  module.m_bBot = m_bBottom;
  module.m_bBotMirrorX = m_bBottomMirrorX;
  module.m_bBotMirrorY = m_bBottomMirrorY;
  module.m_fileFormat = m_fileFormat;
  const double fScale = UnitScale(pInfo->GetUnitInfo());
  // The results need no check here, because OnOK has passed the same widths through WidthsFit. A
  // width that failed would leave the module's old value.
  WidthInBoardUnits(m_fMapLineWidth, fScale, module.m_nPolyLineWidth);
  WidthInBoardUnits(m_fTextLineWidth, fScale, module.m_nTextLineWidth);
  WidthInBoardUnits(m_fNailLineWidth, fScale, module.m_nShapeLineWidth);
  module.m_bOutputGuide = m_bGuidePin;
  module.m_bOutputSupport = m_bSupport;
  module.m_bOutputAssistant = m_bAssistant;
  module.m_assistTypes.Copy(m_assistTypes);
  module.m_bMapPtNormal = m_bTestPin;
  module.m_bMapPtEc = m_bEcPin;
  module.m_bMapPtSw = m_bSwitchPin;
  module.m_bMapPtPress = m_bPressBar;
  module.m_bMapPtTurn = m_bTransPin;
  module.m_bMapPtTestjet = m_bTestJet;
  CString sFolder = m_sMiscFolder;
  sFolder.Trim();
  // OutputMaps appends the file name directly, so the folder gets its closing backslash here:
  // "maps" becomes "maps\".
  if (sFolder.IsEmpty() || sFolder.Right(1) != "\\") sFolder += "\\";
  module.m_sMiscPath = sFolder;
  module.m_nDXFUnit = m_nDxfUnit != 0 ? 1 : 0;
}

BOOL COutputMapDlg::OnInitDialog() {
  // Both combos are filled before the base call, which runs the data exchange and selects by
  // index; an empty list would have nothing to select.
  auto* pFormats = static_cast<CComboBox*>(GetDlgItem(IDC_MAP_FORMAT));
  for (const char* pszFormat : {"Rs274x", "DXF"}) pFormats->AddString(pszFormat);
  auto* pUnits = static_cast<CComboBox*>(GetDlgItem(IDC_MAP_DXF_UNIT));
  for (const char* pszUnit : {"Inch", "mm"}) pUnits->AddString(pszUnit);
  CDialog::OnInitDialog();
  // The base call has put plain numbers into the width fields. They are replaced afterwards by the
  // unit's own text, so this step cannot move up.
  if (m_pUnitInfo != nullptr) {
    const std::pair<int, double> widths[] = {{IDC_MAP_LINE_WIDTH, m_fMapLineWidth},
                                             {IDC_MAP_TEXT_WIDTH, m_fTextLineWidth},
                                             {IDC_MAP_NAIL_WIDTH, m_fNailLineWidth}};
    const UINT nAny = static_cast<UINT>(-1);
    for (const auto& [nId, fValue] : widths)
      SetDlgItemText(nId,
                     m_pUnitInfo->ValueToString(m_pUnitInfo->ValueFromUnit(fValue, nAny), nAny, nAny, FALSE, FALSE));
  }
  // Reads the check boxes, so it must follow the exchange that sets them.
  UpdateEnabling();
  // The list objects are tied to their controls during the exchange, so they can be filled only
  // now.
  m_listLayers.Create(m_layers);
  m_listAssist.SetCheckStyle(BS_AUTOCHECKBOX);
  FillAssistTypes();
  ApplyFileFormat();
  return TRUE;
}

void COutputMapDlg::DoDataExchange(CDataExchange* pDX) {
  // The exchange runs both ways: members to controls when the dialog opens, controls to members on
  // UpdateData(TRUE). A width that is not a number makes that call fail, and OnOK then keeps the
  // dialog open.
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_MAP_MISC_LAYERS, m_listLayers);
  DDX_Control(pDX, IDC_MAP_ASSIST_TYPES, m_listAssist);
  DDX_Check(pDX, IDC_MAP_BOTTOM, m_bBottom);
  DDX_Check(pDX, IDC_MAP_BOTTOM_MIRROR_X, m_bBottomMirrorX);
  DDX_Check(pDX, IDC_MAP_BOTTOM_MIRROR_Y, m_bBottomMirrorY);
  DDX_Check(pDX, IDC_MAP_TOP, m_bTop);
  DDX_Check(pDX, IDC_MAP_TOP_MIRROR_X, m_bTopMirrorX);
  DDX_Check(pDX, IDC_MAP_TOP_MIRROR_Y, m_bTopMirrorY);
  DDX_CBIndex(pDX, IDC_MAP_FORMAT, m_nFileFormat);
  DDX_Text(pDX, IDC_MAP_BOTTOM_PATH, m_sBottomPath);
  DDX_Text(pDX, IDC_MAP_TOP_PATH, m_sTopPath);
  DDX_Text(pDX, IDC_MAP_LINE_WIDTH, m_fMapLineWidth);
  DDX_Text(pDX, IDC_MAP_NAIL_WIDTH, m_fNailLineWidth);
  DDX_Text(pDX, IDC_MAP_TEXT_WIDTH, m_fTextLineWidth);
  DDX_Check(pDX, IDC_MAP_GUIDE_PIN, m_bGuidePin);
  DDX_Check(pDX, IDC_MAP_SUPPORT, m_bSupport);
  DDX_Check(pDX, IDC_MAP_ASSISTANT, m_bAssistant);
  DDX_Text(pDX, IDC_MAP_FOLDER, m_sMiscFolder);
  DDX_Check(pDX, IDC_MAP_TEST_PIN, m_bTestPin);
  DDX_Check(pDX, IDC_MAP_PRESS_BAR, m_bPressBar);
  DDX_Check(pDX, IDC_MAP_TRANS_PIN, m_bTransPin);
  DDX_Check(pDX, IDC_MAP_EC_PIN, m_bEcPin);
  DDX_Check(pDX, IDC_MAP_SWITCH_PIN, m_bSwitchPin);
  DDX_CBIndex(pDX, IDC_MAP_DXF_UNIT, m_nDxfUnit);
  DDX_Check(pDX, IDC_MAP_TESTJET, m_bTestJet);
}

BOOL COutputMapDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  // A new format takes effect at once on the extensions and the data format button, without
  // waiting for OK.
  if (nId == IDC_MAP_FORMAT && HIWORD(wParam) == CBN_SELCHANGE) {
    ApplyFileFormat();
    return TRUE;
  }
  // The rest of the method deals with clicks alone; other notifications go to the base class.
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (nId) {
    case IDC_MAP_TOP:
    case IDC_MAP_BOTTOM:
    case IDC_MAP_SUPPORT: UpdateEnabling(); return TRUE;
    case IDC_MAP_TOP_BROWSE: OnBrowse(true); return TRUE;
    case IDC_MAP_BOTTOM_BROWSE: OnBrowse(false); return TRUE;
    case IDC_MAP_DATA_FORMAT: OnDataFormat(); return TRUE;
    case IDC_MAP_FOLDER_BROWSE: OnBrowseFolder(); return TRUE;
    // Buttons without a case here, OK among them, are left to the base class.
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

void COutputMapDlg::UpdateEnabling() {
  // The check boxes are read directly because the members still hold the state of the last
  // exchange.
  const bool bTop = IsDlgButtonChecked(IDC_MAP_TOP) == BST_CHECKED;
  const bool bBottom = IsDlgButtonChecked(IDC_MAP_BOTTOM) == BST_CHECKED;
  for (int nId : kTopControls) GetDlgItem(nId)->EnableWindow(bTop);
  for (int nId : kBottomControls) GetDlgItem(nId)->EnableWindow(bBottom);
  // The assist types matter only with supports, so their list follows that box and not the sides.
  GetDlgItem(IDC_MAP_ASSIST_TYPES)->EnableWindow(IsDlgButtonChecked(IDC_MAP_SUPPORT) == BST_CHECKED);
}

void COutputMapDlg::ApplyFileFormat() {
  const bool bDxf = static_cast<CComboBox*>(GetDlgItem(IDC_MAP_FORMAT))->GetCurSel() == kMapFormatDxf;
  // The data format describes Gerber output only, so its button is off for DXF.
  GetDlgItem(IDC_MAP_DATA_FORMAT)->EnableWindow(!bDxf);
  const char* pszExtension = bDxf ? ".dxf" : ".gbx";
  for (int nId : {IDC_MAP_TOP_PATH, IDC_MAP_BOTTOM_PATH}) {
    CString sPath;
    GetDlgItemText(nId, sPath);
    // An empty path has no dot and stays empty, so switching the format does not invent a file
    // name.
    SetDlgItemText(nId, WithExtension(sPath, pszExtension));
  }
}

// Adds the assist types used on one side to the marks, so calling it for both sides gives their
// union. FillAssistTypes has checked the layer list and the probe database, which are used here
// without a test.
void COutputMapDlg::MarkAssistTypes(int nLayerType, std::vector<bool>& marked) const {
  const int nLayer = m_pLayerList->FindLayerByType(nLayerType);
  // A missing side, or a layer of another kind, gives no probe list and the loop does not run.
  auto* pLayer = nLayer != -1 ? dynamic_cast<IIctPhysicLayer*>(m_pLayerList->GetLayer(nLayer)) : nullptr;
  IProbeList* pProbes = pLayer != nullptr ? pLayer->GetProbeList() : nullptr;
  for (int i = 0; pProbes != nullptr && i < pProbes->GetProbe2Count(); ++i) {
    IProbe* pProbe = pProbes->GetProbe2(i);
    const int n = pProbe->GetTypeIndex();
    if (pProbe->IsDeleted() || n < 0 || pProbe->GetType() != PROBE_KIND_ASSIST) continue;
    // The index is compared with the number of types first, so the database is asked only about
    // types it has. Types that join the map are left out of the list.
    if (n >= m_pProbeDB->GetProbeCount(PROBE_KIND_ASSIST) || m_pProbeDB->IsJoinMap(PROBE_KIND_ASSIST, n)) continue;
    // Grows just far enough for the highest index seen: index 4 on an empty vector gives five
    // entries, the new ones unmarked.
    if (static_cast<size_t>(n) >= marked.size()) marked.resize(static_cast<size_t>(n) + 1);
    marked[static_cast<size_t>(n)] = true;
  }
}

void COutputMapDlg::FillAssistTypes() {
  if (m_pLayerList == nullptr || m_pProbeDB == nullptr) return;
  std::vector<bool> marked;
  MarkAssistTypes(LAYER_TYPE_TOP, marked);
  MarkAssistTypes(LAYER_TYPE_BOTTOM, marked);
  for (size_t n = 0; n < marked.size(); ++n) {
    if (!marked[n]) continue;
    CString sName;
    m_pProbeDB->GetProbeTypeName(&sName, PROBE_KIND_ASSIST, static_cast<int>(n));
    const int nItem = m_listAssist.AddString(sName);
    // The type index travels with the row, because rows cover only the types in use and their
    // numbers differ from it.
    m_listAssist.SetItemData(nItem, n);
    // The stored choice may be shorter than the list of types; an index beyond its end counts as
    // not ticked.
    const bool bTicked = n < static_cast<size_t>(m_assistTypes.GetSize()) && m_assistTypes[static_cast<INT_PTR>(n)];
    m_listAssist.SetCheck(nItem, bTicked ? BST_CHECKED : BST_UNCHECKED);
  }
}

void COutputMapDlg::OnBrowse(bool bTop) {
  // Fetches everything typed so far, because the UpdateData(FALSE) at the end rewrites all fields
  // and would otherwise undo it.
  UpdateData(TRUE);
  const bool bDxf = m_nFileFormat == kMapFormatDxf;
  const CString sFilter =
      TestforgeString(bDxf ? IDS_MAP_DXF_FILTER : IDS_MAP_GERBER_FILTER) + TestforgeString(IDS_MAP_ALL_FILTER);
  // The file dialog asks about overwriting itself. The chosen path is therefore remembered apart
  // from the field, and SidePathOk does not ask a second time.
  CFileDialog dlg(FALSE, bDxf ? "dxf" : "gbx", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, sFilter, this);
  if (dlg.DoModal() != IDOK) return;
  CString& sPath = bTop ? m_sTopPath : m_sBottomPath;
  sPath = dlg.GetPathName();
  (bTop ? m_sTopBrowsed : m_sBottomBrowsed) = sPath;
  UpdateData(FALSE);
}

void COutputMapDlg::OnDataFormat() {
  const CQvRef<IDataFormat> format(CreateIDataFormat());
  if (!format) return;
  // Edits the dialog's copy of the format, which reaches the module only through GiveSettings
  // after OK.
  format->EditFormat(&m_fileFormat, 0);
}

void COutputMapDlg::OnBrowseFolder() {
  // Reads the fields first, so the folder dialog starts from the typed folder and the write-back
  // below keeps the other entries.
  UpdateData(TRUE);
  CString sTitle;
  GetDlgItemText(IDC_MAP_FOLDER_LABEL, sTitle);
  if (ICorekit::ShowBrowseDirectoryDlg(m_sMiscFolder, sTitle)) UpdateData(FALSE);
}

BOOL COutputMapDlg::WidthsFit() {
  const double fScale = UnitScale(m_pUnitInfo);
  // Receives the converted width and is then ignored; only whether the conversion succeeds counts
  // here. The first width that fails ends the check with one message.
  LONG nWidth = 0;
  for (double fWidth : {m_fMapLineWidth, m_fTextLineWidth, m_fNailLineWidth}) {
    if (WidthInBoardUnits(fWidth, fScale, nWidth)) continue;
    AfxMessageBox(TestforgeString(IDS_MAP_WIDTH_RANGE), MB_OK | MB_ICONERROR);
    return FALSE;
  }
  return TRUE;
}

BOOL COutputMapDlg::ReadMiscChecks() {
  bool bAnyTicked = false;
  for (int i = 0; i < m_listLayers.GetItemCount(); ++i) bAnyTicked |= m_listLayers.GetCheck(i) != 0;
  // With at least one tick the list fills the checks, mirrors and rotations together, and its
  // refusal keeps the dialog open.
  if (bAnyTicked) return m_listLayers.GetListCheck(m_miscChecks, m_mirrors, m_rotations);
  m_miscChecks.RemoveAll();
  // Without a tick there is still one zero per layer. OnOK reads the size as the number of
  // candidate layers, and OutputMaps skips each zero.
  m_miscChecks.SetSize(m_layers.GetSize());
  for (int i = 0; i < m_miscChecks.GetSize(); ++i) m_miscChecks[i] = 0;
  return TRUE;
}

// Rebuilds the choice as flags indexed by probe type: ticked types 1 and 4 give 0, 1, 0, 0, 1.
// FALSE means that nothing was ticked.
BOOL COutputMapDlg::ReadAssistTypes() {
  m_assistTypes.RemoveAll();
  BOOL bAny = FALSE;
  for (int i = 0; i < m_listAssist.GetCount(); ++i) {
    if (m_listAssist.GetCheck(i) != BST_CHECKED) continue;
    const auto n = static_cast<INT_PTR>(m_listAssist.GetItemData(i));
    if (n >= m_assistTypes.GetSize()) {
      const INT_PTR nOld = m_assistTypes.GetSize();
      m_assistTypes.SetSize(n + 1);
      // Types between the old end and the new index were not ticked, so they are set to zero.
      for (INT_PTR k = nOld; k <= n; ++k) m_assistTypes[k] = 0;
    }
    m_assistTypes[n] = 1;
    bAny = TRUE;
  }
  return bAny;
}

// A side that is not ticked passes whatever its path, and a ticked one needs a path.
BOOL COutputMapDlg::SidePathOk(BOOL bSide, const CString& sPath, const CString& sBrowsed) {
  if (!bSide) return TRUE;
  if (sPath.IsEmpty()) return FALSE;
  // A path that came from the browse dialog and was not edited since has been confirmed there.
  // Switching the format changes the field but not the remembered path, so the new name is asked
  // about again.
  if ((!sBrowsed.IsEmpty() && sPath == sBrowsed) || !PathFileExists(vx::NormalizePath(sPath))) return TRUE;
  return AfxMessageBox(TestforgeString(IDS_TESTFORGE_FILE_EXISTS) + "--" + sPath, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

BOOL COutputMapDlg::EnsureMiscFolder() {
  CString sFolder = m_sMiscFolder;
  sFolder.Trim();
  if (sFolder.IsEmpty()) return FALSE;
  // The closing backslash is taken off only for the test and the creation; GiveSettings works from
  // the member and adds its own.
  if (sFolder.Right(1) == "\\") sFolder = sFolder.Left(sFolder.GetLength() - 1);
  const CString sTarget = vx::NormalizePath(sFolder);
  if (PathFileExists(sTarget) || CreateDirectory(sTarget)) return TRUE;
  AfxMessageBox(TestforgeString(IDS_TESTFORGE_CREATE_DIR_FAIL) + "--" + sFolder, MB_OK | MB_ICONERROR);
  return FALSE;
}

void COutputMapDlg::OnOK() {
  // A field that cannot be read or a width out of range keeps the dialog open, as does each plain
  // return below.
  if (!UpdateData(TRUE) || !WidthsFit()) return;
  const BOOL bSide = m_bTop || m_bBottom;
  // A side drawing needs at least one kind of pin to show.
  if (bSide && !(m_bTestPin || m_bEcPin || m_bSwitchPin || m_bPressBar || m_bTransPin || m_bTestJet)) return;
  if (!ReadMiscChecks()) return;
  // With no side chosen, there must at least be misc layers to offer.
  if (!bSide && m_miscChecks.GetSize() == 0) return;
  // The ticked assist types are read only when a side is drawn with supports; otherwise the
  // earlier choice is kept.
  if (bSide && m_bSupport && !ReadAssistTypes()) return;
  if (!SidePathOk(m_bTop, m_sTopPath, m_sTopBrowsed) || !SidePathOk(m_bBottom, m_sBottomPath, m_sBottomBrowsed)) return;
  // Creating the folder is the one lasting step, so it comes last: a refusal in an earlier check
  // leaves nothing on disk.
  if (!EnsureMiscFolder()) return;
  EndDialog(IDOK);
}
