// "EditDecal": the component outline editor on the board's outline table, for all components
// or the selected ones.
#include <IFunctionModuleInfo.h>
#include <base/ResourceScope.h>
#include <base/Prompt.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <corekit/IMath.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <decalwork/OutlineCommands.h>
#include <strakel/PhysicLayerEditor.h>

#include <vector>

#include "outline/DecalEditorDlg.h"
#include "res/DecalworkResource.h"
#include "study/StudySupport.h"

namespace {

// Opens the outline editor as a modal dialog on the board's outline table and remembers the corner
// block size between runs. The constructor loads the size from the registry, OnCommand lends it to
// the dialog and takes it back, and the destructor hands it to StoreChanged along with the values
// from the start. Before the dialog opens, the silkscreen layers of each side are brought together
// into one layer.
constexpr const char* kRegKey = "Vexa-ICT\\Decalwork\\Function_EditDecal";
constexpr double kDefaultCornerRadio = 9842.51968503925;

BOOL AnySelected(IPartManager* pParts) {
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    // Deleted parts do not count, even if they still carry the selection mark.
    if (pPart != nullptr && !pPart->IsDeleted() && pPart->IsSelected()) return TRUE;
  }
  return FALSE;
}

// The silkscreen layers of one type: none, the one, or a new layer holding them all.
CQvRef<IPhysicLayer> Silkscreen(IFunctionModuleInfo* pInfo, int nType) {
  ILayerList* pList = pInfo->GetGraphicData() != nullptr ? pInfo->GetGraphicData()->GetLayerList() : nullptr;
  std::vector<IPhysicLayer*> layers;
  for (int i = 0; pList != nullptr && i < pList->GetLayerCount(); ++i) {
    ILayer* pLayer = pList->GetLayer(i);
    // The kind is tested first because the cast to IPhysicLayer below relies on it.
    if (pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC && pLayer->GetLayerType() == nType)
      layers.push_back(static_cast<IPhysicLayer*>(pLayer));
  }
  if (layers.empty()) return CQvRef<IPhysicLayer>();
  // A single layer is shared and not copied, so whoever uses the result must not change it; the
  // editor makes its own copy before mirroring or turning.
  if (layers.size() == 1) return CQvRef<IPhysicLayer>::Share(layers.front());
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  CQvRef<IPhysicLayer> merged(pFactory != nullptr ? pFactory->CreatePhysicLayer() : nullptr);
  if (!merged) return merged;
  // The first layer is copied whole and the features of the others are added to that copy, which
  // leaves the board's layers unchanged.
  merged->CopyFrom(layers.front());
  CPhysicLayerEditor editor(merged.Get(), pFactory);
  for (size_t i = 1; i < layers.size(); ++i) editor.CopyFeatureToPhysicLayer(layers[i]);
  return merged;
}

}  // namespace

CFunction_EditDecal::CFunction_EditDecal() : m_nCornerRadio(IMath::Long(kDefaultCornerRadio)) {
  if (HKEY hKey = IReg::GetRegLoadKey(kRegKey); hKey != nullptr) {
    LONG nValue = 0;
    // A stored size that is not positive is not taken.
    if (IReg::RegLoadLong(hKey, "m_nCornerRadio", nValue) && nValue > 0) m_nCornerRadio = nValue;
    ::RegCloseKey(hKey);
  }
  // Taken after loading, so that later comparisons are made against the stored size and not
  // against the default.
  m_startOptions = Options();
}

CFunction_EditDecal::~CFunction_EditDecal() {
  Options().StoreChanged(m_startOptions);
}

COptionValues CFunction_EditDecal::Options() const {
  COptionValues options(kRegKey);
  options.DWord("m_nCornerRadio", static_cast<DWORD>(m_nCornerRadio));
  return options;
}

void CFunction_EditDecal::OnCommand(IFunctionModuleInfo* pInfo) {
  // The scope stays open for the whole command, as the question's text and the dialog both need
  // the module's resources.
  CResourceScope scope(DecalworkResources());
  IPartManager* pParts = PartList(pInfo);
  if (pParts == nullptr) return;
  int bSelectedOnly = FALSE;
  // The question is put only when something is selected; otherwise the editor takes all
  // components.
  if (AnySelected(pParts))
    bSelectedOnly =
        AfxMessageBox(DecalworkString(IDS_DECALWORK_EDIT_SELECTED_ONLY), MB_YESNO | MB_ICONQUESTION) == IDYES;
  CDecalEditorDlg dlg;
  dlg.m_pTable = DecalTable(pInfo);
  dlg.m_pFactory = pInfo->GetCreateGraphicObj();
  dlg.m_pUnitInfo = pInfo->GetUnitInfo();
  dlg.m_pParts = pParts;
  dlg.m_bSelectedOnly = bSelectedOnly;
  dlg.m_pInfo = pInfo;
  dlg.m_nCornerRadio = m_nCornerRadio;
  // Called while the dialog is open, so a confirmed size is passed on for storing at once.
  // Capturing this is sound because the dialog ends within this function.
  dlg.m_onCornerRadio = [this](int nSize) {
    m_nCornerRadio = nSize;
    Options().StoreConfirmed(m_startOptions);
  };
  dlg.m_silk[0] = Silkscreen(pInfo, LAYER_TYPE_SILKSCREEN_TOP);
  dlg.m_silk[1] = Silkscreen(pInfo, LAYER_TYPE_SILKSCREEN_BOTTOM);
  dlg.DoModal();
  // The size is taken back however the dialog was closed.
  m_nCornerRadio = dlg.m_nCornerRadio;
}

IFunctionModule* CreateFunction_EditDecal() {
  return new CFunction_EditDecal;
}
