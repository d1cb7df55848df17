// Screenshots of "Mirror layers", "Rotate layers" and "Unit order" as a person sees them, in
// English and in simplified and traditional Chinese, taken on a fresh X server.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <ShotLanguage.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPhysicLayer.h>
#include <gtest/gtest.h>
#include <stagehand/UnitInfo.h>
#include <testing/PromptScript.h>

#include <cstdlib>
#include <string>
#include <common/QvRef.h>

#include "dialog/TurnLayersDlg.h"
#include "dialog/UnitOrderDlg.h"
#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

using vx::test::CaptionLanguage;
using vx::test::LocaleOf;

namespace {

// Shows three dialogs in three languages and hands the pictures to the screenshot checker. The
// gtest at the end starts the child test on an Xvfb server; the child opens each dialog under each
// locale, and a script queued beforehand grabs the window and closes it. The names listed here
// must match those the child passes to ShotPath, or the checker looks for pictures under other
// names.
const char* const kLayerTurnShots[] = {"mirrorlayers", "rotatelayers", "unitorder"};
const char* const kLayerTurnLanguages[] = {"en", "zh", "tw"};

using vx::test::ShotPath;

// Shows the open dialog after the actions, lets it paint and grabs it; then closes it.
vx::test::CPromptScript::DialogAnswer GrabTurnDialog(const std::string& path, const char* pszLanguage,
                                                     std::function<void(CDialogDriver&)> actions = nullptr) {
  // Everything is captured by value because the script runs later, inside DoModal, when the
  // arguments of this call are gone.
  return DriveDialog([path, pszLanguage, actions](CDialogDriver& d) {
    if (actions) actions(d);
    vx::test::ShowAndShootDialogIn(d.Dialog(), path, CaptionLanguage(pszLanguage));
    // Cancel ends the modal loop, so DoModal returns and the child can go on to the next dialog.
    d.Press(IDCANCEL);
  });
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(LayerTurnScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  CUnitInfo unit(nullptr);
  // The reference keeps the list alive while the dialogs work with the plain pointer.
  CQvRef<ILayerList> list(GetICreateGraphicObj()->CreateLayerList());
  ILayerList* pList = list.Get();
  for (const char* pszName : {"top.gbr", "bottom.gbr", "silk_top.gbr", "drill.drl"}) {
    IPhysicLayer* pLayer = GetICreateGraphicObj()->CreatePhysicLayer();
    pLayer->SetName(pszName);
    pList->AddLayer(pLayer);
  }
  // Kept so that the thread leaves the test with the locale it came with.
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kLayerTurnLanguages) {
    // Set before the dialogs are constructed, so both construction and display run under this
    // language.
    SetThreadLocale(LocaleOf(pszLanguage));
    CTurnLayersDlg mirror(true, pList, &unit);
    mirror.m_bMirrorX = 1;
    mirror.m_fX = 1250;
    // The script has to be queued before DoModal, which does not return until the script has
    // closed the dialog.
    Prompts().ExpectDialog(IDD_MIRROR_LAYERS, GrabTurnDialog(ShotPath(out, "mirrorlayers", pszLanguage), pszLanguage,
                                                             [](CDialogDriver& d) { d.Press(IDC_TURN_SET_TO); }));
    mirror.DoModal();

    CTurnLayersDlg rotate(false, pList, &unit);
    rotate.m_nAngleChoice = 1;
    rotate.m_nCenterMode = 1;
    Prompts().ExpectDialog(
        IDD_ROTATE_LAYERS,
        GrabTurnDialog(ShotPath(out, "rotatelayers", pszLanguage), pszLanguage, [](CDialogDriver& d) {
          // One ticked row makes the picture show a checked layer beside unchecked ones.
          auto* pLayers = dynamic_cast<CCheckListBox*>(d.Item(IDC_TURN_LAYER_LIST));
          pLayers->SetCheck(0, BST_CHECKED);
        }));
    rotate.DoModal();

    CUnitOrderDlg order;
    Prompts().ExpectDialog(IDD_UNIT_ORDER, GrabTurnDialog(ShotPath(out, "unitorder", pszLanguage), pszLanguage));
    order.DoModal();
  }
  SetThreadLocale(old);
}

TEST(LayerTurnScreenshot, DialogsUnderXvfb) {
  // Without the server the test counts as skipped, not failed.
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("LayerTurnScreenshotChild.*", "strakel-layer-turn", kLayerTurnShots, kLayerTurnLanguages);
}

}  // namespace
