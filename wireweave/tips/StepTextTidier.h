// CStepTextTidier: places the tips of a set of map points where they meet no nail, no other
// tip and no map line, with a leader that runs over no other nail. Candidate places lie on a
// 30 x 30 grid around each point, the ring at the preferred leader length first; a tip that
// fits nowhere may be turned, shrunk or, at last, put beside its point. One object serves one
// run. With the index, the places a nail's margin or a placed tip covers are struck off the
// whole grid at once before the candidates are walked, so a crowded point does not test every
// place against every obstacle near it, and a point whose leader cannot leave a neighbouring
// nail tries no place while nails count.
#pragma once

#include <base/Array.h>
#include <base/Geometry.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <wireweave/TidyStepTextPara.h>

class CDC;
class IFunctionModuleInfo;
class IMapManager;
class IMapPt;
class IProbeDB;

/// Marks the left of a tip rectangle that keeps only the tip's size.
constexpr LONG kUnplacedTip = 2147483647;
/// Where a tip goes when no place is free: this far right of its point.
constexpr LONG kFallbackOffset = 7874;

/// What a trial tip must keep clear of, gathered once per run.
struct TIP_OBSTACLES {
  CArray<RECT, RECT&> m_arMapPtRect;
  CArray<IMapPt*, IMapPt*> m_arTipMapPt;
  CArray<POINT, POINT&> m_arLineStart;
  CArray<POINT, POINT&> m_arLineEnd;
  BOOL m_bSkipMapPt = FALSE;
  BOOL m_bSkipTip = FALSE;
  BOOL m_bSkipLine = FALSE;
};

/// The extent of the text in the tip face of the height, measured on a memory device context.
SIZE MeasureTipText(int nHeight, const CString& sText);

class CStepTextTidier {
public:
  /// bIndexed FALSE tests every obstacle of every kind for every trial (the reference the
  /// bucket index must agree with).
  explicit CStepTextTidier(BOOL bIndexed = TRUE) : m_bIndexed(bIndexed) {}

  /// Places the tips of the points, in order, with a copy of the parameters taken now. pDC only
  /// measures text; null measures on a memory device context.
  void Tidy(const CArray<IMapPt*, IMapPt*>& points, IMapManager* pMap, IFunctionModuleInfo* pInfo, CDC* pDC,
            const TIDY_STEP_TEXT_PARA* pPara);

  /// The cells of the nGrid x nGrid grid (centre cell left out) in the order they are tried.
  static void MakeCandidateOrder(CArray<POINT, POINT&>& order, int nGrid, double dBest);
  /// The square a map point occupies: the shown size of its probe, else 2000.
  static void GetMapPtRect(IMapPt* pPt, IProbeDB* pDB, RECT& rcSquare, RECT& rcTip);

  void CollectObstacles(IMapManager* pMap, IProbeDB* pDB, TIP_OBSTACLES& obstacles);
  BOOL IsPlaceBlocked(const TIP_OBSTACLES& obstacles, const RECT& rcTrial, const POINT& ptMap, const POINT& ptAnchor);
  /// Tries the cells of order (made by MakeCandidateOrder for nGrid) in turn.
  BOOL TryCandidates(IMapPt* pPt, const TIP_OBSTACLES& obstacles, const CArray<POINT, POINT&>& order, int nGrid,
                     int nStep);
  BOOL PlaceTip(IMapPt* pPt, const TIP_OBSTACLES& obstacles, const CArray<POINT, POINT&>& order, int nGrid, int nStep,
                BOOL bDownSize);

  /// Whether the leader p-a passes nearer than n to c, as IMath::PointLine(c, p, a) < n.
  static BOOL LeaderPassesWithin(const POINT& c, const POINT& p, const POINT& a, LONG n);

  /// Candidate cell pitch for a measured sample height.
  static int PitchOf(int nSampleHeight) { return nSampleHeight / 5 > 1000 ? nSampleHeight / 5 : 1000; }

private:
  typedef std::int64_t CELL_KEY;
  /// The trial places of one point at one tip size; a set bit (row, column) is a place known
  /// to be blocked.
  struct TRIAL_GRID {
    POINT c;
    int nGrid;
    int nStep;
    LONG w;
    LONG h;
    std::uint32_t rows[32];
  };
  /// A nail near the point being placed: its centre, the margin a tip keeps from it and the
  /// square of its distance from the point.
  struct NEAR_SQUARE {
    LONG x;
    LONG y;
    LONG nReach;
    std::int64_t nDistance2;
  };

  void PlaceOne(IMapPt* pPt, TIP_OBSTACLES& obstacles, const CArray<POINT, POINT&>& order, int nStep,
                const TIDY_STEP_TEXT_PARA& para);
  void BuildIndex(const TIP_OBSTACLES& obstacles);
  void IndexTip(int nTip);
  void UnindexTip(int nTip);
  void SetTip(IMapPt* pPt, const RECT& rc);
  static CELL_KEY KeyOf(LONG cx, LONG cy);
  template <typename FN>
  void ForCells(const RECT& rc, FN visit) const;
  BOOL SquaresBlock(const TIP_OBSTACLES& obstacles, const RECT& rcTrial, const POINT& ptMap, const POINT& ptAnchor);
  BOOL TipsBlock(const TIP_OBSTACLES& obstacles, const RECT& rcTrial);
  BOOL LinesBlock(const TIP_OBSTACLES& obstacles, const RECT& rcTrial);
  BOOL SquareBlocks(const RECT& rcSquare, const RECT& rcTrial, const POINT& ptMap, const POINT& ptAnchor) const;
  BOOL LeaderShutIn(IMapPt* pPt, const TIP_OBSTACLES& obstacles);
  BOOL StrikeBlocked(IMapPt* pPt, const TIP_OBSTACLES& obstacles, TRIAL_GRID& grid);
  void GatherNearSquares(IMapPt* pPt, const TIP_OBSTACLES& obstacles, const RECT& rcArea, const TRIAL_GRID& grid);
  void StrikeSquares(TRIAL_GRID& grid) const;
  static BOOL AllStruck(const TRIAL_GRID& grid);
  void StrikeTips(const TIP_OBSTACLES& obstacles, const RECT& rcArea, TRIAL_GRID& grid);
  static void StrikeSpan(TRIAL_GRID& grid, std::int64_t xLo, std::int64_t xHi, std::int64_t yLo, std::int64_t yHi);
  bool Fresh(std::vector<unsigned>& stamps, int i);

  BOOL m_bIndexed;
  LONG m_nLargestHalf = 0;
  std::unordered_map<CELL_KEY, std::vector<int>> m_squares;
  std::unordered_map<CELL_KEY, std::vector<int>> m_tips;
  std::unordered_map<CELL_KEY, std::vector<int>> m_lines;
  std::unordered_map<IMapPt*, int> m_tipOf;
  std::vector<NEAR_SQUARE> m_near;
  IMapPt* m_pNearOf = nullptr;
  RECT m_rcNear = {0, 0, 0, 0};
  std::vector<RECT> m_tipRects;
  std::vector<unsigned> m_squareStamp;
  std::vector<unsigned> m_tipStamp;
  std::vector<unsigned> m_lineStamp;
  unsigned m_nStamp = 0;
};
