// Reading a document-information file into temporaries and handing them to the board.
#include "testimport/DocInfoFile.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/Archive.h>
#include <base/LoadError.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/INetName.h>
#include <boardkeep/ITestLayer.h>
#include <corekit/ICorekit.h>

namespace {

/// A stored layer holds at least its kind and version words.
constexpr ULONGLONG kMinLayerBytes = 8;

// The stored tag is scrambled, so the string is unscrambled in place before it is compared. A
// mismatch returns before step.Done(), as the failing returns of the other loaders do, so the
// unfinished step can still name the record.
BOOL LoadTag(CArchive& ar) {
  CLoadStep step(ar, "tag");
  CString sTag;
  ar >> sTag;
  ICorekit::DeEncryptString(sTag);
  if (sTag != DOC_INFO_TAG) return FALSE;
  step.Done();
  return TRUE;
}

/// Reads one layer made by the factory into the content; FALSE when it does not read.
BOOL LoadLayer(CArchive& ar, ILayer* pLayer, DOC_INFO_CONTENT& content) {
  if (pLayer == nullptr) return FALSE;
  CQvRef<ILayer> layer(pLayer);
  if (!layer->Serialize(ar, nullptr, nullptr)) return FALSE;
  content.layers.push_back(std::move(layer));
  return TRUE;
}

// Puts the two test layers at indexes 0 and 1 of content.layers, where AppendDocInfo looks for
// them. The net-name map byte exists from version 2 on; for version 0 or 1 reading stops after the
// layers and nets stays null.
BOOL LoadTestLayers(CArchive& ar, ICreateGraphicObj* pFactory, UINT nVersion, DOC_INFO_CONTENT& content) {
  CLoadStep step(ar, "test layer");
  for (int i = 0; i < 2; ++i) {
    step.SetIndex(i);
    if (!LoadLayer(ar, pFactory->CreateTestLayer(), content)) return FALSE;
  }
  step.Done();
  content.nTestLayers = 2;
  if (nVersion < 2) return TRUE;
  CLoadStep mapStep(ar, "net-name map");
  BYTE byMap = 0;
  ar >> byMap;
  if (byMap != 0) {
    content.nets = CQvRef<INetName>(pFactory->CreateNetName());
    if (!content.nets || !content.nets->Serialize(ar)) return FALSE;
  }
  mapStep.Done();
  return TRUE;
}

BOOL LoadFurtherLayers(CArchive& ar, ICreateGraphicObj* pFactory, DOC_INFO_CONTENT& content) {
  int nCount = 0;
  ar >> nCount;
  // The sign is tested first because the cast would turn -1 into a huge unsigned count. The size
  // test then refuses a damaged count before any layer is made: 1000 layers need at least 8000
  // bytes.
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), kMinLayerBytes)) return FALSE;
  CLoadStep step(ar, "layer");
  for (int i = 0; i < nCount; ++i) {
    step.SetIndex(i);
    int nKind = -1;
    ar >> nKind;
    if (nKind < LAYER_KIND_GRAPHIC || nKind > LAYER_KIND_TEST) return FALSE;
    if (!LoadLayer(ar, pFactory->CreateLayer(nKind), content)) return FALSE;
  }
  step.Done();
  return TRUE;
}

BOOL LoadBody(CArchive& ar, ICreateGraphicObj* pFactory, DOC_INFO_CONTENT& content) {
  if (!LoadTag(ar)) return FALSE;
  UINT nVersion = 0;
  if (!ICorekit::Serialize_Version(ar, DOC_INFO_VERSION, nVersion)) return FALSE;
  BYTE byTestLayers = 1;
  // The byte starts at 1 because files before version 3 do not store it and always carry the test
  // layers.
  if (nVersion >= 3) ar >> byTestLayers;
  if (byTestLayers != 0 && !LoadTestLayers(ar, pFactory, nVersion, content)) return FALSE;
  return nVersion < 3 || LoadFurtherLayers(ar, pFactory, content);
}

}  // namespace

BOOL LoadDocInfo(CArchive& ar, ICreateGraphicObj* pFactory, DOC_INFO_CONTENT& content) {
  content = DOC_INFO_CONTENT();
  if (pFactory == nullptr) return FALSE;
  if (LoadBody(ar, pFactory, content)) return TRUE;
  // A failure midway may leave some layers in content, so it is emptied again and the caller never
  // sees half a file.
  content = DOC_INFO_CONTENT();
  return FALSE;
}

void AppendDocInfo(DOC_INFO_CONTENT& content, IFunctionModuleInfo* pInfo) {
  IGraphicData* pData = pInfo->GetGraphicData();
  ILayerList* pList = pData != nullptr ? pData->GetLayerList() : nullptr;
  if (pList == nullptr) return;
  // Linking comes before the hand-over below, since Detach leaves the references in content.layers
  // empty. Without a map the loop does not run at all.
  for (int i = 0; i < content.nTestLayers && content.nets; ++i) {
    auto* pTest = dynamic_cast<ITestLayer*>(content.layers[static_cast<size_t>(i)].Get());
    if (pTest != nullptr) pTest->SetLinkedObject(content.nets.Get());
  }
  for (CQvRef<ILayer>& layer : content.layers) pList->AddLayer(layer.Detach());
  content = DOC_INFO_CONTENT();
  pList->NotifyCallBacks(nullptr);
  IGraphicWnd* pView = pInfo->GetGraphicWnd();
  if (pView == nullptr) return;
  pView->Invalidate(nullptr, TRUE);
  pView->SetModifiedFlag(TRUE);
}
