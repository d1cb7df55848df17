// Pad shape fitting: the plain aperture that best reproduces a group of drawn features, found by
// comparing small rasters, and the apertures the conversion finally uses.
#pragma once

#include <base/Collections.h>
#include <base/WinTypes.h>
#include <common/QvRef.h>

class ICreateGraphicObj;
class IDCodeManager;
class IDib;
class IDraw;
class IFeature;
class IGraphicEdit;
class IPad;
class IZoom;

/// A fitted pad: shape code of the aperture table (0 round, 1 rectangle, 2 rounded rectangle,
/// 3 oblong), size in board units and angle in whole degrees.
struct PAD_FIT {
  int nShape = 0;
  LONG nWidth = 0;
  LONG nHeight = 0;
  int nAngle = 0;
};

/// The working objects of one fit or classification, made from the factory and released at the
/// end: two 200 x 200 canvases, a scratch aperture table, a drawer, a transform, a scratch pad
/// and a feature edit tool.
class CFitContext {
public:
  static constexpr int kCanvasSide = 200;

  explicit CFitContext(ICreateGraphicObj* pFactory);
  ~CFitContext();
  CFitContext(const CFitContext&) = delete;
  CFitContext& operator=(const CFitContext&) = delete;

  /// TRUE when every object exists and both canvases were created.
  BOOL IsReady() const { return m_bReady; }
  void SetView(const RECT& rcView);
  /// Canvas nIndex cleared, then the features drawn in colour 255 with the table.
  void DrawFeatures(int nIndex, const CPtrArray& features, IDCodeManager* pDCodes);
  /// Canvas nIndex cleared, then the scratch pad drawn with aperture nDCode of the table.
  void DrawPad(int nIndex, int nDCode, const POINT& centre, IDCodeManager* pDCodes);
  /// Pixels on which both canvases are empty or both are not.
  int MatchingPixels() const;
  /// Pixels non-empty on canvas nIndex, and non-empty on both.
  int InkPixels(int nIndex) const;
  int SharedInkPixels() const;

  IDCodeManager* Scratch() const { return m_pScratch.Get(); }
  IGraphicEdit* Edit() const { return m_pEdit.Get(); }
  IPad* Pad() const { return m_pPad.Get(); }

private:
  const DWORD* Bits(int nIndex) const;

  CQvRef<IDib> m_pCanvas[2];
  CQvRef<IDCodeManager> m_pScratch;
  CQvRef<IDraw> m_pDraw;
  CQvRef<IZoom> m_pZoom;
  CQvRef<IPad> m_pPad;
  CQvRef<IGraphicEdit> m_pEdit;
  BOOL m_bReady = FALSE;
};

/// The size of the features turned by nAngle degrees about the origin, and (in *pCentre) the
/// middle of that size turned back; an empty size when a feature cannot be cloned.
SIZE SizeAtAngle(IGraphicEdit* pEdit, const CPtrArray& features, IDCodeManager* pDCodes, int nAngle, POINT* pCentre);
/// The best plain pad for the features; FALSE when they cannot be fitted.
BOOL BestFit(ICreateGraphicObj* pFactory, const CPtrArray& features, IDCodeManager* pDCodes, PAD_FIT* pFit);
/// The aperture for a choice of the dialog in the layer's table (shape 5: the custom macro
/// "cust" of the features about the centre); -1 when it cannot be made.
int MakeChosenDCode(IDCodeManager* pDCodes, LONG nWidth, LONG nHeight, int nShape, int nAngle,
                    const CPtrArray& features, const POINT& centre);
/// Adds one feature as macro primitives relative to the reference point, with the exposure;
/// apertures are read from pSource.
void AddFeaturePrimitives(IDCodeManager* pMacro, IFeature* pFeature, IDCodeManager* pSource, const POINT& ref,
                          int nExposure);
/// Whether a macro aperture draws a plain shape, and which.
BOOL ClassifyMacro(ICreateGraphicObj* pFactory, IDCodeManager* pDCodes, int nDCode, int* pShape);
