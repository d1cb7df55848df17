// CIndexPainter: paints features in colours that number them, through the drawing engine, so
// that a 32-bit canvas read back pixel by pixel names the feature on top.
#pragma once

#include <boardkeep/IIndexPainter.h>
#include <common/QvUnknown.h>

#include <memory>

class CDC;
class CDrawBase;
class COutlineIndexCache;
class CVoidIndexCache;
class IFeature;
class ILogicLayer;

class CIndexPainter : public IQvUnknownImpl<IIndexPainter> {
public:
  CIndexPainter();
  ~CIndexPainter() override;

  void DrawLayer(CDC* pDC, IZoom* pZoom, IPhysicLayer* pLayer, BOOL bIndexPositiveOnly, int nNegativeColor,
                 CPtrArray* pCollect, BOOL bWithPads, BOOL bWithStrokes, BOOL bPadsAsPixels) override;
  void DrawFeatures(CDC* pDC, IZoom* pZoom, const CPtrArray* pFeatures, IDCodeManager* pApertures) override;
  void DrawNumbered(CDC* pDC, IZoom* pZoom, const CPtrArray* pFeatures, const int* pNumbers,
                    IDCodeManager* pApertures) override;
  void SetColorMode(int nMode) override { m_nColorMode = nMode; }
  int GetColorMode() override { return m_nColorMode; }
  void SetBitCount(int nBits) override { m_nBitCount = nBits; }
  int GetBitCount() override { return m_nBitCount; }
  void GetPaintWork(long long* pPoints, long long* pEdges) override;
  void GetIndexWork(long long* pCells, long long* pEdges, long long* pChords) override;
  long long GetVoidTestCount() override;

private:
  /// The colour of the next feature, or FALSE when the feature is not to be painted.
  BOOL NextColor(IFeature* pFeature, COLORREF* pColor);
  void DrawLogicLayer(CDC* pDC, IZoom* pZoom, ILogicLayer* pLogic, IDCodeManager* pApertures, BOOL bWithPads,
                      BOOL bWithStrokes, BOOL bPadsAsPixels);
  /// Paints one feature of type 0 to 4 in its colour; other types are skipped. The drawing
  /// engine's shared tools must be selected into the DC.
  void Paint(CDC* pDC, IZoom* pZoom, IFeature* pFeature, IDCodeManager* pApertures);
  void PaintPixel(CDC* pDC, IZoom* pZoom, IFeature* pPad);

  CDrawBase* m_pDraw = nullptr;
  /// The edges of the outlines painted, filed once for every drawing of the painter's life:
  /// the board does not change while a painter is at work.
  std::unique_ptr<COutlineIndexCache> m_pOutlines;
  /// The voids of the surfaces painted, filed by their rectangles, likewise once.
  std::unique_ptr<CVoidIndexCache> m_pVoids;
  int m_nColorMode = 0;
  CPtrArray* m_pCollect = nullptr;
  int m_nCounter = 0;
  BOOL m_bFixedColor = FALSE;
  int m_nFixedColor = 0;
  int m_nBitCount = 32;
};
