// Scan conversion of polygons, ellipses and wide strokes.
#include "Rasterizer.h"

#include "CoverageMask.h"
#include "RowSpans.h"

#include <gdi/GdiTypes.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

namespace gdi {

namespace {

constexpr double kEps = 1e-9;

struct Edge {
  int yTop;
  int yBot;
  int64_t xTop;
  int64_t dx;
  int64_t dy;
  int dir;
  // The polygons counted together: 0 for a fill's own, a cut-out's number in a fill with cut-outs.
  int group;
  // The stepping state, each next to its own step: kept apart, the two sums stay two scalar
  // sums, which read back at once what the last step stored.
  int64_t xi;
  int64_t q;
  int64_t num;
  int64_t r;
  // The crossing of row y: its rows times its slope may pass 64 bits, its floor never does. An
  // edge mostly starts on its own top row.
  void StartAt(int y) {
    const int64_t nRows = int64_t(y) - yTop;
    int64_t t = 0;
    if (nRows == 0) {
      xi = xTop;
      num = 0;
    } else if (!__builtin_mul_overflow(nRows, dx, &t)) {
      const int64_t f = FloorDiv(t, dy);
      xi = xTop + f;
      num = t - f * dy;
    } else {
      StartFar(nRows);
    }
  }
  void StartFar(int64_t nRows) {
    const __int128 t = __int128(nRows) * dx;
    __int128 f = t / dy;
    if (t % dy < 0) --f;
    xi = xTop + int64_t(f);
    num = int64_t(t - f * dy);
  }
  void Step() {
    xi += q;
    num += r;
    if (num >= dy) { num -= dy; ++xi; }
  }
  // The first pixel on or right of the edge in the current row.
  int64_t CeilX() const { return xi + (num > 0 ? 1 : 0); }
};

// An edge where it crosses the current row: the first pixel on or right of it, and its
// direction. The crossings of a row lie side by side, so that ordering and painting them reads
// the edges themselves only to step them.
struct Crossing {
  int64_t cx;
  int dir;
  Edge* pEdge;
};

// Puts the crossing at position i among the ones before it, ordered by where they lie; crossings
// at the same place keep their order. Returns the places moved past.
int64_t MoveIn(Crossing* pActive, size_t i, const Crossing& c) {
  const size_t nFrom = i;
  for (; i > 0 && c.cx < pActive[i - 1].cx; --i) pActive[i] = pActive[i - 1];
  pActive[i] = c;
  return int64_t(nFrom - i);
}

// Edges steeper than this bound a convex piece's rows as half-planes.
constexpr double kSteepEdge = 1e-3;

// A convex piece of a wide stroke: a polygon of up to six points, or a disc.
struct Piece {
  bool bDisc = false;
  DPoint p[6];
  int n = 0;
  DPoint c{0, 0};
  double r = 0;
  double ymin = 0, ymax = 0;
  // The polygon as half-planes: on row y, each edge bounds x by x0 + slope * y, the edges of
  // the left side from below and those of the right side from above. Only when every slanted
  // edge is steep enough.
  bool bHalfPlanes = false;
  int nLower = 0, nUpper = 0;
  double lowX0[6] = {}, lowSlope[6] = {}, upX0[6] = {}, upSlope[6] = {};
  void Finish() {
    if (bDisc) { ymin = c.y - r; ymax = c.y + r; return; }
    ymin = ymax = p[0].y;
    for (int i = 1; i < n; ++i) { ymin = std::min(ymin, p[i].y); ymax = std::max(ymax, p[i].y); }
    SetUpHalfPlanes();
  }
  void SetUpHalfPlanes() {
    double area2 = 0;
    for (int i = 0; i < n; ++i) area2 += p[i].x * p[(i + 1) % n].y - p[(i + 1) % n].x * p[i].y;
    if (std::fabs(area2) < 1e-6) return;
    const double orient = area2 > 0 ? 1.0 : -1.0;
    for (int i = 0; i < n; ++i) {
      const DPoint& a = p[i];
      const DPoint& b = p[(i + 1) % n];
      const double dx = b.x - a.x, dy = b.y - a.y;
      if (std::fabs(dy) < kEps) continue;
      if (std::fabs(dy) < kSteepEdge) return;
      const double slope = dx / dy;
      const double x0 = a.x - a.y * slope;
      if (orient * dy < 0) {
        lowSlope[nLower] = slope;
        lowX0[nLower++] = x0;
      } else {
        upSlope[nUpper] = slope;
        upX0[nUpper++] = x0;
      }
    }
    bHalfPlanes = true;
  }
  bool Row(double y, double& xl, double& xr) const {
    if (y < ymin - kEps || y > ymax + kEps) return false;
    if (bDisc) {
      const double dy = y - c.y;
      const double h = std::sqrt(std::max(0.0, r * r - dy * dy));
      xl = c.x - h;
      xr = c.x + h;
      return true;
    }
    if (bHalfPlanes) {
      double lo = -HUGE_VAL, hi = HUGE_VAL;
      for (int i = 0; i < nLower; ++i) lo = std::max(lo, lowX0[i] + lowSlope[i] * y);
      for (int i = 0; i < nUpper; ++i) hi = std::min(hi, upX0[i] + upSlope[i] * y);
      if (lo <= hi) {
        xl = lo;
        xr = hi;
        return true;
      }
    }
    return Crossings(y, xl, xr);
  }
  // The row through the edges themselves: what a row grazing a corner needs.
  bool Crossings(double y, double& xl, double& xr) const {
    bool any = false;
    for (int i = 0; i < n; ++i) {
      const DPoint& a = p[i];
      const DPoint& b = p[(i + 1) % n];
      double x0, x1;
      if (std::fabs(a.y - b.y) < kEps) {
        if (std::fabs(y - a.y) > kEps) continue;
        x0 = std::min(a.x, b.x);
        x1 = std::max(a.x, b.x);
      } else {
        if (y < std::min(a.y, b.y) - kEps || y > std::max(a.y, b.y) + kEps) continue;
        const double t = std::clamp((y - a.y) / (b.y - a.y), 0.0, 1.0);
        x0 = x1 = a.x + t * (b.x - a.x);
      }
      if (!any) { xl = x0; xr = x1; any = true; }
      else { xl = std::min(xl, x0); xr = std::max(xr, x1); }
    }
    return any;
  }
};

class CStrokeBuilder {
public:
  // nPieces: room for the pieces the path will give, made once.
  CStrokeBuilder(double r, unsigned capJoin, size_t nPieces) : m_r(r), m_nCap(capJoin & PS_ENDCAP_MASK), m_nJoin(capJoin & PS_JOIN_MASK) {
    m_pieces.reserve(nPieces);
  }

  void Segment(DPoint a, DPoint b, bool capA, bool capB) {
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    if (len < kEps) {
      if (m_nCap == PS_ENDCAP_ROUND) Disc(a);
      else if (m_nCap == PS_ENDCAP_SQUARE) Quad({a.x - m_r, a.y - m_r}, {a.x + m_r, a.y - m_r}, {a.x + m_r, a.y + m_r}, {a.x - m_r, a.y + m_r});
      return;
    }
    const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
    if (m_nCap == PS_ENDCAP_SQUARE) {
      if (capA) { a.x -= ux * m_r; a.y -= uy * m_r; }
      if (capB) { b.x += ux * m_r; b.y += uy * m_r; }
    }
    const double nx = -uy * m_r, ny = ux * m_r;
    Quad({a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny});
    if (m_nCap == PS_ENDCAP_ROUND) {
      if (capA) Disc(a);
      if (capB) Disc(b);
    }
  }

  void Join(DPoint prev, DPoint p, DPoint next) {
    if (m_nJoin == PS_JOIN_ROUND) { Disc(p); return; }
    const double l1 = std::hypot(p.x - prev.x, p.y - prev.y), l2 = std::hypot(next.x - p.x, next.y - p.y);
    if (l1 < kEps || l2 < kEps) return;
    const DPoint d1{(p.x - prev.x) / l1, (p.y - prev.y) / l1}, d2{(next.x - p.x) / l2, (next.y - p.y) / l2};
    const double cross = d1.x * d2.y - d1.y * d2.x;
    if (std::fabs(cross) < kEps) return;
    const double s = cross > 0 ? -1.0 : 1.0;
    const DPoint n1{-d1.y * s * m_r, d1.x * s * m_r}, n2{-d2.y * s * m_r, d2.x * s * m_r};
    const DPoint a{p.x + n1.x, p.y + n1.y}, b{p.x + n2.x, p.y + n2.y};
    const double cosHalf = std::sqrt(std::max(0.0, (1 + d1.x * d2.x + d1.y * d2.y) / 2));
    if (m_nJoin == PS_JOIN_MITER && cosHalf > 0.1) {
      const double k = 1.0 / (1 + (n1.x * n2.x + n1.y * n2.y) / (m_r * m_r));
      const DPoint m{p.x + (n1.x + n2.x) * k, p.y + (n1.y + n2.y) * k};
      Quad(p, a, m, b);
      return;
    }
    Piece pc;
    pc.p[0] = p; pc.p[1] = a; pc.p[2] = b; pc.n = 3;
    Add(pc);
  }

  const std::vector<Piece>& Pieces() const { return m_pieces; }

private:
  void Disc(DPoint c) {
    Piece pc;
    pc.bDisc = true;
    pc.c = c;
    pc.r = m_r;
    Add(pc);
  }
  void Quad(DPoint a, DPoint b, DPoint c, DPoint d) {
    Piece pc;
    pc.p[0] = a; pc.p[1] = b; pc.p[2] = c; pc.p[3] = d; pc.n = 4;
    Add(pc);
  }
  void Add(Piece& pc) {
    pc.Finish();
    m_pieces.push_back(pc);
  }

  double m_r;
  unsigned m_nCap;
  unsigned m_nJoin;
  std::vector<Piece> m_pieces;
};

// Floor and ceiling of values inside the int range, by truncation.
int FloorInt(double v) {
  const int i = static_cast<int>(v);
  return i - (v < i ? 1 : 0);
}

int CeilInt(double v) {
  const int i = static_cast<int>(v);
  return i + (v > i ? 1 : 0);
}

// Paints rows given by their real ends: the pixels whose centres lie between them, within the
// clip box. Ends beyond the clip box are first brought to just outside it, where the span's
// clipped ends come out the same.
class CRowEmitter {
public:
  CRowEmitter(const RECT& clip, ISpanSink& sink)
      : m_left(clip.left - 1.0), m_right(clip.right + 1.0), m_nLeft(clip.left), m_nRight(clip.right), m_sink(sink) {}
  void Row(int y, double xl, double xr) const {
    if (m_nLeft >= m_nRight || std::isnan(xl) || std::isnan(xr)) return;
    const int lo = std::max(CeilInt(std::clamp(xl - kEps, m_left, m_right)), m_nLeft);
    const int hi = std::min(FloorInt(std::clamp(xr + kEps, m_left, m_right)) + 1, m_nRight);
    if (lo < hi) m_sink.Span(y, lo, hi);
  }

private:
  double m_left, m_right;
  int m_nLeft, m_nRight;
  ISpanSink& m_sink;
};

}  // namespace

namespace {

// The box the edges of a fill span: their rows, from the first top to the last bottom, and their
// columns.
struct EdgeBox {
  int yMin = INT_MAX;
  int yMax = INT_MIN;
  int64_t xMin = INT64_MAX;
  int64_t xMax = INT64_MIN;
};

// Adds the edges of the polygons that cross any of the rows [y0, y1); horizontal edges cross none.
// The edges of a fill are of group 0 and the box takes in their rows and columns; the edges of
// cut-out k are of group 1 + k, and leave the box alone.
template <bool kCutOuts>
[[gnu::always_inline]] inline void AddCrossingEdges(const POINT* pts, const int* counts, int nPolys, int y0, int y1, std::vector<Edge>& edges,
                      EdgeBox& box) {
  size_t nPoints = edges.size();
  for (int k = 0; k < nPolys; ++k) nPoints += size_t(std::max(counts[k], 0));
  edges.reserve(nPoints);
  const POINT* poly = pts;
  for (int k = 0; k < nPolys; ++k) {
    const int n = counts[k];
    for (int i = 0; i < n && n >= 2; ++i) {
      const POINT& a = poly[i];
      const POINT& b = poly[i + 1 < n ? i + 1 : 0];
      if (a.y == b.y) continue;
      const bool down = b.y > a.y;
      const POINT& top = down ? a : b;
      const POINT& bot = down ? b : a;
      if (bot.y <= y0 || top.y >= y1) continue;
      Edge e{};
      e.yTop = top.y;
      e.yBot = bot.y;
      e.xTop = top.x;
      e.dx = int64_t(bot.x) - top.x;
      e.dy = int64_t(bot.y) - top.y;
      e.dir = down ? 1 : -1;
      if constexpr (kCutOuts) e.group = 1 + k;
      e.q = FloorDiv(e.dx, e.dy);
      e.r = e.dx - e.q * e.dy;
      edges.push_back(e);
      if constexpr (kCutOuts) continue;
      box.yMin = std::min(box.yMin, e.yTop);
      box.yMax = std::max(box.yMax, e.yBot);
      box.xMin = std::min<int64_t>(box.xMin, std::min(a.x, b.x));
      box.xMax = std::max<int64_t>(box.xMax, std::max(a.x, b.x));
    }
    poly += std::max(n, 0);
  }
}

void CrossingEdges(const POINT* pts, const int* counts, int nPolys, int y0, int y1, std::vector<Edge>& edges,
                   EdgeBox& box) {
  edges.clear();
  AddCrossingEdges<false>(pts, counts, nPolys, y0, y1, edges, box);
}

// The buffers of a thread's fills, kept from one fill to the next so that filling a small polygon
// allocates nothing. Buffers grown past kKeptEdges are given back after the fill.
struct FillBuffers {
  static constexpr size_t kKeptEdges = size_t(1) << 12;
  std::vector<Edge> edges;
  std::vector<Edge*> order;
  std::unique_ptr<Crossing[]> pCrossings;  // room for nCrossings, written before read
  size_t nCrossings = 0;
  std::vector<int> columns;  // the crossings of a row counted by column; all 0 between rows
  bool bBusy = false;
  Crossing* CrossingsFor(size_t n) {
    if (nCrossings < n) {
      pCrossings = std::make_unique_for_overwrite<Crossing[]>(n);
      nCrossings = n;
    }
    return pCrossings.get();
  }
};

// Takes the thread's fill buffers for one fill, or buffers of its own where a fill runs inside
// another (a sink that fills).
class CFillBuffersUse {
public:
  CFillBuffersUse() : m_buffers(Kept().bBusy ? m_own : Kept()) { m_buffers.bBusy = true; }
  ~CFillBuffersUse() {
    m_buffers.bBusy = false;
    if (m_buffers.columns.size() > FillBuffers::kKeptEdges) m_buffers.columns = {};
    if (m_buffers.edges.capacity() <= FillBuffers::kKeptEdges) return;
    m_buffers.edges = {};
    m_buffers.order = {};
    m_buffers.pCrossings.reset();
    m_buffers.nCrossings = 0;
  }
  CFillBuffersUse(const CFillBuffersUse&) = delete;
  CFillBuffersUse& operator=(const CFillBuffersUse&) = delete;

  FillBuffers& Buffers() { return m_buffers; }

private:
  static FillBuffers& Kept() {
    thread_local FillBuffers kept;
    return kept;
  }

  FillBuffers m_own;
  FillBuffers& m_buffers;
};

// The places a row of n crossings may move them past one another one at a time before they are
// sorted instead: about n log n.
int64_t MoveBudget(size_t n) {
  return int64_t(n) * std::bit_width(n);
}

// The crossings of one row, in order of where they lie.
struct RowCrossings {
  const Crossing* p;
  size_t n;
};

// The edges crossing the current row, in order of where they cross it or, where keeping that
// order costs more than counting the row's crossings by column, in none. From one row to the next
// the order changes only where edges cross, so an edge stepped down a row is moved in among the
// ones before it, and so is an edge starting on the row. A row whose moves pass its budget is
// sorted instead; a second such row in a row, where the columns are few beside its crossings, is
// left out of order to be counted, and so are the rows after it while they are. A row costs its
// crossings times their logarithm at most, however many of its edges cross, and its crossings
// and columns where they cross often.
class CActiveEdges {
public:
  CActiveEdges(FillBuffers& buffers, int64_t nColumns, FillWork& work)
      : m_order(buffers.order),
        m_pActive(buffers.CrossingsFor(buffers.edges.size())),
        m_nColumns(nColumns),
        m_work(work) {
    std::vector<Edge>& edges = buffers.edges;
    m_order.resize(edges.size());
    for (size_t i = 0; i < edges.size(); ++i) m_order[i] = &edges[i];
    // Sorted as pointers: the edges themselves are large.
    int64_t nCompared = 0;
    std::sort(m_order.begin(), m_order.end(), [&nCompared](const Edge* a, const Edge* b) {
      ++nCompared;
      return a->yTop < b->yTop;
    });
    m_work.nComparisons += nCompared;
  }

  // Moves to row y, the row after the last one or the first. A row after one that passed its
  // budget may move its crossings one place each before it is sorted. Kept inline in each fill's
  // row loop: a call a row costs a small polygon's fill a tenth more.
  [[gnu::always_inline]] void MoveTo(int y) {
    RowMoves moves{m_nActive + 1, m_bPassed, 0, !m_bOrdered};
    StepDown(y, moves);
    Join(y, moves);
    m_work.nComparisons += moves.nMoves;
    const bool bPassedBefore = m_bPassed;
    m_bPassed = moves.bAppend;
    if (!moves.bAppend) return;
    const bool bWasOrdered = m_bOrdered;
    m_bOrdered = !bPassedBefore || m_nColumns > kColumnsPerCrossing * int64_t(m_nActive);
    if (m_bOrdered) m_work.nComparisons += SortRow([](const Crossing& a, const Crossing& b) { return a.cx < b.cx; });
    // Out of order, the crossings are stepped in the order their edges lie in memory.
    else if (bWasOrdered)
      m_work.nComparisons += SortRow([](const Crossing& a, const Crossing& b) { return a.pEdge < b.pEdge; });
  }

  // Moves to row y past rows left out: the edges crossing it start there afresh, in order.
  void JumpTo(int y) {
    size_t nKept = 0;
    for (size_t k = 0; k < m_nActive; ++k) {
      Crossing c = m_pActive[k];
      if (c.pEdge->yBot <= y) continue;
      c.pEdge->StartAt(y);
      c.cx = c.pEdge->CeilX();
      m_pActive[nKept++] = c;
    }
    m_nActive = nKept;
    for (; m_nNext < m_order.size() && m_order[m_nNext]->yTop <= y; ++m_nNext) {
      Edge* e = m_order[m_nNext];
      if (e->yBot <= y) continue;
      e->StartAt(y);
      m_pActive[m_nActive++] = Crossing{e->CeilX(), e->dir, e};
    }
    m_work.nSteps += int64_t(m_nActive);
    m_work.nComparisons += SortRow([](const Crossing& a, const Crossing& b) { return a.cx < b.cx; });
    m_bOrdered = true;
    m_bPassed = false;
  }

  // Whether the row's crossings are in order; else they are to be counted by column.
  bool Ordered() const { return m_bOrdered; }
  RowCrossings Crossings() const { return {m_pActive, m_nActive}; }

private:
  // Counting a row's crossings by column walks its columns: where they are at most this many a
  // crossing, that costs less than sorting the crossings.
  static constexpr int64_t kColumnsPerCrossing = 4;

  // The moves of the current row, counted apart from the members while a loop runs so that they
  // stay in registers.
  struct RowMoves {
    size_t nCrossings;  // about the row's crossings, for its budget
    bool bSmallBudget;  // one move a crossing
    int64_t nMoves;
    bool bAppend;  // the row is past its budget, or out of order: its crossings are only appended
    // Puts the crossing at position i among the ones before it.
    void Place(Crossing* pActive, size_t i, const Crossing& c) {
      if (bAppend || i == 0 || !(c.cx < pActive[i - 1].cx)) {
        pActive[i] = c;
        return;
      }
      nMoves += MoveIn(pActive, i, c);
      bAppend = nMoves > (bSmallBudget ? int64_t(nCrossings) : MoveBudget(nCrossings));
    }
  };

  // Finished edges leave, the others step down a row.
  [[gnu::always_inline]] void StepDown(int y, RowMoves& moves) {
    Crossing* pActive = m_pActive;
    const size_t n = m_nActive;
    size_t kept = 0;
    for (size_t k = 0; k < n; ++k) {
      Crossing c = pActive[k];
      if (c.pEdge->yBot <= y) continue;
      c.pEdge->Step();
      c.cx = c.pEdge->CeilX();
      moves.Place(pActive, kept++, c);
    }
    m_work.nSteps += int64_t(kept);
    m_nActive = kept;
  }

  // The edges starting on or above row y join, after the ones already at the same place.
  [[gnu::always_inline]] void Join(int y, RowMoves& moves) {
    const size_t nEdges = m_order.size();
    for (; m_nNext < nEdges && m_order[m_nNext]->yTop <= y; ++m_nNext) {
      Edge* e = m_order[m_nNext];
      e->StartAt(y);
      ++m_work.nSteps;
      moves.Place(m_pActive, m_nActive++, Crossing{e->CeilX(), e->dir, e});
    }
  }

  // Sorts the row's crossings; returns the comparisons.
  template <class Before>
  int64_t SortRow(Before before) {
    int64_t nCompared = 0;
    std::sort(m_pActive, m_pActive + m_nActive, [&nCompared, before](const Crossing& a, const Crossing& b) {
      ++nCompared;
      return before(a, b);
    });
    return nCompared;
  }

  std::vector<Edge*>& m_order;  // the edges in order of their top rows
  Crossing* m_pActive;          // room for every edge
  size_t m_nActive = 0;
  int64_t m_nColumns;  // the columns a row may paint
  FillWork& m_work;
  size_t m_nNext = 0;  // the first edge of m_order not yet joined
  bool m_bOrdered = true;
  bool m_bPassed = false;  // the last row passed its budget
};

// Paints the spans of a row whose crossings are in no order, over the columns [nLeft, nRight):
// each crossing is counted at its column (one left of them at the first, one right of them not at
// all), and the columns are walked from the left, a pixel inside where the crossings at or left of
// it wind round it (by winding) or are odd in number (by alternate filling).
class CColumnSpans {
public:
  CColumnSpans(int64_t nLeft, int64_t nRight, std::vector<int>& columns, ISpanSink& sink, FillWork& work)
      : m_nLeft(nLeft),
        m_nWidth(std::max<int64_t>(nRight - nLeft, 0)),
        m_columns(columns),
        m_sink(sink),
        m_work(work) {}

  void Row(int y, RowCrossings row, bool bWinding) {
    if (m_columns.size() < size_t(m_nWidth)) m_columns.resize(size_t(m_nWidth), 0);
    int* pCounts = m_columns.data();
    for (size_t i = 0; i < row.n; ++i) {
      const int64_t c = std::max<int64_t>(row.p[i].cx - m_nLeft, 0);
      if (c < m_nWidth) pCounts[c] += bWinding ? row.p[i].dir : 1;
    }
    int nWind = 0;
    int64_t nStart = -1;
    for (int64_t c = 0; c < m_nWidth; ++c) {
      nWind += pCounts[c];
      pCounts[c] = 0;
      const bool bInside = bWinding ? nWind != 0 : (nWind & 1) != 0;
      if (bInside == (nStart >= 0)) continue;
      if (bInside) {
        nStart = c;
        continue;
      }
      m_sink.Span(y, int(m_nLeft + nStart), int(m_nLeft + c));
      nStart = -1;
    }
    if (nStart >= 0) m_sink.Span(y, int(m_nLeft + nStart), int(m_nLeft + m_nWidth));
    m_work.nComparisons += m_nWidth;
  }

private:
  int64_t m_nLeft;
  int64_t m_nWidth;
  std::vector<int>& m_columns;
  ISpanSink& m_sink;
  FillWork& m_work;
};

// Paints the spans of one row between crossings: clipped to the clip box's columns unless every
// crossing lies within them.
class CCrossingSpans {
public:
  CCrossingSpans(const RECT& clip, bool bInColumns, ISpanSink& sink)
      : m_nLeft(clip.left), m_nRight(clip.right), m_bInColumns(bInColumns), m_sink(sink) {}

  // The spans by alternate filling: from each odd crossing to the next.
  void Alternate(int y, RowCrossings row) const {
    for (size_t i = 0; i + 1 < row.n; i += 2) Span(y, row.p[i].cx, row.p[i + 1].cx);
  }

  // The spans by winding: from a crossing that leaves the outside to the one that comes back.
  void Winding(int y, RowCrossings row) const {
    int wind = 0;
    size_t start = 0;
    for (size_t i = 0; i < row.n; ++i) {
      if (wind == 0) start = i;
      wind += row.p[i].dir;
      if (wind == 0 && start < i) Span(y, row.p[start].cx, row.p[i].cx);
    }
  }

private:
  void Span(int y, int64_t a, int64_t b) const {
    if (!m_bInColumns) {
      a = std::max(a, m_nLeft);
      b = std::min(b, m_nRight);
    }
    if (a < b) m_sink.Span(y, int(a), int(b));
  }

  int64_t m_nLeft, m_nRight;
  bool m_bInColumns;
  ISpanSink& m_sink;
};

}  // namespace

void FillPolygons(const POINT* pts, const int* counts, int nPolys, bool winding, const RECT& clip, ISpanSink& sink,
                  FillWork* pWork) {
  FillWork work;
  CFillBuffersUse use;
  FillBuffers& buffers = use.Buffers();
  EdgeBox box;
  CrossingEdges(pts, counts, nPolys, clip.top, clip.bottom, buffers.edges, box);
  if (!buffers.edges.empty()) {
    // A span runs between two edges' crossings, which lie within the edges' columns: inside the
    // clip box's columns they need no clipping, and a clipped span that is left lies inside.
    const CCrossingSpans spans(clip, box.xMin >= clip.left && box.xMax <= clip.right, sink);
    const int64_t nLeft = std::max<int64_t>(box.xMin, clip.left), nRight = std::min<int64_t>(box.xMax, clip.right);
    CColumnSpans columns(nLeft, nRight, buffers.columns, sink, work);
    CActiveEdges active(buffers, std::max<int64_t>(nRight - nLeft, 0), work);
    const int y0 = std::max(box.yMin, int(clip.top)), y1 = std::min(box.yMax, int(clip.bottom));
    for (int y = y0; y < y1; ++y) {
      active.MoveTo(y);
      if (!active.Ordered()) columns.Row(y, active.Crossings(), winding);
      else if (winding) spans.Winding(y, active.Crossings());
      else spans.Alternate(y, active.Crossings());
    }
  }
  if (pWork) *pWork = work;
}

namespace {

// The spans of one row of a surface with cut-outs alone from its crossings in order: where the
// outline is inside and no cut-out is, and where a cut-out is. Each cut-out's count is kept by its
// group and set back to 0 after the row, so that no row's count carries into the next.
class CCutOutRow {
public:
  CCutOutRow(int nCutOuts, bool bWinding, const RECT& clip)
      : m_cutCounts(size_t(std::max(nCutOuts, 0)) + 1, 0), m_bWinding(bWinding), m_nLeft(clip.left), m_nRight(clip.right) {}

  void Walk(RowCrossings row, std::vector<XSpan>& fill, std::vector<XSpan>& cut) {
    fill.clear();
    cut.clear();
    int nOutline = 0;
    int nCutsIn = 0;
    int64_t nFrom = INT64_MIN;
    for (size_t i = 0; i < row.n; ++i) {
      const Crossing& c = row.p[i];
      if (c.cx > nFrom) {
        const bool bOutline = m_bWinding ? nOutline != 0 : (nOutline & 1) != 0;
        if (nCutsIn > 0) Add(cut, nFrom, c.cx);
        else if (bOutline) Add(fill, nFrom, c.cx);
        nFrom = c.cx;
      }
      const int nGroup = c.pEdge->group;
      if (nGroup == 0) {
        nOutline += m_bWinding ? c.dir : 1;
        continue;
      }
      int& nCount = m_cutCounts[size_t(nGroup)];
      const bool bWasIn = nCount != 0;
      nCount = m_bWinding ? nCount + c.dir : nCount ^ 1;
      nCutsIn += (nCount != 0 ? 1 : 0) - (bWasIn ? 1 : 0);
    }
    for (size_t i = 0; i < row.n; ++i) m_cutCounts[size_t(row.p[i].pEdge->group)] = 0;
  }

private:
  void Add(std::vector<XSpan>& spans, int64_t a, int64_t b) const {
    a = std::max(a, m_nLeft);
    b = std::min(b, m_nRight);
    if (a < b) AppendSpan(spans, int(a), int(b));
  }

  std::vector<int> m_cutCounts;  // by group: the winding, or by alternate filling the parity
  bool m_bWinding;
  int64_t m_nLeft, m_nRight;
};

// A set of small numbers that gives its largest at once: a bit for each number, and above them a
// bit for each word of bits that holds any, level on level up to a single word.
class CNumberSet {
public:
  explicit CNumberSet(size_t nNumbers) {
    size_t nWords = 0;
    do {
      nWords = (nNumbers + 63) / 64;
      m_levels.emplace_back(nWords, 0);
      nNumbers = nWords;
    } while (nWords > 1);
  }

  void Insert(size_t n) {
    for (std::vector<uint64_t>& words : m_levels) {
      uint64_t& word = words[n / 64];
      const bool bWasEmpty = word == 0;
      word |= uint64_t(1) << (n % 64);
      if (!bWasEmpty) return;
      n /= 64;
    }
  }
  void Erase(size_t n) {
    for (std::vector<uint64_t>& words : m_levels) {
      uint64_t& word = words[n / 64];
      word &= ~(uint64_t(1) << (n % 64));
      if (word != 0) return;
      n /= 64;
    }
  }
  // The largest number held, -1 when none is.
  int64_t Largest() const {
    if (m_levels.back()[0] == 0) return -1;
    size_t n = 0;
    for (size_t k = m_levels.size(); k-- > 0;) n = n * 64 + size_t(63 - std::countl_zero(m_levels[k][n]));
    return int64_t(n);
  }

private:
  std::vector<std::vector<uint64_t>> m_levels;  // the numbers' bits first, the single word last
};

// The spans of one row of a surface whose voids lie over it in their order. Group 0 is the outline,
// group 1 + k void k; a group holds a pixel inside it by the fill rule or on its edge. Where groups
// hold a pixel, the last decides: the outline and islands paint it (the pen where it lies on that
// group's edge, else the brush), a cut-out leaves it. Every count is set back to 0 after the row.
class COrderedRow {
public:
  COrderedRow(const unsigned char* pIslands, int nVoids, bool bWinding, const RECT& clip)
      : m_pIslands(pIslands),
        m_inside(size_t(std::max(nVoids, 0)) + 1, 0),
        m_edges(m_inside.size(), 0),
        m_held(m_inside.size()),
        m_bWinding(bWinding),
        m_nLeft(clip.left),
        m_nRight(clip.right) {}

  // The row's crossings, in order, and its edge spans, the outline's and the voids' (ordered by
  // where they start), are taken together from the left, each place once.
  void Walk(RowCrossings row, const std::vector<XSpan>& outlineEdge, const std::vector<TaggedSpan>& voidEdges,
            std::vector<XSpan>& brush, std::vector<XSpan>& pen) {
    brush.clear();
    pen.clear();
    m_ends.clear();
    for (const TaggedSpan& s : voidEdges) m_ends.push_back({s.x2, s.nTag});
    std::sort(m_ends.begin(), m_ends.end(), [](const End& a, const End& b) { return a.x < b.x; });
    const size_t nOutline = 2 * outlineEdge.size();
    size_t i = 0, j = 0, k = 0, e = 0;
    const auto next = [&]() {
      int64_t x = INT64_MAX;
      if (i < row.n) x = std::min(x, row.p[i].cx);
      if (j < nOutline) x = std::min<int64_t>(x, j % 2 == 0 ? outlineEdge[j / 2].x1 : outlineEdge[j / 2].x2);
      if (k < voidEdges.size()) x = std::min<int64_t>(x, voidEdges[k].x1);
      if (e < m_ends.size()) x = std::min<int64_t>(x, m_ends[e].x);
      return x;
    };
    for (int64_t x = next(); x != INT64_MAX;) {
      for (; i < row.n && row.p[i].cx == x; ++i) Apply(row.p[i].pEdge->group, m_bWinding ? row.p[i].dir : 1, 0);
      for (; j < nOutline && (j % 2 == 0 ? outlineEdge[j / 2].x1 : outlineEdge[j / 2].x2) == x; ++j)
        Apply(0, 0, j % 2 == 0 ? 1 : -1);
      for (; k < voidEdges.size() && voidEdges[k].x1 == x; ++k) Apply(voidEdges[k].nTag, 0, 1);
      for (; e < m_ends.size() && m_ends[e].x == x; ++e) Apply(m_ends[e].nGroup, 0, -1);
      const int64_t xNext = next();
      if (xNext != INT64_MAX) Paint(x, xNext, brush, pen);
      x = xNext;
    }
    // Every count is back at 0 where the row's crossings and spans are whole; they are set so
    // whatever came.
    for (size_t n = 0; n < row.n; ++n) Clear(row.p[n].pEdge->group);
    for (const End& end : m_ends) Clear(end.nGroup);
    Clear(0);
  }

private:
  // Where a void's edge span ends.
  struct End {
    int64_t x;
    int nGroup;
  };

  bool Holds(int nGroup) const { return m_inside[size_t(nGroup)] != 0 || m_edges[size_t(nGroup)] > 0; }

  // Group nGroup's count by the fill rule moves by nInside, its edge spans by nEdge.
  void Apply(int nGroup, int nInside, int nEdge) {
    const bool bHeld = Holds(nGroup);
    int& nCount = m_inside[size_t(nGroup)];
    if (nInside != 0) nCount = m_bWinding ? nCount + nInside : nCount ^ 1;
    m_edges[size_t(nGroup)] += nEdge;
    if (Holds(nGroup) == bHeld) return;
    if (bHeld) m_held.Erase(size_t(nGroup));
    else m_held.Insert(size_t(nGroup));
  }

  void Clear(int nGroup) {
    if (Holds(nGroup)) m_held.Erase(size_t(nGroup));
    m_inside[size_t(nGroup)] = 0;
    m_edges[size_t(nGroup)] = 0;
  }

  // Paints [a, b) by the last group that holds it.
  void Paint(int64_t a, int64_t b, std::vector<XSpan>& brush, std::vector<XSpan>& pen) const {
    const int64_t nLast = m_held.Largest();
    if (nLast < 0 || (nLast > 0 && m_pIslands[nLast - 1] == 0)) return;
    a = std::max(a, m_nLeft);
    b = std::min(b, m_nRight);
    if (a < b) AppendSpan(m_edges[size_t(nLast)] > 0 ? pen : brush, int(a), int(b));
  }

  const unsigned char* m_pIslands;
  std::vector<int> m_inside;  // by group: the winding, or by alternate filling the parity
  std::vector<int> m_edges;   // by group: its edge spans over the pixel
  CNumberSet m_held;          // the groups that hold the pixel
  std::vector<End> m_ends;    // the row's void edge spans' ends, in order
  bool m_bWinding;
  int64_t m_nLeft, m_nRight;
};

// The last row of a surface with voids worked out and what it paints, so that a row that repeats it
// (the same edges crossing at the same places, the same edge spans), as the rows along upright
// edges do, is painted again without being worked out.
class CLastRow {
public:
  bool Repeats(RowCrossings row, const std::vector<XSpan>& edge, const std::vector<TaggedSpan>& voidEdge) const {
    if (!m_bValid || row.n != m_crossings.size() || !Same(edge, m_edge) || !Same(voidEdge, m_voidEdge)) return false;
    for (size_t i = 0; i < row.n; ++i) {
      if (row.p[i].cx != m_crossings[i].first || row.p[i].pEdge != m_crossings[i].second) return false;
    }
    return true;
  }
  void Keep(RowCrossings row, const std::vector<XSpan>& edge, const std::vector<TaggedSpan>& voidEdge) {
    m_bValid = true;
    m_crossings.clear();
    for (size_t i = 0; i < row.n; ++i) m_crossings.emplace_back(row.p[i].cx, row.p[i].pEdge);
    m_edge = edge;
    m_voidEdge = voidEdge;
  }

  std::vector<XSpan> brush, pen, both;  // what the row paints

private:
  static bool Same(const std::vector<XSpan>& a, const std::vector<XSpan>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const XSpan& x, const XSpan& y) { return x.x1 == y.x1 && x.x2 == y.x2; });
  }
  static bool Same(const std::vector<TaggedSpan>& a, const std::vector<TaggedSpan>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TaggedSpan& x, const TaggedSpan& y) {
      return x.x1 == y.x1 && x.x2 == y.x2 && x.nTag == y.nTag;
    });
  }

  bool m_bValid = false;
  std::vector<std::pair<int64_t, const Edge*>> m_crossings;
  std::vector<XSpan> m_edge;
  std::vector<TaggedSpan> m_voidEdge;
};

// The rows a surface may paint within the clip: those its outline's edges cross and those its
// outline's edge set holds, and, where islands may be painted beyond the outline, those the
// islands' edges cross and their edge set holds; [y0, y1).
void OutlineRows(const EdgeBox& box, const CRowSpans& outlineEdge, const CRowSpans& voidEdges, bool bIslands,
                 const RECT& clip, int& y0, int& y1) {
  y0 = box.yMin;
  y1 = box.yMax;
  const auto take = [&y0, &y1](const CRowSpans& spans) {
    if (spans.Empty()) return;
    y0 = std::min(y0, spans.FirstRow());
    y1 = std::max(y1, spans.LastRow() + 1);
  };
  take(outlineEdge);
  if (bIslands) take(voidEdges);
  y0 = std::max(y0, int(clip.top));
  y1 = std::min(y1, int(clip.bottom));
}

// The first row from y on that the ranges hold, INT_MAX where none does; every row where there are
// none.
int NextRow(const std::vector<RowRange>& rows, int y) {
  if (rows.empty()) return y;
  const auto range = std::lower_bound(rows.begin(), rows.end(), y, [](const RowRange& r, int v) { return r.y2 <= v; });
  if (range == rows.end()) return INT_MAX;
  return std::max(y, range->y1);
}

void EmitSpans(int y, const std::vector<XSpan>& spans, ISpanSink& sink) {
  for (const XSpan& s : spans) sink.Span(y, s.x1, s.x2);
}

bool AnyIsland(const CutOutShape& shape) {
  if (shape.pIslands == nullptr) return false;
  return std::any_of(shape.pIslands, shape.pIslands + std::max(shape.nVoids, 0),
                     [](unsigned char bIsland) { return bIsland != 0; });
}

// The rows the islands' edges span, joined to [y0, y1).
void IslandRows(const CutOutShape& shape, int& y0, int& y1) {
  const POINT* pPoints = shape.pVoids;
  for (int k = 0; k < shape.nVoids; ++k) {
    const int n = std::max(shape.pVoidCounts[k], 0);
    for (int i = 0; i < n && n >= 2 && shape.pIslands[k] != 0; ++i) {
      y0 = std::min(y0, int(pPoints[i].y));
      y1 = std::max(y1, int(pPoints[i].y));
    }
    pPoints += n;
  }
}

// The spans a row of a surface with cut-outs alone works out with.
struct CutOutScratch {
  std::vector<XSpan> fill, cut, cutEdge, scratch;
};

// What a row of a surface with cut-outs alone paints: the brush inside and off every edge, the
// outline's edge off every cut-out and its edge.
void CutOutSpans(RowCrossings row, const std::vector<XSpan>& edge, const std::vector<TaggedSpan>& voidEdge,
                 CCutOutRow& walk, CutOutScratch& s, CLastRow& last) {
  s.cutEdge.clear();
  for (const TaggedSpan& span : voidEdge) AppendSpan(s.cutEdge, span.x1, span.x2);
  walk.Walk(row, s.fill, s.cut);
  SubtractSpans(s.fill, edge, s.scratch);
  SubtractSpans(s.scratch, s.cutEdge, last.brush);
  SubtractSpans(edge, s.cut, s.scratch);
  SubtractSpans(s.scratch, s.cutEdge, last.pen);
}

}  // namespace

void FillCutOut(const CutOutShape& shape, bool winding, CRowSpans& outlineEdge, CRowSpans& voidEdges,
                const RECT& clip, const std::vector<RowRange>& rows, ISpanSink& fillSink, ISpanSink& edgeSink,
                FillWork* pWork) {
  FillWork work;
  CFillBuffersUse use;
  FillBuffers& buffers = use.Buffers();
  EdgeBox box;
  buffers.edges.clear();
  const bool bIslands = AnyIsland(shape);
  AddCrossingEdges<false>(shape.pOutline, shape.pOutlineCounts, shape.nOutlines, clip.top, clip.bottom, buffers.edges,
                          box);
  // Islands may lie beyond the outline: their rows are painted too.
  if (bIslands) IslandRows(shape, box.yMin, box.yMax);
  outlineEdge.Finish();
  voidEdges.Finish();
  int y0 = 0;
  int y1 = 0;
  OutlineRows(box, outlineEdge, voidEdges, bIslands, clip, y0, y1);
  if (y0 < y1) {
    EdgeBox voidBox;
    AddCrossingEdges<true>(shape.pVoids, shape.pVoidCounts, shape.nVoids, y0, y1, buffers.edges, voidBox);
    // The crossings are kept in order however often they cross: a row's walk needs them so.
    CActiveEdges active(buffers, INT64_MAX, work);
    CCutOutRow cutOutWalk(bIslands ? 0 : shape.nVoids, winding, clip);
    std::optional<COrderedRow> orderedWalk;
    if (bIslands) orderedWalk.emplace(shape.pIslands, shape.nVoids, winding, clip);
    std::vector<XSpan> edge;
    std::vector<TaggedSpan> voidEdge;
    CutOutScratch scratch;
    CLastRow last;
    bool bStarted = false;
    for (int y = y0; y < y1; ++y) {
      // Rows the clip leaves out are passed over; the edges start afresh on the first row of each
      // range, as on the first row painted: only those crossing it.
      const int nNext = NextRow(rows, y);
      if (nNext >= y1) break;
      if (nNext != y || !bStarted) {
        y = nNext;
        active.JumpTo(y);
        bStarted = true;
      } else {
        active.MoveTo(y);
      }
      outlineEdge.Row(y, edge);
      voidEdges.Row(y, voidEdge);
      if (!last.Repeats(active.Crossings(), edge, voidEdge)) {
        last.Keep(active.Crossings(), edge, voidEdge);
        if (orderedWalk) orderedWalk->Walk(active.Crossings(), edge, voidEdge, last.brush, last.pen);
        else CutOutSpans(active.Crossings(), edge, voidEdge, cutOutWalk, scratch, last);
        // One sink takes the two sets as one: a span of the brush and one of the edge beside it
        // are painted in one go.
        if (&fillSink == &edgeSink) UniteSpans(last.brush, last.pen, last.both);
      }
      if (&fillSink == &edgeSink) {
        EmitSpans(y, last.both, fillSink);
        continue;
      }
      EmitSpans(y, last.brush, fillSink);
      EmitSpans(y, last.pen, edgeSink);
    }
  }
  if (pWork) *pWork = work;
}
namespace {

// A ring (or a disc, without inner radii) by its centre and radii.
struct RingShape {
  double cx, cy, orx, ory, irx, iry;
  bool HasInner() const { return irx > 0 && iry > 0; }
};

// One row of a ring by the formula itself: the pixels whose centres lie inside the outer
// ellipse and outside the inner one.
void RingRow(int y, const RingShape& s, const CRowEmitter& emit) {
  const double dy = y + 0.5 - s.cy;
  if (std::fabs(dy) > s.ory + kEps) return;
  const double ho = s.orx * std::sqrt(std::max(0.0, 1 - (dy / s.ory) * (dy / s.ory)));
  const double oxl = s.cx - ho - 0.5, oxr = s.cx + ho - 0.5;
  if (!s.HasInner() || std::fabs(dy) > s.iry + kEps) {
    emit.Row(y, oxl, oxr);
    return;
  }
  const double hi = s.irx * std::sqrt(std::max(0.0, 1 - (dy / s.iry) * (dy / s.iry)));
  const double ixl = std::ceil(s.cx - hi - 0.5 - kEps), ixr = std::floor(s.cx + hi - 0.5 + kEps);
  if (ixl > ixr) {
    emit.Row(y, oxl, oxr);
    return;
  }
  emit.Row(y, oxl, ixl - 1);
  emit.Row(y, ixr + 1, oxr);
}

// The rows a ring may have: a row's centre lies within its outer radius.
void RingRows(const RingShape& s, const RECT& clip, int& y0, int& y1) {
  y0 = std::max(int(std::floor(s.cy - s.ory - 1)), int(clip.top));
  y1 = std::min(int(std::ceil(s.cy + s.ory + 1)), int(clip.bottom));
}

// A row of a ring relative to the whole parts of its centre: the outer span [lo, hi) less the
// hole [holeLo, holeHi), empty on a row that misses the hole. fSlack is how near the row's real
// ends come to a pixel boundary, where the rounding of a far-off centre may tip them over.
struct RingRowSpan {
  int lo, hi;
  int holeLo, holeHi;
  double fSlack;
  bool HasHole() const { return holeLo < holeHi; }
};

// The rows of one ring shape, shared by every ring of those radii and centre fractions.
struct RingTemplate {
  double orx = 0, ory = 0, irx = 0, iry = 0, fx = 0, fy = 0;
  int nTop = 0;  // the first row, relative to the centre's whole row
  int nLeft = 0, nRight = 0;  // the columns of all rows' spans
  double fMinSlack = 0;       // the least slack of any row
  bool bHoles = false;        // whether any row has a hole
  std::vector<RingRowSpan> rows;
  bool bBuilt = false;  // whether rows hold the shape, or the shape was only seen
  bool Is(const RingShape& s, double fx2, double fy2) const {
    return orx == s.orx && ory == s.ory && irx == s.irx && iry == s.iry && fx == fx2 && fy == fy2;
  }
};

// Distance from v to the nearest whole number.
double WholeDistance(double v) { return std::fabs(v - std::nearbyint(v)); }

// Fills a template: the ring centred on (fx, fy), each end worked out exactly as a ring centred
// further away works it out, less the centre's whole part.
void BuildTemplate(const RingShape& s, double fx, double fy, RingTemplate& t) {
  t.rows.clear();
  t.bBuilt = true;
  t.nLeft = INT_MAX;
  t.nRight = INT_MIN;
  t.fMinSlack = HUGE_VAL;
  t.bHoles = false;
  const int jTop = int(std::floor(fy - s.ory - 1)), jEnd = int(std::ceil(fy + s.ory + 1));
  t.nTop = jTop;
  for (int j = jTop; j < jEnd; ++j) {
    RingRowSpan r{0, 0, 0, 0, HUGE_VAL};
    const double dy = j + 0.5 - fy;
    if (std::fabs(dy) > s.ory + kEps) {
      t.rows.push_back(r);
      continue;
    }
    const double ho = s.orx * std::sqrt(std::max(0.0, 1 - (dy / s.ory) * (dy / s.ory)));
    const double vl = fx - ho - 0.5 - kEps, vr = fx + ho - 0.5 + kEps;
    r.lo = int(std::ceil(vl));
    r.hi = int(std::floor(vr)) + 1;
    r.fSlack = std::min(WholeDistance(vl), WholeDistance(vr));
    if (s.HasInner() && std::fabs(dy) <= s.iry + kEps) {
      const double hi = s.irx * std::sqrt(std::max(0.0, 1 - (dy / s.iry) * (dy / s.iry)));
      const double wl = fx - hi - 0.5 - kEps, wr = fx + hi - 0.5 + kEps;
      r.holeLo = int(std::ceil(wl));
      r.holeHi = std::max(int(std::floor(wr)) + 1, r.holeLo);
      r.fSlack = std::min({r.fSlack, WholeDistance(wl), WholeDistance(wr)});
    }
    if (r.lo < r.hi) {
      t.nLeft = std::min(t.nLeft, r.lo);
      t.nRight = std::max(t.nRight, r.hi);
    }
    t.fMinSlack = std::min(t.fMinSlack, r.fSlack);
    t.bHoles = t.bHoles || r.HasHole();
    t.rows.push_back(r);
  }
  if (t.nLeft > t.nRight) t.nLeft = t.nRight = 0;
}

// Radii up to this many pixels are kept as templates; a template holds a row for each pixel.
constexpr double kMaxTemplateRadius = 2048;
// Centres up to this far from the origin are shifted templates.
constexpr double kMaxTemplateCentre = 1 << 30;

// The shapes one thread drew last, in a small table indexed by the shape: pads come in a few
// sizes, each at a few centre fractions. A shape's rows are made into a template the second
// time it comes, so that shapes drawn once (ellipses of every size) cost no more than before.
class CRingTemplates {
public:
  // The template of the shape; null when the shape is new here or not worth a template yet.
  const RingTemplate* Get(const RingShape& s, double fx, double fy, bool bWorthMaking) {
    RingTemplate& t = m_slots[Slot(s, fx, fy)];
    if (!t.Is(s, fx, fy)) {
      t.orx = s.orx; t.ory = s.ory; t.irx = s.irx; t.iry = s.iry; t.fx = fx; t.fy = fy;
      t.bBuilt = false;
      return nullptr;
    }
    if (!t.bBuilt && bWorthMaking) BuildTemplate(s, fx, fy, t);
    return t.bBuilt ? &t : nullptr;
  }

private:
  static constexpr int kSlotBits = 5;
  static size_t Slot(const RingShape& s, double fx, double fy) {
    auto bits = [](double v) {
      uint64_t u;
      std::memcpy(&u, &v, sizeof u);
      return u;
    };
    const uint64_t h = (bits(s.orx) * 0x9E3779B97F4A7C15ull) ^ (bits(s.ory) * 0xC2B2AE3D27D4EB4Full) ^
                       (bits(s.irx) * 0x165667B19E3779F9ull) ^ (bits(s.iry) * 0x27D4EB2F165667C5ull) ^
                       (fx != 0 ? 0x85EBCA77C2B2AE63ull : 0) ^ (fy != 0 ? 0xFF51AFD7ED558CCDull : 0);
    return size_t((h ^ (h >> 29)) * 0x94D049BB133111EBull >> (64 - kSlotBits));
  }

  RingTemplate m_slots[1 << kSlotBits];
};

CRingTemplates& Templates() {
  thread_local CRingTemplates templates;
  return templates;
}

// Whether a ring's rows may come from a template: its centre lies on the half-pixel grid (its
// rows' offsets are then exact) within reach of ints, its radii are finite and not too large.
bool Templated(const RingShape& s) {
  const bool centre = std::fabs(s.cx) <= kMaxTemplateCentre && std::fabs(s.cy) <= kMaxTemplateCentre &&
                      2 * s.cx == std::floor(2 * s.cx) && 2 * s.cy == std::floor(2 * s.cy);
  return centre && s.ory <= kMaxTemplateRadius && s.orx <= kMaxTemplateRadius && std::isfinite(s.irx) &&
         std::isfinite(s.iry) && s.irx <= kMaxTemplateRadius;
}

void FillRingRows(const RingShape& s, const RECT& clip, ISpanSink& sink) {
  int y0, y1;
  RingRows(s, clip, y0, y1);
  const CRowEmitter emit(clip, sink);
  for (int y = y0; y < y1; ++y) RingRow(y, s, emit);
}

// The rows of a sink that one shape paints, spans inside the clip box: a coverage mask marks
// them inline.
class CSinkRows {
public:
  explicit CSinkRows(ISpanSink& sink) : m_sink(sink) {}
  void Mark(int y, int x1, int x2) const { m_sink.Span(y, x1, x2); }

private:
  ISpanSink& m_sink;
};

CSinkRows RowsOf(ISpanSink& sink, int, int, int, int) { return CSinkRows(sink); }
CCoverageMask::CRows RowsOf(CCoverageMask& mask, int y0, int y1, int x0, int x1) {
  return CCoverageMask::CRows(mask, y0, y1, x0, x1);
}

// Paints a ring from its template. A row's ends, worked out about a centre far from the
// origin, differ from the template's shifted ends by at most three roundings of each: where
// a template end lies nearer a pixel boundary than both errors together, the row is worked out
// by the formula instead.
template <class Sink>
void FillFromTemplate(const RingShape& s, const RingTemplate& t, const RECT& clip, Sink& sink) {
  const int cx0 = int(std::floor(s.cx)), cy0 = int(std::floor(s.cy));
  const double fMargin = (std::fabs(s.cx) + 2 * std::max(s.orx, s.irx) + 3) * 0x1p-51;
  const int left = clip.left, right = clip.right;
  const int y0 = std::max(cy0 + t.nTop, int(clip.top));
  const int y1 = std::min(cy0 + t.nTop + int(t.rows.size()), int(clip.bottom));
  const CRowEmitter emit(clip, sink);
  const auto rows = RowsOf(sink, y0, y1, std::max(cx0 + t.nLeft, left), std::min(cx0 + t.nRight, right));
  if (t.fMinSlack > fMargin && !t.bHoles && cx0 + t.nLeft >= left && cx0 + t.nRight <= right) {
    // A disc whose ends all lie far from any boundary and within the clip's columns: the
    // common pad.
    const RingRowSpan* pRow = t.rows.data() + (y0 - cy0 - t.nTop);
    for (int y = y0; y < y1; ++y, ++pRow)
      if (pRow->lo < pRow->hi) rows.Mark(y, cx0 + pRow->lo, cx0 + pRow->hi);
    return;
  }
  for (int y = y0; y < y1; ++y) {
    const RingRowSpan& r = t.rows[size_t(y - cy0 - t.nTop)];
    if (r.fSlack <= fMargin) {
      RingRow(y, s, emit);
      continue;
    }
    const int lo = std::max(cx0 + r.lo, left), hi = std::min(cx0 + r.hi, right);
    if (!r.HasHole()) {
      if (lo < hi) rows.Mark(y, lo, hi);
      continue;
    }
    const int a = std::min(cx0 + r.holeLo, right), b = std::max(cx0 + r.holeHi, left);
    if (lo < a) rows.Mark(y, lo, a);
    if (b < hi) rows.Mark(y, b, hi);
  }
}

// The spans of a ring into a sink of any kind: a sink known here paints its spans inline.
template <class Sink>
void FillRing(RingShape s, const RECT& clip, Sink& sink) {
  if (!s.HasInner()) s.irx = s.iry = 0;
  if (!Templated(s) || clip.left >= clip.right) {
    FillRingRows(s, clip, sink);
    return;
  }
  const double fx = s.cx - std::floor(s.cx), fy = s.cy - std::floor(s.cy);
  // A template costs a row for each of the ring's rows: it is made for a ring seen through at
  // least half of them.
  int y0, y1;
  RingRows(s, clip, y0, y1);
  const RingTemplate* pTemplate = Templates().Get(s, fx, fy, 4 * int64_t(std::max(y1 - y0, 0)) >= 2 * s.ory);
  if (!pTemplate) {
    FillRingRows(s, clip, sink);
    return;
  }
  FillFromTemplate(s, *pTemplate, clip, sink);
}

}  // namespace

void FillEllipseRingRows(double cx, double cy, double orx, double ory, double irx, double iry,
                         const RECT& clip, ISpanSink& sink) {
  if (orx <= 0 || ory <= 0) return;
  FillRingRows(RingShape{cx, cy, orx, ory, irx, iry}, clip, sink);
}

void FillEllipseRing(double cx, double cy, double orx, double ory, double irx, double iry,
                     const RECT& clip, ISpanSink& sink) {
  if (orx > 0 && ory > 0) FillRing(RingShape{cx, cy, orx, ory, irx, iry}, clip, sink);
}

void FillEllipseRing(double cx, double cy, double orx, double ory, double irx, double iry,
                     const RECT& clip, CCoverageMask& mask) {
  if (orx > 0 && ory > 0) FillRing(RingShape{cx, cy, orx, ory, irx, iry}, clip, mask);
}

void FillEllipse(double l, double t, double r, double b, const RECT& clip, ISpanSink& sink) {
  FillEllipseRing((l + r) / 2, (t + b) / 2, (r - l) / 2, (b - t) / 2, 0, 0, clip, sink);
}

void FillEllipse(double l, double t, double r, double b, const RECT& clip, CCoverageMask& mask) {
  FillEllipseRing((l + r) / 2, (t + b) / 2, (r - l) / 2, (b - t) / 2, 0, 0, clip, mask);
}

namespace {

// The figure's points shifted onto the pen's grid, repeated points dropped; a closed figure
// loses a last point equal to its first.
void GridPoints(const DFigure& fig, bool closed, double shift, std::vector<DPoint>& pts) {
  pts.clear();
  for (size_t i = 0; i < fig.n; ++i) {
    const DPoint q{fig.pts[i].x + shift, fig.pts[i].y + shift};
    if (pts.empty() || std::fabs(pts.back().x - q.x) > kEps || std::fabs(pts.back().y - q.y) > kEps) pts.push_back(q);
  }
  if (closed && pts.size() > 2 && std::fabs(pts.front().x - pts.back().x) < kEps && std::fabs(pts.front().y - pts.back().y) < kEps)
    pts.pop_back();
}

// The pieces of one figure: its segments with their caps, and the joins between them. A figure
// of one point is a zero-length segment: a disc, a square or nothing, by its cap.
void AddFigure(const std::vector<DPoint>& pts, bool closed, CStrokeBuilder& builder) {
  const size_t n = pts.size();
  if (n == 1) builder.Segment(pts[0], pts[0], true, true);
  const size_t segs = closed && n > 2 ? n : n - 1;
  for (size_t i = 0; i < segs && n > 1; ++i)
    builder.Segment(pts[i], pts[(i + 1) % n], !closed && i == 0, !closed && i + 1 == segs);
  for (size_t i = 0; i < n && n > 2; ++i) {
    if (!closed && (i == 0 || i + 1 == n)) continue;
    builder.Join(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n]);
  }
}

// The rows of a piece as integers: those on which Row may find the piece.
void PieceRows(const Piece& pc, int& top, int& bottom) {
  const double t = std::ceil(pc.ymin - kEps), b = std::floor(pc.ymax + kEps);
  top = 0;
  bottom = -1;
  if (!(t <= b)) return;
  top = int(std::clamp(t, double(INT_MIN), double(INT_MAX)));
  bottom = int(std::clamp(b, double(INT_MIN), double(INT_MAX)));
}

// Paints a single segment: its quad (the square of a zero-length one) and its end discs, one
// interval per row. A quad of two left and two right edges, the common case, takes each row
// straight from its four edges; each disc counts only on its own rows.
void FillConvex(const std::vector<Piece>& pieces, int y0, int y1, const RECT& clip, ISpanSink& sink) {
  const Piece* quad = nullptr;
  const Piece* discs[2] = {nullptr, nullptr};
  int discTop[2] = {0, 0}, discBottom[2] = {-1, -1};
  int nDiscs = 0;
  for (const Piece& pc : pieces) {
    if (!pc.bDisc) {
      quad = &pc;
      continue;
    }
    PieceRows(pc, discTop[nDiscs], discBottom[nDiscs]);
    discs[nDiscs++] = &pc;
  }
  int quadTop = 0, quadBottom = -1;
  if (quad) PieceRows(*quad, quadTop, quadBottom);
  const bool edges = quad && quad->bHalfPlanes && quad->nLower >= 1 && quad->nLower <= 2 && quad->nUpper >= 1 && quad->nUpper <= 2;
  // One edge on a side is counted twice: the maximum of a value with itself is the value.
  const int l1 = edges && quad->nLower == 2 ? 1 : 0, u1 = edges && quad->nUpper == 2 ? 1 : 0;
  const CRowEmitter emit(clip, sink);
  for (int y = y0; y < y1; ++y) {
    double xl = HUGE_VAL, xr = -HUGE_VAL;
    if (y >= quadTop && y <= quadBottom) {
      double a, b;
      if (edges) {
        a = std::max(quad->lowX0[0] + quad->lowSlope[0] * y, quad->lowX0[l1] + quad->lowSlope[l1] * y);
        b = std::min(quad->upX0[0] + quad->upSlope[0] * y, quad->upX0[u1] + quad->upSlope[u1] * y);
        if (a <= b || quad->Crossings(y, a, b)) {
          xl = a;
          xr = b;
        }
      } else if (quad->Row(y, a, b)) {
        xl = a;
        xr = b;
      }
    }
    for (int i = 0; i < nDiscs; ++i) {
      if (y < discTop[i] || y > discBottom[i]) continue;
      double a, b;
      if (!discs[i]->Row(y, a, b)) continue;
      xl = std::min(xl, a);
      xr = std::max(xr, b);
    }
    if (xl <= xr) emit.Row(y, xl, xr);
  }
}

// Paints the union of the pieces, each pixel once: the pieces a row meets (taken in order of
// their tops) give pixel intervals, merged where they overlap or touch.
void FillUnion(const std::vector<Piece>& pieces, int y0, int y1, const RECT& clip, ISpanSink& sink) {
  std::vector<const Piece*> order(pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) order[i] = &pieces[i];
  std::sort(order.begin(), order.end(), [](const Piece* a, const Piece* b) { return a->ymin < b->ymin; });
  std::vector<const Piece*> active;
  std::vector<std::pair<int64_t, int64_t>> px;
  size_t next = 0;
  for (int y = y0; y < y1; ++y) {
    size_t kept = 0;
    for (const Piece* pc : active)
      if (y <= pc->ymax + kEps) active[kept++] = pc;
    active.resize(kept);
    for (; next < order.size() && order[next]->ymin - kEps <= y; ++next)
      if (y <= order[next]->ymax + kEps) active.push_back(order[next]);
    px.clear();
    for (const Piece* pc : active) {
      double xl, xr;
      if (!pc->Row(y, xl, xr)) continue;
      const double a = std::max(std::ceil(xl - kEps), double(clip.left) - 1);
      const double b = std::min(std::floor(xr + kEps), double(clip.right) + 1);
      if (a <= b) px.push_back({int64_t(a), int64_t(b)});
    }
    std::sort(px.begin(), px.end());
    for (size_t i = 0; i < px.size();) {
      const int64_t a = px[i].first;
      int64_t b = px[i].second;
      size_t j = i + 1;
      while (j < px.size() && px[j].first <= b + 1) b = std::max(b, px[j++].second);
      const int64_t lo = std::max<int64_t>(a, clip.left), hi = std::min<int64_t>(b + 1, clip.right);
      if (lo < hi) sink.Span(y, int(lo), int(hi));
      i = j;
    }
  }
}

}  // namespace

void StrokeWide(const DFigure* figures, size_t nFigures, bool closed, int width, unsigned capJoin,
                const RECT& clip, ISpanSink& sink) {
  if (width <= 0) return;
  // An even width has no centre pixel: the stroke sits half a pixel up and left of its line.
  const double shift = (width % 2 == 0) ? -0.5 : 0.0;
  size_t nPoints = 0;
  for (size_t f = 0; f < nFigures; ++f) nPoints += figures[f].n;
  CStrokeBuilder builder(width / 2.0, capJoin, 4 * nPoints);
  std::vector<DPoint> pts;
  size_t nDrawn = 0, nLast = 0;
  for (size_t f = 0; f < nFigures; ++f) {
    GridPoints(figures[f], closed, shift, pts);
    if (pts.empty()) continue;
    AddFigure(pts, closed, builder);
    ++nDrawn;
    nLast = pts.size();
  }
  const std::vector<Piece>& pieces = builder.Pieces();
  if (pieces.empty()) return;
  double ymin = pieces[0].ymin, ymax = pieces[0].ymax;
  for (const Piece& pc : pieces) { ymin = std::min(ymin, pc.ymin); ymax = std::max(ymax, pc.ymax); }
  const int y0 = int(std::max(std::ceil(ymin - kEps), double(clip.top)));
  const int y1 = int(std::min(std::floor(ymax + kEps) + 1, double(clip.bottom)));
  // A single segment is convex; anything longer merges its pieces' intervals.
  if (nDrawn == 1 && nLast <= 2) FillConvex(pieces, y0, y1, clip, sink);
  else FillUnion(pieces, y0, y1, clip, sink);
}

}  // namespace gdi
