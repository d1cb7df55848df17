// CPathOptimizer: the working optimiser of one IDrlPath call. It holds the points and the order
// being improved, and runs the stages and methods: greedy joining, 2-opt, segment moves,
// exchanges, their random forms, evolution and genetic inversion.
#pragma once

#include <corekit/IDrlPathProgress.h>

#include <random>
#include <utility>
#include <vector>

#include "PathPointSet.h"

class CPathOptimizer : public CPathPointSet {
public:
  /// Groups are pairs (first, last) of point indices whose chain the path keeps together.
  using Groups = std::vector<std::pair<int, int>>;

  explicit CPathOptimizer(IDrlPathProgress* pProgress);

  /// Loads the points and makes the order the identity.
  bool LoadPoints(const POINT* pPoints, int n);
  std::vector<int>& Order() { return m_order; }
  /// Length of the current order in inches.
  double PathLength() const { return LengthOf(m_order); }
  double LengthOf(const std::vector<int>& order) const;

  /// Builds a path over the first m points by greedy joining; false when stopped (the order
  /// then holds what was joined so far at its head, or is unchanged).
  bool GreedyJoin(int m, const Groups& groups);
  /// Neighbour lists of every point within the radius (inches), nearest first (the lower index
  /// on ties); false when stopped.
  bool BuildNeighbours(double fRadius);
  void FreeNeighbours();
  /// 2-opt pass with fixed ends; returns the total gain (negative when it improved).
  double TwoOptPass(const Groups& groups);
  /// Segment-move pass along the neighbour lists, fixed ends; returns the total gain.
  double SegmentMovePass(const Groups& groups);
  /// Runs one method of IDrlPath::OptimizePath on the current order.
  void RunMethod(int nMethod, const int* pParameters, bool bFixedEnds);
  bool IsStopped() const;

private:
  class CStepper;

  double RandomTwoOpt(int nTries, bool bFixedEnds);
  double ExchangePass(bool bFixedEnds);
  double RandomExchange(int nTries);
  double RandomSegmentMove(int nTries);
  void Evolution(const int* pParameters, bool bFixedEnds);
  void GeneticInversion(const int* pParameters, bool bFixedEnds);
  void Improve(std::vector<int>& order, int nMethod, int nTries, bool bFixedEnds);
  bool InitPopulation(std::vector<std::vector<int>>& members, const int* pParameters, bool bFixedEnds);

  double ExchangeGain(int p, int q);
  double MoveGain(int i, int j, int k) const;
  void MoveBlock(int i, int j, int k);
  int Rand();
  void ShowLength(double fLength) const;
  void SetText(const char* sText) const;
  void SetPos(int nPos) const;

  // Greedy joining.
  void BuildJoinGrid(int m);
  void RemoveFromJoinGrid(int p);
  void SetCandidate(int p, int nCand, float fDist);
  void UpdateTree(int p);
  void Recompute(int p);
  void Join(int a, int b);
  void ReverseChain(int nFrag);
  void WriteChain();

  IDrlPathProgress* m_pProgress;
  std::vector<int> m_order;
  std::vector<std::vector<int>> m_neighbours;
  std::minstd_rand m_random;

  int m_nJoin = 0;
  std::vector<int> m_degree, m_frag, m_cand, m_next, m_first, m_last;
  std::vector<float> m_candDist;
  // Points that may still be joined (degree below 2), bucketed by position.
  std::vector<std::vector<int>> m_joinGrid;
  double m_fGridX = 0, m_fGridY = 0, m_fGridCell = 1;
  int m_nGridCols = 1, m_nGridRows = 1;
  // Tournament tree over the candidate distances: the smallest, lowest index on ties.
  std::vector<int> m_tree;
  int m_nTreeLeaves = 1;
  // For each point, the points that took it as their candidate (checked again when used).
  std::vector<std::vector<int>> m_candOf;
};
