// "CheckPartStudy": the masked pads of the top or bottom work layer that no component holds,
// copied to a new layer, with the dialog that names it.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <decalwork/StudyCommands.h>
#include <strakel/Function_DataInput.h>
#include <strakel/PhysicLayerEditor.h>
#include <ui/DataExchange.h>
#include <ui/Dialog.h>

#include "res/DecalworkResource.h"
#include "study/StudySupport.h"

namespace {

// Gathers the pads of a top or bottom layer that are not pins of a live part and copies them to a
// newly created layer. OnCommand finds the layer, asks for the name and the mask option, and
// passes both on to CollectFreePads and CopyToNewLayer. The item data of the features links the
// steps: MarkPins sets it to 1 on held pads, and the collecting loop takes those still at 0.
class CCheckPartStudyDlg : public CDialog {
public:
  CCheckPartStudyDlg() : CDialog(IDD_DECALWORK_CHECK_STUDY) {}

  CString m_sLayerName;
  int m_bIncludeUnmask = 0;

  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DECALWORK_NEW_LAYER_NAME, m_sLayerName);
    DDX_Check(pDX, IDC_DECALWORK_INCLUDE_UNMASK, m_bIncludeUnmask);
  }
  void OnOK() override {
    // With an empty name the dialog stays open, so IDOK implies a name for the new layer.
    if (!UpdateData(TRUE) || m_sLayerName.IsEmpty()) return;
    EndDialog(IDOK);
  }
};

IPhysicLayer* SideWorkLayer(IFunctionModuleInfo* pInfo) {
  IPhysicLayer* pLayer = CurrentGraphicLayer(pInfo);
  if (pLayer == nullptr) return nullptr;
  const int nType = pLayer->GetLayerType();
  return nType == LAYER_TYPE_TOP || nType == LAYER_TYPE_BOTTOM ? pLayer : nullptr;
}

// Marks the pins of the parts whatever layer they lie on. Deleted parts are passed over, so a pad
// held by nothing but a deleted part counts as free.
void MarkPins(IPartManager* pParts) {
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    for (int j = 0; j < pPart->GetPinCount(); ++j) {
      IFeature* pPin = pPart->GetPin(j, nullptr);
      if (pPin != nullptr && !pPin->IsDeleted()) pPin->SetItemData(1);
    }
  }
}

void CollectFreePads(IPhysicLayer* pLayer, IPartManager* pParts, BOOL bIncludeUnmask, CPtrArray* pPads) {
  // Clearing has to come before MarkPins: done later it would wipe the fresh marks, and left out,
  // old item data would hide free pads.
  pLayer->SetItemDataAll(0, 0);
  MarkPins(pParts);
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    // Logic layers of polarity 0 contribute no pads.
    if (pLogic->GetPolarity() == 0) continue;
    for (int j = 0; j < pLogic->GetPadCount(); ++j) {
      IPad* pPad = pLogic->GetPad(j);
      if (pPad->IsDeleted() || pPad->GetItemData() != 0) continue;
      if (bIncludeUnmask || pPad->IsMask()) pPads->Add(pPad);
    }
  }
}

void CopyToNewLayer(IFunctionModuleInfo* pInfo, ILayerList* pList, IPhysicLayer* pSource, CPtrArray& pads,
                    const CString& sName) {
  auto* pLayer = dynamic_cast<IPhysicLayer*>(pList->CreateLayer(LAYER_KIND_GRAPHIC));
  if (pLayer == nullptr) return;
  pLayer->SetName(sName);
  pLayer->SetInitName(sName);
  const COLORREF crColor = CFunction_DataInput::RandColor();
  pLayer->SetLineColor(crColor);
  pLayer->SetPadColor(crColor);
  CPhysicLayerEditor(pLayer, pInfo->GetCreateGraphicObj()).CopyFeatureToPhysicLayer(pads, pSource, nullptr);
  if (pInfo->GetGraphicWnd() != nullptr) pInfo->GetGraphicWnd()->SetModifiedFlag(TRUE);
  // The callbacks run last, when the layer already has its names, colours and pads.
  pList->NotifyCallBacks(nullptr);
}

}  // namespace

void CFunction_CheckPartStudy::OnCommand(IFunctionModuleInfo* pInfo) {
  IIctGraphicData* pRoot = IctRoot(pInfo);
  if (pRoot == nullptr) return;
  ILayerList* pList = pRoot->GetLayerList();
  IPhysicLayer* pLayer = SideWorkLayer(pInfo);
  if (pLayer == nullptr) {
    AfxMessageBox(DecalworkString(IDS_DECALWORK_SELECT_WORK_LAYER), MB_OK | MB_ICONINFORMATION);
    return;
  }
  CCheckPartStudyDlg dlg;
  // The dialog starts from the option of the previous run, and the member is updated after OK, so
  // Cancel keeps the old choice.
  dlg.m_bIncludeUnmask = m_bIncludeUnmask;
  {
    CResourceScope scope(DecalworkResources());
    if (dlg.DoModal() != IDOK) return;
  }
  m_bIncludeUnmask = dlg.m_bIncludeUnmask;
  CPtrArray pads;
  CollectFreePads(pLayer, pRoot->GetPartManager(), m_bIncludeUnmask, &pads);
  // With no free pad no layer is created, but the message below still appears and reports 0.
  if (pads.GetSize() > 0) CopyToNewLayer(pInfo, pList, pLayer, pads, dlg.m_sLayerName);
  CString sText;
  sText.Format(DecalworkString(IDS_DECALWORK_PADS_COPIED), static_cast<int>(pads.GetSize()));
  AfxMessageBox(sText, MB_OK | MB_ICONINFORMATION);
}

IFunctionModule* CreateFunction_CheckPartStudy() {
  return new CFunction_CheckPartStudy;
}
