// CDibBlock: the IDibBlock grid of overlapping blocks over one 32-bit canvas.
#pragma once

#include <common/QvUnknown.h>
#include <corekit/IDibBlock.h>

class CDibBlock : public IQvUnknownImpl<IDibBlock> {
public:
  CDibBlock() = default;
  ~CDibBlock() override;

  BOOL Create(const RECT* pWorld, int nScale, int nOverlap, int nBlockSize) override;
  void GetBlockCount(int* pRows, int* pColumns) override;
  CDC* BeginBlock(DWORD dwFill, IZoom* pZoom, int nRow, int nColumn) override;
  void PlaceBlock(IZoom* pZoom, int nRow, int nColumn) override;
  void GetBlockRect(int nRow, int nColumn, RECT* pWorld) override;
  BOOL GetBlockRange(const RECT* pWorld, int nMarginPixels, int* pRow0, int* pColumn0, int* pRow1,
                     int* pColumn1) override;
  void EndBlock() override;
  IDib* GetDib() override;

private:
  IDib* m_pDib = nullptr;
  int m_nOriginX = 0;
  int m_nOriginY = 0;
  int m_nRows = 0;
  int m_nColumns = 0;
  int m_nRowStep = 0;
  int m_nColumnStep = 0;
  int m_nRowBack = 0;     // pixels the last row is moved back, where the grid would pass the range
  int m_nColumnBack = 0;  // the same for the last column
  int m_nScale = 1;
};
