// Making a component from pads.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <decalwork/PartTool.h>

// Builds a component from parallel arrays in which index i gives a pad, its pin number and, when
// supplied, its name and layer. The array lengths are checked before CreatePart, so a call refused
// for a short array creates no component. The new component's area is redrawn after the pins are
// in, and a missing graphic window does not stop the component from being returned.
IPart* IPartTool::AddPart(IPartManager* pParts, CPtrArray* pPads, CArray<int, int>* pPinNumbers,
                          CStringArray* pPinNames, CPtrArray* pPadLayers, IPhysicLayer* pLayer,
                          IFunctionModuleInfo* pInfo) {
  if (pParts == nullptr || pPads == nullptr || pPinNumbers == nullptr) return nullptr;
  const INT_PTR nPads = pPads->GetSize();
  if (pPinNumbers->GetSize() < nPads) return nullptr;
  if (pPinNames != nullptr && pPinNames->GetSize() < nPads) return nullptr;
  if (pPadLayers != nullptr && pPadLayers->GetSize() < nPads) return nullptr;
  IPart* pPart = pParts->CreatePart(nullptr);
  if (pPart == nullptr) return nullptr;
  for (INT_PTR i = 0; i < nPads; ++i) {
    auto* pPadLayer = pPadLayers != nullptr ? static_cast<IPhysicLayer*>(pPadLayers->GetAt(i)) : pLayer;
    const int nPin = pPart->AddPin(static_cast<IFeature*>(pPads->GetAt(i)), pPinNumbers->GetAt(i), pPadLayer);
    // An index of -1 names no pin, so that pad's name is skipped and the loop goes on.
    if (nPin != -1 && pPinNames != nullptr) pPart->SetPinName(nPin, pPinNames->GetAt(i));
  }
  IGraphicWnd* pView = pInfo != nullptr ? pInfo->GetGraphicWnd() : nullptr;
  if (pView != nullptr) {
    RECT rect;
    pView->Invalidate(pPart->GetRect(&rect, nullptr), TRUE);
  }
  return pPart;
}
