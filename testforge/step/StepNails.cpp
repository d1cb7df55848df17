// Readings of nails and their pads shared by the step list and the part-nail relation.
#include "step/StepNails.h"

#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IPad.h>

namespace steputil {

int OwnerNet(IFeature* pOwner, int nNetCount) {
  auto* pFeature = dynamic_cast<IGraphicFeature*>(pOwner);
  const int nNet = pFeature == nullptr ? -1 : pFeature->GetNet();
  return nNet >= 0 && nNet < nNetCount ? nNet : -1;
}

int NailRole(IFeature* pOwner) {
  auto* pPad = dynamic_cast<IPad*>(pOwner);
  return pPad == nullptr ? 0 : pPad->GetExtInt();
}

void SetNetNail(CArray<int, int>& netNails, int nNet, int nNumber) {
  if (nNet >= netNails.GetSize()) netNails.SetSize(nNet + 1);
  netNails[nNet] = nNumber + 1;
}

}  // namespace steputil
