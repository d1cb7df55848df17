// CBCGPVisualManager: the current look.
#include <ui/BCGPVisualManager.h>

#include <memory>

namespace {
// Holds the single visual manager of the process, which SetDefaultManager replaces and GetInstance
// creates on first demand. The local static makes the holder exist before its first use, whichever
// caller comes first.
std::unique_ptr<CBCGPVisualManager>& Instance() {
  static std::unique_ptr<CBCGPVisualManager> instance;
  return instance;
}
}  // namespace

IMPLEMENT_DYNCREATE(CBCGPVisualManager, CObject)
IMPLEMENT_DYNCREATE(CBCGPVisualManager2003, CBCGPVisualManager)

BOOL CBCGPVisualManager::SetDefaultManager(CRuntimeClass* pRTI) {
  if (pRTI == nullptr || !pRTI->IsDerivedFrom(RUNTIME_CLASS(CBCGPVisualManager)))
    return FALSE;
  CObject* pObject = pRTI->CreateObject();
  if (pObject == nullptr)
    return FALSE;
  // This deletes the previous manager, so pointers got earlier from GetInstance are no longer
  // valid.
  Instance().reset(static_cast<CBCGPVisualManager*>(pObject));
  return TRUE;
}

CBCGPVisualManager* CBCGPVisualManager::GetInstance() {
  if (!Instance())
    Instance() = std::make_unique<CBCGPVisualManager>();
  return Instance().get();
}
