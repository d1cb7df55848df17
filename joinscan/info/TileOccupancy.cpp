// CTileOccupancy: one pass over a layer's features marks the tiles their drawing can reach.
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>
#include <common/Saturate.h>
#include <joinscan/TileOccupancy.h>

#include <algorithm>

void CTileOccupancy::Reset(const CRasterTiling& tiling, int nResolution) {
  m_tiling = tiling;
  m_nResolution = nResolution;
  m_reached.assign(static_cast<size_t>(tiling.GetTileCount()), 0);
}

void CTileOccupancy::AddRect(const RECT& rc, int nMargin) {
  int r0 = 0;
  int c0 = 0;
  int r1 = -1;
  int c1 = -1;
  if (!m_tiling.GetTileRange(rc, m_nResolution, nMargin, &r0, &c0, &r1, &c1)) return;
  for (int r = r0; r <= r1; ++r) {
    char* pRow = m_reached.data() + static_cast<size_t>(r) * m_tiling.nColumns;
    std::fill(pRow + c0, pRow + c1 + 1, 1);
  }
}

void CTileOccupancy::AddLayer(IPhysicLayer* pLayer) {
  IDCodeManager* pApertures = pLayer->GetDCodeManager();
  const auto add = [&](int nCount, auto get) {
    for (int k = 0; k < nCount; ++k) {
      IGraphicFeature* pFeature = get(k);
      if (!pFeature->IsDeleted()) AddRect(GetFeatureReach(pFeature, pApertures), kReachPixels);
    }
  };
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    add(pLogic->GetLineCount(), [pLogic](int k) { return pLogic->GetLine(k); });
    add(pLogic->GetArcCount(), [pLogic](int k) { return pLogic->GetArc(k); });
    add(pLogic->GetSurfaceCount(), [pLogic](int k) { return pLogic->GetSurface(k); });
    add(pLogic->GetTextCount(), [pLogic](int k) { return pLogic->GetText(k); });
    add(pLogic->GetPadCount(), [pLogic](int k) { return pLogic->GetPad(k); });
  }
}

BOOL CTileOccupancy::IsReached(int nRow, int nColumn) const {
  if (nRow < 0 || nColumn < 0 || nRow >= m_tiling.nRows || nColumn >= m_tiling.nColumns) return FALSE;
  const size_t nTile = static_cast<size_t>(nRow) * m_tiling.nColumns + nColumn;
  return nTile < m_reached.size() && m_reached[nTile] != 0 ? TRUE : FALSE;
}

RECT GetFeatureReach(IGraphicFeature* pFeature, IDCodeManager* pApertures) {
  RECT rc;
  pFeature->GetRectByDCode(&rc, pApertures);
  if (pFeature->GetTypeCode() != OBJ_ARC) return rc;
  auto* pArc = static_cast<IArc*>(pFeature);
  POINT c;
  pArc->GetCenter(&c);
  LONG w = 0;
  if (pApertures != nullptr)
    pApertures->GetDCodeInfo(pArc->GetDCode(), &w, nullptr, nullptr, nullptr, nullptr, nullptr);
  const long long r = static_cast<long long>(pArc->GetRadius()) + w / 2;
  return RECT{SatLong(c.x - r), SatLong(c.y - r), SatLong(c.x + r), SatLong(c.y + r)};
}
