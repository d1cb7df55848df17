// CSignFootPad::SignFootPadsBySide: the pads under the part bodies of each side, with the
// progress shared between the sides by their pad counts.
#include "sign/SideScan.h"
#include "sign/SignFootPad.h"
#include "sign/StepProgress.h"

#include "board/BoardAccess.h"

#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <common/QvRef.h>
#include <strakel/PhysicLayerEditor.h>
#include <testbench/IPartFootAppoint.h>

#include <algorithm>

namespace {

// The first entry of each part wins.
CSideScan::APPOINTED AppointedParts(IPartFootAppoint* pAppoint) {
  CSideScan::APPOINTED appointed;
  for (int i = 0; pAppoint != nullptr && i < pAppoint->GetCount(); ++i) {
    int nPart = -1;
    const CByteArray* pFlags = pAppoint->GetAt(i, &nPart);
    // The map borrows the flag arrays from pAppoint, so its entries must stay unchanged until both
    // sides are scanned. emplace leaves an existing key alone.
    if (pFlags != nullptr) appointed.emplace(nPart, pFlags);
  }
  return appointed;
}

// A side's share of the steps, by its pad count: rounded down, at least 1.
int StepShare(int nSteps, INT_PTR nPads, INT_PTR nAllPads) {
  if (nAllPads == 0) return 1;
  // With 100 steps, 30 of 120 pads give 25, while 1 of 500 gives 0 and is raised to 1, so the
  // shares can add up to slightly more or less than nSteps.
  return std::max(1, static_cast<int>(static_cast<long long>(nSteps) * nPads / nAllPads));
}

}  // namespace

void CSignFootPad::SignFootPadsBySide(int nSignA, IProgressBar* pProgress, int nSteps, IPartFootAppoint* pAppoint,
                                      int nSignB, CStringArray* pListed, BOOL bHoledPins) {
  if (m_pParts == nullptr) return;
  const CSideScan::APPOINTED appointed = AppointedParts(pAppoint);
  std::vector<CSideScan::SIDE_PART> parts[2];
  for (int i = 0; i < m_pParts->GetPartCount(); ++i) {
    IPart* pPart = m_pParts->GetPart(i);
    if (!IsLivePart(pPart) || IsTestPointClass(pPart)) continue;
    for (int s = 0; s < 2; ++s) {
      // A part on both side layers enters both lists. The manager index i travels along because
      // the appointed flags are keyed by it, not by list position.
      if (m_pSides[s] != nullptr && pPart->IsOnLayer(m_pSides[s])) parts[s].push_back({pPart, i});
    }
  }
  CPtrArray aPads[2];
  for (int s = 0; s < 2; ++s) {
    if (m_pSides[s] != nullptr) CPhysicLayerEditor::GetAllPads(m_pSides[s], aPads[s]);
  }
  // Without a draw object the scan falls back on the part rectangles alone.
  CQvRef<IDraw> draw(m_pFactory != nullptr ? m_pFactory->CreateDraw() : nullptr);
  const INT_PTR nAllPads = aPads[0].GetSize() + aPads[1].GetSize();
  // CStepProgress resets the bar only when its own share is 100, which a split between two sides
  // normally prevents, so the reset is done here.
  if (pProgress != nullptr && nSteps == 100) pProgress->SetPos(0);
  for (int s = 0; s < 2; ++s) {
    if (m_pSides[s] == nullptr) continue;
    CSideScan scan(m_pSides[s], appointed, pListed, draw.Get(), bHoledPins != FALSE);
    // Must precede ScanPad: it borrows the pad item data to find hole owners and restores it, so
    // signs may only be written afterwards.
    scan.Prepare(parts[s], aPads[s]);
    CStepProgress progress(pProgress, static_cast<int>(aPads[s].GetSize()),
                           StepShare(nSteps, aPads[s].GetSize(), nAllPads));
    for (INT_PTR k = 0; k < aPads[s].GetSize(); ++k) {
      const int nBits = scan.ScanPad(k, nSignA, nSignB);
      auto* pPad = static_cast<IPad*>(aPads[s][k]);
      if (nBits != 0) pPad->SetItemData(pPad->GetItemData() | nBits);
      progress.Step();
    }
  }
}
