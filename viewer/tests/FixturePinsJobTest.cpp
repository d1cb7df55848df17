// Fixture pins on an imported board, seen in the viewer: the PADS design of the corpus read
// through "InputPads", guide pins added at every component through the add-probe tool's
// component list and press bars with their shores placed by "AutoAddBalancePin"; the job,
// written as a viewer document (kept as samples/pinned.vvw of the program folder), opens in the
// viewer with the same pins, and under Xvfb the viewer's window is screenshotted with the pins in
// view.
#include <IFunctionModule.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <corekit/IZoom.h>
#include <fixturedesk/IctFunctionModule.h>
#include <nailsmith/AutoAddBalancePin.h>
#include <nailsmith/FunctionE_AddOtherProbe.h>
#include <strakel/ThreadFunctionModule.h>

#include <algorithm>
#include <cstdlib>

#include "ViewerIds.h"
#include "ViewerFixture.h"

using vwtest::kPadsDesign;
using vwtest::Side;

namespace {

// Live fixture pins of both sides, and the rectangle around their positions.
int FixturePins(IGraphicData* pData, RECT* pArea = nullptr) {
  int nPins = 0;
  RECT rc = BOARD_EMPTY_EXTENT;
  for (bool bTop : {true, false}) {
    IIctPhysicLayer* pSide = Side(pData, bTop);
    IProbeList* pList = pSide != nullptr ? pSide->GetProbeList() : nullptr;
    for (int i = 0; pList != nullptr && i < pList->GetProbe2Count(); ++i) {
      IProbe* pProbe = pList->GetProbe2(i);
      if (pProbe->IsDeleted()) continue;
      ++nPins;
      POINT pt;
      pProbe->GetPosition(&pt);
      rc = {std::min(rc.left, pt.x), std::min(rc.top, pt.y), std::max(rc.right, pt.x), std::max(rc.bottom, pt.y)};
    }
  }
  if (pArea != nullptr) *pArea = rc;
  return nPins;
}

// A guide pin type, a press bar 8000 wide on the top and a plain assistant pin as its shore.
void SetTypes(IProbeDB* pDB) {
  struct TYPE {
    int nKind;
    int nIndex;
    const char* pszName;
    int nSize;
    int nTopSize;
    int nSpacing;
    BYTE nTestType;
  };
  const TYPE types[] = {{PROBE_KIND_GUIDE, 0, "Guide", 4000, 0, 0, 0},
                        {PROBE_KIND_ASSIST, 0, "Bar", 2000, 8000, 1000, 3},
                        {PROBE_KIND_ASSIST, 1, "Shore", 5000, 0, 800, 0}};
  for (const TYPE& t : types) {
    PROBE_TYPE_ENTRY entry;
    entry.sName = t.pszName;
    entry.nSize = t.nSize;
    entry.nTopSize = t.nTopSize;
    entry.nProbeSpacing = t.nSpacing;
    entry.nBoardSpacing = t.nKind == PROBE_KIND_ASSIST ? 2000 : 0;
    entry.nAssistTestType = t.nTestType;
    pDB->SetProbeType(t.nKind, t.nIndex, &entry);
  }
}

class FixturePinsJobTest : public vwtest::ViewerFixture {
protected:
  /// The design imported, pinned and written as a viewer document; its live fixture pins.
  static int WritePinned(const vwtest::fs::path& doc) {
    vx::test::Prompts().ExpectFileDialog([](const vx::FilePrompt&) {
      return vx::FileAnswer{TRUE, {CString(kPadsDesign)}};
    });
    CSystemManager host(GetICreateGraphicObj());
    CQvRef<IFunctionModule> import(CreateIctFunctionModule("InputPads", 1));
    auto* pImport = dynamic_cast<CThreadFunctionModule*>(import.Get());
    if (pImport == nullptr) return 0;
    pImport->OnThreadCommand(&host);
    auto* pRoot = dynamic_cast<IIctGraphicData*>(host.GetGraphicData());
    SetTypes(pRoot->GetProbeDB());
    ILayerList* pList = pRoot->GetLayerList();
    pList->SetCurrentLayer(pList->FindLayerByType(LAYER_TYPE_TOP));

    CArray<int, int> aEntries;
    for (int i = 0; i < pRoot->GetPartManager()->GetPartCount(); ++i) aEntries.Add(i);
    CQvRef<IFunctionModule> tool(CreateIctFunctionModule("E_AddOtherProbe", 33001));
    auto* pTool = dynamic_cast<CFunctionE_AddOtherProbe*>(tool.Get());
    if (pTool == nullptr) return 0;
    pTool->OnCommand(&host);
    pTool->AddByComponents(&host, aEntries, PROBE_KIND_GUIDE, 0);

    CFunction_AutoAddBalancePin press;
    press.m_iTopProbeNo = 0;
    press.m_iBotProbeNo = 1;
    press.m_nTopBalanceToBalance = 39370;
    press.m_nBotBalanceToBalance = 19685;
    press.Place(&host, TRUE);

    CByteArray checks;
    for (int i = 0; i < pList->GetLayerCount(); ++i) checks.Add(1);
    EXPECT_TRUE(CFunction_OutputView().WriteViewFile(checks, doc.c_str(), &host));
    return FixturePins(pRoot);
  }
};

TEST_F(FixturePinsJobTest, GuidePinsAndPressBarsOfAPadsDesignOpenInTheViewer) {
  if (!vwtest::fs::exists(kPadsDesign)) GTEST_SKIP() << "no corpus file " << kPadsDesign;
  const vwtest::fs::path doc = vwtest::SampleFolder() / "pinned.vvw";
  const int nPins = WritePinned(doc);
  EXPECT_GT(nPins, 10);
  ASSERT_TRUE(Start({"/nologo", doc.string()}));
  EXPECT_EQ(FixturePins(TheSystemManager().GetGraphicData()), nPins);
}

class FixturePinsScreenshotChild : public FixturePinsJobTest {};

VX_CHILD_TEST_F(FixturePinsScreenshotChild, PadsPins, vx::test::kScreenshotOutVar) {
  const vwtest::fs::path doc = vwtest::TempFolder("fixture-pins-shot") / "pinned.vvw";
  WritePinned(doc);
  ASSERT_TRUE(Start({"/nologo", doc.string()}));
  Frame()->MoveWindow(0, 0, 1024, 768);
  Settle();
  Layers()->SetCurrentLayer(Layers()->FindLayerByType(LAYER_TYPE_TOP));
  IDraw* pDraw = View()->GetDraw();
  pDraw->SetProbeVisible(TRUE);
  pDraw->SetGuidePinProbeVisible(TRUE);
  RECT area;
  if (FixturePins(TheSystemManager().GetGraphicData(), &area) > 0) {
    InflateRect(&area, 20000, 20000);
    View()->GetZoom()->SetViewRect(&area);
  }
  View()->Invalidate(nullptr, FALSE);
  Settle();
  vx::test::ShootWindow(Frame(), std::getenv(vx::test::kScreenshotOutVar));
  Stop();
}

TEST(FixturePinsScreenshot, PinsOfAPadsDesignUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  if (!vwtest::fs::exists(kPadsDesign)) GTEST_SKIP() << "no corpus file " << kPadsDesign;
  vx::test::ExpectScreenshotOnXvfb("FixturePinsScreenshotChild.PadsPins", "vexa-fixture-pins");
}

}  // namespace
