// The ICT IPC-D-356 output: component pins marked for the CAM writer and named on its asking.
#include <IFunctionModuleInfo.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <testforge/OutputIctIPC356D.h>

#include <new>

namespace {

// Any value with the low 31 bits not all zero makes the writer take the pad as a component pin.
constexpr int kPinMark = 1;

}  // namespace

void CFunction_OutputIctIPC356D::SignFootItemData(IFunctionModuleInfo* pInfo) {
  m_pins.clear();
  auto* pData = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  m_pParts = pData != nullptr ? pData->GetPartManager() : nullptr;
  if (m_pParts == nullptr) return;
  for (int i = 0; i < m_pParts->GetPartCount(); ++i) {
    IPart* pPart = m_pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    for (int j = 0; j < pPart->GetPinCount(); ++j) {
      auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(j, nullptr));
      if (pPad == nullptr) continue;
      pPad->SetItemData(kPinMark);
      m_pins[pPad] = {i, j};
    }
  }
}

BOOL CFunction_OutputIctIPC356D::GetFootInfo(IPad* pPad, CString& sReference, CString& sPin) {
  const auto found = m_pins.find(pPad);
  if (found == m_pins.end() || m_pParts == nullptr) return FALSE;
  IPart* pPart = m_pParts->GetPart(found->second.nPart);
  if (pPart == nullptr) return FALSE;
  pPart->GetName(&sReference);
  pPart->GetPinName(&sPin, found->second.nPin);
  if (!sPin.IsEmpty()) return TRUE;
  int nFoot = 0;
  pPart->GetPin(found->second.nPin, &nFoot);
  sPin.Format("%d", nFoot);
  return TRUE;
}

IFunctionModule* CreateFunction_OutputIctIPC356D() {
  return new (std::nothrow) CFunction_OutputIctIPC356D();
}
