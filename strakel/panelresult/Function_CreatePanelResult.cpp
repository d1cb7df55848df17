// The panel result command: the dialog, then one new layer per ticked row.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IPanel.h>
#include <boardkeep/IPanelLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <strakel/DrlLayerEditor.h>
#include <strakel/Function_CreatePanelResult.h>
#include <strakel/Function_DataInput.h>
#include <strakel/MillLayerEditor.h>
#include <strakel/PhysicLayerEditor.h>

#include "panelresult/PanelResultDlg.h"
#include "res/PanelResultResource.h"
#include "res/StrakelResource.h"

namespace {

// A tenth of an inch.
constexpr int kDefaultAroundDistance = static_cast<int>(UNITS_PER_INCH / 10);

// The first layer of the entry with exactly that name and kind, or null.
ILayer* FindEntryLayer(IPanel* pPanel, const CString& sName, int nKind) {
  // Name and kind must both match, since a dialog row stands for one such pair. When an entry
  // holds two layers with the same name and kind, only the first is found and copied.
  for (int l = 0; l < pPanel->GetLayerCount(); ++l) {
    ILayer* pLayer = pPanel->GetLayer(l);
    CString sLayer;
    pLayer->GetName(&sLayer);
    if (sLayer == sName && pLayer->GetLayerKind() == nKind) return pLayer;
  }
  return nullptr;
}

}  // namespace

// The default distance stands until a dialog closed with OK replaces it in OnCommand.
CFunction_CreatePanelResult::CFunction_CreatePanelResult() : m_nAroundDistance(kDefaultAroundDistance) {}

CFunction_CreatePanelResult::~CFunction_CreatePanelResult() = default;

// Returns the current layer only when it is a panel layer. The kind test is what justifies the
// static_cast, and a negative current index means no layer is chosen. Null data is accepted, so
// OnCommand can pass on whatever it got.
IPanelLayer* CFunction_CreatePanelResult::GetPanelLayer(IGraphicData* pData) {
  if (pData == nullptr) return nullptr;
  ILayerList* pList = pData->GetLayerList();
  const int nCurrent = pList->GetCurrentLayerIndex();
  if (nCurrent < 0) return nullptr;
  ILayer* pLayer = pList->GetLayer(nCurrent);
  return pLayer->GetLayerKind() == LAYER_KIND_PANEL ? static_cast<IPanelLayer*>(pLayer) : nullptr;
}

// Runs the dialog on the current panel layer, keeps its settings for the next run, and hands the
// rows to CreateResultLayers. A non-null panel layer implies non-null pInfo and data, which is why
// neither is tested again further down.
void CFunction_CreatePanelResult::OnCommand(IFunctionModuleInfo* pInfo) {
  // Must come before the first string or dialog is loaded, so that the message below and the
  // dialog template are looked up while the scope is open.
  CResourceScope scope(StrakelResources());
  IGraphicData* pData = pInfo != nullptr ? pInfo->GetGraphicData() : nullptr;
  IPanelLayer* pPanel = GetPanelLayer(pData);
  if (pPanel == nullptr) {
    AfxMessageBox(StrakelString(IDS_SELECT_PANEL_LAYER), MB_OK);
    return;
  }
  CPanelResultDlg dlg;
  dlg.m_pPanelLayer = pPanel;
  dlg.m_pGraphicData = pData;
  dlg.m_pCreateGraphicObj = pInfo->GetCreateGraphicObj();
  dlg.m_pUnitInfo = pInfo->GetUnitInfo();
  dlg.m_nStep = m_nAroundDistance;
  dlg.m_bAddAroundHoles = m_bAddAroundHoles;
  dlg.m_bComposeTool = m_bComposeTool;
  // Cancelling leaves every remembered setting as it was, because the members are written only
  // below this line.
  if (dlg.DoModal() != IDOK) return;
  m_nAroundDistance = dlg.m_nStep;
  m_bAddAroundHoles = dlg.m_bAddAroundHoles;
  m_bComposeTool = dlg.m_bComposeTool;
  // These members have to be set before CreateResultLayers, since it reads m_bAddAroundHoles, and
  // AddAroundHoles reads m_ptAroundOffset and m_bComposeTool. The dialog has already added the
  // manual adjustment to this offset.
  m_ptAroundOffset = dlg.m_ptPanelOffset;
  PANEL_RESULT_ROWS rows;
  rows.names.Copy(dlg.m_arLayerNames);
  rows.kinds.Copy(dlg.m_arLayerKinds);
  rows.checked.Copy(dlg.m_arChecked);
  rows.around.Copy(dlg.m_arAroundLayers);
  CreateResultLayers(pInfo, pPanel, rows);
}

// Makes one layer per ticked row and returns how many were added. The arrays in rows run in
// parallel: index i means the same dialog row in each of them.
int CFunction_CreatePanelResult::CreateResultLayers(IFunctionModuleInfo* pInfo, IPanelLayer* pPanel,
                                                    const PANEL_RESULT_ROWS& rows) {
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  ILayerList* pList = pInfo->GetGraphicData()->GetLayerList();
  int nMade = 0;
  // The shortest of the three arrays bounds the loop. With 5 ticks but 4 names, rows 0 to 3 are
  // handled and the fifth is ignored.
  for (INT_PTR i = 0; i < rows.checked.GetSize() && i < rows.names.GetSize() && i < rows.kinds.GetSize(); ++i) {
    if (rows.checked[i] != 1) continue;
    ILayer* pNew = pFactory->CreateLayer(static_cast<int>(rows.kinds[i]));
    // A kind the factory gives no layer for is skipped and not counted; the other rows still go
    // ahead.
    if (pNew == nullptr) continue;
    // The array holds untyped pointers, put there by the dialog's OnOK as IDrlLayer*, so the cast
    // must name that same type. Null means that no holes are added to this row.
    auto* pAround = m_bAddAroundHoles && i < rows.around.GetSize() ? static_cast<IDrlLayer*>(rows.around[i]) : nullptr;
    FillLayer(pNew, rows.names[i], pPanel, pFactory, pAround, pInfo);
    pNew->SetName(rows.names[i]);
    // One random colour serves both lines and pads, so a result layer shows in a single colour.
    const COLORREF crColor = CFunction_DataInput::RandColor();
    pNew->SetLineColor(crColor);
    pNew->SetPadColor(crColor);
    pList->AddLayer(pNew);
    ++nMade;
  }
  // With nothing added, the list's listeners are not called and the document is not marked as
  // modified. Otherwise both happen once, after the last layer.
  if (nMade == 0) return 0;
  pList->NotifyCallBacks(nullptr);
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->SetModifiedFlag(TRUE);
  return nMade;
}

// Gathers into the new layer the features of the matching layer of each live entry, then the
// fixture holes if a hole layer was chosen. The kind of the new layer selects the editor and also
// makes the casts of both layers valid, as FindEntryLayer returns only a source of the same kind.
void CFunction_CreatePanelResult::FillLayer(ILayer* pNew, const CString& sName, IPanelLayer* pPanel,
                                            ICreateGraphicObj* pFactory, IDrlLayer* pAround,
                                            IFunctionModuleInfo* pInfo) {
  const int nKind = pNew->GetLayerKind();
  for (int p = 0; p < pPanel->GetPanelCount(); ++p) {
    IPanel* pEntry = pPanel->GetPanel(p);
    if (pEntry->IsDeleted()) continue;
    ILayer* pSource = FindEntryLayer(pEntry, sName, nKind);
    if (pSource == nullptr) continue;
    if (nKind == LAYER_KIND_GRAPHIC) {
      FillLayer_Graphic(static_cast<IPhysicLayer*>(pNew), static_cast<IPhysicLayer*>(pSource), pInfo, p);
    } else if (nKind == LAYER_KIND_DRILL) {
      CDrlLayerEditor(static_cast<IDrlLayer*>(pNew)).CopyFeatureToDrlLayer(static_cast<IDrlLayer*>(pSource), 1);
    } else if (nKind == LAYER_KIND_MILL) {
      auto* pMill = static_cast<IMillLayer*>(pNew);
      // Set again for each entry, so with thicknesses 10 and then 12 the result keeps 12, that of
      // the last matching entry.
      pMill->SetThickness(static_cast<IMillLayer*>(pSource)->GetThickness());
      CMillLayerEditor(pMill).CopyFeatureToMillLayer(static_cast<IMillLayer*>(pSource));
    }
  }
  // Stands after the loop, so the holes are added once per result layer and not once per entry.
  if (pAround != nullptr) AddAroundHoles(pNew, pFactory, pAround);
}

void CFunction_CreatePanelResult::AddAroundHoles(ILayer* pNew, ICreateGraphicObj* pFactory, IDrlLayer* pAround) {
  // Only a drill result takes holes; the chosen layer itself stays where it is.
  if (pNew->GetLayerKind() != LAYER_KIND_DRILL) return;
  // The move below is done on a scratch copy because the chosen layer belongs to the fixture
  // setting and may serve several rows. Both helpers are held by CQvRef, so the early return needs
  // no clean-up of its own.
  const CQvRef<ILayer> copy(pFactory->CreateLayer(pAround->GetLayerKind()));
  const CQvRef<IGraphicEdit> edit(pFactory->CreateGraphicEdit());
  if (!copy || !edit) return;
  copy->CopyFrom(pAround);
  edit->MoveLayer(copy.Get(), &m_ptAroundOffset);
  // Here the user's compose choice is passed, whereas FillLayer passes a fixed 1 for the entries'
  // own drill layers.
  CDrlLayerEditor(static_cast<IDrlLayer*>(pNew))
      .CopyFeatureToDrlLayer(static_cast<IDrlLayer*>(copy.Get()), m_bComposeTool);
}

// Copies through an editor opened on the new layer. The last two arguments have no influence on
// the result.
void CFunction_CreatePanelResult::FillLayer_Graphic(IPhysicLayer* pNew, IPhysicLayer* pSource, IFunctionModuleInfo*,
                                                    int) {
  CPhysicLayerEditor(pNew, nullptr).CopyFeatureToPhysicLayer(pSource);
}
