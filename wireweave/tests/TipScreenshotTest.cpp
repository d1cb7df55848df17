// The tip commands on an X server (Xvfb): the "Tip setting", "Set nail and tip" and
// "Overlap-checking" dialogs in the three languages, and a chain of twelve nails in a real board
// view after "E_TidyStepText" was clicked on its first nail, with its "Set nail and tip" undo step.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <stagehand/UnitInfo.h>
#include <ui/WinApp.h>
#include <wireweave/IMapTool.h>
#include <wireweave/TipCommands.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "TipBoard.h"
#include "ToolFixture.h"
#include "res/WireweaveResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Takes pictures of the tip dialogs and of a numbered nail chain, checking the chain's numbers,
// tips and undo step on the way. The picture tests come in pairs: a child test builds a board,
// runs the command and shoots the window, and a plain test names that child by filter for a run
// under Xvfb, or skips where Xvfb is missing. The child takes its output path from an environment
// variable. A modal dialog would block the test, so its script is queued before the call that
// opens it.
class CTipShotHost : public wwtest::CTipBoard {
public:
  CTipShotHost() : m_unit(nullptr) { m_unit.SetUnit(UNIT_MIL); }
  IUnitInfo* GetUnitInfo() override { return &m_unit; }

  CUnitInfo m_unit;
};

// These names must match the literals the child passes to ShotPath, since the parent test looks
// for its pictures by this list.
const char* const kTipShots[] = {"tip-setting", "set-nail-tip", "overlap"};
// Same order as kLocales in the child test: one index picks both the locale and the language part
// of the picture's name.
const char* const kTipLanguages[] = {"en", "zh", "zh-tw"};

VX_CHILD_TEST(TipDialogScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  CTipShotHost host;
  // A switch probe, so that the shared number shows.
  PROBE_TYPE_ENTRY entry;
  entry.sName = "SW";
  entry.nSize = 2000;
  entry.nTypeNo = 2;
  entry.nAssistTestType = 1;
  // The type is registered under the same kind and index that CreateProbe uses on the next line,
  // so the probe finds its entry.
  host.m_root->GetProbeDB()->SetProbeType(PROBE_KIND_ASSIST, 2, &entry);
  IProbe* pProbe = host.m_pTop->GetProbeList()->CreateProbe(PROBE_KIND_ASSIST, 2, POINT{0, 0});
  IMapPt* pSwitch = GetICreateGraphicObj()->CreateMapPt();
  pSwitch->SetTarget(pProbe, POINT{0, 0}, 0);
  // The overlap command returns before its dialog when the map holds no points, so the map needs
  // at least one for the third picture.
  host.Map()->AddMapPt(pSwitch);
  const RECT rcTip = {1000, 1000, 9000, 8000};
  pSwitch->SetTipRect(&rcTip);
  // The locale belongs to the thread, not to the host, so it is kept here and put back after the
  // loop for whatever runs next on this thread.
  const LCID old = GetThreadLocale();
  const LCID kLocales[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};
  for (int i = 0; i < 3; ++i) {
    SetThreadLocale(kLocales[i]);
    const char* pszLanguage = kTipLanguages[i];
    // Both Chinese locales share the "zh" script; only English differs.
    const char* pszScript = i == 0 ? "en" : "zh";
    Prompts().ExpectDialog(IDD_TIP_SETTING, DriveDialog([&](CDialogDriver& d) {
                             vx::test::ShowAndShootDialogIn(
                                 d.Dialog(), vx::test::ShotPath(out, "tip-setting", pszLanguage), pszScript);
                             d.Press(IDCANCEL);
                           }));
    IMapTool::TidyStepTextParaDlg(&host.m_unit);
    Prompts().ExpectDialog(IDD_SET_NAIL_TIP, DriveDialog([&](CDialogDriver& d) {
                             d.Check(IDC_NAILTIP_SHARE);
                             vx::test::ShowAndShootDialogIn(
                                 d.Dialog(), vx::test::ShotPath(out, "set-nail-tip", pszLanguage), pszScript);
                             d.Press(IDCANCEL);
                           }));
    CFunctionE_TidyStepText().SetNailAndTip(&host, host.m_pTop, pSwitch);
    Prompts().ExpectDialog(IDD_OVERLAP_CHECK, DriveDialog([&](CDialogDriver& d) {
                             vx::test::ShowAndShootDialogIn(d.Dialog(), vx::test::ShotPath(out, "overlap", pszLanguage),
                                                            pszScript);
                             d.Press(IDCANCEL);
                           }));
    // Cancel makes OnThreadCommand return before Check, so this run reports nothing and leaves the
    // command's choices alone.
    CFunction_StepTextOverlapCheck().OnThreadCommand(&host);
  }
  SetThreadLocale(old);
}

TEST(TipScreenshot, DialogsUnderXvfbInThreeLanguages) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  // Three dialogs in three languages make nine pictures.
  vx::test::ExpectShotsOnXvfb("TipDialogScreenshotChild.*", "vexa-tips", kTipShots, kTipLanguages);
}

// An empty subclass gives the child its own suite name, which the parent's filter relies on.
class TipChainScreenshotChild : public sktest::ToolTest {};

// Twelve nails 30000 apart across the view, chained, clicked at the first one.
VX_CHILD_TEST_F(TipChainScreenshotChild, ChainOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  const Layer layer = AddGraphicLayer(6000, TRUE);
  layer.pLayer->SetLayerType(LAYER_TYPE_TOP);
  IMapManager* pMap = dynamic_cast<IIctPhysicLayer*>(layer.pLayer)->GetMapManager();
  std::vector<IMapPt*> chain;
  for (int i = 0; i < 12; ++i) {
    // The centres run from x = 35000 to 35000 + 11 * 30000 = 365000 on one height.
    const POINT c = {35000 + i * 30000, 150000};
    IPad* pPad = AddPad(layer, c.x, c.y);
    pPad->SetTestPoint(const_cast<POINT*>(&c));
    IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
    pPt->SetOwner(pPad, c);
    // Numbers 100 to 111 differ from the expected 1 to 12, so the later check can only pass if the
    // command renumbered the chain.
    pPt->SetNumber(100 + i);
    pPt->SetSymbolSize(6000);
    pMap->AddMapPt(pPt);
    // The first nail has no predecessor, so twelve nails get eleven lines.
    if (!chain.empty()) {
      IMapLine* pLine = GetICreateGraphicObj()->CreateMapLine();
      pLine->SetEnds(chain.back(), pPt);
      pMap->AddMapLine(pLine);
    }
    chain.push_back(pPt);
  }
  IDraw* pDraw = m_pView->GetDraw();
  pDraw->SetMapVisible(TRUE);
  pDraw->SetNailTextVisible(TRUE);
  pDraw->SetProbeTypeVisible(MAP_NUMBER_TEST, FALSE, TRUE);
  pDraw->SetProbeTypeVisible(MAP_NUMBER_TEST, TRUE, TRUE);
  // The text step and the tidy settings are shared state, so they must be stored before the click
  // that runs the command.
  SetSharedTextStep(5);
  TIDY_STEP_TEXT_PARA para;
  para.m_nTextHeight = 20000;
  para.m_nBestTextLineLength = 20000;
  SetSharedTidyPara(para);
  m_pMouse->Command(AddTool(new CFunctionE_TidyStepText));
  // The click below opens this dialog. Starting at "1" is what makes nail i end up with number i +
  // 1.
  Prompts().ExpectDialog(IDD_SET_NAIL_TIP, DriveDialog([](CDialogDriver& d) {
                           d.Type(IDC_NAILTIP_START, "1");
                           d.Press(IDOK);
                         }));
  MoveToBoard(35000, 150000).LeftClick();
  for (int i = 0; i < 12; ++i) EXPECT_EQ(chain[static_cast<size_t>(i)]->GetNumber(), i + 1);
  int nTips = 0;
  for (IMapPt* pPt : chain) nTips += wwtest::HasTip(pPt) ? 1 : 0;
  // With a text step of 5 only some nails carry a tip: four of the twelve.
  EXPECT_EQ(nTips, 4);
  const std::vector<CString> steps = UndoSteps();
  // ASSERT rather than EXPECT, because steps[0] is read next and must exist.
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].Find("Set nail and tip"), 0);
  m_pView->Invalidate(nullptr, FALSE);
  EXPECT_TRUE(vx::test::WaitUntilShown(&m_frame));
  vx::test::ShootWindow(&m_frame, out);
}

TEST(TipScreenshot, NumberedChainUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  vx::test::ExpectScreenshotOnXvfb("TipChainScreenshotChild.*", "vexa-tip-chain");
}

}  // namespace
