// CFunction_CheckNetSpace: the driver of the net spacing check, the disc search over the edge
// pixels of each tile and the per-pair error records.
#include <strakel/Function_CheckNetSpace.h>

#include <IFunctionModuleInfo.h>
#include <base/Prompt.h>
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <IUnitInfo.h>
#include <base/ResourceScope.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IArc.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/LayerName.h>
#include <boardkeep/ILine.h>
#include <boardkeep/IPad.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>
#include <boardkeep/IIndexPainter.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <corekit/IDib.h>
#include <corekit/IMath.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <corekit/IZoom.h>

#include <algorithm>

#include "boardcheck/BoardCheckDlgs.h"
#include "res/StrakelResource.h"

namespace {

// The higher net fills the upper 32 bits and the lower net the lower ones, so nets 3 and 7 give
// 0x0000000700000003. The casts through 32 bits keep a sign from spreading into the other half.
// Callers must order the nets first, or one pair would get two keys.
std::uint64_t PairKey(int nLow, int nHigh) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(nHigh)) << 32) | static_cast<std::uint32_t>(nLow);
}

// Calls fn on every live feature of the layer's positive logic layers; stops at a FALSE.
template <class Fn>
BOOL ForEachPositiveFeature(IPhysicLayer* pLayer, Fn fn) {
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    if (pLogic->GetPolarity() == 0) continue;
    const auto each = [&fn](int n, auto get) {
      for (int k = 0; k < n; ++k) {
        IGraphicFeature* pFeature = get(k);
        // A deleted feature is passed over without ending the walk; a FALSE from fn ends it.
        if (!pFeature->IsDeleted() && !fn(pFeature)) return FALSE;
      }
      return TRUE;
    };
    // The conditions are joined by ||, so the first kind that reports FALSE keeps the remaining
    // kinds and logic layers from being visited.
    if (!each(pLogic->GetLineCount(), [pLogic](int k) { return pLogic->GetLine(k); }) ||
        !each(pLogic->GetArcCount(), [pLogic](int k) { return pLogic->GetArc(k); }) ||
        !each(pLogic->GetSurfaceCount(), [pLogic](int k) { return pLogic->GetSurface(k); }) ||
        !each(pLogic->GetTextCount(), [pLogic](int k) { return pLogic->GetText(k); }) ||
        !each(pLogic->GetPadCount(), [pLogic](int k) { return pLogic->GetPad(k); })) {
      return FALSE;
    }
  }
  return TRUE;
}

}  // namespace

// The name selects the registry key, which lets a derived check keep its own distance and
// precision apart from those of the net check.
CFunction_CheckNetSpace::CFunction_CheckNetSpace(const CString& sRegName) : m_sRegName(sRegName) {
  m_nPrecision = 100;
  const CString sKey = "Vexa-Cam\\Strakel\\" + m_sRegName;
  HKEY hKey = IReg::GetRegLoadKey(sKey);
  LoadEnvionment(hKey);
  if (hKey != nullptr) RegCloseKey(hKey);
  m_startOptions = Options();
}

CFunction_CheckNetSpace::~CFunction_CheckNetSpace() {
  Options().StoreChanged(m_startOptions);
  // The class is named so that exactly this version runs while the object is being destroyed.
  CFunction_CheckNetSpace::ResetContent();
}

COptionValues CFunction_CheckNetSpace::Options() const {
  COptionValues options("Vexa-Cam\\Strakel\\" + m_sRegName);
  SaveEnvionment(options);
  return options;
}

void CFunction_CheckNetSpace::LoadEnvionment(HKEY hKey) {
  // Defaults come first, so they hold when the key or a single value is missing. At 100 board
  // units per mil, 600 is 6 mil.
  m_nStandardDist = 600;
  m_nPrecision = 100;
  if (hKey == nullptr) return;
  LONG nDist = m_nStandardDist;
  if (IReg::RegLoadLong(hKey, "m_nStandardDist", nDist)) m_nStandardDist = nDist;
  int nPrecision = m_nPrecision;
  if (IReg::RegLoadInt(hKey, "m_nPrecision", nPrecision)) m_nPrecision = nPrecision;
  // The pixel conversion divides by the precision.
  if (m_nPrecision <= 0) m_nPrecision = 100;
}

void CFunction_CheckNetSpace::SaveEnvionment(COptionValues& options) const {
  options.DWord("m_nStandardDist", static_cast<DWORD>(m_nStandardDist));
  options.DWord("m_nPrecision", static_cast<DWORD>(m_nPrecision));
}

void CFunction_CheckNetSpace::StoreConfirmedOptions() {
  Options().StoreConfirmed(m_startOptions);
}

void CFunction_CheckNetSpace::GetDoingDescription(CString& sDescription) {
  sDescription = StrakelString(IDS_CHECK_NET_SPACING_BUSY);
}

DWORD CFunction_CheckNetSpace::GetNegColor() {
  return 0xFFFFFF;
}

void CFunction_CheckNetSpace::Initialize_DrawOnDib() {
  // The search needs pixels that carry the features' item data, which SetItemDataNet sets to net +
  // 1, and ScanDib takes the 1 off again.
  m_bPaintItemData = true;
  if (m_pDrawOnDib) m_pDrawOnDib->SetColorMode(1);
}

int CFunction_CheckNetSpace::GetNetCount(IFunctionModuleInfo* pInfo) {
  IGraphicData* pData = pInfo->GetGraphicData();
  return pData != nullptr ? pData->GetNetCount() : 0;
}

void CFunction_CheckNetSpace::FormatValue(long& nValue) const {
  // Divided as a double, so 650 at precision 100 is 6.5 when IMath::Long makes it whole. The
  // precision must not be 0, which LoadEnvionment and Initialize both see to.
  nValue = IMath::Long(static_cast<double>(nValue) / m_nPrecision);
}

void CFunction_CheckNetSpace::Output(const CString& sText) {
  if (m_pOutputWnd != nullptr) m_pOutputWnd->OutputText(sText, nullptr, nullptr);
}

BOOL CFunction_CheckNetSpace::HasPgnLayer() {
  for (const CQvRef<ILayer>& layer : m_arrLayers) {
    if (layer->GetLayerType() == LAYER_TYPE_POWERGROUND) return TRUE;
  }
  return FALSE;
}

// Brings the object back to a state from which Initialize can start. The disc rows in particular
// must be empty, because Initialize appends to them.
void CFunction_CheckNetSpace::ResetContent() {
  CFunction_AnalyzeNet::ResetContent();
  m_discReach.clear();
  m_pixelRuns.clear();
  // Clearing alone would keep the capacity, and the run lists of a dense raster can be large.
  m_pixelRuns.shrink_to_fit();
  m_pixelRowStart.clear();
  m_pNegDib.Reset();
  m_pDrlDib.Reset();
  m_pNegZoom.Reset();
  m_pNegDrawOnDib.Reset();
  delete m_pFillStack;
  // Set to null so that a second call, such as the destructor's after a finished check, does not
  // delete it again.
  m_pFillStack = nullptr;
  m_planeRuns.clear();
  m_planeRuns.shrink_to_fit();
  m_planeRowStart.clear();
  ResetErrorInfos();
  m_errorInfos.clear();
  m_notChecked.clear();
}

BOOL CFunction_CheckNetSpace::CheckDisc() {
  // The disc is 2r + 1 pixels wide, the centre included: a radius of 6 needs a tile of at least
  // 13. The 64-bit arithmetic keeps a huge radius from wrapping round and passing the test.
  const long r = RadiusPixels();
  // A disc wider than a tile cannot be searched within the tiles' overlap.
  if (2 * static_cast<long long>(r) + 1 <= m_nMaxTileSize) return TRUE;
  CString sText;
  sText.Format(StrakelString(IDS_DISC_TOO_LARGE), 2 * static_cast<long long>(r) + 1, m_nMaxTileSize);
  AfxMessageBox(sText);
  return FALSE;
}

long CFunction_CheckNetSpace::RadiusPixels() const {
  long r = m_nStandardDist;
  FormatValue(r);
  // A negative distance, which could come from the registry, gives a radius of 0 instead of a
  // negative row count.
  return std::max(r, 0L);
}

// Prepares a run in a fixed order: precision and disc size first, since the overlap follows from
// them, then the base's set-up, and after it the net count and the error lists sized by it. The
// first step that fails ends the run.
BOOL CFunction_CheckNetSpace::Initialize(IFunctionModuleInfo* pInfo, long nPrecision) {
  if (nPrecision <= 0) nPrecision = 100;
  m_nPrecision = static_cast<int>(nPrecision);
  if (!CheckDisc()) return FALSE;
  const long r = RadiusPixels();
  // Neighbouring tiles share this many pixels so that a close pair at a tile border lies whole
  // within one tile. A distance of 600 at precision 100 gives a radius of 6 and an overlap of 9.
  m_nOverlap = static_cast<int>(r) + 3;
  if (!CFunction_AnalyzeNet::Initialize(pInfo, nPrecision)) return FALSE;
  // Stores how far the disc reaches sideways in each row from its centre down, the largest dx with
  // dx * dx + dy * dy within r * r. A radius of 5 gives 5, 4, 4, 4, 3, 0. The upper half is not
  // needed, because ScanDib meets each pair from its upper pixel.
  for (long dy = 0; dy <= r; ++dy) {
    long dx = r;
    while (dx * dx + dy * dy > r * r) --dx;
    m_discReach.push_back(static_cast<int>(dx));
  }
  if (HasPgnLayer() && !InitializePlane()) return FALSE;
  m_nNetNum = GetNetCount(pInfo);
  if (m_nNetNum <= 0 || m_nNetNum > kMaxNets) {
    AfxMessageBox(StrakelString(IDS_NET_NUM_TO_MAX));
    return FALSE;
  }
  // One list per net, indexed by the higher net of a pair. AddError relies on this size when it
  // indexes by net number.
  m_errorInfos.assign(static_cast<size_t>(m_nNetNum), {});
  m_pUnitInfo = pInfo->GetUnitInfo();
  return TRUE;
}

// Moves each net up by one as item data, so that net 0 is painted as 1 and pixel value 0 stays
// free for the background. Features without a net keep -1. It stops at the first net outside the
// range and returns that number for the message.
BOOL CFunction_CheckNetSpace::SetItemDataNet(IPhysicLayer* pLayer, int* pBadNet) {
  return ForEachPositiveFeature(pLayer, [this, pBadNet](IGraphicFeature* pFeature) {
    const int nNet = pFeature->GetNet();
    if (nNet >= m_nNetNum || nNet < -1) {
      *pBadNet = nNet;
      return FALSE;
    }
    pFeature->SetItemData(nNet == -1 ? -1 : nNet + 1);
    return TRUE;
  });
}

void CFunction_CheckNetSpace::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(StrakelResources());
  m_pInfo.store(pInfo);
  IUnitInfo* pUnit = pInfo->GetUnitInfo();
  const double fScale = pUnit != nullptr ? pUnit->GetUnitScale(pUnit->GetUnit()) : 1.0;
  CCheckNetSpaceDlg dlg;
  dlg.m_nPrecision = m_nPrecision;
  dlg.m_pUnitInfo = pUnit;
  dlg.m_dStandardDist = m_nStandardDist / fScale;
  if (dlg.DoModal() != IDOK) return;
  m_nStandardDist =
      pUnit != nullptr ? pUnit->ValueFromUnit(dlg.m_dStandardDist, pUnit->GetUnit()) : IMath::Long(dlg.m_dStandardDist);
  m_nPrecision = dlg.m_nPrecision;
  // Saved before the limits are tested, so the confirmed values are kept even when the check is
  // then refused.
  StoreConfirmedOptions();
  m_pOutputWnd = pInfo->GetOutputWnd();
  if (m_pOutputWnd != nullptr) m_pOutputWnd->ResetContent();
  Output(StrakelString(IDS_CHECK_NET_SPACE) + "...");
  // Far coordinates at a fine precision are refused before anything is painted.
  m_nOverlap = static_cast<int>(RadiusPixels()) + 3;
  if (!CheckDisc() || !CheckRasterLimits(pInfo, m_nPrecision)) return;
  DoCheck(pInfo);
  ResetContent();
}

void CFunction_CheckNetSpace::DoCheck(IFunctionModuleInfo* pInfo) {
  if (!Initialize(pInfo, m_nPrecision)) return;
  IProgressBar* pBar = m_pProgressBar;
  if (pBar != nullptr) pBar->Show(TRUE);
  // Multiplied as doubles, so a large grid of tiles cannot overflow an int.
  const double fTiles = static_cast<double>(m_nRowCount) * m_nColCount;
  for (int i = 0; i < static_cast<int>(m_arrLayers.size()); ++i) {
    auto* pLayer = static_cast<IPhysicLayer*>(m_arrLayers[static_cast<size_t>(i)].Get());
    const bool bPlane = pLayer->GetLayerType() == LAYER_TYPE_POWERGROUND;
    int nBadNet = 0;
    // Plane layers skip this step, as their pixels get nets from ApplyPlaneNets. A layer with a
    // bad net number is reported and left out, and the loop goes on with the next one.
    if (!bPlane && !SetItemDataNet(pLayer, &nBadNet)) {
      CString sText;
      sText.Format(StrakelString(IDS_LAYER_NET_OUT_OF_RANGE), (const char*)LayerNameOf(pLayer), nBadNet, m_nNetNum);
      Output(sText);
      continue;
    }
    Output(LayerNameOf(pLayer));
    // The list of notes may be shorter than the list of layers, or empty, so the index is tested
    // first.
    if (i < static_cast<int>(m_notChecked.size()) && !m_notChecked[i].IsEmpty()) {
      Output(m_notChecked[i]);
      continue;
    }
    if (pBar != nullptr) pBar->SetPos(0);
    // Findings are collected per layer. Left in place, those of the previous layer would be
    // reported again and could hide a wider gap between the same nets on this one.
    ResetErrorInfos();
    m_nRowsDone = 0;
    // The percentage of the bar that one tile is worth: 25 with four tiles.
    double fShare = 100.0 / fTiles;
    if (bPlane) {
      // On a plane, preparing the nets takes two thirds of the bar and the search the last third.
      // With four tiles the share drops to 8.33, the fill gets 66.7 and the tiles together 33.3.
      fShare /= 3.0;
      DrawNegLayerOnDIB(i);
      FillDrlNetOnDIB(i, 2.0 * fShare * fTiles);
    }
    for (int nRow = 0; nRow < m_nRowCount; ++nRow) {
      for (int nColumn = 0; nColumn < m_nColCount; ++nColumn) {
        if (!IsTileSearched(i, nRow, nColumn)) {
          // A skipped tile still counts its rows, so the bar advances as if it had been searched.
          AdvanceRows(m_pDib->GetSize().cy, fShare);
          continue;
        }
        DrawLayerOnDIB(i, nRow, nColumn);
        // The shortest gap between two shapes runs between their edges, so dropping the interior
        // pixels loses no finding and leaves far fewer to search. Plane nets are laid on
        // afterwards, over the edges that remain.
        m_pDib->ExtractEdge();
        if (bPlane) ApplyPlaneNets(nRow, nColumn);
        ScanDib(fShare);
      }
    }
    ReportErrorInfos(pLayer);
  }
  if (pBar != nullptr) pBar->Show(FALSE);
  Output(StrakelString(IDS_DONE));
}

bool CFunction_CheckNetSpace::IsTileSearched(int nLayer, int nRow, int nColumn) {
  // A tile that paints something is searched in any case. An unpainted tile of an ordinary layer
  // has no pixels to compare.
  if (!PaintsNothing(nLayer, nRow, nColumn)) return true;
  // A tile of plane copper alone keeps only its outermost pixels as edges: the search finds
  // nothing there when the plane nets give them all one net.
  return IsPowerGround(nLayer) && !IsPlaneRingOneNet(nRow, nColumn);
}

// Walks the outline of the tile through the plane runs and compares each net met with the first
// one. That first net is kept across the calls of oneNet, so two sides that carry one net each but
// differ from one another are noticed too.
bool CFunction_CheckNetSpace::IsPlaneRingOneNet(int nRow, int nColumn) const {
  const CSize size = m_pDib->GetSize();
  const int x0 = m_nColStep * nColumn;
  const int y0 = PlaneRowOfTile(nRow);
  int nNet = 0;
  // The runs that ApplyPlaneNets lays over pixels [xa, xb) of the tile's row ty.
  const auto oneNet = [&](int ty, int xa, int xb) {
    const int y = y0 + ty;
    // Rows outside the raster, or a plane without runs, carry no net and so cannot disagree.
    if (y < 0 || y >= m_nHeight || m_planeRowStart.empty()) return true;
    const PLANE_RUN* pEnd = m_planeRuns.data() + m_planeRowStart[static_cast<size_t>(y) + 1];
    // The runs of a row lie in ascending order with x1 exclusive, so a binary search finds the
    // first one that ends beyond xa. With runs [0, 10) and [10, 40), a start at 10 skips the
    // first.
    const PLANE_RUN* pRun = std::partition_point(m_planeRuns.data() + m_planeRowStart[static_cast<size_t>(y)], pEnd,
                                                 [&](const PLANE_RUN& run) { return run.x1 <= x0 + xa; });
    for (; pRun != pEnd && pRun->x0 < x0 + xb; ++pRun) {
      if (nNet == 0) nNet = pRun->nValue;
      if (pRun->nValue != nNet) return false;
    }
    return true;
  };
  for (int ty = 0; ty < size.cy; ++ty) {
    const bool bEdgeRow = ty == 0 || ty == size.cy - 1;
    // The first and last rows are tested over their whole width, the rows between them just at
    // their two end pixels.
    if (bEdgeRow ? !oneNet(ty, 0, size.cx) : !oneNet(ty, 0, 1) || !oneNet(ty, size.cx - 1, size.cx)) return false;
  }
  return true;
}

// Turns a tile's share of the bar into the number of rows that make up one step: 1000 rows worth
// 25 percent give 40.
int CFunction_CheckNetSpace::RowsPerStep(int nHeight, double fShare) {
  // Counted over the tiles, so that a share below one row still moves.
  const double fRows = fShare > 0 ? nHeight / fShare : 0.0;
  // Results below one row or too large for an int fall back to the tile's height, and never to 0.
  return fRows >= 1.0 && fRows < 1e9 ? static_cast<int>(fRows) : std::max(nHeight, 1);
}

void CFunction_CheckNetSpace::AdvanceRows(int nRows, double fShare) {
  const int nRowsPerStep = RowsPerStep(nRows, fShare);
  m_nRowsDone += nRows;
  // Takes off one more than nRowsPerStep because ScanDib steps when its counter passes that
  // number, which is every 41st row for 40. Searched and skipped tiles thus move the bar at the
  // same pace, and the remainder carries over to the next tile.
  for (; m_nRowsDone > nRowsPerStep; m_nRowsDone -= nRowsPerStep + 1) {
    if (m_pProgressBar != nullptr) m_pProgressBar->StepIt();
  }
}

void CFunction_CheckNetSpace::ListPixelRuns(const std::uint32_t* pBits, int w, int h) {
  m_pixelRuns.clear();
  // One entry more than there are rows, so that row y always ends where row y + 1 begins, the last
  // row included.
  m_pixelRowStart.assign(static_cast<size_t>(h) + 1, 0);
  for (int y = 0; y < h; ++y) {
    m_pixelRowStart[static_cast<size_t>(y)] = m_pixelRuns.size();
    const std::uint32_t* pRow = pBits + static_cast<size_t>(y) * w;
    for (int x = 0; x < w;) {
      const std::uint32_t v = pRow[x];
      const int x0 = x;
      while (x < w && pRow[x] == v) ++x;
      // Background is left out, while touching pixels of different nets form separate runs. A row
      // of 0 0 5 5 7 gives [2, 4) with 5 and [4, 5) with 7.
      if (v != 0) m_pixelRuns.push_back(PIXEL_RUN{x0, x, v});
    }
  }
  m_pixelRowStart[static_cast<size_t>(h)] = m_pixelRuns.size();
}

// Looks from each edge pixel for pixels of another net within the disc. Working on runs lets it
// pass over background and stretches of the same net without reading them pixel by pixel.
void CFunction_CheckNetSpace::ScanDib(double fShare) {
  const CSize size = m_pDib->GetSize();
  const int w = size.cx;
  const int h = size.cy;
  ListPixelRuns(reinterpret_cast<const std::uint32_t*>(m_pDib->GetBits(nullptr)), w, h);
  const int nRowsPerStep = RowsPerStep(h, fShare);
  const int nDiscRows = static_cast<int>(m_discReach.size());
  // Each disc row keeps its place in its pixel row's runs: the pixels of a row are met left to
  // right, so a row's runs ending before the disc's reach are passed over once. The pairs are
  // met in the disc's scan order, row by row and left to right, as pixel by pixel.
  std::vector<size_t> next(m_discReach.size());
  bool bFound = false;
  for (int y = 0; y < h; ++y) {
    // The disc is cut off at the bottom of the tile, so no row beyond the list of row starts is
    // read.
    const int nRows = std::min(nDiscRows, h - y);
    for (int dy = 0; dy < nRows; ++dy) next[static_cast<size_t>(dy)] = m_pixelRowStart[static_cast<size_t>(y + dy)];
    const size_t nRowEnd = m_pixelRowStart[static_cast<size_t>(y) + 1];
    for (size_t i = m_pixelRowStart[static_cast<size_t>(y)]; i < nRowEnd; ++i) {
      const PIXEL_RUN run = m_pixelRuns[i];
      for (int x = run.x0; x < run.x1; ++x) {
        for (int dy = 0; dy < nRows; ++dy) {
          const int nReach = m_discReach[static_cast<size_t>(dy)];
          // In the pixel's own row the search begins to its right, and the other disc rows lie
          // below it. Each pair is therefore met once, from its upper or left pixel.
          const int xLo = dy == 0 ? x + 1 : std::max(x - nReach, 0);
          const int xHi = std::min(x + nReach, w - 1);
          const size_t nEnd = m_pixelRowStart[static_cast<size_t>(y + dy) + 1];
          // Held by reference, so the position survives from one x to the next. This works because
          // xLo does not fall as x grows, and a run once left behind stays out of reach.
          size_t& k = next[static_cast<size_t>(dy)];
          while (k < nEnd && m_pixelRuns[k].x1 <= xLo) ++k;
          // A separate index walks the runs in reach, since those starting at k may still be in
          // reach of the next pixel.
          for (size_t j = k; j < nEnd && m_pixelRuns[j].x0 <= xHi; ++j) {
            const PIXEL_RUN& other = m_pixelRuns[j];
            if (other.nValue == run.nValue) continue;
            // The run is cut to the disc's reach and each of its pixels is offered; AddError keeps
            // the nearest.
            for (int nx = std::max(other.x0, xLo); nx <= std::min(other.x1 - 1, xHi); ++nx)
              AddError(static_cast<int>(run.nValue) - 1, static_cast<int>(other.nValue) - 1, x, y, nx, y + dy);
            bFound = true;
          }
        }
      }
    }
    if (++m_nRowsDone > nRowsPerStep) {
      m_nRowsDone = 0;
      if (m_pProgressBar != nullptr) m_pProgressBar->StepIt();
    }
  }
  // The recorded points are pixels of the current tile. They must become board coordinates before
  // the next tile is drawn, as the same pixel then means another place.
  if (bFound) ConvertErrorXY();
}

// Keeps one record per pair of nets and layer, holding the two closest pixels found so far. Many
// close pixels between two nets thus end as a single line in the report.
void CFunction_CheckNetSpace::AddError(int nNetA, int nNetB, int x1, int y1, int x2, int y2) {
  const int nLow = std::min(nNetA, nNetB);
  const int nHigh = std::max(nNetA, nNetB);
  // Features without a net come out below 0 and are dropped here, as are pixel values beyond the
  // net range, which would index outside m_errorInfos.
  if (nLow < 0 || nHigh >= m_nNetNum) return;
  // The squared distance is enough for comparing and avoids a root: offsets of 3 and 4 pixels give
  // 25.
  const int d = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
  std::vector<ERROR_INFO>& list = m_errorInfos[static_cast<size_t>(nHigh)];
  // The value offered is the position the new record is about to take. A known pair returns its
  // stored position instead. Positions are kept rather than pointers because the list may move as
  // it grows.
  const auto [it, bNew] = m_pairIndex.try_emplace(PairKey(nLow, nHigh), static_cast<int>(list.size()));
  if (bNew) {
    list.push_back(ERROR_INFO{});
    list.back().nNet = nLow;
  }
  ERROR_INFO& info = list[static_cast<size_t>(it->second)];
  // An equal distance keeps the pixels found first.
  if (d >= info.nDistance) return;
  // A record already waiting for conversion is not queued again; its pixels are just replaced.
  if (info.bConverted || bNew) m_unconverted.emplace_back(nHigh, it->second);
  info.nDistance = d;
  info.ptFirst = {x1, y1};
  info.ptSecond = {x2, y2};
  // The points are pixels again, even if the record had been converted in an earlier tile. The
  // distance stays in pixels, so it can be compared from tile to tile.
  info.bConverted = false;
}

// Goes through the queued records alone, so the cost per tile depends on what changed there and
// not on the number of findings so far.
void CFunction_CheckNetSpace::ConvertErrorXY() {
  for (const auto& [nSlot, nIndex] : m_unconverted) {
    ERROR_INFO& info = m_errorInfos[static_cast<size_t>(nSlot)][static_cast<size_t>(nIndex)];
    // Converting a point twice would treat a board coordinate as a pixel, so finished records are
    // skipped.
    if (info.bConverted) continue;
    m_pZoom->DPtoLP(&info.ptFirst);
    m_pZoom->DPtoLP(&info.ptSecond);
    info.bConverted = true;
  }
  m_unconverted.clear();
}

void CFunction_CheckNetSpace::ReportErrorInfos(IPhysicLayer* pLayer) {
  if (m_pOutputWnd == nullptr) return;
  for (const std::vector<ERROR_INFO>& list : m_errorInfos) {
    for (const ERROR_INFO& info : list) {
      // Added in 64 bits, since two far coordinates such as 2000000000 and 2100000000 exceed a
      // 32-bit LONG before they are halved to 2050000000.
      const POINT mid = {static_cast<LONG>((static_cast<long long>(info.ptFirst.x) + info.ptSecond.x) / 2),
                         static_cast<LONG>((static_cast<long long>(info.ptFirst.y) + info.ptSecond.y) / 2)};
      OutputPositionLine(m_pOutputWnd, m_pUnitInfo, pLayer, mid);
    }
  }
}

void CFunction_CheckNetSpace::ResetErrorInfos() {
  for (std::vector<ERROR_INFO>& list : m_errorInfos) {
    // The inner lists are emptied while the outer one keeps its slot per net for the next layer.
    list.clear();
    list.shrink_to_fit();
  }
  // The index holds positions within those lists and the queue refers to them as well, so all
  // three must be cleared together.
  m_pairIndex.clear();
  m_unconverted.clear();
}
