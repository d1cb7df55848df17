// The package database's measuring tool.
#include "package/PackageRuler.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IPackage.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <corekit/IZoom.h>

#include <cmath>
#include <cstdint>

namespace {

// Extends the general ruler so that its point jumps to features of the previewed package. Moving
// lets the base class place the point, then tries pads, the outline and the zero point, and writes
// a hit into m_ptCur. The distance is measured from m_ptLogic, which these steps leave unchanged.
constexpr LONG kSnapPixels = 10;

// Works in double so that far-apart coordinates cannot overflow LONG. The limit itself is outside:
// an offset of 3 and 4 is a distance of 5 and fails a reach of 5.
bool Closer(POINT a, POINT b, LONG nReach) {
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  return std::hypot(dx, dy) < static_cast<double>(nReach);
}

}  // namespace

CPackageRuler::CPackageRuler() = default;
CPackageRuler::~CPackageRuler() = default;

void CPackageRuler::SetPackage(IPackage* pPackage) {
  m_package = CQvRef<IPackage>::Share(pPackage);
}

void CPackageRuler::Moving(IFunctionModuleInfo* pInfo, CPoint pt) {
  CFunctionE_Ruler::Moving(pInfo, pt);
  if (!m_package || IsUnset(m_ptLogic)) return;
  IZoom* pZoom = pInfo->GetGraphicWnd()->GetZoom();
  // A pad hit ends the search, so it wins over the outline and the zero point.
  if (pZoom == nullptr || SnapToPad(pInfo)) return;
  // The reach is 10 screen pixels turned into board units, so it covers less of the board when
  // zoomed in.
  const LONG nReach = pZoom->DPtoLP(kSnapPixels);
  SnapToOutline(pInfo, nReach);
  // Tested last, so the zero point replaces an outline snap when both are in reach.
  if (Closer(m_ptLogic, POINT{0, 0}, nReach)) m_ptCur = POINT{0, 0};
}

bool CPackageRuler::SnapToPad(IFunctionModuleInfo* pInfo) {
  // The draw object is created on first use and kept for later moves; without it pads are skipped.
  if (!m_draw) {
    ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
    if (pFactory != nullptr) m_draw = CQvRef<IDraw>(pFactory->CreateDraw());
  }
  if (!m_draw) return false;
  for (int i = 0; i < m_package->GetPinCount(); ++i) {
    auto* pPad = static_cast<IPad*>(m_package->GetPin(i, nullptr));
    IPhysicLayer* pLayer = m_package->GetPinLayer(i);
    if (pPad == nullptr || pLayer == nullptr) continue;
    // PtInPad takes a non-const pointer, so it gets a copy and m_ptLogic stays intact. The first
    // pin hit in index order wins.
    POINT ptTest = m_ptLogic;
    if (m_draw->PtInPad(&ptTest, pPad, pLayer->GetDCodeManager()) == -1) continue;
    pPad->GetCenter(&m_ptCur);
    return true;
  }
  return false;
}

void CPackageRuler::SnapToOutline(IFunctionModuleInfo* pInfo, LONG nReach) {
  ISurface* pOutline = m_package->GetOutline();
  IGraphicData* pData = pInfo->GetGraphicData();
  if (pOutline == nullptr || pData == nullptr) return;
  POINT ptNear;
  if (!pData->GetSnapPoint(pOutline, m_ptLogic, &ptNear)) return;
  // GetSnapPoint may answer a point far away, so it is used just within reach.
  if (Closer(ptNear, m_ptLogic, nReach)) m_ptCur = ptNear;
}
