// CPreviewCanvas: the black drawing area of the preview pane. In locate mode it shows the whole
// board as a white frame and the board view's visible area in red; in features mode a few
// features alone, in red, fitted with a margin.
#pragma once

#include <base/Array.h>
#include <stagehand/ZoomWndImpl.h>
#include <ui/Static.h>

class IDraw;
class IFeature;
class IFunctionModuleInfo;
class ILayer;

class CPreviewCanvas : public CStatic, public CZoomWndImpl {
public:
  enum { MODE_LOCATE = 0, MODE_FEATURES = 1 };

  CPreviewCanvas();
  ~CPreviewCanvas() override;
  CPreviewCanvas(const CPreviewCanvas&) = delete;
  CPreviewCanvas& operator=(const CPreviewCanvas&) = delete;

  void SetFunctionModuleInfo(IFunctionModuleInfo* pInfo) { m_pInfo = pInfo; }

  void ViewLocateAll(const RECT* pBoard);
  void ViewLocateCur(const RECT* pVisible);
  void ViewFeatures(const CPtrArray& features, ILayer* pLayer);
  /// The canvas's own drawing engine, made on first use; null without host services.
  IDraw* GetDraw();

  int GetMode() const { return m_nMode; }
  const CRect& GetFeaturesRect() const { return m_rectFeatures; }
  INT_PTR GetFeatureCount() const { return m_features.GetSize(); }

  /// Paints the canvas into pDC over the client rectangle.
  void Paint(CDC* pDC, const CRect& client);

  void GetDrawRect(RECT* pRect) override;
  CWnd* GetZoomWnd() override { return this; }

protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnSize(UINT nType, int cx, int cy) override;

private:
  void PaintLocate(CDC* pDC);
  void PaintFeatures(CDC* pDC);
  void ReleaseFeatures();
  void Repaint();

  int m_nMode = MODE_LOCATE;
  CRect m_rectBoard;
  CRect m_rectCur;
  CPtrArray m_features;
  ILayer* m_pLayer = nullptr;
  CRect m_rectFeatures;
  IDraw* m_pDraw = nullptr;
  IFunctionModuleInfo* m_pInfo = nullptr;
};
