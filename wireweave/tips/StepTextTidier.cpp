// The tip tidy engine: measuring, the candidate order, the obstacles with their bucket index,
// the blocking rules and the passes that place, turn, shrink or set aside each tip.
#include "tips/StepTextTidier.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IProgressBar.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/ISort.h>
#include <gdi/DC.h>
#include <gdi/Font.h>

#include <algorithm>

namespace {

constexpr int kGrid = 30;
constexpr LONG kDefaultSquare = 2000;
constexpr LONG kOwnMargin = 2500;
constexpr LONG kOtherMargin = 1500;
// Bucket side of the obstacle index: 2^14 board units (about 4 mm).
constexpr int kCellShift = 14;
constexpr LONG kCellSize = 1 << kCellShift;

CString TipText(IMapPt* pPt) {
  CString sText;
  pPt->FormatTipText(&sText, 0);
  if (sText.IsEmpty()) sText.Format("%d", pPt->GetNumber());
  return sText;
}

// Measures texts in the normal-weight Arial face of one height, in board units. A text height
// in board units runs to tens of thousands, beyond any font a device makes (the font engine
// stops at an em of 2,000 pixels), so texts are measured at a reference height and scaled.
class CTipMeasure {
public:
  CTipMeasure(CDC* pDC, int nHeight) : m_pDC(pDC), m_nHeight(nHeight) {
    if (m_pDC == nullptr) {
      m_memory.CreateCompatibleDC(nullptr);
      m_pDC = &m_memory;
    }
    m_font.CreateFont(kReferenceHeight, 0, 0, 0, 400, 0, 0, 0, 0, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, 0x20, "Arial");
    m_pOld = m_pDC->SelectObject(&m_font);
  }
  ~CTipMeasure() { m_pDC->SelectObject(m_pOld); }
  CTipMeasure(const CTipMeasure&) = delete;
  CTipMeasure& operator=(const CTipMeasure&) = delete;

  CSize Measure(const CString& sText) const {
    const CSize size = m_pDC->GetTextExtent(sText);
    return CSize(Scaled(size.cx), Scaled(size.cy));
  }

private:
  static constexpr int kReferenceHeight = 1000;

  LONG Scaled(LONG nReference) const {
    return static_cast<LONG>((static_cast<long long>(nReference) * m_nHeight + kReferenceHeight / 2) /
                             kReferenceHeight);
  }

  CDC m_memory;
  CDC* m_pDC;
  int m_nHeight;
  CFont m_font;
  CFont* m_pOld = nullptr;
};

RECT UnplacedTip(LONG nWidth, LONG nHeight) {
  return RECT{kUnplacedTip, 0, nWidth, nHeight};
}

POINT PositionOf(IMapPt* pPt) {
  POINT pt = {0, 0};
  pPt->GetPosition(&pt);
  return pt;
}

RECT Normalised(const POINT& a, const POINT& b) {
  return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

RECT Inflated(const RECT& rc, LONG n) {
  return RECT{SatSub(rc.left, n), SatSub(rc.top, n), SatAdd(rc.right, n), SatAdd(rc.bottom, n)};
}

// A trial rectangle of the size centred on (cx, cy), in 64 bits and clamped.
RECT CentredRect(std::int64_t cx, std::int64_t cy, LONG w, LONG h) {
  const std::int64_t left = cx - w / 2;
  const std::int64_t top = cy - h / 2;
  return RECT{SatLong(left), SatLong(top), SatLong(left + w), SatLong(top + h)};
}

}  // namespace

SIZE MeasureTipText(int nHeight, const CString& sText) {
  const CTipMeasure measure(nullptr, nHeight);
  const CSize size = measure.Measure(sText);
  return SIZE{size.cx, size.cy};
}

void CStepTextTidier::MakeCandidateOrder(CArray<POINT, POINT&>& order, int nGrid, double dBest) {
  const int nHalf = nGrid / 2;
  const std::int64_t r = static_cast<std::int64_t>(std::clamp(dBest, 0.0, 1e9));
  const double e = static_cast<double>(r * r);
  std::vector<SORT_DOUBLE_RECORD> records;
  for (int row = 0; row < nGrid; ++row) {
    for (int col = 0; col < nGrid; ++col) {
      if (col == nHalf && row == nHalf) continue;
      const double d = static_cast<double>((row - nHalf) * (row - nHalf) + (col - nHalf) * (col - nHalf));
      SORT_DOUBLE_RECORD record;
      record.data.nWord[0] = col;
      record.data.nWord[1] = row;
      record.fKey = d <= e ? e - d : d;
      if (col == 0 || row == 0) record.fKey -= 0.1;
      records.push_back(record);
    }
  }
  CQvRef<ISort> sort(CreateISort());
  sort->SortDoubleRecord(records.data(), static_cast<int>(records.size()));
  order.RemoveAll();
  for (const SORT_DOUBLE_RECORD& record : records) {
    POINT cell = {record.data.nWord[0], record.data.nWord[1]};
    order.Add(cell);
  }
}

void CStepTextTidier::GetMapPtRect(IMapPt* pPt, IProbeDB* pDB, RECT& rcSquare, RECT& rcTip) {
  LONG s = 0;
  IProbe* pProbe = pPt->GetTarget();
  if (pProbe != nullptr && pDB != nullptr)
    s = pDB->GetProbeSize(pProbe->GetType(), pProbe->GetTypeIndex(), TRUE, pPt->GetTargetIndex());
  if (s <= 0) s = kDefaultSquare;
  const POINT c = PositionOf(pPt);
  rcSquare = RECT{SatSub(c.x, s / 2), SatSub(c.y, s / 2), SatAdd(c.x, s / 2), SatAdd(c.y, s / 2)};
  pPt->GetTipRect(&rcTip);
}

void CStepTextTidier::CollectObstacles(IMapManager* pMap, IProbeDB* pDB, TIP_OBSTACLES& obstacles) {
  auto add = [&](IMapPt* pPt) {
    RECT rcSquare;
    RECT rcTip;
    GetMapPtRect(pPt, pDB, rcSquare, rcTip);
    obstacles.m_arMapPtRect.Add(rcSquare);
    if (rcTip.left != 0 || rcTip.top != 0 || rcTip.right != 0 || rcTip.bottom != 0) obstacles.m_arTipMapPt.Add(pPt);
  };
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = pMap->GetMapPt(i);
    if (pPt->IsDeleted() || (pPt->GetOwner() == nullptr && pPt->GetTarget() == nullptr)) continue;
    add(pPt);
  }
  for (int i = 0; i < pMap->GetMapPt2Count(); ++i) add(pMap->GetMapPt2(i));
  for (int i = 0; i < pMap->GetMapLineCount(); ++i) {
    IMapLine* pLine = pMap->GetMapLine(i);
    if (pLine->IsDeleted() || pLine->GetEnd(TRUE) == nullptr || pLine->GetEnd(FALSE) == nullptr) continue;
    POINT a = PositionOf(pLine->GetEnd(TRUE));
    POINT b = PositionOf(pLine->GetEnd(FALSE));
    obstacles.m_arLineStart.Add(a);
    obstacles.m_arLineEnd.Add(b);
  }
  if (m_bIndexed) BuildIndex(obstacles);
}

CStepTextTidier::CELL_KEY CStepTextTidier::KeyOf(LONG cx, LONG cy) {
  return (static_cast<CELL_KEY>(cx) << 32) ^ static_cast<CELL_KEY>(static_cast<std::uint32_t>(cy));
}

template <typename FN>
void CStepTextTidier::ForCells(const RECT& rc, FN visit) const {
  for (LONG cy = std::min(rc.top, rc.bottom) >> kCellShift; cy <= (std::max(rc.top, rc.bottom) >> kCellShift); ++cy)
    for (LONG cx = std::min(rc.left, rc.right) >> kCellShift; cx <= (std::max(rc.left, rc.right) >> kCellShift); ++cx)
      visit(KeyOf(cx, cy));
}

void CStepTextTidier::BuildIndex(const TIP_OBSTACLES& obstacles) {
  for (int i = 0; i < obstacles.m_arMapPtRect.GetSize(); ++i) {
    const RECT& q = obstacles.m_arMapPtRect[i];
    m_nLargestHalf = std::max(m_nLargestHalf, static_cast<LONG>((static_cast<std::int64_t>(q.right) - q.left) / 2));
    const POINT c = {Midpoint(q.left, q.right), Midpoint(q.top, q.bottom)};
    m_squares[KeyOf(c.x >> kCellShift, c.y >> kCellShift)].push_back(i);
  }
  m_tipRects.resize(static_cast<size_t>(obstacles.m_arTipMapPt.GetSize()));
  for (int i = 0; i < obstacles.m_arTipMapPt.GetSize(); ++i) {
    IMapPt* pPt = obstacles.m_arTipMapPt[i];
    m_tipOf[pPt] = i;
    pPt->GetTipRect(&m_tipRects[static_cast<size_t>(i)]);
    IndexTip(i);
  }
  // A line is kept in the cells around points half a cell apart along it, which covers every
  // cell it passes through.
  for (int i = 0; i < obstacles.m_arLineStart.GetSize(); ++i) {
    const POINT a = obstacles.m_arLineStart[i];
    const POINT b = obstacles.m_arLineEnd[i];
    const double dLength = IMath::CalDispDouble(&a, &b);
    const int nSteps = static_cast<int>(std::min(dLength / (kCellSize / 2), 1e6)) + 1;
    CELL_KEY last = 0;
    bool bAny = false;
    for (int k = 0; k <= nSteps; ++k) {
      const double t = static_cast<double>(k) / nSteps;
      const LONG x = SatLong(static_cast<std::int64_t>(a.x + (static_cast<double>(b.x) - a.x) * t));
      const LONG y = SatLong(static_cast<std::int64_t>(a.y + (static_cast<double>(b.y) - a.y) * t));
      const CELL_KEY key = KeyOf(x >> kCellShift, y >> kCellShift);
      if (bAny && key == last) continue;
      bAny = true;
      last = key;
      const LONG cx = x >> kCellShift;
      const LONG cy = y >> kCellShift;
      for (LONG dy = -1; dy <= 1; ++dy)
        for (LONG dx = -1; dx <= 1; ++dx) {
          std::vector<int>& bucket = m_lines[KeyOf(cx + dx, cy + dy)];
          if (bucket.empty() || bucket.back() != i) bucket.push_back(i);
        }
    }
  }
  m_squareStamp.assign(static_cast<size_t>(obstacles.m_arMapPtRect.GetSize()), 0);
  m_tipStamp.assign(m_tipRects.size(), 0);
  m_lineStamp.assign(static_cast<size_t>(obstacles.m_arLineStart.GetSize()), 0);
}

void CStepTextTidier::IndexTip(int nTip) {
  const RECT& rc = m_tipRects[static_cast<size_t>(nTip)];
  if (rc.left == kUnplacedTip) return;
  ForCells(rc, [&](CELL_KEY key) { m_tips[key].push_back(nTip); });
}

void CStepTextTidier::UnindexTip(int nTip) {
  const RECT& rc = m_tipRects[static_cast<size_t>(nTip)];
  if (rc.left == kUnplacedTip) return;
  ForCells(rc, [&](CELL_KEY key) {
    std::vector<int>& bucket = m_tips[key];
    bucket.erase(std::remove(bucket.begin(), bucket.end(), nTip), bucket.end());
  });
}

void CStepTextTidier::SetTip(IMapPt* pPt, const RECT& rc) {
  pPt->SetTipRect(&rc);
  if (!m_bIndexed) return;
  auto it = m_tipOf.find(pPt);
  if (it == m_tipOf.end()) return;
  UnindexTip(it->second);
  pPt->GetTipRect(&m_tipRects[static_cast<size_t>(it->second)]);
  IndexTip(it->second);
}

bool CStepTextTidier::Fresh(std::vector<unsigned>& stamps, int i) {
  unsigned& stamp = stamps[static_cast<size_t>(i)];
  if (stamp == m_nStamp) return false;
  stamp = m_nStamp;
  return true;
}

BOOL CStepTextTidier::SquareBlocks(const RECT& q, const RECT& rcTrial, const POINT& p, const POINT& a) const {
  const LONG hw = static_cast<LONG>((static_cast<std::int64_t>(q.right) - q.left) / 2);
  const CPoint c(Midpoint(q.left, q.right), Midpoint(q.top, q.bottom));
  const bool bOwn = c.x == p.x && c.y == p.y;
  if (IMath::EllipseCrossRect(c, SatAdd(hw, bOwn ? kOwnMargin : kOtherMargin), CRect(rcTrial))) return TRUE;
  if (bOwn || !IMath::RectCrossRect(CRect(q), CRect(Normalised(p, a)))) return FALSE;
  const POINT pc = {c.x, c.y};
  return IMath::PointLine(&pc, &p, &a) < hw ? TRUE : FALSE;
}

BOOL CStepTextTidier::SquaresBlock(const TIP_OBSTACLES& obstacles, const RECT& rcTrial, const POINT& p,
                                   const POINT& a) {
  if (!m_bIndexed) {
    for (int i = 0; i < obstacles.m_arMapPtRect.GetSize(); ++i)
      if (SquareBlocks(obstacles.m_arMapPtRect[i], rcTrial, p, a)) return TRUE;
    return FALSE;
  }
  RECT rcQuery = rcTrial;
  IMath::RectOrPt(&rcQuery, &p);
  rcQuery = Inflated(rcQuery, SatAdd(m_nLargestHalf, kOwnMargin + 1));
  BOOL bBlocked = FALSE;
  ForCells(rcQuery, [&](CELL_KEY key) {
    if (bBlocked) return;
    auto it = m_squares.find(key);
    if (it == m_squares.end()) return;
    for (int i : it->second)
      if (Fresh(m_squareStamp, i) && SquareBlocks(obstacles.m_arMapPtRect[i], rcTrial, p, a)) {
        bBlocked = TRUE;
        return;
      }
  });
  return bBlocked;
}

BOOL CStepTextTidier::TipsBlock(const TIP_OBSTACLES& obstacles, const RECT& rcTrial) {
  auto blocks = [&](IMapPt* pPt) {
    RECT rc;
    pPt->GetTipRect(&rc);
    return rc.left != kUnplacedTip && IMath::RectCrossRect(CRect(rc), CRect(rcTrial));
  };
  if (!m_bIndexed) {
    for (int i = 0; i < obstacles.m_arTipMapPt.GetSize(); ++i)
      if (blocks(obstacles.m_arTipMapPt[i])) return TRUE;
    return FALSE;
  }
  BOOL bBlocked = FALSE;
  ForCells(rcTrial, [&](CELL_KEY key) {
    if (bBlocked) return;
    auto it = m_tips.find(key);
    if (it == m_tips.end()) return;
    for (int i : it->second)
      if (Fresh(m_tipStamp, i) && blocks(obstacles.m_arTipMapPt[i])) {
        bBlocked = TRUE;
        return;
      }
  });
  return bBlocked;
}

BOOL CStepTextTidier::LinesBlock(const TIP_OBSTACLES& obstacles, const RECT& rcTrial) {
  auto blocks = [&](int i) {
    return IMath::LineCrossRect(CPoint(obstacles.m_arLineStart[i]), CPoint(obstacles.m_arLineEnd[i]), CRect(rcTrial));
  };
  if (!m_bIndexed) {
    for (int i = 0; i < obstacles.m_arLineStart.GetSize(); ++i)
      if (blocks(i)) return TRUE;
    return FALSE;
  }
  BOOL bBlocked = FALSE;
  ForCells(rcTrial, [&](CELL_KEY key) {
    if (bBlocked) return;
    auto it = m_lines.find(key);
    if (it == m_lines.end()) return;
    for (int i : it->second)
      if (Fresh(m_lineStamp, i) && blocks(i)) {
        bBlocked = TRUE;
        return;
      }
  });
  return bBlocked;
}

BOOL CStepTextTidier::IsPlaceBlocked(const TIP_OBSTACLES& obstacles, const RECT& rcTrial, const POINT& ptMap,
                                     const POINT& ptAnchor) {
  ++m_nStamp;
  if (!obstacles.m_bSkipMapPt && SquaresBlock(obstacles, rcTrial, ptMap, ptAnchor)) return TRUE;
  if (!obstacles.m_bSkipTip && TipsBlock(obstacles, rcTrial)) return TRUE;
  if (!obstacles.m_bSkipLine && LinesBlock(obstacles, rcTrial)) return TRUE;
  return FALSE;
}

BOOL CStepTextTidier::TryCandidates(IMapPt* pPt, const TIP_OBSTACLES& obstacles, const CArray<POINT, POINT&>& order,
                                    int nGrid, int nStep) {
  const POINT c = PositionOf(pPt);
  const int nHalf = nGrid / 2;
  RECT rcTip;
  pPt->GetTipRect(&rcTip);
  const LONG w0 = rcTip.right;
  const LONG h0 = rcTip.bottom;
  for (int o = 0; o < 2; ++o) {
    const LONG w = o == 0 ? w0 : h0;
    const LONG h = o == 0 ? h0 : w0;
    for (int k = 0; k < order.GetSize(); ++k) {
      const std::int64_t cx = c.x + static_cast<std::int64_t>(order[k].x - nHalf) * nStep;
      const std::int64_t cy = c.y + static_cast<std::int64_t>(order[k].y - nHalf) * nStep;
      const RECT rcTrial = CentredRect(cx, cy, w, h);
      RECT rcKept;
      pPt->GetTipRect(&rcKept);
      const int nKept = pPt->IsTipHorizontal();
      pPt->SetTipRect(&rcTrial);
      if (o == 1) pPt->SetTipHorizontal(static_cast<BYTE>(nKept == 0 ? 1 : 0));
      POINT ptMap;
      POINT ptAnchor;
      pPt->GetVertex(&ptMap, 0);
      pPt->GetVertex(&ptAnchor, pPt->GetVertexCount() - 1);
      pPt->SetTipRect(&rcKept);
      pPt->SetTipHorizontal(static_cast<BYTE>(nKept));
      if (IsPlaceBlocked(obstacles, rcTrial, ptMap, ptAnchor)) continue;
      if (o == 1) pPt->SetTipHorizontal(static_cast<BYTE>(nKept == 0 ? 1 : 0));
      SetTip(pPt, rcTrial);
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CStepTextTidier::PlaceTip(IMapPt* pPt, const TIP_OBSTACLES& obstacles, const CArray<POINT, POINT&>& order,
                               int nGrid, int nStep, BOOL bDownSize) {
  for (int nTry = 0; nTry < 3; ++nTry) {
    if (TryCandidates(pPt, obstacles, order, nGrid, nStep)) return TRUE;
    if (!bDownSize) return FALSE;
    RECT rc;
    pPt->GetTipRect(&rc);
    rc.right = static_cast<LONG>(static_cast<std::int64_t>(rc.right) * 3 / 4);
    rc.bottom = static_cast<LONG>(static_cast<std::int64_t>(rc.bottom) * 3 / 4);
    pPt->SetTipRect(&rc);
  }
  return FALSE;
}

void CStepTextTidier::Tidy(const CArray<IMapPt*, IMapPt*>& points, IMapManager* pMap, IFunctionModuleInfo* pInfo,
                           CDC* pDC, const TIDY_STEP_TEXT_PARA* pPara) {
  const TIDY_STEP_TEXT_PARA para = SaneTidyPara(pPara != nullptr ? *pPara : GetSharedTidyPara());
  IGraphicWnd* pWnd = pInfo != nullptr ? pInfo->GetGraphicWnd() : nullptr;
  auto* pData = pInfo != nullptr ? dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData()) : nullptr;
  const BOOL bUnits = pData != nullptr && pData->GetLayerList()->GetUnitCount(FALSE) > 0;
  int nStep = 1000;
  {
    CTipMeasure measure(pDC, para.m_nTextHeight);
    const CSize sample = measure.Measure("0000");
    nStep = PitchOf(sample.cy);
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
      IMapPt* pPt = points[i];
      const CSize size = bUnits ? sample : measure.Measure(TipText(pPt));
      pPt->SetTipHorizontal(static_cast<BYTE>(para.m_bVertText ? 0 : 1));
      const RECT rc = para.m_bVertText ? UnplacedTip(size.cy, size.cx) : UnplacedTip(size.cx, size.cy);
      pPt->SetTipRect(&rc);
    }
  }
  CArray<POINT, POINT&> order;
  MakeCandidateOrder(order, kGrid, static_cast<double>(para.m_nBestTextLineLength) / nStep);
  TIP_OBSTACLES obstacles;
  if (pMap != nullptr) CollectObstacles(pMap, pData != nullptr ? pData->GetProbeDB() : nullptr, obstacles);
  obstacles.m_bSkipLine = para.m_bIgnoreLineCross;
  IProgressBar* pBar = pInfo != nullptr ? pInfo->GetProgressBar() : nullptr;
  if (pBar != nullptr) pBar->SetPos(0);
  INT_PTR nCount = 0;
  for (INT_PTR i = 0; i < points.GetSize(); ++i) {
    PlaceOne(points[i], obstacles, order, nStep, para);
    if (++nCount > points.GetSize() / 100) {
      nCount = 0;
      if (pBar != nullptr) pBar->StepIt();
    }
    if (pWnd != nullptr && pWnd->IsStopDoing()) break;
  }
}

void CStepTextTidier::PlaceOne(IMapPt* pPt, TIP_OBSTACLES& obstacles, const CArray<POINT, POINT&>& order, int nStep,
                               const TIDY_STEP_TEXT_PARA& para) {
  const BOOL bDown = para.m_bAutoDownSize;
  if (PlaceTip(pPt, obstacles, order, kGrid, nStep, bDown)) return;
  if (!para.m_bIgnoreLineCross) {
    obstacles.m_bSkipLine = TRUE;
    const BOOL bPlaced = PlaceTip(pPt, obstacles, order, kGrid, nStep, bDown);
    obstacles.m_bSkipLine = FALSE;
    if (bPlaced) return;
  }
  if (para.m_bNotTidyNoPlace) return;
  obstacles.m_bSkipTip = TRUE;
  BOOL bPlaced = PlaceTip(pPt, obstacles, order, kGrid, nStep, bDown);
  if (!bPlaced) {
    obstacles.m_bSkipMapPt = TRUE;
    bPlaced = PlaceTip(pPt, obstacles, order, kGrid, nStep, bDown);
  }
  obstacles.m_bSkipTip = FALSE;
  obstacles.m_bSkipMapPt = FALSE;
  if (bPlaced) return;
  RECT rc;
  pPt->GetTipRect(&rc);
  const POINT c = PositionOf(pPt);
  const RECT rcAside = {SatAdd(c.x, kFallbackOffset), c.y,
                        SatLong(static_cast<std::int64_t>(c.x) + kFallbackOffset + rc.right),
                        SatLong(static_cast<std::int64_t>(c.y) + rc.bottom)};
  SetTip(pPt, rcAside);
}
