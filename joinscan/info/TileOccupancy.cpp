// CTileOccupancy: one pass over a layer's features marks the tiles their drawing can reach.
#include <boardkeep/IArc.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>
#include <joinscan/FeatureReach.h>
#include <joinscan/TileOccupancy.h>

#include <algorithm>

// Forgets all earlier marks and sizes the table for the new grid, one char a tile, row after row.
// It must run before AddLayer, which writes through the stored tiling without checking the table's
// size.
void CTileOccupancy::Reset(const CRasterTiling& tiling, int nResolution) {
  m_tiling = tiling;
  m_nResolution = nResolution;
  m_reached.assign(static_cast<size_t>(tiling.GetTileCount()), 0);
}

void CTileOccupancy::AddLayer(IPhysicLayer* pLayer) {
  IDCodeManager* pApertures = pLayer->GetDCodeManager();
  // Both column ends are included, hence the + 1. In a grid of 5 columns, row 2 with columns 1 to
  // 3 sets entries 11 to 13.
  const auto mark = [this](int nRow, int nColumn0, int nColumn1) {
    char* pRow = m_reached.data() + static_cast<size_t>(nRow) * m_tiling.nColumns;
    std::fill(pRow + nColumn0, pRow + nColumn1 + 1, 1);
  };
  // The getter is a template parameter because each kind of feature has its own accessor and
  // return type; all convert to IGraphicFeature. Deleted features mark nothing.
  const auto add = [&](int nCount, auto get) {
    for (int k = 0; k < nCount; ++k) {
      IGraphicFeature* pFeature = get(k);
      if (!pFeature->IsDeleted()) ForEachReachedTile(m_tiling, m_nResolution, kReachPixels, pFeature, pApertures, mark);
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

// Counting the value 1 is enough, since the table holds only 0 and the 1 that AddLayer writes.
long long CTileOccupancy::GetReachedCount() const {
  return std::count(m_reached.begin(), m_reached.end(), 1);
}

// A tile outside the grid counts as unreached. The size test also covers an object that was never
// Reset and has no table.
BOOL CTileOccupancy::IsReached(int nRow, int nColumn) const {
  if (nRow < 0 || nColumn < 0 || nRow >= m_tiling.nRows || nColumn >= m_tiling.nColumns) return FALSE;
  const size_t nTile = static_cast<size_t>(nRow) * m_tiling.nColumns + nColumn;
  return nTile < m_reached.size() && m_reached[nTile] != 0 ? TRUE : FALSE;
}
