// The viewer document: its reader and what the viewer does with a loaded board.
#include "doc/PinscopeDoc.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <INavigateWnd.h>
#include <IPreviewWnd.h>
#include <IOutputWnd.h>
#include <IPropertyGrid.h>
#include <base/Archive.h>
#include <base/MemFile.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IObjExtraInfo.h>
#include <boardkeep/IPanel.h>
#include <boardkeep/IPanelLayer.h>
#include <boardkeep/IUnit.h>
#include <boardkeep/IValueRecord.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <corekit/ICorekit.h>
#include <fixturedesk/IctQuery.h>
#include <stagehand/BaseFrameWnd.h>
#include <stagehand/PropertyGridBar.h>
#include <stagehand/SystemManager.h>
#include <ui/StdIds.h>

#include "app/PinscopeApp.h"
#include "app/StartTiming.h"
#include "doc/BoardObjects.h"
#include "doc/PasswordDlg.h"
#include "frame/MainFrame.h"
#include "res/ViewerResource.h"
#include "view/PinscopeView.h"

#include <algorithm>

namespace {

constexpr char kHeaderText[] = "Vexa-pinscope files.";
constexpr UINT kViewFileVersion = 1;
/// The query tool, which shows the objects picked on the board in the property pane.
constexpr UINT kQueryTool = 33202;

// A net number browsed means nothing on another board: its job's view stops browsing.
void EndNetBrowsing(IGraphicWnd* pWnd) {
  IDraw* pDraw = pWnd != nullptr ? pWnd->GetDraw() : nullptr;
  if (pDraw == nullptr) return;
  pDraw->SetBrowseNet(0);
  pDraw->SetBrowseNetMode(0);
}

CString ReadScrambled(CArchive& ar) {
  CString s;
  ar >> s;
  ICorekit::DeEncryptString(s);
  return s;
}

IIctPhysicLayer* SideLayer(ILayerList* pList, int nType) {
  const int i = pList->FindLayerByType(nType);
  return i >= 0 ? dynamic_cast<IIctPhysicLayer*>(pList->GetLayer(i)) : nullptr;
}

// The options of a write and read of the whole board, every feature kept.
CQvRef<IValueRecord> WholeBoard(IFunctionModuleInfo* pInfo) {
  CQvRef<IValueRecord> options(pInfo->GetCreateGraphicObj()->CreateValueRecord());
  options->SetValue2(1);
  options->SetValue1(0);
  return options;
}

}  // namespace

IMPLEMENT_DYNCREATE(CPinscopeDoc, CDocument)

BEGIN_MESSAGE_MAP(CPinscopeDoc, CBaseGraphicDoc)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateFileSave)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, OnUpdateFileSave)
END_MESSAGE_MAP()

CPinscopeDoc::CPinscopeDoc() : CBaseGraphicDoc(&TheSystemManager()) {}

void CPinscopeDoc::Serialize(CArchive& ar) {
  if (ar.IsStoring()) return;
  CBaseGraphicDoc::Serialize(ar);
  if (IPropertyGrid* pGrid = m_pInfo->GetPropertyGrid(); pGrid != nullptr)
    pGrid->SetFocusObject(nullptr, nullptr, nullptr);
  if (IOutputWnd* pOutput = m_pInfo->GetOutputWnd(); pOutput != nullptr) pOutput->ResetContent();
  if (IGraphicWnd* pWnd = m_pInfo->GetGraphicWnd(); pWnd != nullptr) pWnd->ZoomHome();
}

void CPinscopeDoc::Refuse(UINT nMessage) {
  AfxMessageBox(ViewerString(nMessage), MB_OK | MB_ICONEXCLAMATION);
  m_bLoadReported = TRUE;
}

BOOL CPinscopeDoc::ReadHeader(CArchive& ar, CTexts& texts) {
  // An empty or foreign file may end inside what would be the header text.
  CString sHeader;
  try {
    sHeader = ReadScrambled(ar);
  } catch (CException* e) {
    e->Delete();
  }
  if (sHeader != kHeaderText) {
    Refuse(IDS_VIEWER_NOT_FILE);
    return FALSE;
  }
  UINT nVersion = 0;
  if (!ICorekit::Serialize_Version(ar, kViewFileVersion, nVersion)) {
    Refuse(IDS_VIEWER_VERSION_NEWER);
    return FALSE;
  }
  if (nVersion != 0) ReadScrambled(ar);  // the owner text, not used
  const CString sPassword = ReadScrambled(ar);
  if (!sPassword.IsEmpty()) {
    CPasswordDlg dlg(sPassword);
    if (dlg.DoModal() != IDOK) {
      Refuse(IDS_VIEWER_NO_PASSWORD);
      return FALSE;
    }
  }
  texts.sDate = ReadScrambled(ar);
  texts.sCorpName = ReadScrambled(ar);
  texts.sWorkNo = ReadScrambled(ar);
  texts.sDescription = ReadScrambled(ar);
  return TRUE;
}

BOOL CPinscopeDoc::DoSerialize(CArchive& ar) {
  CResourceScope scope(ViewerResources());
  StartTiming::Mark(StartTiming::READ_BEGIN);
  CTexts texts;
  // The base empties the document before it reads the board: the texts are kept until then.
  if (!ReadHeader(ar, texts) || !CBaseGraphicDoc::DoSerialize(ar)) return FALSE;
  SetTexts(texts);
  StartTiming::Mark(StartTiming::READ_END);
  DropEmptyLayers();
  RegisterPanelLayers();
  PrepareMaps();
  StartTiming::Mark(StartTiming::PREPARED);
  // Before the first picture: the view zooms to the browsed net while browsing.
  EndNetBrowsing(m_pInfo->GetGraphicWnd());
  if (auto* pView = dynamic_cast<CPinscopeView*>(m_pInfo->GetGraphicWnd()); pView != nullptr) pView->OnBoardRead();
  return TRUE;
}

// The board keeps no display state: the layers that remain are shown with their pads and lines.
void CPinscopeDoc::DropEmptyLayers() {
  ILayerList* pList = m_pInfo->GetGraphicData()->GetLayerList();
  for (int i = pList->GetLayerCount() - 1; i >= 0; --i) {
    ILayer* pLayer = pList->GetLayer(i);
    if (!pLayer->HasFeatures()) {
      pList->RemoveLayer(i);
      continue;
    }
    pLayer->SetVisible(TRUE);
    pLayer->SetPadsVisible(TRUE);
    pLayer->SetLinesVisible(TRUE);
  }
  pList->NotifyCallBacks(nullptr);
}

// A panel layer draws, inside each panel, the panel's layers whose names it registers; the board
// keeps no registration, so every layer a panel holds is registered, and the panels show whole.
void CPinscopeDoc::RegisterPanelLayers() {
  ILayerList* pList = m_pInfo->GetGraphicData()->GetLayerList();
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    if (pList->GetLayer(i)->GetLayerKind() != LAYER_KIND_PANEL) continue;
    auto* pPanels = static_cast<IPanelLayer*>(pList->GetLayer(i));
    pPanels->RemoveAllNames();
    for (int j = 0; j < pPanels->GetPanelCount(); ++j) {
      IPanel* pPanel = pPanels->GetPanel(j);
      for (int k = 0; k < pPanel->GetLayerCount(); ++k) {
        CString sName;
        if (ILayer* pInner = pPanel->GetLayer(k); pInner != nullptr) pPanels->AddName(*pInner->GetName(&sName));
      }
    }
  }
}

// Each side's map checks its targets against the other side's with the numbers of plain and
// mirrored step units (the board itself counts as one plain unit).
void CPinscopeDoc::PrepareMaps() {
  auto* pData = dynamic_cast<IIctGraphicData*>(m_pInfo->GetGraphicData());
  if (pData == nullptr) return;
  ILayerList* pList = pData->GetLayerList();
  int nTop = 1;
  int nBottom = 0;
  for (int i = 0; i < pList->GetUnitCount(TRUE); ++i) {
    IUnit* pUnit = pList->GetUnit(i);
    if (pUnit->IsDeleted()) continue;
    ++(pUnit->IsMirrored() ? nBottom : nTop);
  }
  IIctPhysicLayer* pTop = SideLayer(pList, LAYER_TYPE_TOP);
  IIctPhysicLayer* pBottom = SideLayer(pList, LAYER_TYPE_BOTTOM);
  IMapManager* pTopMap = pTop != nullptr ? pTop->GetMapManager() : nullptr;
  IMapManager* pBottomMap = pBottom != nullptr ? pBottom->GetMapManager() : nullptr;
  if (pTopMap != nullptr) pTopMap->CheckTargets(pTop, FALSE, pBottomMap, nTop, nBottom);
  if (pBottomMap != nullptr) pBottomMap->CheckTargets(pBottom, FALSE, pTopMap, nTop, nBottom);
  pData->CalcMapRegion(FALSE);
}

BOOL CPinscopeDoc::OnNewDocument() {
  if (!CBaseGraphicDoc::OnNewDocument()) return FALSE;
  ForgetLastJob();
  return TRUE;
}

BOOL CPinscopeDoc::OnOpenDocument(LPCTSTR lpszPathName) {
  CMemFile kept;
  const BOOL bKept = !GetPathName().IsEmpty() && KeepBoard(kept);
  const CTexts texts = Texts();
  const std::vector<DWORD> layerFlags = LayerFlags();
  const CShown shown = Shown();
  if (CBaseGraphicDoc::OnOpenDocument(lpszPathName)) {
    ForgetLastJob();
    return TRUE;
  }
  // The base marks the document modified when the failed load had emptied it.
  if (!IsModified() || !bKept || !RestoreBoard(kept, layerFlags, shown)) return FALSE;
  SetTexts(texts);
  SetModifiedFlag(FALSE);
  ShowPanesAgain(shown);
  return FALSE;
}

// The status bar's message told of the job that was open before (the net browsed in it, a
// command's prompt), its X and Y of the last place pointed at on that board: an opened job, or
// the empty window, starts without them, and without the browsing of that job's net.
void CPinscopeDoc::ForgetLastJob() {
  if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr) {
    for (UINT nPane : {ID_INDICATOR_X, ID_INDICATOR_Y})
      pMain->SendMessage(WM_SETPANETEXT, nPane, reinterpret_cast<LPARAM>(ViewerString(nPane).GetString()));
  }
  IGraphicWnd* pWnd = m_pInfo->GetGraphicWnd();
  if (pWnd == nullptr) return;
  pWnd->SetStatusText("");
  EndNetBrowsing(pWnd);
}

CPinscopeDoc::CShown CPinscopeDoc::Shown() {
  CShown shown;
  if (auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()); pFrame != nullptr)
    shown.nLayerRow = pFrame->GetLayerRow();
  IGraphicData* pData = m_pInfo->GetGraphicData();
  ILayerList* pList = pData->GetLayerList();
  IGraphicWnd* pWnd = m_pInfo->GetGraphicWnd();
  ILayer* pFocusLayer = nullptr;
  IFeature* pFocus = pWnd != nullptr ? pWnd->GetFocusFeature(&pFocusLayer) : nullptr;
  shown.focus = CQvRef<IFeature>::Share(pFocus);
  shown.nFocusLayer = pFocusLayer != nullptr ? pList->IndexOf(pFocusLayer) : -1;
  auto* pGrid = dynamic_cast<CPropertyGridBar*>(m_pInfo->GetPropertyGrid());
  const IPropertyObj* pProperty = pGrid != nullptr ? pGrid->GetFocusObject() : nullptr;
  shown.bPropertyFocus = pProperty != nullptr && pProperty == pFocus;
  for (int i = 0; pProperty != nullptr && i < pList->GetLayerCount(); ++i)
    if (pProperty == pList->GetLayer(i)) shown.nPropertyLayer = i;
  const std::vector<IFeature*> objects = BoardObjects(pData);
  shown.nObjects = objects.size();
  for (size_t i = 0; i < objects.size(); ++i) {
    if (objects[i] == pFocus) shown.nFocus = i;
    if (objects[i]->IsSelected()) shown.selected.push_back(i);
  }
  return shown;
}

void CPinscopeDoc::SelectAgain(const CShown& shown) {
  const std::vector<IFeature*> objects = BoardObjects(m_pInfo->GetGraphicData());
  if (objects.size() != shown.nObjects) return;
  IGraphicWnd* pWnd = m_pInfo->GetGraphicWnd();
  // The focus object of the job that was open is selected while in focus: once out of focus it
  // says whether it was selected of its own.
  BOOL bFocusSelected = FALSE;
  if (shown.focus && pWnd != nullptr) {
    pWnd->SetFocusFeature(nullptr, nullptr, FALSE);
    bFocusSelected = shown.focus->IsSelected();
  }
  for (size_t i : shown.selected) objects[i]->SetSelected(i != shown.nFocus || bFocusSelected);
  ILayerList* pList = m_pInfo->GetGraphicData()->GetLayerList();
  for (int i = 0; i < pList->GetLayerCount(); ++i) pList->GetLayer(i)->UpdateHasSelection();
  if (shown.nFocus == CShown::kNowhere || pWnd == nullptr) return;
  ILayer* pLayer = shown.nFocusLayer >= 0 && shown.nFocusLayer < pList->GetLayerCount()
                       ? pList->GetLayer(shown.nFocusLayer)
                       : nullptr;
  pWnd->SetFocusFeature(objects[shown.nFocus], pLayer, TRUE);
}

void CPinscopeDoc::ShowPanesAgain(const CShown& shown) {
  auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
  if (pFrame == nullptr) return;
  // The layer pane shows a layer in the property pane from its highlighted row.
  if (shown.nPropertyLayer >= 0) {
    pFrame->HighlightLayerRow(shown.nPropertyLayer);
    pFrame->GetLayerBar().OnSelchangeLayer();
  }
  pFrame->HighlightLayerRow(shown.nLayerRow);
  // A focus object the board read back did not list again is still the one of the job kept.
  ILayer* pFocusLayer = nullptr;
  IGraphicWnd* pWnd = m_pInfo->GetGraphicWnd();
  if (pWnd != nullptr) pWnd->RefreshPreviewWnd(TRUE, nullptr);
  IFeature* pFocus = pWnd != nullptr ? pWnd->GetFocusFeature(&pFocusLayer) : nullptr;
  if (shown.bPropertyFocus && pFocus != nullptr && pFocus != shown.focus.Get()) ShowPicked(pFocus, pFocusLayer);
}

void CPinscopeDoc::ShowPicked(IFeature* pObject, ILayer* pLayer) {
  auto* pView = dynamic_cast<CPinscopeView*>(m_pInfo->GetGraphicWnd());
  auto* pQuery = pView != nullptr ? dynamic_cast<CFunctionE_IctQuery*>(pView->FindFunctionModule(kQueryTool)) : nullptr;
  IPropertyGrid* pGrid = m_pInfo->GetPropertyGrid();
  if (pQuery == nullptr || pGrid == nullptr) return;
  pQuery->PreFeatureQuery(m_pInfo->GetGraphicData(), pLayer, pObject);
  pGrid->SetFocusObject(pObject, pQuery->CreateFeaturePropertyObjView(m_pInfo, pLayer, pObject),
                        pQuery->GetObjExtraInfo(m_pInfo));
}

CPinscopeDoc::CTexts CPinscopeDoc::Texts() const {
  return CTexts{m_sDate, m_sCorpName, m_sWorkNo, m_sDescription};
}

void CPinscopeDoc::SetTexts(const CTexts& texts) {
  m_sDate = texts.sDate;
  m_sCorpName = texts.sCorpName;
  m_sWorkNo = texts.sWorkNo;
  m_sDescription = texts.sDescription;
}

std::vector<DWORD> CPinscopeDoc::LayerFlags() const {
  ILayerList* pList = m_pInfo->GetGraphicData()->GetLayerList();
  std::vector<DWORD> flags;
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    ILayer* pLayer = pList->GetLayer(i);
    flags.push_back(pLayer->IsVisible() | pLayer->IsCurrent() | pLayer->IsLocked() | pLayer->IsLinesVisible() |
                    pLayer->IsPadsVisible());
  }
  return flags;
}

void CPinscopeDoc::SetLayerFlags(const std::vector<DWORD>& layerFlags) {
  ILayerList* pList = m_pInfo->GetGraphicData()->GetLayerList();
  const int nLayers = std::min(pList->GetLayerCount(), static_cast<int>(layerFlags.size()));
  // Becoming current shows a layer: the current one is chosen before the others' flags apply.
  for (int i = 0; i < nLayers; ++i)
    if (layerFlags[static_cast<size_t>(i)] & LAYER_FLAG_CURRENT) pList->SetCurrentLayer(i);
  for (int i = 0; i < nLayers; ++i) {
    ILayer* pLayer = pList->GetLayer(i);
    const DWORD dwFlags = layerFlags[static_cast<size_t>(i)];
    pLayer->SetVisible((dwFlags & LAYER_FLAG_VISIBLE) != 0);
    pLayer->SetLocked((dwFlags & LAYER_FLAG_LOCKED) != 0);
    pLayer->SetLinesVisible((dwFlags & LAYER_FLAG_LINES) != 0);
    pLayer->SetPadsVisible((dwFlags & LAYER_FLAG_PADS) != 0);
  }
}

BOOL CPinscopeDoc::KeepBoard(CMemFile& file) {
  CQvRef<IValueRecord> options = WholeBoard(m_pInfo);
  try {
    CArchive ar(&file, CArchive::store);
    if (!m_pInfo->GetGraphicData()->Serialize(ar, options.Get())) return FALSE;
    ar.Close();
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
  return TRUE;
}

BOOL CPinscopeDoc::RestoreBoard(CMemFile& file, const std::vector<DWORD>& layerFlags, const CShown& shown) {
  CQvRef<IValueRecord> options = WholeBoard(m_pInfo);
  BOOL bRead = FALSE;
  try {
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
    bRead = m_pInfo->GetGraphicData()->Serialize(ar, options.Get());
  } catch (CException* e) {
    e->Delete();
  }
  if (!bRead) return FALSE;
  m_pInfo->GetGraphicData()->SetJobName(JobNameOf(GetPathName()));
  SetLayerFlags(layerFlags);
  SelectAgain(shown);
  RegisterPanelLayers();
  PrepareMaps();
  m_pInfo->GetGraphicData()->GetLayerList()->NotifyCallBacks(nullptr);
  if (INavigateWnd* pNavigate = TheSystemManager().GetNavigateWnd(); pNavigate != nullptr) pNavigate->Refill();
  if (IGraphicWnd* pWnd = m_pInfo->GetGraphicWnd(); pWnd != nullptr) pWnd->Invalidate(nullptr, TRUE);
  return TRUE;
}

void CPinscopeDoc::DeleteContents() {
  CBaseGraphicDoc::DeleteContents();
  m_sDate.Empty();
  m_sCorpName.Empty();
  m_sWorkNo.Empty();
  m_sDescription.Empty();
  TheSystemManager().ResetAllUndoContent();
  // No board, so no visible area of one in the preview pane: the next job's first picture shows
  // its own, and a job given back after a refused open shows its own again.
  if (IPreviewWnd* pPreview = m_pInfo->GetPreviewWnd(); pPreview != nullptr) {
    RECT none = BOARD_EMPTY_EXTENT;
    pPreview->ViewLocateAll(&none);
  }
}

BOOL CPinscopeDoc::SaveModified() {
  return TRUE;
}

BOOL CPinscopeDoc::DoSave(LPCTSTR, BOOL) {
  return FALSE;
}

BOOL CPinscopeDoc::OnSaveDocument(LPCTSTR) {
  return FALSE;
}

void CPinscopeDoc::OnUpdateFileSave(CCmdUI* pCmdUI) {
  pCmdUI->Enable(FALSE);
}
