// Features hidden for a search and shown again afterwards.
#include "study/HiddenFeatures.h"

#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>

// Keeps a list of the features it flagged itself. One that was already deleted, or is hidden
// twice, is not recorded, so Restore revives nothing that was deleted before.
void CHiddenFeatures::Hide(IFeature* pFeature) {
  if (pFeature == nullptr || pFeature->IsDeleted()) return;
  pFeature->SetDeleted(TRUE);
  m_features.push_back(pFeature);
}

void CHiddenFeatures::HidePins(IPartManager* pParts) {
  if (pParts == nullptr) return;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    for (int j = 0; j < pPart->GetPinCount(); ++j) Hide(pPart->GetPin(j, nullptr));
  }
}

void CHiddenFeatures::Restore() {
  for (IFeature* pFeature : m_features) pFeature->SetDeleted(FALSE);
  // Emptied so that a second call, such as the destructor's, changes nothing.
  m_features.clear();
}
