// CJoinscanImpl: the connectivity analyser behind IJoinscan.
#pragma once

#include <common/QvUnknown.h>
#include <joinscan/IJoinscan.h>

class CJoinscanImpl : public IQvUnknownImpl<IJoinscan> {
public:
  BOOL Analyze(INetAnalyzeInfo* pInfo) override;
  BOOL AnalyzeOnThreads(INetAnalyzeInfo* pInfo, INetAnalyzeTiles* pTiles, int nThreads) override;

  /// The stop check of every stop point: the first stop of an analysis shows the stop text.
  bool IsStopped();
  /// Labels made by the last analysis (for measurements).
  int GetLabelCount() const { return m_nLabels; }
  void SetLabelCount(int nLabels) { m_nLabels = nLabels; }
  /// Tiles of the last analysis that were labelled again because their seams were guessed wrong.
  int GetRelabelledTiles() const { return m_nRelabelled; }
  void AddRelabelledTile() { ++m_nRelabelled; }

private:
  INetAnalyzeInfo* m_pInfo = nullptr;
  BOOL m_bStopReported = FALSE;
  int m_nLabels = 0;
  int m_nRelabelled = 0;
};
