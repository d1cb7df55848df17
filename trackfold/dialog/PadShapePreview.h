// CPadShapePreview: the preview of the "Line-pad Convert" dialog: the selection in white and the
// candidate pad in red (or the selection itself in red for a macro pad) on black. A click removes
// the nearest feature from the selection and tells the dialog.
#pragma once

#include <base/Collections.h>
#include <common/QvRef.h>
#include <ui/Static.h>

class ICreateGraphicObj;
class IDCodeManager;
class IDraw;
class IPad;
class ITransparent;
class IZoom;

class CPadShapePreview : public CStatic {
public:
  /// The notification code the dialog gets when a click removed a feature.
  static constexpr int kFeatureRemoved = 1;

  explicit CPadShapePreview(ICreateGraphicObj* pFactory);
  ~CPadShapePreview() override;
  CPadShapePreview(const CPadShapePreview&) = delete;
  CPadShapePreview& operator=(const CPadShapePreview&) = delete;

  void Bind(CPtrArray* pSelection, IDCodeManager* pDCodes);
  /// The candidate pad exactly as the conversion would make it: shape 0 round (the smaller
  /// side), 1 rectangle, 2 rounded rectangle, 3 oblong.
  void SetCandidate(LONG nWidth, LONG nHeight, const POINT& centre, int nShape, int nAngle);
  void SetMacro(BOOL bMacro);
  void EnableClicks(BOOL bEnable) { m_bClickEnabled = bEnable; }
  /// The scratch table holding the candidate's aperture 10 (null before the first candidate).
  IDCodeManager* Scratch() const { return m_pScratch.Get(); }

  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;

private:
  static constexpr int kCandidateDCode = 10;

  BOOL EnsureScratch();
  void ComputeView();
  void DrawSelection(CDC* pDC, COLORREF cr);
  void Paint(CDC* pDC, int nWidth, int nHeight);
  INT_PTR NearestFeature(POINT pt);

  ICreateGraphicObj* m_pFactory;
  CQvRef<ITransparent> m_pTransparent;
  CQvRef<IDraw> m_pDraw;
  CQvRef<IZoom> m_pZoom;
  CQvRef<IPad> m_pPad;
  CQvRef<IDCodeManager> m_pScratch;
  CPtrArray* m_pSelection = nullptr;
  IDCodeManager* m_pDCodes = nullptr;
  BOOL m_bMacro = FALSE;
  BOOL m_bClickEnabled = FALSE;
};
