// CPreviewBar: the docking pane that shows where the board view looks, or a few features alone.
#pragma once

#include <IPreviewWnd.h>
#include <ui/BCGPDockingControlBar.h>

#include "StagehandExport.h"

class CPreviewCanvas;
class IFunctionModuleInfo;

class STAGEHAND_API CPreviewBar : public CBCGPDockingControlBar, public IPreviewWnd {
public:
  CPreviewBar();
  ~CPreviewBar() override;
  // A member-wise copy would leave two panes pointing at the same canvas.
  CPreviewBar(const CPreviewBar&) = delete;
  CPreviewBar& operator=(const CPreviewBar&) = delete;

  void SetFunctionModuleInfo(IFunctionModuleInfo* pInfo);
  // Dereferences the pointer without a check, so call it only while the pane has a canvas.
  CPreviewCanvas& GetCanvas() { return *m_pCanvas; }

  void ViewLocateAll(RECT* pBoard) override;
  void ViewLocateCur(RECT* pVisible) override;
  void ViewFeatures(CPtrArray* pFeatures, ILayer* pLayer) override;
  IDraw* GetDraw() override;
  // Hides the window class's own Invalidate(BOOL), so a call made through this class lands here.
  void Invalidate() override;

protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;

private:
  CPreviewCanvas* m_pCanvas;
};
