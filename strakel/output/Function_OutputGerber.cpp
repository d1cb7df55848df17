// The command "OutputGerber": its settings, the dialog and the writing of the chosen graphic
// layers, each moved to the user origin, turned and mirrored on a copy when asked.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/Path.h>
#include <base/Prompt.h>
#include <base/SaveFile.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <strakel/Function_OutputDrl.h>
#include <strakel/Function_OutputGerber.h>

#include <set>

#include "../res/StrakelResource.h"
#include "OutputGerberDlg.h"

// Writes each checked graphic layer to a file of its own. The constructor loads the folder, format
// and number format and takes a snapshot; OnCommand runs the dialog, confirms the choices and then
// goes through the layers. A layer that has to be moved, turned or mirrored is copied first, so
// the export leaves the board unchanged. Registry access for the number format is shared with the
// drill command, under this command's own key.
const char* const CFunction_OutputGerber::kRegKey = "Vexa-Cam\\Strakel\\OuputGerber";

CFunction_OutputGerber::CFunction_OutputGerber() {
  HKEY hKey = IReg::GetRegLoadKey(kRegKey);
  LoadEnvionment(hKey);
  if (hKey) RegCloseKey(hKey);
  m_startOptions = Options();
}

CFunction_OutputGerber::~CFunction_OutputGerber() {
  // The flag is set only after the dialog is confirmed, so an object that was merely created, or
  // whose dialog was cancelled, writes nothing to the registry here.
  if (!m_bStoreSettings) return;
  Options().StoreChanged(m_startOptions);
}

COptionValues CFunction_OutputGerber::Options() const {
  COptionValues options(kRegKey);
  SaveEnvionment(options);
  return options;
}

// The path and format number are reset first, so without a key they are empty and 0. m_fileFormat
// is not reset and keeps what it holds for values that are not stored.
void CFunction_OutputGerber::LoadEnvionment(HKEY hKey) {
  m_sCurPath.Empty();
  m_nFileFormat = 0;
  if (!hKey) return;
  IReg::RegLoadRegSz(hKey, "m_sCurPath", m_sCurPath);
  IReg::RegLoadInt(hKey, "m_nFileFormat", m_nFileFormat);
  // The shared loader also replaces digit counts outside its range, so that rule holds for Gerber
  // files too.
  CFunction_OutputDrl::LoadEnvionment_FileFormatInfo(hKey, m_fileFormat);
}

void CFunction_OutputGerber::SaveEnvionment(COptionValues& options) const {
  options.Text("m_sCurPath", m_sCurPath);
  options.DWord("m_nFileFormat", static_cast<DWORD>(m_nFileFormat));
  CFunction_OutputDrl::SaveEnvionment_FileFormatInfo(options, m_fileFormat);
}

void CFunction_OutputGerber::GetPhysicLayers(CPtrArray& out, ILayerList* pList) {
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    ILayer* pLayer = pList->GetLayer(i);
    if (pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC) out.Add(pLayer);
  }
}

void CFunction_OutputGerber::OnCommand(IFunctionModuleInfo* pInfo) {
  IGraphicData* pData = pInfo->GetGraphicData();
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  // The factory is needed for the edit object even when no layer has to be copied, so its absence
  // ends the command before the dialog opens.
  if (pData == nullptr || pFactory == nullptr) return;
  COutputGerberDlg dlg;
  GetPhysicLayers(dlg.m_layers, pData->GetLayerList());
  dlg.m_fileFormat = m_fileFormat;
  dlg.m_nFileFormat = m_nFileFormat;
  CString sJob;
  pData->GetJobName(&sJob);
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  const CString sTitle = SafeBoardName(pWnd != nullptr ? pWnd->GetTitle() : CString());
  dlg.m_sFolder = sJob.IsEmpty() ? sTitle + "-gerbers" : vx::NormalizePath(sJob) + "/" + sTitle + "-gerbers";
  if (dlg.DoModal() != IDOK) return;

  m_bStoreSettings = true;
  m_fileFormat = dlg.m_fileFormat;
  m_nFileFormat = dlg.m_nFileFormat;
  m_sCurPath = vx::NormalizePath(dlg.m_sFolder.Trim(" "));
  // File names are appended directly to this path, which therefore has to end in a slash.
  if (m_sCurPath.IsEmpty() || m_sCurPath[m_sCurPath.GetLength() - 1] != '/') m_sCurPath += "/";
  Options().StoreConfirmed(m_startOptions);
  POINT offset = {0, 0};
  // The user origin counts only while the window is set to user coordinates; otherwise, or without
  // a window, the offset stays zero.
  if (pWnd != nullptr && pWnd->GetAbsUserXY() == 1) {
    POINT origin;
    pData->GetOrigin(&origin);
    offset = {-origin.x, -origin.y};
  }
  const CQvRef<IGraphicEdit> edit(pFactory->CreateGraphicEdit());
  const char* pszExtension = m_nFileFormat == 1 ? ".dpf" : ".gbx";
  const bool bMoved = offset.x != 0 || offset.y != 0;
  // Turning and mirroring go round zero. As the move comes first, zero is then the user origin
  // when one is in use.
  const POINT centre = {0, 0};
  // Layer names come from imported files: each becomes one file-name component, and two layers
  // that clean alike in one run get "_2", "_3" rather than overwriting each other.
  std::set<CString> used;
  for (int i = 0; i < dlg.m_layers.GetSize(); ++i) {
    // The dialog's arrays follow the order of m_layers; a layer with no entry in m_checks is
    // treated as not chosen.
    if (i >= dlg.m_checks.GetSize() || !dlg.m_checks[i]) continue;
    auto* pLayer = static_cast<IPhysicLayer*>(dlg.m_layers[i]);
    CString sName;
    pLayer->GetName(&sName);
    const CString sBase = SafeFileComponent(sName);
    CString sUnique = sBase;
    // The search goes on until a name is free, so a layer really called "top_2" is respected:
    // after "top" and "top_2", another "top" becomes "top_3".
    for (int n = 2; used.count(sUnique) != 0; ++n) sUnique.Format("%s_%d", sBase.GetString(), n);
    used.insert(sUnique);
    const CString sFileName = m_sCurPath + sUnique + pszExtension;
    if (PathFileExists(sFileName) && AfxMessageBox(StrakelString(IDS_FILE_EXIST) + "--" + sFileName, MB_YESNO) != IDYES)
      continue;
    const int nMirror = dlg.m_mirrors[i];
    const int nRotation = dlg.m_rotations[i];
    // Only a layer that needs a change is copied; this one goes out as it is.
    if (!bMoved && nMirror == 0 && nRotation == 0) {
      Output(pLayer, dlg.m_nFileFormat, &dlg.m_fileFormat, sFileName, pInfo);
      continue;
    }
    const CQvRef<IPhysicLayer> copy(pFactory->CreatePhysicLayer());
    copy->CopyFrom(pLayer);
    // Move, turn and mirror have to keep this order, because each works on the result of the one
    // before and another order would place the features elsewhere.
    if (bMoved) edit->MoveLayer(copy.Get(), &offset);
    if (nRotation != 0) edit->RotateLayer(copy.Get(), static_cast<float>(nRotation), &centre);
    if (nMirror != 0) edit->MirrorLayer(copy.Get(), (nMirror & 1) != 0, (nMirror & 2) != 0, &centre);
    Output(copy.Get(), dlg.m_nFileFormat, &dlg.m_fileFormat, sFileName, pInfo);
  }
}
