// The command "OutputMill": its settings, the dialog, the split of a mill layer by depth, and
// the Excellon and DXF outputs of one layer; the G-code and Pim programs are in
// MillGCodeWriter.cpp.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUnitInfo.h>
#include <base/Path.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <base/SaveFile.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <corekit/IMath.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <strakel/Function_OutputDrl.h>
#include <strakel/Function_OutputMill.h>
#include <strakel/OutputDXF.h>
#include <strakel/OutputExcellon.h>

#include <set>
#include <vector>

#include "../res/StrakelResource.h"
#include "HeldLayers.h"
#include "OutputMillDlg.h"

// Turns the chosen mill layers of a board into machine or drawing files, with settings kept in the
// registry between runs. OnCommand fills the dialog from the members, copies the confirmed values
// back, attaches the host and starts OutputLayers. That settles a unique file name per layer, asks
// before replacing files, moves, rotates or mirrors a copy where needed, and passes the layer to
// OutputLayer, which picks the writer by m_nFileFormat. The Excellon and DXF paths first split the
// layer into one temporary layer per depth. The writers rely on members that AttachHost sets, so
// it has to run before any output.
const char* const CFunction_OutputMill::kRegKey = "Vexa-Cam\\Strakel\\OuputMill";

namespace {

constexpr int kFormatCount = 4;
constexpr long kDefaultMillLineWidth = 39;
// At about 3937 board units to the millimetre this is 5 mm.
constexpr long kDefaultInitZ = 19685;

// Z 0 stands for a cut right through and gets a word instead of a measure. Without a unit service
// the name is formatted here: 4724 units give "1.200mm". The caller takes over the new layer.
IMillLayer* NewDepthLayer(ICreateGraphicObj* pFactory, IUnitInfo* pUnit, int nZ) {
  IMillLayer* pLayer = pFactory->CreateMillLayer();
  CString sName = "Through";
  if (nZ != 0) {
    if (pUnit != nullptr)
      sName = pUnit->ValueToString(nZ, kUnitMm, kCurrentUnit, FALSE, FALSE) + "mm";
    else
      sName.Format("%.3fmm", nZ / UNITS_PER_MM);
  }
  pLayer->SetName(sName);
  return pLayer;
}

// The rout file of each depth layer, "<base>_<depth>.rou" with sFileName's extension cut: two
// depths whose Z values round to the same text would overwrite each other, so the later ones
// get "_2", "_3".
void DepthFileNames(const CString& sFileName, const CPtrArray& depths, CStringArray& files) {
  // The dot counts as an extension only when it lies after the last slash of either kind, so
  // "jobs/a.b/top" stays whole while "jobs/a.b/top.rou" loses ".rou".
  CString sBase = sFileName;
  const int nDot = sBase.ReverseFind('.');
  if (nDot >= 0 && nDot > sBase.ReverseFind('/') && nDot > sBase.ReverseFind('\\')) sBase = sBase.Left(nDot);
  std::set<CString> used;
  for (int i = 0; i < depths.GetSize(); ++i) {
    CString sName;
    static_cast<IMillLayer*>(depths[i])->GetName(&sName);
    const CString sDepth = SafeFileComponent(sName);
    CString sUnique = sDepth;
    // Depths 4724 and 4725 both read "1.200mm" when formatted to three decimals; the second
    // becomes "1.200mm_2". The loop also tests the suffixed name, so a suffix cannot collide with
    // a name already taken.
    for (int n = 2; used.count(sUnique) != 0; ++n) sUnique.Format("%s_%d", sDepth.GetString(), n);
    used.insert(sUnique);
    // Exactly one name is added per depth and in the same order, because OutputExcellon pairs
    // files[i] with depths[i].
    files.Add(sBase + "_" + sUnique + ".rou");
  }
}

// The overwrite question naming every file of the layer that exists; TRUE when none does or the
// user lets them be replaced.
bool MayReplace(const CStringArray& files) {
  CString sExisting;
  for (int i = 0; i < files.GetSize(); ++i) {
    if (!PathFileExists(vx::NormalizePath(files[i]))) continue;
    sExisting += sExisting.IsEmpty() ? "--" : "\n";
    sExisting += files[i];
  }
  return sExisting.IsEmpty() || AfxMessageBox(StrakelString(IDS_FILE_EXIST) + sExisting, MB_YESNO) == IDYES;
}

}  // namespace

CFunction_OutputMill::CFunction_OutputMill() : m_pOrgInfo(new ORG_INFO) {
  HKEY hKey = IReg::GetRegLoadKey(kRegKey);
  LoadEnvionment(hKey);
  if (hKey) RegCloseKey(hKey);
  m_sQuad.Empty();
  // The snapshot has to come after loading: it is the state that the later store calls are given
  // to compare against, so taken earlier it would hold unloaded values.
  m_startOptions = Options();
}

CFunction_OutputMill::~CFunction_OutputMill() {
  Options().StoreChanged(m_startOptions);
  delete m_pOrgInfo;
}

// Builds a fresh set from the current members on each call, so the result is a copy that later
// changes to the members do not touch.
COptionValues CFunction_OutputMill::Options() const {
  COptionValues options(kRegKey);
  SaveEnvionment(options);
  return options;
}

void CFunction_OutputMill::SetDefaults() {
  m_fileFormat = kDefaultFileFormat;
  m_sCurPath.Empty();
  m_nFileFormat = 0;
  m_bOutputLN = 1;
  m_bNewToolThroughOut = 1;
  m_nDXFDefaultLineWidth = kDefaultMillLineWidth;
  m_nInitZ = kDefaultInitZ;
  m_nDXFUnit = 0;
  *m_pOrgInfo = ORG_INFO();
  m_bAddM00 = 0;
  m_bAddQuad = 1;
  m_iGCodeQuad = 1;
}

// Defaults go in first, so a missing key still leaves a complete set of settings. The value names
// must match those in SaveEnvionment, or a setting is stored but not read back.
void CFunction_OutputMill::LoadEnvionment(HKEY hKey) {
  SetDefaults();
  if (!hKey) return;
  IReg::RegLoadRegSz(hKey, "m_sCurPath", m_sCurPath);
  IReg::RegLoadInt(hKey, "m_nFileFormat", m_nFileFormat);
  // The format indexes the extension table and selects the writer, so a stored value outside 0 to
  // 3 falls back to G-code.
  if (m_nFileFormat < 0 || m_nFileFormat >= kFormatCount) m_nFileFormat = 0;
  IReg::RegLoadInt(hKey, "m_bOutputLN", m_bOutputLN);
  IReg::RegLoadInt(hKey, "m_bNewToolThroughOut", m_bNewToolThroughOut);
  LONG nValue = 0;
  // nValue is shared by two reads and counts only when its own read succeeds. A width of 0 is
  // accepted here, whereas the initial Z below must be above 0.
  if (IReg::RegLoadLong(hKey, "m_nDXFDefaultLineWidth", nValue) && nValue >= 0) m_nDXFDefaultLineWidth = nValue;
  if (IReg::RegLoadLong(hKey, "m_nInitZ", nValue) && nValue > 0) m_nInitZ = nValue;
  UINT nUnit = 0;
  if (IReg::RegLoadUInt(hKey, "m_nDXFUnit", nUnit)) m_nDXFUnit = nUnit != 0 ? 1 : 0;
  IReg::RegLoadInt(hKey, "m_bAddM00", m_bAddM00);
  IReg::RegLoadInt(hKey, "m_bAddQuad", m_bAddQuad);
  IReg::RegLoadInt(hKey, "m_iGCodeQuad", m_iGCodeQuad);
  LoadOrgInfo(hKey, m_pOrgInfo);
  CFunction_OutputDrl::LoadEnvionment_FileFormatInfo(hKey, m_fileFormat);
}

void CFunction_OutputMill::SaveEnvionment(COptionValues& options) const {
  options.Text("m_sCurPath", m_sCurPath);
  options.DWord("m_nFileFormat", static_cast<DWORD>(m_nFileFormat));
  options.DWord("m_bOutputLN", static_cast<DWORD>(m_bOutputLN));
  options.DWord("m_bNewToolThroughOut", static_cast<DWORD>(m_bNewToolThroughOut));
  options.DWord("m_nDXFDefaultLineWidth", static_cast<DWORD>(m_nDXFDefaultLineWidth));
  options.DWord("m_nInitZ", static_cast<DWORD>(m_nInitZ));
  options.DWord("m_nDXFUnit", m_nDXFUnit);
  options.DWord("m_bAddM00", static_cast<DWORD>(m_bAddM00));
  options.DWord("m_bAddQuad", static_cast<DWORD>(m_bAddQuad));
  options.DWord("m_iGCodeQuad", static_cast<DWORD>(m_iGCodeQuad));
  SaveOrgInfo(options, m_pOrgInfo);
  CFunction_OutputDrl::SaveEnvionment_FileFormatInfo(options, m_fileFormat);
}

void CFunction_OutputMill::GetMillLayers(CPtrArray& out, ILayerList* pList) {
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    ILayer* pLayer = pList->GetLayer(i);
    if (pLayer->GetLayerKind() == LAYER_KIND_MILL) out.Add(pLayer);
  }
}

// Prepares one run: caches the host's services, any of which may be null without a host, and
// resets the line number, feeds, spindle and cut step. Values changed during an earlier run
// therefore do not carry over.
void CFunction_OutputMill::AttachHost(IFunctionModuleInfo* pInfo) {
  m_pInfo = pInfo;
  m_pUnitInfo = pInfo != nullptr ? pInfo->GetUnitInfo() : nullptr;
  m_pProgress = pInfo != nullptr ? pInfo->GetProgressBar() : nullptr;
  m_pFactory = pInfo != nullptr ? pInfo->GetCreateGraphicObj() : nullptr;
  m_nLineNumber = 0;
  m_nPlungeFeed = 200;
  m_nCutFeed = 200;
  m_nSpindle = 0;
  m_nCutStep = IMath::Long(2 * UNITS_PER_MM);
}

// Applies move, then rotation, then mirroring, the last two about ptCentre. The order matters,
// since these steps do not commute in general. In nMirror bit 1 and bit 2 each switch on one
// mirror flag, so 3 sets both. Steps that would change nothing are skipped, and a null pConvert
// leaves the layer as it is.
void CFunction_OutputMill::ConvertLayer(ILayer* pLayer, LAYER_CONVERT* pConvert) {
  if (pConvert == nullptr || pConvert->pEdit == nullptr) return;
  if (pConvert->ptOffset.x != 0 || pConvert->ptOffset.y != 0) pConvert->pEdit->MoveLayer(pLayer, &pConvert->ptOffset);
  if (pConvert->fRotation != 0.0f) pConvert->pEdit->RotateLayer(pLayer, pConvert->fRotation, &pConvert->ptCentre);
  if (pConvert->nMirror != 0)
    pConvert->pEdit->MirrorLayer(pLayer, (pConvert->nMirror & 1) != 0, (pConvert->nMirror & 2) != 0,
                                 &pConvert->ptCentre);
}

// Makes one new layer per Z value, holding clones of the live features at that Z, and leaves the
// source features in place. The layers appended to out belong to the caller, which is why the
// callers adopt them at once.
void CFunction_OutputMill::DetachLayerByZ(IMillLayer* pLayer, ICreateGraphicObj* pFactory, IUnitInfo* pUnit,
                                          CPtrArray& out) {
  CArray<int, int> depths;
  pLayer->ResetZTable(depths);
  for (int k = 0; k < depths.GetSize(); ++k) {
    const int nZ = depths[k];
    CQvRef<IMillLayer> depth(NewDepthLayer(pFactory, pUnit, nZ));
    std::set<int> tools;
    for (int i = 0; i < pLayer->GetFeatureCount(); ++i) {
      IMillFeature* pFeature = pLayer->GetFeature(i);
      if (pFeature == nullptr || pFeature->IsDeleted() || pFeature->GetZ() != nZ) continue;
      auto* pClone = static_cast<IMillFeature*>(pFeature->Clone());
      if (pClone == nullptr) continue;
      depth->AddFeature(pClone);
      tools.insert(pFeature->GetTool());
      if (pFeature->GetTypeCode() == OBJ_MILLPOLY) {
        // A polygon can name a second tool besides its own, with -1 for none; without this its
        // clone would refer to a tool that the new layer does not define.
        const int nAccurate = static_cast<IMillPoly*>(pFeature)->GetAccurateTool();
        if (nAccurate != -1) tools.insert(nAccurate);
      }
    }
    // A Z whose features are all deleted or could not be cloned yields no layer, and so no empty
    // file.
    if (depth->GetFeatureCount() == 0) continue;
    for (const int nTool : tools) {
      MILL_TOOL tool;
      // Tools keep their original numbers, so the references inside the clones stay valid. Numbers
      // below 1 are not looked up.
      if (nTool >= 1 && pLayer->GetTool(nTool, &tool)) depth->SetTool(nTool, tool);
    }
    out.Add(depth.Detach());
  }
}

// Only the DXF writer needs pConvert: the mill layer arrives already converted, but DXF can add
// other board layers that must follow the same move, rotation and mirroring.
int CFunction_OutputMill::OutputLayer(IMillLayer* pLayer, CString sFileName, LAYER_CONVERT* pConvert) {
  switch (m_nFileFormat) {
    case 0: return OutputGCode(pLayer, sFileName);
    case 1: return OutputDXF(pLayer, sFileName, pConvert);
    case 2: return OutputExcellon(pLayer, sFileName);
    case 3: return OutputPim(pLayer, sFileName);
    default: return 0;
  }
}

int CFunction_OutputMill::OutputExcellon(IMillLayer* pLayer, CString& sFileName) {
  CPtrArray depths;
  DetachLayerByZ(pLayer, m_pFactory, m_pUnitInfo, depths);
  // The holder keeps the split layers alive until the function returns, on the early failure path
  // too.
  CHeldLayers held;
  held.AdoptAll(depths);
  CStringArray files;
  DepthFileNames(sFileName, depths, files);
  // Every depth is composed before any is saved: a value that does not fit leaves no file.
  std::vector<COutputText> texts(static_cast<size_t>(depths.GetSize()));
  for (int i = 0; i < depths.GetSize(); ++i) {
    COutputExcellon writer(&m_fileFormat, FALSE, FALSE);
    if (!writer.Compose(files[i], static_cast<IMillLayer*>(depths[i]), texts[static_cast<size_t>(i)])) return FALSE;
  }
  int bWritten = TRUE;
  for (int i = 0; i < depths.GetSize(); ++i) {
    // A file that cannot be saved is reported and the remaining depths are still tried; the result
    // is TRUE only if all were saved.
    if (SaveFileReplacing(files[i], texts[static_cast<size_t>(i)])) continue;
    AfxMessageBox(StrakelString(IDS_FAIL_TO_OPEN_FILE) + " -- " + files[i]);
    bWritten = FALSE;
  }
  return bWritten;
}

// Tells in advance which files OutputLayer will write, so that the overwrite question can name
// them. For Excellon it repeats the split and naming of OutputExcellon; the two must stay in step,
// or the question would cover the wrong files.
void CFunction_OutputMill::FilesOfLayer(IMillLayer* pLayer, const CString& sFileName, CStringArray& files) {
  files.RemoveAll();
  if (m_nFileFormat != 2) {
    files.Add(sFileName);
    return;
  }
  CPtrArray depths;
  DetachLayerByZ(pLayer, m_pFactory, m_pUnitInfo, depths);
  CHeldLayers held;
  held.AdoptAll(depths);
  DepthFileNames(sFileName, depths, files);
}

int CFunction_OutputMill::OutputDXF(IMillLayer* pLayer, CString& sFileName, LAYER_CONVERT* pConvert) {
  CPtrArray depths;
  DetachLayerByZ(pLayer, m_pFactory, m_pUnitInfo, depths);
  CHeldLayers list;
  list.AdoptAll(depths);
  // The split by depth copies features only, so remarks are cloned into a layer of their own,
  // which is added only if it holds any.
  CQvRef<IMillLayer> remarks(m_pFactory->CreateMillLayer());
  remarks->SetName("Description");
  for (int i = 0; i < pLayer->GetRemarkCount(); ++i) {
    IFeature* pRemark = pLayer->GetRemark(i);
    if (pRemark == nullptr || pRemark->IsDeleted()) continue;
    IFeature* pClone = pRemark->Clone();
    if (pClone != nullptr) remarks->AddRemark(pClone);
  }
  if (remarks->GetRemarkCount() > 0) list.Adopt(remarks.Detach());
  IGraphicData* pData = m_pInfo != nullptr ? m_pInfo->GetGraphicData() : nullptr;
  const double fScale = m_pUnitInfo != nullptr ? m_pUnitInfo->GetUnitScale(kCurrentUnit) : 1.0;
  CAttachedLayerDlg dlg;
  dlg.m_pLayerList = pData != nullptr ? pData->GetLayerList() : nullptr;
  dlg.m_pLayer = pLayer;
  dlg.m_pUnitInfo = m_pUnitInfo;
  pLayer->GetName(&dlg.m_sMillLayer);
  dlg.m_fLineWidth = m_nDXFDefaultLineWidth / fScale;
  // Cancelling here does not stop the output: the drawing is still written, with the mill layers
  // alone and the previous line width.
  if (dlg.DoModal() == IDOK) {
    m_nDXFDefaultLineWidth = IMath::Long(dlg.m_fLineWidth * fScale);
    Options().StoreConfirmed(m_startOptions);
    for (int i = 0; i < dlg.m_chosen.GetSize(); ++i) {
      auto* pChosen = static_cast<ILayer*>(dlg.m_chosen[i]);
      if (pConvert == nullptr) {
        // With no conversion the board's own layer is shared rather than copied. Otherwise a copy
        // is converted, so the board's layer keeps its position.
        list.Share(pChosen);
        continue;
      }
      ILayer* pCopy = m_pFactory->CreateLayer(pChosen->GetLayerKind());
      if (pCopy == nullptr) continue;
      // Adopted before it is filled, so the list already holds the copy while it is filled and
      // converted.
      list.Adopt(pCopy);
      pCopy->CopyFrom(pChosen);
      ConvertLayer(pCopy, pConvert);
    }
  }
  COutputDXF writer(m_pInfo, m_nDXFDefaultLineWidth, m_nDXFUnit);
  return writer.Output(sFileName, list.List());
}

// The arrays run parallel to layers, one entry per layer. A layer beyond the end of checks counts
// as unticked, but mirrors and rotations must have an entry for each ticked layer.
void CFunction_OutputMill::OutputLayers(IFunctionModuleInfo* pInfo, const CPtrArray& layers, const CByteArray& checks,
                                        const CArray<int, int>& mirrors, const CArray<int, int>& rotations) {
  static const char* const kExtensions[kFormatCount] = {".nc", ".dxf", ".rou", ""};
  const char* pszExtension = kExtensions[m_nFileFormat >= 0 && m_nFileFormat < kFormatCount ? m_nFileFormat : 0];
  LAYER_CONVERT convert;
  // The offset and centre are computed once and shared by all layers; rotation and mirroring are
  // filled in per layer inside the loop.
  ComputeOutputOrigin(pInfo, m_pOrgInfo, &convert.ptOffset, &convert.ptCentre);
  const CQvRef<IGraphicEdit> edit(m_pFactory->CreateGraphicEdit());
  convert.pEdit = edit.Get();
  const bool bMoved = convert.ptOffset.x != 0 || convert.ptOffset.y != 0;
  // Layer names come from imported files: each becomes one file-name component, and two layers
  // that clean alike in one run get "_2", "_3" rather than overwriting each other.
  std::set<CString> used;
  for (int i = 0; i < layers.GetSize(); ++i) {
    if (i >= checks.GetSize() || !checks[i]) continue;
    auto* pLayer = static_cast<IMillLayer*>(layers[i]);
    CString sName;
    pLayer->GetName(&sName);
    const CString sBase = SafeFileComponent(sName);
    CString sUnique = sBase;
    for (int n = 2; used.count(sUnique) != 0; ++n) sUnique.Format("%s_%d", sBase.GetString(), n);
    // The name is reserved before the overwrite question, so a layer the user declines still uses
    // up its name and later suffixes do not depend on the answer.
    used.insert(sUnique);
    const CString sFileName = m_sCurPath + sUnique + pszExtension;
    CStringArray files;
    FilesOfLayer(pLayer, sFileName, files);
    if (!MayReplace(files)) continue;
    // Sorts the board's own layer, not a copy, and does so before copying so that the copy takes
    // the sorted features.
    pLayer->SortFeatures();
    // Line numbering restarts for each layer, since each goes to its own output.
    m_nLineNumber = 0;
    if (!bMoved && mirrors[i] == 0 && rotations[i] == 0) {
      OutputLayer(pLayer, sFileName, nullptr);
      continue;
    }
    // The conversion works on a temporary copy, so repeated runs do not add up moves or rotations
    // on the board's layer.
    const CQvRef<IMillLayer> copy(m_pFactory->CreateMillLayer());
    copy->CopyFrom(pLayer);
    convert.fRotation = static_cast<float>(rotations[i]);
    convert.nMirror = mirrors[i];
    ConvertLayer(copy.Get(), &convert);
    OutputLayer(copy.Get(), sFileName, &convert);
  }
}

void CFunction_OutputMill::OnCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(StrakelResources());
  IUnitInfo* pUnits = pInfo->GetUnitInfo();
  IGraphicData* pData = pInfo->GetGraphicData();
  if (pUnits == nullptr || pData == nullptr) return;
  const double s = pUnits->GetUnitScale(kCurrentUnit);
  COutputMillDlg dlg;
  dlg.m_pLayerList = pData->GetLayerList();
  GetMillLayers(dlg.m_layers, dlg.m_pLayerList);
  dlg.m_nFileFormat = m_nFileFormat;
  dlg.m_bOutputLN = m_bOutputLN;
  dlg.m_bNewToolThroughOut = m_bNewToolThroughOut;
  dlg.m_fileFormat = m_fileFormat;
  dlg.m_org = *m_pOrgInfo;
  dlg.m_nDXFUnit = m_nDXFUnit != 0 ? 1 : 0;
  dlg.m_bAddM00 = m_bAddM00;
  dlg.m_bAddQuad = m_bAddQuad;
  dlg.m_iGCodeQuad = m_iGCodeQuad != 0 ? 1 : 0;
  // Board units are divided by the unit scale for display; ValueFromUnit turns the entry back into
  // board units after OK.
  dlg.m_fInitZ = m_nInitZ / s;
  dlg.m_pUnitInfo = pUnits;
  CString sJob;
  pData->GetJobName(&sJob);
  const CString sTitle =
      SafeBoardName(pInfo->GetGraphicWnd() != nullptr ? pInfo->GetGraphicWnd()->GetTitle() : CString());
  // With job "work/j1" and title "main" the suggested folder is "work/j1/main-mills"; with no job
  // name it is the relative "main-mills".
  dlg.m_sFolder = sJob.IsEmpty() ? sTitle + "-mills" : vx::NormalizePath(sJob) + "/" + sTitle + "-mills";
  // Up to here only the dialog has been changed, so cancelling leaves all settings as they were.
  if (dlg.DoModal() != IDOK) return;

  m_nFileFormat = dlg.m_nFileFormat;
  m_sCurPath = vx::NormalizePath(dlg.m_sFolder.Trim(" "));
  // OutputLayers joins folder and file name without a separator, so the path must end in a slash.
  if (m_sCurPath.IsEmpty() || m_sCurPath[m_sCurPath.GetLength() - 1] != '/') m_sCurPath += "/";
  m_bOutputLN = dlg.m_bOutputLN;
  m_bNewToolThroughOut = dlg.m_bNewToolThroughOut;
  m_nInitZ = pUnits->ValueFromUnit(dlg.m_fInitZ, kCurrentUnit);
  m_fileFormat = dlg.m_fileFormat;
  m_nDXFUnit = dlg.m_nDXFUnit != 0 ? 1 : 0;
  *m_pOrgInfo = dlg.m_org;
  m_bAddM00 = dlg.m_bAddM00;
  m_bAddQuad = dlg.m_bAddQuad;
  m_iGCodeQuad = dlg.m_iGCodeQuad;
  Options().StoreConfirmed(m_startOptions);
  // Must come before OutputLayers, which uses m_pFactory without a check.
  AttachHost(pInfo);
  OutputLayers(pInfo, dlg.m_layers, dlg.m_checks, dlg.m_mirrors, dlg.m_rotations);
}
