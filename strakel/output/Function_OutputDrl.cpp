// The command "OutputDrl": its settings, the number format's registry form, the folder check
// and the writing of the chosen layers in the chosen format.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUnitInfo.h>
#include <base/Path.h>
#include <base/Prompt.h>
#include <base/SaveFile.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/ILayerList.h>
#include <common/QvRef.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <strakel/Function_OutputDrl.h>
#include <strakel/OutputExcellon.h>

#include <set>

#include "../res/StrakelResource.h"
#include "OutputDrlDlg.h"

// Exports each checked drill layer under its own name, with the format number choosing the writer.
// Settings start from defaults, are overlaid with registry values and are compared with a snapshot
// on destruction. OnCommand converts lengths to the current unit for the dialog and back, confirms
// the settings and calls OutputLayers, which hands OutputLayer the board's layer or a moved,
// turned and mirrored copy. m_pUnitInfo has to be set before that, because the G-code and Pim
// writers format their numbers with it. The number format's registry functions also serve the
// Gerber command.
const char* const CFunction_OutputDrl::kRegKey = "Vexa-Cam\\Strakel\\OuputDrl";

namespace {

// Passed both when the three depths are loaded and when they are saved; the two sides have to
// agree, or stored depths would come back at another size.
constexpr int kDoubleScale = 1000;

// Both limits are included: no decimals is a valid choice, but no integer digits is not.
bool DigitsInRange(const _FILE_FORMAT_INFO& info) {
  return info.nIntegar >= 1 && info.nIntegar <= 5 && info.nDecimal >= 0 && info.nDecimal <= 6;
}

}  // namespace

// m_pOrgInfo has to exist before loading, because SetDefaults writes through it even when there is
// no registry key.
CFunction_OutputDrl::CFunction_OutputDrl() : m_pOrgInfo(new ORG_INFO) {
  HKEY hKey = IReg::GetRegLoadKey(kRegKey);
  LoadEnvionment(hKey);
  if (hKey) RegCloseKey(hKey);
  m_startOptions = Options();
}

CFunction_OutputDrl::~CFunction_OutputDrl() {
  // Options reads the origin settings through m_pOrgInfo, so the delete comes after it.
  Options().StoreChanged(m_startOptions);
  delete m_pOrgInfo;
}

COptionValues CFunction_OutputDrl::Options() const {
  COptionValues options(kRegKey);
  SaveEnvionment(options);
  return options;
}

void CFunction_OutputDrl::SetDefaults() {
  m_fileFormat = kDefaultFileFormat;
  m_nFileFormat = 0;
  m_bCheckCollision = 0;
  m_nSafty = 300;
  m_bOptimizeDrlPath = 1;
  m_bAddATC = 0;
  m_bNotOmitSameXY = 0;
  *m_pOrgInfo = ORG_INFO();
  // -1 stands for no coordinate system word in the G-code; 0 and above are choices.
  m_nGCodeQuad = -1;
  m_bOutputLN = 1;
  m_fInitZ = 8 * UNITS_PER_MM;
  m_fZStep = 2 * UNITS_PER_MM;
  m_fThickness = 10 * UNITS_PER_MM;
}

void CFunction_OutputDrl::LoadEnvionment(HKEY hKey) {
  // Defaults come first, so a missing key or a single missing value leaves a usable setting rather
  // than an old one.
  SetDefaults();
  if (!hKey) return;
  IReg::RegLoadInt(hKey, "m_nFileFormat", m_nFileFormat);
  IReg::RegLoadInt(hKey, "m_bCheckCollision", m_bCheckCollision);
  // The value passes through a LONG of its own and reaches m_nSafty only when the load succeeds.
  LONG nSafty = static_cast<LONG>(m_nSafty);
  if (IReg::RegLoadLong(hKey, "m_nSafty", nSafty)) m_nSafty = nSafty;
  IReg::RegLoadInt(hKey, "m_bOptimizeDrlPath", m_bOptimizeDrlPath);
  IReg::RegLoadInt(hKey, "m_bAddATC", m_bAddATC);
  IReg::RegLoadInt(hKey, "m_bNotOmitSameXY", m_bNotOmitSameXY);
  IReg::RegLoadInt(hKey, "m_nGCodeQuad", m_nGCodeQuad);
  IReg::RegLoadInt(hKey, "m_bOutputLN", m_bOutputLN);
  IReg::RegLoadDouble(hKey, "m_fInitZ", m_fInitZ, kDoubleScale);
  IReg::RegLoadDouble(hKey, "m_fZStep", m_fZStep, kDoubleScale);
  IReg::RegLoadDouble(hKey, "m_fThickness", m_fThickness, kDoubleScale);
  LoadOrgInfo(hKey, m_pOrgInfo);
  LoadEnvionment_FileFormatInfo(hKey, m_fileFormat);
}

void CFunction_OutputDrl::SaveEnvionment(COptionValues& options) const {
  options.DWord("m_nFileFormat", static_cast<DWORD>(m_nFileFormat));
  options.DWord("m_bCheckCollision", static_cast<DWORD>(m_bCheckCollision));
  options.DWord("m_nSafty", static_cast<DWORD>(m_nSafty));
  options.DWord("m_bOptimizeDrlPath", static_cast<DWORD>(m_bOptimizeDrlPath));
  options.DWord("m_bAddATC", static_cast<DWORD>(m_bAddATC));
  options.DWord("m_bNotOmitSameXY", static_cast<DWORD>(m_bNotOmitSameXY));
  options.DWord("m_nGCodeQuad", static_cast<DWORD>(m_nGCodeQuad));
  options.DWord("m_bOutputLN", static_cast<DWORD>(m_bOutputLN));
  options.Double("m_fInitZ", m_fInitZ, kDoubleScale);
  options.Double("m_fZStep", m_fZStep, kDoubleScale);
  options.Double("m_fThickness", m_fThickness, kDoubleScale);
  SaveOrgInfo(options, m_pOrgInfo);
  SaveEnvionment_FileFormatInfo(options, m_fileFormat);
}

void CFunction_OutputDrl::LoadEnvionment_FileFormatInfo(HKEY hKey, _FILE_FORMAT_INFO& info) {
  if (!hKey) return;
  IReg::RegLoadInt(hKey, "bAbs", info.bAbs);
  int bLeading = 0;
  // When bLeading is stored it decides the mode with its meaning turned round, 0 giving mode 1 and
  // anything else mode 0; nZeroMode is read only in its absence.
  if (IReg::RegLoadInt(hKey, "bLeading", bLeading))
    info.nZeroMode = bLeading == 0 ? 1 : 0;
  else
    IReg::RegLoadInt(hKey, "nZeroMode", info.nZeroMode);
  IReg::RegLoadInt(hKey, "bOpen360", info.bOpen360);
  IReg::RegLoadInt(hKey, "nDecimal", info.nDecimal);
  IReg::RegLoadInt(hKey, "nHeadUnit", info.nHeadUnit);
  IReg::RegLoadInt(hKey, "nIntegar", info.nIntegar);
  IReg::RegLoadInt(hKey, "nUnit", info.nUnit);
  // Digit counts the format dialog never offers would make unreadable files.
  if (!DigitsInRange(info)) {
    // Both counts are replaced together: a stored 2 and 7 becomes 3 and 3, not 2 and 6.
    info.nIntegar = 3;
    info.nDecimal = 3;
  }
}

// The value names have to match those in LoadEnvionment_FileFormatInfo, or a saved format would
// not be found again.
void CFunction_OutputDrl::SaveEnvionment_FileFormatInfo(COptionValues& options, const _FILE_FORMAT_INFO& info) {
  options.DWord("bAbs", static_cast<DWORD>(info.bAbs));
  options.DWord("nZeroMode", static_cast<DWORD>(info.nZeroMode));
  options.DWord("bOpen360", static_cast<DWORD>(info.bOpen360));
  options.DWord("nDecimal", static_cast<DWORD>(info.nDecimal));
  options.DWord("nHeadUnit", static_cast<DWORD>(info.nHeadUnit));
  options.DWord("nIntegar", static_cast<DWORD>(info.nIntegar));
  options.DWord("nUnit", static_cast<DWORD>(info.nUnit));
}

// Adds the board's own layers, not copies. Their order in the array is the index that the dialog's
// checks, mirrors and rotations go by.
void CFunction_OutputDrl::GetDrlLayers(CPtrArray& out, ILayerList* pList) {
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    ILayer* pLayer = pList->GetLayer(i);
    if (pLayer->GetLayerKind() == LAYER_KIND_DRILL) out.Add(pLayer);
  }
}

// Cleans the caller's string in place and returns TRUE once the folder exists. An empty name fails
// without a message; a folder that cannot be created fails with one.
BOOL CFunction_OutputDrl::PrepareOutputFolder(CString& sFolder) {
  sFolder.Trim(" ");
  if (sFolder.IsEmpty()) return FALSE;
  const char cLast = sFolder[sFolder.GetLength() - 1];
  // One closing slash is cut, so "out/" becomes "out", while a lone "/" is kept because cutting it
  // would leave no path.
  if (sFolder.GetLength() > 1 && (cLast == '\\' || cLast == '/')) sFolder = sFolder.Left(sFolder.GetLength() - 1);
  const CString sPath = vx::NormalizePath(sFolder);
  const DWORD nAttributes = GetFileAttributes(sPath);
  // A plain file with this name does not count as a folder; it falls through to CreateDirectory,
  // which fails on an existing name, and the message follows.
  if (nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & FILE_ATTRIBUTE_DIRECTORY)) return TRUE;
  if (CreateDirectory(sPath)) return TRUE;
  AfxMessageBox(StrakelString(IDS_FAIL_TO_CREATE_DIRECTORY) + "--" + sFolder);
  return FALSE;
}

int CFunction_OutputDrl::CheckCollision(IDrlLayer*, long) {
  return 0;
}

int CFunction_OutputDrl::OutputSiebMeyer(IDrlLayer*, CString) {
  return 0;
}

// For format 3 the name is that of a folder, which OutputPim creates and fills; the other formats
// take it as a file name.
int CFunction_OutputDrl::OutputLayer(IDrlLayer* pLayer, CString sFileName) {
  switch (m_nFileFormat) {
    case 0: {
      COutputExcellon writer(&m_fileFormat, m_bOptimizeDrlPath, m_bNotOmitSameXY);
      return writer.Output(sFileName, pLayer);
    }
    case 1: return OutputSiebMeyer(pLayer, sFileName);
    case 2: return OutputGCode(pLayer, sFileName);
    case 3: return OutputPim(pLayer, sFileName);
    default: return FALSE;
  }
}

// The arrays run in parallel, with index i meaning the same layer in each. A layer beyond the end
// of checks counts as unchecked.
void CFunction_OutputDrl::OutputLayers(IFunctionModuleInfo* pInfo, const CPtrArray& layers, const CByteArray& checks,
                                       const CArray<int, int>& mirrors, const CArray<int, int>& rotations) {
  POINT offset;
  POINT centre;
  ComputeOutputOrigin(pInfo, m_pOrgInfo, &offset, &centre);
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  const CQvRef<IGraphicEdit> edit(pFactory->CreateGraphicEdit());
  IGraphicEdit* pEdit = edit.Get();
  // A Pim export gets no extension because its name becomes a folder.
  const char* pszExtension = m_nFileFormat == 2 ? ".nc" : (m_nFileFormat == 3 ? "" : ".drl");
  const bool bMoved = offset.x != 0 || offset.y != 0;
  // Layer names come from imported files: each becomes one file-name component, and two layers
  // that clean alike in one run get "_2", "_3" rather than overwriting each other.
  std::set<CString> used;
  for (int i = 0; i < layers.GetSize(); ++i) {
    if (i >= checks.GetSize() || !checks[i]) continue;
    IDrlLayer* pLayer = static_cast<IDrlLayer*>(layers[i]);
    CString sName;
    pLayer->GetName(&sName);
    const CString sBase = SafeFileComponent(sName);
    CString sUnique = sBase;
    // Each try starts from sBase again, so three layers that clean to "drill" become "drill",
    // "drill_2" and "drill_3", never "drill_2_3".
    for (int n = 2; used.count(sUnique) != 0; ++n) sUnique.Format("%s_%d", sBase.GetString(), n);
    used.insert(sUnique);
    const CString sFileName = m_sOutputFolder + sUnique + pszExtension;
    // A refusal skips this layer alone, and its name stays taken for the rest of the run.
    if (PathFileExists(sFileName) && AfxMessageBox(StrakelString(IDS_FILE_EXIST) + "--" + sFileName, MB_YESNO) != IDYES)
      continue;
    const int nMirror = mirrors[i];
    const int nRotation = rotations[i];
    // With nothing to change, the board's layer is written directly and the cost of a copy is
    // saved.
    if (!bMoved && nMirror == 0 && nRotation == 0) {
      OutputLayer(pLayer, sFileName);
      continue;
    }
    const CQvRef<IDrlLayer> copy(pFactory->CreateDrlLayer());
    IDrlLayer* pCopy = copy.Get();
    pCopy->CopyFrom(pLayer);
    if (bMoved) pEdit->MoveLayer(pCopy, &offset);
    // The order matters, since turning and mirroring cannot be swapped: about zero, (1, 0) turned
    // a quarter counterclockwise is (0, 1) and negating x leaves it there, while negating x first
    // and then turning gives (0, -1).
    if (nRotation != 0) pEdit->RotateLayer(pCopy, static_cast<float>(nRotation), &centre);
    // nMirror is a pair of bits, 1 for the first direction and 2 for the second, so 3 mirrors both
    // ways.
    if (nMirror != 0) pEdit->MirrorLayer(pCopy, (nMirror & 1) != 0, (nMirror & 2) != 0, &centre);
    OutputLayer(pCopy, sFileName);
  }
}

void CFunction_OutputDrl::OnCommand(IFunctionModuleInfo* pInfo) {
  IUnitInfo* pUnits = pInfo->GetUnitInfo();
  IGraphicData* pData = pInfo->GetGraphicData();
  if (pUnits == nullptr || pData == nullptr) return;
  // Board units in one current unit: lengths are divided by it for the dialog and multiplied by it
  // afterwards. If it were 1000, a stored 2000 would show as 2.
  const double s = pUnits->GetUnitScale(kCurrentUnit);
  COutputDrlDlg dlg;
  dlg.m_pLayerList = pData->GetLayerList();
  GetDrlLayers(dlg.m_layers, dlg.m_pLayerList);
  dlg.m_fileFormat = m_fileFormat;
  dlg.m_nFileFormat = m_nFileFormat;
  dlg.m_bCheckCollision = m_bCheckCollision;
  dlg.m_bOptimizeDrlPath = m_bOptimizeDrlPath;
  dlg.m_bNotOmitSameXY = m_bNotOmitSameXY;
  dlg.m_bAddATC = m_bAddATC;
  dlg.m_org = *m_pOrgInfo;
  dlg.m_pUnitInfo = pUnits;
  dlg.m_fSafty = m_nSafty / s;
  dlg.m_fInitZ = m_fInitZ / s;
  dlg.m_fZStep = m_fZStep / s;
  dlg.m_fThickness = m_fThickness / s;
  // The single member is split into a check mark and an index for the dialog, and put together
  // again after it closes.
  dlg.m_bQuadrant = m_nGCodeQuad != -1;
  dlg.m_nQuadrant = m_nGCodeQuad == -1 ? 0 : m_nGCodeQuad;
  CString sJob;
  pData->GetJobName(&sJob);
  const CString sTitle =
      SafeBoardName(pInfo->GetGraphicWnd() != nullptr ? pInfo->GetGraphicWnd()->GetTitle() : CString());
  // With a job name the folder lies inside the job's path; without one it is a relative name made
  // from the window title.
  dlg.m_sFolder = sJob.IsEmpty() ? sTitle + "-drls" : vx::NormalizePath(sJob) + "/" + sTitle + "-drls";
  if (dlg.DoModal() != IDOK) return;

  m_nFileFormat = dlg.m_nFileFormat;
  m_bCheckCollision = dlg.m_bCheckCollision;
  m_nSafty = pUnits->ValueFromUnit(dlg.m_fSafty, kCurrentUnit);
  m_fileFormat = dlg.m_fileFormat;
  m_fInitZ = dlg.m_fInitZ * s;
  m_fZStep = dlg.m_fZStep * s;
  m_fThickness = dlg.m_fThickness * s;
  m_sOutputFolder = vx::NormalizePath(dlg.m_sFolder.Trim(" "));
  // OutputLayers joins folder and layer name without a separator, so the slash has to be there
  // already.
  if (m_sOutputFolder.IsEmpty() || m_sOutputFolder[m_sOutputFolder.GetLength() - 1] != '/') m_sOutputFolder += "/";
  m_bNotOmitSameXY = dlg.m_bNotOmitSameXY;
  m_bOptimizeDrlPath = dlg.m_bOptimizeDrlPath;
  m_bAddATC = dlg.m_bAddATC;
  *m_pOrgInfo = dlg.m_org;
  m_nGCodeQuad = dlg.m_bQuadrant ? dlg.m_nQuadrant : -1;
  // Options reads the members, so this has to follow the last of the assignments above.
  Options().StoreConfirmed(m_startOptions);
  m_pUnitInfo = pUnits;
  OutputLayers(pInfo, dlg.m_layers, dlg.m_checks, dlg.m_mirrors, dlg.m_rotations);
}
