// A host frame made of the frame base for the tests: status panes for every role, a layout
// key of its own and a settable layout version; modules on commands 100-199, view bars on
// 200-299.
#pragma once

#include <stagehand/BaseFrameWnd.h>

namespace shtest {

constexpr UINT kFrameModuleFirst = 100;
constexpr UINT kFrameModuleLast = 199;
constexpr UINT kViewBarFirst = 200;
constexpr UINT kViewBarLast = 299;
constexpr UINT kPaneIdBase = 41000;

class CTestFrame : public CBaseFrameWnd {
public:
  using CBaseFrameWnd::CBaseFrameWnd;

  UINT GetIndicator(UINT nIndex) override { return nIndex <= 7 ? kPaneIdBase + nIndex : static_cast<UINT>(-1); }
  CString GetRegPath() override { return "Vexa-Cam\\FrameTest"; }
  DWORD GetCurWindowVersion() override { return m_nVersion; }
  void AddModule(IFunctionModule* pModule) { m_functionModules.Add(pModule); }

  DWORD m_nVersion = 0;

protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override {
    if (CBaseFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
    static const UINT kPanes[] = {ID_SEPARATOR,    kPaneIdBase + 4, kPaneIdBase + 3, kPaneIdBase + 0,
                                  kPaneIdBase + 1, kPaneIdBase + 2, kPaneIdBase + 6, kPaneIdBase + 7};
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kPanes, 8)) return -1;
    m_wndStatusBar.SetPaneStyle(0, SBPS_STRETCH);
    for (int i = 1; i < 8; ++i) m_wndStatusBar.SetPaneWidth(i, 70);
    return 0;
  }

  DECLARE_MESSAGE_MAP()
};

}  // namespace shtest
