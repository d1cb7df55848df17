// The stages and methods of the path optimiser.
#include "PathOptimizer.h"

#include <corekit/ISort.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <new>
#include <memory>
#include <numeric>
#include <set>
#include <tuple>

#include "PointGrid.h"

namespace {

constexpr float kNoCandidate = 1e8f;
constexpr double kMinGain = -0.000001;
// Populations larger than this many order entries are refused like memory that can't be had.
constexpr long long kMaxPopulationEntries = 1LL << 27;

float FloatEntry(const int* pParameters, int nIndex) {
  float f = 0;
  std::memcpy(&f, &pParameters[nIndex], sizeof f);
  return f;
}

bool InSpanOpen(const std::vector<std::pair<int, int>>& spans, int i) {
  for (const auto& [s, e] : spans)
    if (s < i && i <= e) return true;
  return false;
}

bool InSpanHalf(const std::vector<std::pair<int, int>>& spans, int j) {
  for (const auto& [s, e] : spans)
    if (s <= j && j < e) return true;
  return false;
}

}  // namespace

// Calls StepIt every k / 100 + 1 finished units of a stage of k units.
class CPathOptimizer::CStepper {
public:
  CStepper(IDrlPathProgress* pProgress, int nUnits) : m_pProgress(pProgress), m_nEvery(nUnits / 100 + 1) {}
  void Done() {
    if (++m_nDone < m_nEvery) return;
    m_nDone = 0;
    if (m_pProgress) m_pProgress->StepIt();
  }

private:
  IDrlPathProgress* m_pProgress;
  int m_nEvery;
  int m_nDone = 0;
};

CPathOptimizer::CPathOptimizer(IDrlPathProgress* pProgress)
    : m_pProgress(pProgress),
      m_random(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

bool CPathOptimizer::LoadPoints(const POINT* pPoints, int n) {
  if (!Load(pPoints, n)) return false;
  try {
    m_order.resize(static_cast<std::size_t>(n));
  } catch (const std::bad_alloc&) {
    return false;
  }
  std::iota(m_order.begin(), m_order.end(), 0);
  return true;
}

double CPathOptimizer::LengthOf(const std::vector<int>& order) const {
  double fLength = 0;
  for (std::size_t k = 1; k < order.size(); ++k) fLength += Dist(order[k - 1], order[k]);
  return fLength;
}

bool CPathOptimizer::IsStopped() const { return m_pProgress && m_pProgress->IsStopped(); }
void CPathOptimizer::ShowLength(double fLength) const {
  if (m_pProgress) m_pProgress->ShowLength(fLength);
}
void CPathOptimizer::SetText(const char* sText) const {
  if (m_pProgress) m_pProgress->SetText(sText);
}
void CPathOptimizer::SetPos(int nPos) const {
  if (m_pProgress) m_pProgress->SetPos(nPos);
}

int CPathOptimizer::Rand() { return static_cast<int>(m_random() % 32768u); }

// ---- Greedy joining ----------------------------------------------------------------------

void CPathOptimizer::BuildJoinGrid(int m) {
  double fMaxX = -1e30, fMaxY = -1e30;
  m_fGridX = m_fGridY = 1e30;
  for (int p = 0; p < m; ++p) {
    m_fGridX = std::min(m_fGridX, static_cast<double>(X(p)));
    m_fGridY = std::min(m_fGridY, static_cast<double>(Y(p)));
    fMaxX = std::max(fMaxX, static_cast<double>(X(p)));
    fMaxY = std::max(fMaxY, static_cast<double>(Y(p)));
  }
  // About two points per cell.
  const double fArea = std::max((fMaxX - m_fGridX) * (fMaxY - m_fGridY), 1e-12);
  m_fGridCell = std::max(std::sqrt(2.0 * fArea / m), 1e-6);
  while ((fMaxX - m_fGridX) / m_fGridCell * ((fMaxY - m_fGridY) / m_fGridCell) > 4.0 * m + 16) m_fGridCell *= 2;
  m_nGridCols = static_cast<int>((fMaxX - m_fGridX) / m_fGridCell) + 1;
  m_nGridRows = static_cast<int>((fMaxY - m_fGridY) / m_fGridCell) + 1;
  m_joinGrid.assign(static_cast<std::size_t>(m_nGridCols) * static_cast<std::size_t>(m_nGridRows), {});
  for (int p = 0; p < m; ++p) {
    const int c = std::min(static_cast<int>((X(p) - m_fGridX) / m_fGridCell), m_nGridCols - 1);
    const int r = std::min(static_cast<int>((Y(p) - m_fGridY) / m_fGridCell), m_nGridRows - 1);
    m_joinGrid[static_cast<std::size_t>(r) * static_cast<std::size_t>(m_nGridCols) + static_cast<std::size_t>(c)].push_back(p);
  }
  m_nTreeLeaves = 1;
  while (m_nTreeLeaves < m) m_nTreeLeaves *= 2;
  m_tree.assign(2 * static_cast<std::size_t>(m_nTreeLeaves), -1);
  m_candOf.assign(static_cast<std::size_t>(m), {});
}

void CPathOptimizer::RemoveFromJoinGrid(int p) {
  const int c = std::min(static_cast<int>((X(p) - m_fGridX) / m_fGridCell), m_nGridCols - 1);
  const int r = std::min(static_cast<int>((Y(p) - m_fGridY) / m_fGridCell), m_nGridRows - 1);
  auto& cell = m_joinGrid[static_cast<std::size_t>(r) * static_cast<std::size_t>(m_nGridCols) + static_cast<std::size_t>(c)];
  cell.erase(std::find(cell.begin(), cell.end(), p));
}

void CPathOptimizer::UpdateTree(int p) {
  // Leaves hold point indices (-1 for none); an inner node holds the better of its two.
  auto better = [this](int a, int b) {
    if (a < 0) return b;
    if (b < 0) return a;
    const float fa = m_candDist[static_cast<std::size_t>(a)];
    const float fb = m_candDist[static_cast<std::size_t>(b)];
    return fb < fa || (fb == fa && b < a) ? b : a;
  };
  std::size_t k = static_cast<std::size_t>(m_nTreeLeaves + p);
  m_tree[k] = p;
  for (k /= 2; k >= 1; k /= 2) m_tree[k] = better(m_tree[2 * k], m_tree[2 * k + 1]);
}

void CPathOptimizer::SetCandidate(int p, int nCand, float fDist) {
  m_cand[p] = nCand;
  m_candDist[p] = fDist;
  if (nCand >= 0) m_candOf[static_cast<std::size_t>(nCand)].push_back(p);
  UpdateTree(p);
}

// The nearest point j > p that may still be joined and lies in another fragment (ties: the
// lowest j), searched ring by ring around p through the grid of joinable points. A ring whose
// nearest possible point is farther than the best found so far ends the search, so the answer
// is the one a scan of every j would give.
void CPathOptimizer::Recompute(int p) {
  if (m_degree[p] >= 2) {
    SetCandidate(p, -1, kNoCandidate);
    return;
  }
  const int pc = std::min(static_cast<int>((X(p) - m_fGridX) / m_fGridCell), m_nGridCols - 1);
  const int pr = std::min(static_cast<int>((Y(p) - m_fGridY) / m_fGridCell), m_nGridRows - 1);
  const int nMaxRing = std::max({pc, pr, m_nGridCols - 1 - pc, m_nGridRows - 1 - pr});
  int nBest = -1;
  double fBest = 0;
  for (int ring = 0; ring <= nMaxRing; ++ring) {
    if (nBest >= 0 && (ring - 1) * m_fGridCell * (1 - 1e-9) > fBest) break;
    for (int r = std::max(pr - ring, 0); r <= std::min(pr + ring, m_nGridRows - 1); ++r) {
      const bool bEdgeRow = r == pr - ring || r == pr + ring;
      const int nStep = bEdgeRow ? 1 : 2 * ring;
      for (int c = pc - ring; c <= pc + ring; c += std::max(nStep, 1)) {
        if (c < 0 || c >= m_nGridCols) continue;
        for (const int j : m_joinGrid[static_cast<std::size_t>(r) * static_cast<std::size_t>(m_nGridCols) + static_cast<std::size_t>(c)]) {
          if (j <= p || m_frag[j] == m_frag[p]) continue;
          const double d = Dist(p, j);
          if (nBest < 0 || d < fBest || (d == fBest && j < nBest)) {
            nBest = j;
            fBest = d;
          }
        }
      }
    }
  }
  SetCandidate(p, nBest, nBest >= 0 ? static_cast<float>(fBest) : kNoCandidate);
}

void CPathOptimizer::ReverseChain(int nFrag) {
  int nPrev = -1;
  int p = m_first[nFrag];
  while (p >= 0) {
    const int nNext = m_next[p];
    m_next[p] = nPrev;
    nPrev = p;
    p = nNext;
  }
  std::swap(m_first[nFrag], m_last[nFrag]);
}

void CPathOptimizer::Join(int a, int b) {
  const int nA = std::min(m_frag[a], m_frag[b]);
  const int nB = std::max(m_frag[a], m_frag[b]);
  const int pA = m_frag[a] == nA ? a : b;
  const int pB = pA == a ? b : a;
  for (int p = m_first[nB]; p >= 0; p = m_next[p]) m_frag[p] = nA;

  if (pA == m_first[nA] && pB != m_first[nB]) {
    // B's chain ends with pB: it goes in front of A's.
    m_next[m_last[nB]] = m_first[nA];
    m_first[nA] = m_first[nB];
  } else {
    if (pA == m_first[nA]) ReverseChain(nA);
    else if (pB != m_first[nB]) ReverseChain(nB);
    m_next[m_last[nA]] = m_first[nB];
    m_last[nA] = m_last[nB];
  }

  ++m_degree[a];
  ++m_degree[b];
  for (const int x : {a, b}) {
    if (m_degree[x] != 2) continue;
    SetCandidate(x, -1, kNoCandidate);
    RemoveFromJoinGrid(x);
    // Every point of lower index whose candidate it was looks again; the list may name points
    // that have since changed their candidate, and those are passed over.
    std::vector<int> takers;
    takers.swap(m_candOf[static_cast<std::size_t>(x)]);
    std::sort(takers.begin(), takers.end());
    takers.erase(std::unique(takers.begin(), takers.end()), takers.end());
    for (const int q : takers)
      if (q < x && m_cand[q] == x && m_candDist[q] != kNoCandidate) Recompute(q);
  }
  if (m_degree[a] < 2) Recompute(a);
  if (m_degree[b] < 2 && m_cand[b] >= 0 && m_degree[m_cand[b]] > 0) Recompute(b);
}

void CPathOptimizer::WriteChain() {
  std::size_t k = 0;
  for (int p = m_first[0]; p >= 0 && k < m_order.size(); p = m_next[p]) m_order[k++] = p;
}

bool CPathOptimizer::GreedyJoin(int m, const Groups& groups) {
  SetPos(0);
  SetText("初始化距离表...");
  m = std::min(m, m_nCount);
  if (m < 1) return true;
  m_nJoin = m;
  try {
    m_degree.assign(static_cast<std::size_t>(m), 0);
    m_frag.resize(static_cast<std::size_t>(m));
    m_first.resize(static_cast<std::size_t>(m));
    m_last.resize(static_cast<std::size_t>(m));
    m_next.assign(static_cast<std::size_t>(m), -1);
    m_cand.assign(static_cast<std::size_t>(m), -1);
    m_candDist.assign(static_cast<std::size_t>(m), kNoCandidate);
  } catch (const std::bad_alloc&) {
    return false;
  }
  std::iota(m_frag.begin(), m_frag.end(), 0);
  std::iota(m_first.begin(), m_first.end(), 0);
  std::iota(m_last.begin(), m_last.end(), 0);
  BuildJoinGrid(m);
  for (int i = 0; i < m; ++i) UpdateTree(i);

  CStepper table(m_pProgress, m - 1);
  for (int i = 0; i + 1 < m; ++i) {
    if (IsStopped()) return false;
    Recompute(i);
    table.Done();
  }

  int nJoins = 0;
  for (const auto& [nFirst, nLast] : groups) {
    if (nFirst < 0 || nLast >= m) continue;
    for (int k = nFirst; k < nLast; ++k) {
      // Overlapping groups cannot all hold: a join that would break the path is left out.
      if (m_degree[k] >= 2 || m_degree[k + 1] >= 2 || m_frag[k] == m_frag[k + 1]) continue;
      Join(k, k + 1);
      ++nJoins;
    }
  }

  SetPos(0);
  SetText("初始化路径...");
  CStepper joining(m_pProgress, m - 1);
  while (nJoins < m - 1) {
    // The point with the smallest candidate distance (lowest index on ties). A candidate that
    // has come into the point's own fragment is looked up again first: that only lengthens it,
    // so the smallest valid distance is found as a scan that renews every such candidate
    // would find it.
    int nBest = m_tree[1];
    while (nBest >= 0 && m_cand[nBest] >= 0 && m_frag[m_cand[nBest]] == m_frag[nBest]) {
      Recompute(nBest);
      nBest = m_tree[1];
    }
    if (nBest < 0 || m_candDist[nBest] >= kNoCandidate) break;
    Join(nBest, m_cand[nBest]);
    ++nJoins;
    joining.Done();
    if (IsStopped()) {
      WriteChain();
      return false;
    }
  }
  WriteChain();
  return true;
}

// ---- Neighbour lists -----------------------------------------------------------------------

bool CPathOptimizer::BuildNeighbours(double fRadius) {
  SetPos(0);
  SetText("查找相邻点...");
  const int n = m_nCount;
  try {
    m_neighbours.assign(static_cast<std::size_t>(n), {});
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The cells around a point hold every point nearer than the radius.
  CPointGrid grid;
  grid.Build(*this, n, fRadius);
  std::vector<std::pair<double, int>> near;
  CStepper steps(m_pProgress, n);
  for (int i = 0; i < n; ++i) {
    if (IsStopped()) {
      FreeNeighbours();
      return false;
    }
    near.clear();
    grid.ForEachNear(X(i), Y(i), fRadius, [&](int j) {
      if (j == i || std::fabs(static_cast<double>(Y(i)) - Y(j)) > fRadius) return;
      const double d = Dist(i, j);
      if (d < fRadius) near.emplace_back(d, j);
    });
    std::sort(near.begin(), near.end());
    std::vector<int>& list = m_neighbours[static_cast<std::size_t>(i)];
    list.reserve(near.size());
    for (const auto& entry : near) list.push_back(entry.second);
    steps.Done();
  }
  return true;
}

void CPathOptimizer::FreeNeighbours() { std::vector<std::vector<int>>().swap(m_neighbours); }

// ---- 2-opt ---------------------------------------------------------------------------------

namespace {

// Finds, for a 2-opt step from entry i, the entries j whose point C can pass the pass's first
// test |x(A) - x(C)|, |y(A) - y(C)| <= seg[i - 1] + seg[j]. Segments longer than a threshold
// are few and listed apart; for the others a bucket grid of the points gives every C within
// seg[i - 1] + threshold of A. The pass runs its own tests on them and makes the move of the
// lowest j that passes, as a scan over every j in order would.
class CTwoOptCandidates {
public:
  CTwoOptCandidates(const CPathPointSet& points, const std::vector<float>& seg, const std::vector<int>& pos)
      : m_seg(seg), m_pos(pos) {
    m_fThreshold = ChooseThreshold(points, seg);
    for (int k = 0; k < static_cast<int>(seg.size()); ++k)
      if (seg[static_cast<std::size_t>(k)] > m_fThreshold) m_long.insert(k);
    m_grid.Build(points, points.GetCount(), m_fThreshold);
  }

  /// The entries j in [jFrom, jLast] that may pass the first test from a point at (xa, ya), in
  /// no particular order.
  void Gather(double xa, double ya, double fFirstSeg, int jFrom, int jLast, std::vector<int>& out) const {
    out.clear();
    const double h = (fFirstSeg + m_fThreshold) * 1.0001 + 1e-6;
    m_grid.ForEachNear(xa, ya, h, [&](int p) {
      const int j = m_pos[static_cast<std::size_t>(p)];
      if (j >= jFrom && j <= jLast && m_seg[static_cast<std::size_t>(j)] <= m_fThreshold) out.push_back(j);
    });
    for (auto it = m_long.lower_bound(jFrom); it != m_long.end() && *it <= jLast; ++it) out.push_back(*it);
  }

  /// Segments lo..hi changed their lengths.
  void Update(int lo, int hi) {
    for (int k = lo; k <= hi; ++k) {
      if (m_seg[static_cast<std::size_t>(k)] > m_fThreshold) m_long.insert(k);
      else m_long.erase(k);
    }
  }

private:
  // Every entry looks at the long segments and at the points within its first segment plus the
  // threshold: the threshold is the length of the k-th longest segment for the k that makes
  // the two together least, k from 16 up to about one segment in two hundred.
  static double ChooseThreshold(const CPathPointSet& points, const std::vector<float>& seg) {
    std::vector<float> sorted(seg);
    std::sort(sorted.begin(), sorted.end(), std::greater<float>());
    const std::size_t nSegs = sorted.size();
    double fMinX = 1e30, fMinY = 1e30, fMaxX = -1e30, fMaxY = -1e30;
    for (int p = 0; p < points.GetCount(); ++p) {
      fMinX = std::min(fMinX, static_cast<double>(points.X(p)));
      fMinY = std::min(fMinY, static_cast<double>(points.Y(p)));
      fMaxX = std::max(fMaxX, static_cast<double>(points.X(p)));
      fMaxY = std::max(fMaxY, static_cast<double>(points.Y(p)));
    }
    const double fDensity = points.GetCount() / std::max((fMaxX - fMinX) * (fMaxY - fMinY), 1e-12);
    const double fMedian = sorted[nSegs / 2];
    double fBest = 0, fBestCost = 1e300;
    for (std::size_t k = 16; k <= nSegs / 200 + 16 && k < nSegs; k *= 2) {
      const double t = std::max(static_cast<double>(sorted[k]), 1e-6);
      const double fSide = 2 * fMedian + 4 * t;
      const double fCost = static_cast<double>(k) + fDensity * fSide * fSide;
      if (fCost < fBestCost) {
        fBestCost = fCost;
        fBest = t;
      }
    }
    return fBest > 0 ? fBest : std::max(static_cast<double>(sorted[std::min(nSegs - 1, nSegs / 200 + 16)]), 1e-6);
  }

  const std::vector<float>& m_seg;
  const std::vector<int>& m_pos;
  double m_fThreshold = 0;
  std::set<int> m_long;
  CPointGrid m_grid;
};

// Below this many points the plain loop over every pair is as quick.
constexpr int kGridFrom = 512;

}  // namespace

double CPathOptimizer::TwoOptPass(const Groups& groups) {
  const int n = static_cast<int>(m_order.size());
  std::vector<float> seg(n > 1 ? static_cast<std::size_t>(n - 1) : 0);
  for (int k = 0; k + 1 < n; ++k) seg[static_cast<std::size_t>(k)] = static_cast<float>(Dist(m_order[k], m_order[k + 1]));
  std::vector<int> pos(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) pos[static_cast<std::size_t>(m_order[k])] = k;
  std::vector<std::pair<int, int>> spans;
  for (const auto& [a, b] : groups) {
    if (a < 0 || b >= n || a >= b) continue;
    spans.emplace_back(std::min(pos[a], pos[b]), std::max(pos[a], pos[b]));
  }

  // Coordinates by path position, kept in step with the order.
  std::vector<float> px(static_cast<std::size_t>(n)), py(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) {
    px[static_cast<std::size_t>(k)] = X(m_order[k]);
    py[static_cast<std::size_t>(k)] = Y(m_order[k]);
  }
  std::unique_ptr<CTwoOptCandidates> pCandidates;
  if (n >= kGridFrom) pCandidates = std::make_unique<CTwoOptCandidates>(*this, seg, pos);

  const double fStart = PathLength();
  SetText("正在优化...");
  double fTotal = 0;
  bool bStopped = false;
  std::vector<int> candidates;
  for (;;) {
    SetPos(0);
    bool bImproved = false;
    if (n - 1 < 2) break;
    CStepper steps(m_pProgress, n - 1);
    for (int i = 1; i <= n - 2; ++i) {
      if (IsStopped()) {
        bStopped = true;
        break;
      }
      if (InSpanOpen(spans, i)) continue;
      const int a = m_order[i - 1];
      const double xa = px[static_cast<std::size_t>(i - 1)];
      const double ya = py[static_cast<std::size_t>(i - 1)];
      auto refill = [&](int jFrom) {
        if (pCandidates) {
          pCandidates->Gather(xa, ya, seg[static_cast<std::size_t>(i - 1)], jFrom, n - 2, candidates);
          return;
        }
        candidates.clear();
        for (int j = jFrom; j <= n - 2; ++j) candidates.push_back(j);
      };
      refill(i + 1);
      for (;;) {
        const int b = m_order[i];
        int nMove = -1;
        double fMoveAC = 0, fMoveBD = 0;
        for (const int j : candidates) {
          if (nMove >= 0 && j > nMove) continue;
          const double fLimit = static_cast<double>(seg[i - 1]) + seg[j];
          if (std::fabs(xa - px[j]) > fLimit || std::fabs(ya - py[j]) > fLimit) continue;
          if (!spans.empty() && InSpanHalf(spans, j)) continue;
          const int c = m_order[j];
          const int d = m_order[j + 1];
          const double dAC = Dist(a, c);
          if (dAC > fLimit) continue;
          if (std::fabs(static_cast<double>(px[i]) - px[j + 1]) > fLimit ||
              std::fabs(static_cast<double>(py[i]) - py[j + 1]) > fLimit)
            continue;
          const double dBD = Dist(b, d);
          if (dBD > fLimit) continue;
          if (dAC + dBD - seg[i - 1] - seg[j] >= kMinGain) continue;
          nMove = j;
          fMoveAC = dAC;
          fMoveBD = dBD;
        }
        if (nMove < 0) break;
        const int j = nMove;
        const double fGain = fMoveAC + fMoveBD - seg[i - 1] - seg[j];
        std::reverse(m_order.begin() + i, m_order.begin() + j + 1);
        std::reverse(px.begin() + i, px.begin() + j + 1);
        std::reverse(py.begin() + i, py.begin() + j + 1);
        for (int k = i; k <= j; ++k) pos[static_cast<std::size_t>(m_order[k])] = k;
        for (auto& [s, e] : spans)
          if (i <= s && e <= j) std::tie(s, e) = std::make_pair(i + j - e, i + j - s);
        seg[i - 1] = static_cast<float>(fMoveAC);
        seg[j] = static_cast<float>(fMoveBD);
        std::reverse(seg.begin() + i, seg.begin() + j);
        if (pCandidates) pCandidates->Update(i - 1, j);
        fTotal += fGain;
        ShowLength(fStart + fTotal);
        bImproved = true;
        // seg[i - 1] changed: the entries after j are looked up again with the new reach.
        refill(j + 1);
      }
      steps.Done();
    }
    if (!bImproved || bStopped) break;
  }
  return fTotal;
}

// ---- Segment moves -------------------------------------------------------------------------

double CPathOptimizer::MoveGain(int i, int j, int k) const {
  const auto& o = m_order;
  return Dist(o[k], o[i]) + Dist(o[j], o[k + 1]) + Dist(o[i - 1], o[j + 1]) - Dist(o[k], o[k + 1]) -
         Dist(o[i - 1], o[i]) - Dist(o[j], o[j + 1]);
}

void CPathOptimizer::MoveBlock(int i, int j, int k) {
  // The block i..j goes between entries k and k + 1, keeping its direction.
  if (k < i) std::rotate(m_order.begin() + k + 1, m_order.begin() + i, m_order.begin() + j + 1);
  else std::rotate(m_order.begin() + i, m_order.begin() + j + 1, m_order.begin() + k + 1);
}

namespace {

// The lengths of the path segments that leave and enter each point, and per point p, over the
// neighbours c2 of p: upper bounds of those lengths and lower bounds of d(p, c2) less them. A
// place next to c2 can only gain when d(p, c2) less the segment there is below what closing
// the gap gives back: a block whose gap gives back no more than the lower bound has no place,
// and a search along a list sorted by distance stops at the upper bound and passes over the
// neighbours whose own segment is too short. Bounds are made exact at the start of a pass and
// only widened after a move, which keeps them safe.
class CMoveBounds {
public:
  CMoveBounds(const CPathPointSet& points, const std::vector<std::vector<int>>& neighbours)
      : m_points(points), m_neighbours(neighbours) {}

  void Reset(const std::vector<int>& order) {
    const std::size_t n = order.size();
    m_segOut.assign(n, 0);
    m_segIn.assign(n, 0);
    for (std::size_t k = 0; k + 1 < n; ++k) {
      const double f = m_points.Dist(order[k], order[k + 1]);
      m_segOut[static_cast<std::size_t>(order[k])] = f;
      m_segIn[static_cast<std::size_t>(order[k + 1])] = f;
    }
    m_out.assign(n, 0);
    m_in.assign(n, 0);
    m_lowOut.assign(n, kNone);
    m_lowIn.assign(n, kNone);
    for (std::size_t p = 0; p < n; ++p) {
      for (const int c : m_neighbours[p]) {
        const std::size_t q = static_cast<std::size_t>(c);
        const double d = m_points.Dist(static_cast<int>(p), c);
        m_out[p] = std::max(m_out[p], m_segOut[q]);
        m_in[p] = std::max(m_in[p], m_segIn[q]);
        m_lowOut[p] = std::min(m_lowOut[p], d - m_segOut[q]);
        m_lowIn[p] = std::min(m_lowIn[p], d - m_segIn[q]);
      }
    }
  }

  /// A new segment from a to b of length f.
  void Raise(int a, int b, double f) {
    m_segOut[static_cast<std::size_t>(a)] = f;
    m_segIn[static_cast<std::size_t>(b)] = f;
    for (const int p : m_neighbours[static_cast<std::size_t>(a)]) Widen(m_out, m_lowOut, p, f, m_points.Dist(p, a));
    for (const int p : m_neighbours[static_cast<std::size_t>(b)]) Widen(m_in, m_lowIn, p, f, m_points.Dist(p, b));
  }

  double Out(int p) const { return m_out[static_cast<std::size_t>(p)]; }
  double In(int p) const { return m_in[static_cast<std::size_t>(p)]; }
  double LowOut(int p) const { return m_lowOut[static_cast<std::size_t>(p)]; }
  double LowIn(int p) const { return m_lowIn[static_cast<std::size_t>(p)]; }
  double SegOut(int p) const { return m_segOut[static_cast<std::size_t>(p)]; }
  double SegIn(int p) const { return m_segIn[static_cast<std::size_t>(p)]; }

private:
  static constexpr double kNone = 1e300;

  static void Widen(std::vector<double>& high, std::vector<double>& low, int p, double f, double d) {
    const std::size_t k = static_cast<std::size_t>(p);
    high[k] = std::max(high[k], f);
    low[k] = std::min(low[k], d - f);
  }

  const CPathPointSet& m_points;
  const std::vector<std::vector<int>>& m_neighbours;
  std::vector<double> m_segOut, m_segIn, m_out, m_in, m_lowOut, m_lowIn;
};

// Slack on the search bounds, far above the rounding of the sums they stand for.
constexpr double kBoundSlack = 1e-9;

}  // namespace

double CPathOptimizer::SegmentMovePass(const Groups& groups) {
  const int n = static_cast<int>(m_order.size());
  std::vector<int> pos(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) pos[static_cast<std::size_t>(m_order[k])] = k;
  std::vector<std::pair<int, int>> validGroups;
  for (const auto& g : groups)
    if (g.first >= 0 && g.second < n && g.first < g.second) validGroups.push_back(g);
  std::vector<std::pair<int, int>> spans(validGroups.size());
  auto updateSpans = [&] {
    for (std::size_t g = 0; g < validGroups.size(); ++g) {
      const int a = pos[static_cast<std::size_t>(validGroups[g].first)];
      const int b = pos[static_cast<std::size_t>(validGroups[g].second)];
      spans[g] = {std::min(a, b), std::max(a, b)};
    }
  };

  const double fStart = PathLength();
  SetText("正在优化...");
  double fTotal = 0;
  bool bStopped = false;
  const bool bHaveLists = static_cast<int>(m_neighbours.size()) == n;
  CMoveBounds bounds(*this, m_neighbours);
  bool bBounds = false;
  for (;;) {
    SetPos(0);
    bool bImproved = false;
    if (n - 1 < 1 || !bHaveLists) break;
    if (!bBounds) bounds.Reset(m_order);
    bBounds = true;
    CStepper steps(m_pProgress, n - 1);
    for (int i = 1; i <= n - 1; ++i) {
      if (IsStopped()) {
        bStopped = true;
        break;
      }
      updateSpans();
      if (InSpanOpen(spans, i)) continue;
      // The blocks are those ending before a neighbour c of entry i - 1; the one of the lowest
      // c that finds a place is moved. The lists run by distance, so every c is looked at and
      // the lowest one that finds a place is kept.
      int nBestC = -1;
      bool bBestFound[2] = {false, false};
      double fBestGain[2] = {0, 0};
      int nBestPlace[2] = {0, 0};
      int nBlockEnd = 0;
      const int nFirst = m_order[i];
      const double fOut1 = Dist(m_order[i - 1], nFirst);
      for (const int c : m_neighbours[static_cast<std::size_t>(m_order[i - 1])]) {
        if (nBestC >= 0 && c > nBestC) continue;
        const int j = pos[static_cast<std::size_t>(c)] - 1;
        if (!(i < j && j < n - 1) || InSpanHalf(spans, j)) continue;
        // The three lengths that do not depend on the place, taken once per block and summed
        // in the same order as MoveGain.
        // The segment entering c is the block's way out: its length is kept.
        const double fGap = Dist(m_order[i - 1], c);
        const double fOut2 = bounds.SegIn(c);
        const double fBack = fOut1 + fOut2 - fGap;
        const double fMargin = fBack + kMinGain + kBoundSlack;
        const int nLast = m_order[j];
        const bool bSearch0 = fMargin > bounds.LowOut(nFirst);
        const bool bSearch1 = fMargin > bounds.LowIn(nLast);
        if (!bSearch0 && !bSearch1) continue;
        bool bFound[2] = {false, false};
        double fGain[2] = {0, 0};
        int nPlace[2] = {0, 0};
        int nPlaceBy[2] = {0, 0};
        auto tryPlace = [&](int nSearch, int k, int c2) {
          if (k < 0 || k >= n - 1 || (i - 1 <= k && k <= j) || InSpanHalf(spans, k)) return;
          const int pk = m_order[k];
          const int pk1 = m_order[k + 1];
          const double g = Dist(pk, nFirst) + Dist(nLast, pk1) + fGap - Dist(pk, pk1) - fOut1 - fOut2;
          // The list order of the plain search is by point index: the lower one wins a tie.
          if (g < kMinGain && (!bFound[nSearch] || g < fGain[nSearch] || (g == fGain[nSearch] && c2 < nPlaceBy[nSearch]))) {
            bFound[nSearch] = true;
            fGain[nSearch] = g;
            nPlace[nSearch] = k;
            nPlaceBy[nSearch] = c2;
          }
        };
        const double fReach0 = bounds.Out(nFirst) + fMargin;
        for (const int c2 : m_neighbours[static_cast<std::size_t>(nFirst)]) {
          if (!bSearch0) break;
          const double d = Dist(nFirst, c2);
          if (d >= fReach0) break;
          if (d - bounds.SegOut(c2) < fMargin) tryPlace(0, pos[static_cast<std::size_t>(c2)], c2);
        }
        const double fReach1 = bounds.In(nLast) + fMargin;
        if (bSearch1) {
          for (const int c2 : m_neighbours[static_cast<std::size_t>(nLast)]) {
            const double d = Dist(nLast, c2);
            if (d >= fReach1) break;
            if (d - bounds.SegIn(c2) < fMargin) tryPlace(1, pos[static_cast<std::size_t>(c2)] - 1, c2);
          }
        }
        if (bFound[0] || bFound[1]) {
          nBestC = c;
          nBlockEnd = j;
          for (int s = 0; s < 2; ++s) {
            bBestFound[s] = bFound[s];
            fBestGain[s] = fGain[s];
            nBestPlace[s] = nPlace[s];
          }
        }
      }
      if (nBestC >= 0) {
        const int s = (bBestFound[1] && (!bBestFound[0] || fBestGain[1] <= fBestGain[0])) ? 1 : 0;
        const int k = nBestPlace[s];
        const int a = m_order[i - 1], b = m_order[nBlockEnd + 1], pk = m_order[k], pk1 = m_order[k + 1];
        const int nLast = m_order[nBlockEnd];
        MoveBlock(i, nBlockEnd, k);
        const int nLo = std::min(i, k + 1);
        const int nHi = std::max(nBlockEnd, k);
        for (int t = nLo; t <= nHi; ++t) pos[static_cast<std::size_t>(m_order[t])] = t;
        bounds.Raise(a, b, Dist(a, b));
        bounds.Raise(pk, nFirst, Dist(pk, nFirst));
        bounds.Raise(nLast, pk1, Dist(nLast, pk1));
        fTotal += fBestGain[s];
        ShowLength(fStart + fTotal);
        bImproved = true;
      }
      steps.Done();
    }
    if (!bImproved || bStopped) break;
  }
  return fTotal;
}

// ---- Random and exchange methods ------------------------------------------------------------

double CPathOptimizer::RandomTwoOpt(int nTries, bool bFixedEnds) {
  const int n = static_cast<int>(m_order.size());
  const int q = bFixedEnds ? n - 2 : n;
  if (q < 2) return 0;
  const double fStart = PathLength();
  double fTotal = 0;
  int nCounter = 0;
  for (;;) {
    int a = Rand() % q;
    int b = Rand() % q;
    while (b == a) b = Rand() % q;
    if (bFixedEnds) {
      ++a;
      ++b;
    }
    const int i = std::min(a, b);
    const int j = std::max(a, b);
    double fGain = 0;
    if (i > 0) fGain += Dist(m_order[i - 1], m_order[j]) - Dist(m_order[i - 1], m_order[i]);
    if (j + 1 < n) fGain += Dist(m_order[i], m_order[j + 1]) - Dist(m_order[j], m_order[j + 1]);
    if (fGain < 0) {
      std::reverse(m_order.begin() + i, m_order.begin() + j + 1);
      fTotal += fGain;
      ShowLength(fStart + fTotal);
      nCounter = 0;
    }
    if (nCounter >= nTries) break;
    ++nCounter;
    if (IsStopped()) break;
  }
  return fTotal;
}

double CPathOptimizer::ExchangeGain(int p, int q) {
  // The segments touching p and q, each counted once, before and after the exchange.
  const int n = static_cast<int>(m_order.size());
  int segs[4] = {p - 1, p, q - 1, q};
  std::sort(segs, segs + 4);
  auto sum = [&] {
    double f = 0;
    for (int k = 0; k < 4; ++k) {
      if (segs[k] < 0 || segs[k] > n - 2 || (k > 0 && segs[k] == segs[k - 1])) continue;
      f += Dist(m_order[segs[k]], m_order[segs[k] + 1]);
    }
    return f;
  };
  const double fBefore = sum();
  std::swap(m_order[p], m_order[q]);
  const double fAfter = sum();
  std::swap(m_order[p], m_order[q]);
  return fAfter - fBefore;
}

double CPathOptimizer::ExchangePass(bool bFixedEnds) {
  const int n = static_cast<int>(m_order.size());
  if (n < 2) return 0;
  const double fStart = PathLength();
  double fTotal = 0;
  auto tryPair = [&](int p, int q) {
    const double fGain = ExchangeGain(p, q);
    if (fGain >= 0) return false;
    std::swap(m_order[p], m_order[q]);
    fTotal += fGain;
    ShowLength(fStart + fTotal);
    return true;
  };
  for (;;) {
    bool bExchanged = false;
    bool bStopped = false;
    if (!bFixedEnds)
      for (int q = 1; q < n; ++q) bExchanged |= tryPair(0, q);
    for (int p = 1; p <= n - 2; ++p) {
      if (IsStopped()) {
        bStopped = true;
        break;
      }
      for (int q = p + 1; q <= n - 2; ++q) bExchanged |= tryPair(p, q);
      if (!bFixedEnds) bExchanged |= tryPair(p, n - 1);
    }
    if (bStopped || IsStopped() || !bExchanged) break;
  }
  return fTotal;
}

double CPathOptimizer::RandomExchange(int nTries) {
  const int n = static_cast<int>(m_order.size());
  if (n - 2 < 2) return 0;
  double fTotal = 0;
  int nCounter = 0;
  for (;;) {
    const int i = Rand() % (n - 2) + 1;
    int j = Rand() % (n - 2) + 1;
    while (j == i) j = Rand() % (n - 2) + 1;
    const double fGain = ExchangeGain(std::min(i, j), std::max(i, j));
    if (fGain < 0) {
      std::swap(m_order[i], m_order[j]);
      fTotal += fGain;
      nCounter = 0;
    }
    if (nCounter >= nTries) break;
    ++nCounter;
    if (IsStopped()) break;
  }
  return fTotal;
}

double CPathOptimizer::RandomSegmentMove(int nTries) {
  const int n = static_cast<int>(m_order.size());
  if (n - 2 < 2) return 0;
  const double fStart = PathLength();
  double fTotal = 0;
  int nCounter = 0;
  for (;;) {
    int a = Rand() % (n - 2);
    int b = Rand() % (n - 2);
    while (b == a) b = Rand() % (n - 2);
    const int i = std::min(a, b) + 1;
    const int j = std::max(a, b) + 1;
    const int nPlaces = (n - 3) - (j - i);
    if (nPlaces > 0) {
      const int r = Rand() % nPlaces;
      const int k = r <= i - 2 ? r : r + (j - i) + 2;
      const double fGain = MoveGain(i, j, k);
      if (fGain < 0) {
        MoveBlock(i, j, k);
        fTotal += fGain;
        ShowLength(fStart + fTotal);
        nCounter = 0;
      }
    }
    if (nCounter >= nTries) break;
    ++nCounter;
    if (IsStopped()) break;
  }
  return fTotal;
}

// ---- Populations -----------------------------------------------------------------------------

void CPathOptimizer::Improve(std::vector<int>& order, int nMethod, int nTries, bool bFixedEnds) {
  static const int kChoices[5] = {1, 2, 3, 4, 7};
  if (nMethod == 8) nMethod = kChoices[Rand() % 5];
  m_order.swap(order);
  switch (nMethod) {
    case 1: TwoOptPass({}); break;
    case 2: RandomTwoOpt(nTries, bFixedEnds); break;
    case 3: ExchangePass(bFixedEnds); break;
    case 4: RandomExchange(nTries); break;
    case 7: GreedyJoin(m_nCount, {}); break;
    default: break;
  }
  m_order.swap(order);
}

bool CPathOptimizer::InitPopulation(std::vector<std::vector<int>>& members, const int* pParameters, bool bFixedEnds) {
  const int n = static_cast<int>(m_order.size());
  const int nSize = pParameters[2];
  const int nChildren = std::max(pParameters[3], 0);
  if (nSize < 1 || static_cast<long long>(nSize) * (nChildren + 1) * n > kMaxPopulationEntries) return false;
  try {
    members.assign(static_cast<std::size_t>(nSize), std::vector<int>(static_cast<std::size_t>(n)));
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (auto& member : members) {
    std::iota(member.begin(), member.end(), 0);
    if (pParameters[7]) continue;
    // A random permutation drawn position by position; fixed ends keep 0 and n - 1 in place.
    const int nLo = bFixedEnds ? 1 : 0;
    const int nHi = bFixedEnds ? n - 2 : n - 1;
    for (int k = nLo; k < nHi; ++k) std::swap(member[k], member[k + Rand() % (nHi - k + 1)]);
  }
  if (pParameters[8])
    for (auto& member : members) Improve(member, pParameters[8], pParameters[6], bFixedEnds);
  return true;
}

void CPathOptimizer::Evolution(const int* pParameters, bool bFixedEnds) {
  std::vector<std::vector<int>> members;
  if (!InitPopulation(members, pParameters, bFixedEnds)) return;
  const int n = static_cast<int>(m_order.size());
  const int nSize = static_cast<int>(members.size());
  const int nChildren = std::max(pParameters[3], 0);
  const int nTries = pParameters[6];
  const int q = bFixedEnds ? n - 2 : n;
  std::vector<double> lengths(members.size());
  for (std::size_t k = 0; k < members.size(); ++k) lengths[k] = LengthOf(members[k]);

  ISort* pSort = CreateISort();
  if (!pSort) return;
  double fBest = 1e8;
  int nCounter = 0;
  for (;;) {
    std::vector<std::vector<int>> children;
    std::vector<double> childLengths;
    for (int m = 0; m < nSize; ++m) {
      for (int c = 0; c < nChildren; ++c) {
        std::vector<int> child = members[static_cast<std::size_t>(m)];
        double fGain = 0;
        if (q >= 2) {
          int i = 0;
          int j = 0;
          // Some short orders have no reversal that does not lengthen them: after this many
          // tries the child stays a copy of its member.
          const long long nMaxTries = 4LL * q * q + 100;
          long long nTry = 0;
          do {
            int a = Rand() % q;
            int b = Rand() % q;
            while (b == a) b = Rand() % q;
            if (bFixedEnds) {
              ++a;
              ++b;
            }
            i = std::min(a, b);
            j = std::max(a, b);
            fGain = 0;
            if (i > 0) fGain += Dist(child[i - 1], child[j]) - Dist(child[i - 1], child[i]);
            if (j + 1 < n) fGain += Dist(child[i], child[j + 1]) - Dist(child[j], child[j + 1]);
          } while (fGain > 0 && ++nTry < nMaxTries && !IsStopped());
          if (fGain > 0 && nTry >= nMaxTries) fGain = 0;
          else std::reverse(child.begin() + i, child.begin() + j + 1);
        }
        double fLength = lengths[static_cast<std::size_t>(m)] + fGain;
        if (pParameters[9]) {
          Improve(child, pParameters[9], nTries, bFixedEnds);
          fLength = LengthOf(child);
        }
        children.push_back(std::move(child));
        childLengths.push_back(fLength);
      }
    }

    std::vector<SORT_DOUBLE_RECORD> records(members.size() + children.size());
    for (std::size_t k = 0; k < records.size(); ++k) {
      records[k].data.nWord[0] = static_cast<int>(k);
      records[k].fKey = k < members.size() ? lengths[k] : childLengths[k - members.size()];
    }
    pSort->SortDoubleRecord(records.data(), static_cast<int>(records.size()));
    std::vector<bool> bKept(members.size(), false);
    std::vector<int> winners;
    for (int k = 0; k < nSize && k < static_cast<int>(records.size()); ++k) {
      const int r = records[static_cast<std::size_t>(k)].data.nWord[0];
      if (r < nSize) bKept[static_cast<std::size_t>(r)] = true;
      else winners.push_back(r - nSize);
    }
    std::size_t nNext = 0;
    for (std::size_t m = 0; m < members.size() && nNext < winners.size(); ++m) {
      if (bKept[m]) continue;
      members[m] = children[static_cast<std::size_t>(winners[nNext])];
      lengths[m] = childLengths[static_cast<std::size_t>(winners[nNext])];
      ++nNext;
    }

    const auto itBest = std::min_element(lengths.begin(), lengths.end());
    if (*itBest < fBest) {
      fBest = *itBest;
      ShowLength(fBest);
      m_order = members[static_cast<std::size_t>(itBest - lengths.begin())];
      nCounter = 0;
    }
    if (nCounter >= nTries) break;
    ++nCounter;
    if (IsStopped()) break;
  }
  pSort->Release();
}

void CPathOptimizer::GeneticInversion(const int* pParameters, bool bFixedEnds) {
  std::vector<std::vector<int>> members;
  if (!InitPopulation(members, pParameters, bFixedEnds)) return;
  const int n = static_cast<int>(m_order.size());
  const int nSize = static_cast<int>(members.size());
  const float fMutation = FloatEntry(pParameters, 4);
  const int nTries = pParameters[6];
  std::vector<double> lengths(members.size());
  for (std::size_t k = 0; k < members.size(); ++k) lengths[k] = LengthOf(members[k]);

  double fBest = 1e8;
  int nCounter = 0;
  std::vector<int> where(static_cast<std::size_t>(n));
  std::size_t nBest = 0;
  for (;;) {
    for (int m = 0; m < nSize && n >= 3; ++m) {
      std::vector<int> t = members[static_cast<std::size_t>(m)];
      for (int k = 0; k < n; ++k) where[static_cast<std::size_t>(t[k])] = k;
      int c = Rand() % n;
      // An inversion round of a member ends long before this in practice; the bound only keeps
      // a pathological partner from holding the loop.
      for (int nRound = 0; nRound < 2 * n; ++nRound) {
        int q = 0;
        if (Rand() * (1.0 / 32767) <= fMutation) {
          // Positions a random q may take: never c, and with fixed ends neither end.
          const bool bCInRange = !bFixedEnds || (c > 0 && c < n - 1);
          if ((bFixedEnds ? n - 2 : n) - (bCInRange ? 1 : 0) < 1) break;
          do q = Rand() % n;
          while (q == c || (bFixedEnds && (q == 0 || q == n - 1)));
        } else {
          const int nOther = nSize > 1 ? (m + 1 + Rand() % (nSize - 1)) % nSize : m;
          const std::vector<int>& partner = members[static_cast<std::size_t>(nOther)];
          int nAt = 0;
          while (partner[static_cast<std::size_t>(nAt)] != t[static_cast<std::size_t>(c)]) ++nAt;
          const int nFollow = nAt + 1 < n ? partner[static_cast<std::size_t>(nAt + 1)] : partner[static_cast<std::size_t>(nAt - 1)];
          q = where[static_cast<std::size_t>(nFollow)];
        }
        if (q == c - 1 || q == c + 1 || (bFixedEnds && (q == 0 || q == n - 1))) break;
        const int nLo = c < q ? c + 1 : q;
        const int nHi = c < q ? q : c - 1;
        std::reverse(t.begin() + nLo, t.begin() + nHi + 1);
        for (int k = nLo; k <= nHi; ++k) where[static_cast<std::size_t>(t[k])] = k;
        c += c < q ? 1 : -1;
        if (IsStopped()) break;
      }
      const double fLength = LengthOf(t);
      if (fLength <= lengths[static_cast<std::size_t>(m)]) {
        members[static_cast<std::size_t>(m)] = std::move(t);
        lengths[static_cast<std::size_t>(m)] = fLength;
      }
    }
    nBest = static_cast<std::size_t>(std::min_element(lengths.begin(), lengths.end()) - lengths.begin());
    if (lengths[nBest] < fBest) {
      fBest = lengths[nBest];
      ShowLength(fBest);
      nCounter = 0;
    }
    if (nCounter >= nTries) break;
    ++nCounter;
    if (IsStopped()) break;
  }
  m_order = members[nBest];
}

void CPathOptimizer::RunMethod(int nMethod, const int* pParameters, bool bFixedEnds) {
  switch (nMethod) {
    case 1: TwoOptPass({}); break;
    case 2: RandomTwoOpt(pParameters[6], bFixedEnds); break;
    case 3: ExchangePass(bFixedEnds); break;
    case 4: RandomExchange(pParameters[6]); break;
    case 5:
      if (BuildNeighbours(FloatEntry(pParameters, 5))) SegmentMovePass({});
      FreeNeighbours();
      break;
    case 6: RandomSegmentMove(pParameters[6]); break;
    case 7: GreedyJoin(m_nCount, {}); break;
    case 9: Evolution(pParameters, bFixedEnds); break;
    case 10: GeneticInversion(pParameters, bFixedEnds); break;
    default: break;
  }
}
