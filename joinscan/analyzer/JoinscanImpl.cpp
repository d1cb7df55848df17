// CJoinscanImpl: one analysis walks every tile of every layer once, labels its copper, carries
// labels across the pixel line that neighbouring tiles share, reads each object's label at its
// reference point and each hole's label at its centre, joins the layers through the holes and
// numbers the joined labels as nets.
#include "analyzer/JoinscanImpl.h"

#include <joinscan/INetAnalyzeInfo.h>

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "analyzer/LabelTable.h"
#include "analyzer/TileLabeler.h"
#include "res/JoinscanResource.h"

namespace {

struct CHoleLayer {
  int nHoles = 0;
  std::vector<POINT> centres;
  std::vector<LONG> sizes;
  int nFrom = 0;
  int nTo = 0;
  std::vector<int> grid;  // hole x layer count + layer: the hole's label on that layer
  std::vector<int> nets;
};

struct CLayerObjects {
  int nObjects = 0;
  std::vector<int> first;  // label of the object's first drawn pixels
  std::vector<int> point;  // label at the object's reference point
};

// Progress over 2 x layers x tiles steps.
class CProgress {
public:
  void Start(INetAnalyzeInfo* pInfo, long long nSteps) {
    m_pInfo = pInfo;
    m_nSteps = nSteps;
    m_nIncrement = nSteps > 0 && nSteps < 50 ? static_cast<int>(100 / nSteps) : 1;
    m_pInfo->SetPos(0);
  }
  void Step() {
    if (m_nSteps >= 50 && ++m_nCounter <= m_nSteps / 100) return;
    m_nCounter = 0;
    m_nPos = std::min(100, m_nPos + m_nIncrement);
    m_pInfo->SetPos(m_nPos);
  }

private:
  INetAnalyzeInfo* m_pInfo = nullptr;
  long long m_nSteps = 0;
  long long m_nCounter = 0;
  int m_nIncrement = 1;
  int m_nPos = 0;
};

class CAnalysis {
public:
  CAnalysis(CJoinscanImpl& owner, INetAnalyzeInfo* pInfo) : m_owner(owner), m_pInfo(pInfo), m_labeler(m_labels) {}
  BOOL Run();

private:
  void PrepareHoles();
  void PrepareCanvas();
  bool AnalyzeLayer(int nLayer);
  void DrawTile(int nLayer, int nRow, int nColumn);
  void ExchangeEdges(int nRow, int nColumn);
  void LabelTile(int nRow, int nColumn);
  void ReadReferencePoints(int nLayer, int nRow, int nColumn);
  void KeepEdges(int nRow, int nColumn);
  void ReadHoles(int nLayer);
  void LinkHoles();
  void NumberNets();

  LONG& Pixel(int x, int y) { return m_pBits[static_cast<size_t>(y) * m_nWidth + x]; }

  CJoinscanImpl& m_owner;
  INetAnalyzeInfo* m_pInfo;
  CLabelTable m_labels;
  CTileLabeler m_labeler;
  CProgress m_progress;
  int m_nLayers = 0;
  std::vector<CHoleLayer> m_holeLayers;
  std::vector<CLayerObjects> m_layers;
  LONG* m_pBits = nullptr;
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nRows = 0;
  int m_nColumns = 0;
  std::vector<LONG> m_leftColumn;
  std::vector<LONG> m_bottomRows;
  std::vector<POINT> m_points;
};

void CAnalysis::PrepareHoles() {
  m_holeLayers.resize(std::max(0, m_pInfo->GetPthLayerCount()));
  for (size_t p = 0; p < m_holeLayers.size(); ++p) {
    CHoleLayer& holes = m_holeLayers[p];
    const int nPth = static_cast<int>(p);
    holes.nHoles = std::max(0, m_pInfo->GetPthLayerHoleCount(nPth));
    if (holes.nHoles == 0) continue;
    holes.centres.assign(holes.nHoles, POINT{0, 0});
    holes.sizes.assign(holes.nHoles, 0);
    m_pInfo->GetPthLayerHoleCenters(nPth, holes.centres.data(), holes.sizes.data());
    m_pInfo->GetPthLayerFromEnd(nPth, &holes.nFrom, &holes.nTo);
    holes.grid.assign(static_cast<size_t>(holes.nHoles) * m_nLayers, -1);
    holes.nets.assign(holes.nHoles, -1);
  }
}

void CAnalysis::PrepareCanvas() {
  m_pInfo->GetDIBInfo(&m_pBits, &m_nWidth, &m_nHeight);
  m_pInfo->GetAnalyzeNeedTimes(&m_nRows, &m_nColumns);
  if (m_pBits == nullptr || m_nWidth < 1 || m_nHeight < 1) m_nRows = m_nColumns = 0;
  m_nRows = std::max(0, m_nRows);
  m_nColumns = std::max(0, m_nColumns);
  m_labeler.SetCanvas(m_pBits, m_nWidth, m_nHeight);
  m_leftColumn.assign(m_nRows > 0 ? m_nHeight : 0, 0);
  m_bottomRows.assign(m_nRows > 1 ? static_cast<size_t>(m_nColumns) * m_nWidth : 0, 0);
  m_progress.Start(m_pInfo, 2LL * m_nLayers * m_nRows * m_nColumns);
}

void CAnalysis::DrawTile(int nLayer, int nRow, int nColumn) {
  m_pInfo->DrawLayerOnDIB(nLayer, nRow, nColumn);
  // A pixel with its top bit set would read as a label: it is outside the contract, no copper.
  const size_t nPixels = static_cast<size_t>(m_nWidth) * m_nHeight;
  LONG* const pBits = m_pBits;  // a local pointer: the stores cannot touch it
  for (size_t i = 0; i < nPixels; ++i) pBits[i] = std::max<LONG>(pBits[i], 0);
}

void CAnalysis::ExchangeEdges(int nRow, int nColumn) {
  if (nColumn > 0) {
    for (int y = 0; y < m_nHeight; ++y) std::swap(Pixel(0, y), m_leftColumn[y]);
  }
  if (nRow == 0) return;
  LONG* pSegment = m_bottomRows.data() + static_cast<size_t>(nColumn) * m_nWidth;
  LONG* pRow = &Pixel(0, m_nHeight - 1);
  int x = 0;
  if (pRow[0] < 0) {
    pSegment[0] = nColumn > 0 ? m_leftColumn[m_nHeight - 1] : 0;
    x = 1;
  }
  for (; x < m_nWidth; ++x) std::swap(pRow[x], pSegment[x]);
}

void CAnalysis::LabelTile(int nRow, int nColumn) {
  if (nColumn > 0) {
    for (int y = 0; y < m_nHeight; ++y) {
      LONG& v = Pixel(0, y);
      if (v >= 0) continue;
      const int nLabel = CTileLabeler::LabelOf(v);
      v = m_leftColumn[y];
      if (v > 0) m_labeler.Fill(0, y, nLabel);
    }
  }
  if (nRow > 0) {
    const LONG* pSegment = m_bottomRows.data() + static_cast<size_t>(nColumn) * m_nWidth;
    for (int x = 0; x < m_nWidth; ++x) {
      LONG& v = Pixel(x, m_nHeight - 1);
      if (v >= 0) continue;
      const int nLabel = CTileLabeler::LabelOf(v);
      v = pSegment[x];
      if (v > 0) m_labeler.Fill(x, m_nHeight - 1, nLabel);
    }
  }
  m_labeler.LabelRest();
}

void CAnalysis::ReadReferencePoints(int nLayer, int nRow, int nColumn) {
  int nCount = 0;
  m_pInfo->BeforeBackupOnDIB(nLayer, nRow, nColumn, nullptr, &nCount);
  nCount = std::max(0, nCount);
  m_points.assign(std::max(1, nCount), POINT{INetAnalyzeInfo::kAbsentPoint, INetAnalyzeInfo::kAbsentPoint});
  m_pInfo->BeforeBackupOnDIB(nLayer, nRow, nColumn, m_points.data(), &nCount);
  // Surplus points beyond the objects counted are outside the contract and ignored.
  CLayerObjects& objects = m_layers[nLayer];
  const int nLast = std::min({nCount, static_cast<int>(m_points.size()), objects.nObjects + 1});
  for (int k = 1; k < nLast; ++k) {
    const POINT pt = m_points[k];
    if (objects.point[k] != -1 || pt.x < 0 || pt.y < 0 || pt.x >= m_nWidth || pt.y >= m_nHeight) continue;
    const LONG v = Pixel(pt.x, pt.y);
    if (v < 0) objects.point[k] = CTileLabeler::LabelOf(v);
  }
}

void CAnalysis::KeepEdges(int nRow, int nColumn) {
  if (nColumn < m_nColumns - 1) {
    for (int y = 0; y < m_nHeight; ++y) m_leftColumn[y] = Pixel(m_nWidth - 1, y);
  }
  if (nRow < m_nRows - 1) {
    std::copy_n(m_pBits, m_nWidth, m_bottomRows.data() + static_cast<size_t>(nColumn) * m_nWidth);
  }
}

void CAnalysis::ReadHoles(int nLayer) {
  for (CHoleLayer& holes : m_holeLayers) {
    if (holes.nHoles == 0 || nLayer < holes.nFrom || nLayer > holes.nTo) continue;
    for (int j = 0; j < holes.nHoles; ++j) {
      POINT pt = holes.centres[j];
      m_pInfo->DIBLPtoDP(&pt);
      if (pt.x < 0 || pt.y < 0 || pt.x >= m_nWidth || pt.y >= m_nHeight) continue;
      const LONG v = Pixel(pt.x, pt.y);
      int nLabel = -1;
      if (v < 0) {
        nLabel = CTileLabeler::LabelOf(v);
      } else {
        nLabel = m_labeler.DiscSearch(pt.x, pt.y, m_pInfo->DIBLPtoDP(holes.sizes[j]) / 2);
      }
      if (nLabel >= 0) holes.grid[static_cast<size_t>(j) * m_nLayers + nLayer] = nLabel;
    }
  }
}

bool CAnalysis::AnalyzeLayer(int nLayer) {
  CLayerObjects& objects = m_layers[nLayer];
  objects.nObjects = std::max(0, m_pInfo->GetObjCount(nLayer));
  if (objects.nObjects == 0) return true;
  if (m_owner.IsStopped()) return false;
  m_pInfo->SetBarText(m_pInfo->GetLayerName(nLayer));
  objects.first.assign(static_cast<size_t>(objects.nObjects) + 1, -1);
  objects.point.assign(static_cast<size_t>(objects.nObjects) + 1, -1);
  m_labeler.SetObjects(objects.first.data(), objects.nObjects);
  for (int r = 0; r < m_nRows; ++r) {
    for (int c = 0; c < m_nColumns; ++c) {
      if (m_owner.IsStopped()) return false;
      DrawTile(nLayer, r, c);
      m_progress.Step();
      ExchangeEdges(r, c);
      LabelTile(r, c);
      ReadReferencePoints(nLayer, r, c);
      KeepEdges(r, c);
      ReadHoles(nLayer);
      m_progress.Step();
    }
  }
  return true;
}

void CAnalysis::LinkHoles() {
  for (CHoleLayer& holes : m_holeLayers) {
    for (int j = 0; j < holes.nHoles; ++j) {
      int nPrevious = -1;
      for (int i = 0; i < m_nLayers; ++i) {
        const int nLabel = holes.grid[static_cast<size_t>(j) * m_nLayers + i];
        if (nLabel < 0) continue;
        if (nPrevious >= 0) m_labels.Merge(nPrevious, nLabel);
        nPrevious = nLabel;
      }
      holes.nets[j] = nPrevious;
    }
  }
}

void CAnalysis::NumberNets() {
  std::vector<char> used(m_labels.GetCount(), 0);
  for (CLayerObjects& objects : m_layers) {
    for (size_t k = 0; k < objects.first.size(); ++k) {
      if (objects.first[k] == -1) objects.first[k] = objects.point[k];
      if (objects.first[k] >= 0) used[objects.first[k]] = 1;
    }
  }
  m_labels.Number(used);
  int nHighest = -1;
  for (int i = 0; i < m_nLayers; ++i) {
    CLayerObjects& objects = m_layers[i];
    if (objects.nObjects == 0) continue;
    for (int& nEntry : objects.first) {
      if (nEntry < 0) continue;
      nEntry = m_labels.NetOf(nEntry);
      nHighest = std::max(nHighest, nEntry);
    }
    m_pInfo->SetObjNets(i, objects.first.data());
  }
  for (size_t p = 0; p < m_holeLayers.size(); ++p) {
    CHoleLayer& holes = m_holeLayers[p];
    if (holes.nHoles == 0) continue;
    for (int& nNet : holes.nets) nNet = m_labels.NetOf(nNet);
    m_pInfo->SetPthNets(static_cast<int>(p), holes.nets.data());
  }
  m_pInfo->SetNetCount(nHighest + 1);
}

BOOL CAnalysis::Run() {
  m_nLayers = m_pInfo->GetLayerCount();
  if (m_nLayers <= 0) return FALSE;
  m_pInfo->SetBarText(JoinscanString(IDS_INITIALIZE_NET));
  m_layers.resize(m_nLayers);
  PrepareHoles();
  PrepareCanvas();
  bool bGoOn = true;
  for (int i = 0; i < m_nLayers && bGoOn; ++i) bGoOn = AnalyzeLayer(i);
  if (bGoOn && !m_holeLayers.empty()) {
    bGoOn = !m_owner.IsStopped();
    if (bGoOn) {
      m_pInfo->SetBarText(JoinscanString(IDS_NET_LINKING) + "...");
      LinkHoles();
    }
  }
  if (bGoOn) bGoOn = !m_owner.IsStopped();
  if (!bGoOn) {
    m_pInfo->SetNetCount(0);
    return FALSE;
  }
  m_owner.SetLabelCount(m_labels.GetCount());
  NumberNets();
  return m_owner.IsStopped() ? FALSE : TRUE;
}

}  // namespace

bool CJoinscanImpl::IsStopped() {
  if (m_pInfo->IsStop() == 0) return false;
  if (!m_bStopReported) {
    m_bStopReported = TRUE;
    m_pInfo->SetBarText(JoinscanString(IDS_ERROR) + ": " + JoinscanString(IDS_USER_TO_STOP));
  }
  return true;
}

BOOL CJoinscanImpl::Analyze(INetAnalyzeInfo* pInfo) {
  if (pInfo == nullptr) return FALSE;
  m_pInfo = pInfo;
  m_bStopReported = FALSE;
  BOOL bResult = FALSE;
  try {
    CAnalysis analysis(*this, pInfo);
    bResult = analysis.Run();
  } catch (const std::bad_alloc&) {
    bResult = FALSE;
  }
  m_pInfo = nullptr;
  return bResult;
}

IJoinscan* CreateIJoinscan() {
  return new (std::nothrow) CJoinscanImpl();
}
