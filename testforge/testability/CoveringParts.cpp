// The outline boxes of a side's parts: an outline never holds a point outside its box, so only the
// parts whose boxes meet the point are asked, in part-list order.
#include "testability/CoveringParts.h"

#include <boardkeep/IDraw.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>

namespace {

constexpr int kLeastOutlinePoints = 3;

std::vector<RECT> OutlineBoxes(IPartManager* pParts, IPhysicLayer* pSide, std::vector<IPart*>& parts) {
  std::vector<RECT> boxes;
  for (int i = 0; pParts != nullptr && i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted() || !pPart->IsOnLayer(pSide)) continue;
    ISurface* pOutline = pPart->UpdateOutline();
    if (pOutline == nullptr || pOutline->GetPointCount() < kLeastOutlinePoints) continue;
    RECT rc{};
    pOutline->GetRectByDCode(&rc, nullptr);
    parts.push_back(pPart);
    boxes.push_back(rc);
  }
  return boxes;
}

bool OwnsPin(IPart* pPart, IPad* pPad) {
  for (int j = 0; j < pPart->GetPinCount(); ++j)
    if (pPart->GetPin(j, nullptr) == pPad) return true;
  return false;
}

}  // namespace

CCoveringParts::CCoveringParts(IPartManager* pParts, IPhysicLayer* pSide)
    : m_grid(OutlineBoxes(pParts, pSide, m_parts)) {}

IPart* CCoveringParts::Find(IPad* pPad, POINT pt, IDraw* pDraw) const {
  for (int i : m_grid.Near(RECT{pt.x, pt.y, pt.x, pt.y})) {
    IPart* pPart = m_parts[static_cast<size_t>(i)];
    if (pDraw->PtInObjOutline(&pt, pPart) == -1 || OwnsPin(pPart, pPad)) continue;
    return pPart;
  }
  return nullptr;
}
