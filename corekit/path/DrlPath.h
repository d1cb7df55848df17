// CDrlPath: the IDrlPath implementation. It keeps no state between calls: each call builds its
// working optimisers and frees them before it returns.
#pragma once

#include <common/QvUnknown.h>
#include <corekit/IDrlPath.h>

class CDrlPath : public IQvUnknownImpl<IDrlPath> {
public:
  float OptimizePath(const POINT* pPoints, int n, int* pOrder, int nMethod, IDrlPathProgress* pProgress,
                     int* pParameters) override;
  bool SortPath(const POINT* pPoints, int n, int* pOrder, IDrlPathProgress* pProgress, float* pLength,
                BOOL bKeepLast, const int* pGroups, int nGroups, BOOL bFirstAtStart) override;
  float GetPathLength(const POINT* pPoints, int n) override;

private:
  float OptimizeGridded(const POINT* pPoints, int n, int* pOrder, int nMethod, IDrlPathProgress* pProgress,
                        const int* pParameters);
};
