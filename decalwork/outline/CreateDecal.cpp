// "CreateDecal": one outline per shape class of the components (split by BOM value and
// description when asked), made from the pads of the class's first component, and every
// component pointed at its outline. The classes, centres and angles are worked out before the
// board changes, so a run that cannot be done leaves the board as it was.
#include <IFunctionModuleInfo.h>
#include <base/ResourceScope.h>
#include <IGraphicWnd.h>
#include <apertory/IDCodeManager.h>
#include <base/Prompt.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <decalwork/OutlineCommands.h>
#include <ui/PostToUi.h>
#include <ui/WinApp.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "outline/DecalDialogs.h"
#include "outline/OutlineSupport.h"
#include "res/DecalworkResource.h"
#include "study/StudySupport.h"

namespace {

// Pairs the text that decides the group with the component's position in the part list, so the
// component can still be found after sorting.
struct GroupKey {
  std::string sKey;
  int nPart;
};

// Builds one key per component from its class number and the texts asked for, then sorts them so
// that equal keys lie side by side. BuildOutlines relies on that to find a group by looking only
// at neighbours.
std::vector<GroupKey> GroupKeys(IPartManager* pParts, const CDecalClassifier::Result& classes, int bByValue,
                                int bByDescription) {
  std::vector<GroupKey> keys;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr) continue;
    CString sKey;
    // The zero padding makes a byte-wise sort follow the numbers: class 2 gives "0002" and sorts
    // before class 10 with "0010". With a value of 10K, class 7 gives "000710K".
    sKey.Format("%.4d", classes.classes[static_cast<size_t>(i)]);
    CString texts[PART_TEXT_COUNT];
    // When GetValues fails, the key stays the bare class number, so such components are grouped by
    // shape alone.
    if ((bByValue || bByDescription) && pPart->GetValues(texts)) {
      if (bByValue) sKey += texts[PART_TEXT_VALUE];
      if (bByDescription) sKey += texts[PART_TEXT_DESCRIPTION];
    }
    keys.push_back({std::string(sKey.GetString()), i});
  }
  // Byte-wise; among equal keys the part-list order stays.
  std::stable_sort(keys.begin(), keys.end(), [](const GroupKey& a, const GroupKey& b) {
    return std::strcmp(a.sKey.c_str(), b.sKey.c_str()) < 0;
  });
  return keys;
}

// The result vectors are indexed by part-list position, so the list must be the one that Classify
// saw, with nothing added, removed or moved in between.
void ApplyClasses(IPartManager* pParts, const CDecalClassifier::Result& classes) {
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr) continue;
    const size_t k = static_cast<size_t>(i);
    pPart->SetItemData(classes.classes[k]);
    pPart->Offset(classes.centres[k]);
    // The angle may differ from the component's own because matching can add a quarter-turn; an
    // unchanged one is not set again.
    if (pPart->GetAngle() != classes.angles[k]) pPart->SetAngle(classes.angles[k]);
  }
}

}  // namespace

void CFunction_CreateDecal::GetDoingDescription(CString& sDescription) {
  sDescription = DecalworkString(IDS_DECALWORK_AUTO_CREATE_DECAL);
}

// Returns FALSE only from the checks at the top. After those it empties the table, applies the
// classes and then makes one outline for each run of equal keys.
BOOL CFunction_CreateDecal::BuildOutlines(IFunctionModuleInfo* pInfo) {
  IPartManager* pParts = PartList(pInfo);
  IDecalTable* pTable = DecalTable(pInfo);
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  if (pParts == nullptr || pTable == nullptr || pFactory == nullptr) return FALSE;
  CQvRef<IPhysicLayer> layer(pFactory->CreatePhysicLayer());
  CQvRef<IDCodeManager> empty(pFactory->CreateDCodeManager());
  CDecalClassifier::Result classes;
  if (!layer || !empty || layer->GetDCodeManager() == nullptr ||
      !CDecalClassifier::Classify(pParts, pFactory, &classes))
    return FALSE;
  const std::vector<GroupKey> keys = GroupKeys(pParts, classes, m_bByValue, m_bByDescription);
  // The first change to the board. A new check that can return FALSE belongs above this line.
  pTable->RemoveAll();
  ApplyClasses(pParts, classes);
  int nGroup = 0;
  for (size_t g = 0; g < keys.size();) {
    // Moves to the first key that differs. Keys A, A, B give the range 0 to 2 for outline_1 and 2
    // to 3 for outline_2; the outer loop then goes on from the end of the range.
    size_t e = g;
    while (e < keys.size() && keys[e].sKey == keys[g].sKey) ++e;
    CString sName;
    sName.Format("outline_%d", ++nGroup);
    const int nDecal = pTable->AddDecal(sName);
    // The same layer object serves each group in turn, so without this the second outline would
    // also hold the pads of the first.
    layer->RemoveAllLogicLayers();
    layer->GetDCodeManager()->CopyFrom(empty.Get(), -1, FALSE, 0);
    // The first key of the group is its lowest part-list position, thanks to the stable sort.
    // ApplyClasses has already run, so the component is drawn with its new centre and angle.
    DrawPartPads(pInfo, layer.Get(), pParts->GetPart(keys[g].nPart));
    DECAL_SHAPES shapes;
    shapes.pLayers[2] = layer.Get();
    pTable->SetDecalShapes(nDecal, &shapes);
    pTable->BuildDecalSurface(nDecal, FALSE);
    for (size_t k = g; k < e; ++k) pParts->GetPart(keys[k].nPart)->SetDecal(nDecal);
    g = e;
  }
  return TRUE;
}

void CFunction_CreateDecal::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(DecalworkResources());
  CCreateDecalDlg dlg;
  dlg.m_bByValue = m_bByValue;
  dlg.m_bByDescription = m_bByDescription;
  if (dlg.DoModal() != IDOK) return;
  // The choices are kept in the module only after OK. They are stored before BuildOutlines, which
  // reads the members, and they preset the dialog on the next run.
  m_bByValue = dlg.m_bByValue;
  m_bByDescription = dlg.m_bByDescription;
  IDecalTable* pTable = DecalTable(pInfo);
  if (pTable == nullptr) return;
  // An empty table has nothing to lose, so the question is skipped.
  if (pTable->GetDecalCount() != 0 &&
      AfxMessageBox(DecalworkString(IDS_DECALWORK_DELETE_ALL_OUTLINES), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  if (!BuildOutlines(pInfo)) {
    AfxMessageBox(DecalworkString(IDS_DECALWORK_FAIL_TO_DO), MB_OK | MB_ICONSTOP);
    return;
  }
  if (pInfo->GetGraphicWnd() != nullptr) pInfo->GetGraphicWnd()->SetModifiedFlag(TRUE);
  OpenEditor(pInfo);
}

void CFunction_CreateDecal::OpenEditor(IFunctionModuleInfo* pInfo) {
  // The editor runs on the user-interface thread once this worker has let the board go.
  CQvRef<IFunctionModule> self = CQvRef<IFunctionModule>::Share(this);
  AfxPostToUiThread([self, pInfo, this] {
    AfxPumpMessagesUntil([this] { return m_bDoing.load() == 0; }, 10000);
    CQvRef<IFunctionModule> editor(CreateFunction_EditDecal());
    editor->OnCommand(pInfo);
  });
}

IFunctionModule* CreateFunction_CreateDecal() {
  return new CFunction_CreateDecal;
}
