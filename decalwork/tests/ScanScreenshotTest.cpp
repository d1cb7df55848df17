// Screenshots of "Scan edge" with two links and a resistor limit, and of "Sensor setting" with
// three sensors and their nails, on Xvfb in the three languages, each checked to show its dialog
// in its language.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <decalwork/ComponentCommands.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <cstdlib>

#include "ScanBoard.h"
#include "SensorBoard.h"
#include "res/ScanResource.h"

using namespace decaltest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// These names must match the ones the child passes to ShotPath, since the parent test hands this
// list to ExpectShotsOnXvfb.
const char* const kScanShots[] = {"scan", "sensors"};
// Parallel to kLocales in the child: entry i names the shots taken under locale i, so both lists
// must keep the same order.
const char* const kScanLanguages[] = {"en", "zh", "zh-tw"};

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(ScanScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  // Put back after the loop, so that code running later on this thread does not inherit the last
  // Chinese locale.
  const LCID old = GetThreadLocale();
  const LCID kLocales[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};
  for (int i = 0; i < 3; ++i) {
    SetThreadLocale(kLocales[i]);
    const char* pszLanguage = kScanLanguages[i];
    // Coarser than the file name: "zh" and "zh-tw" shots are both checked as "zh".
    const char* pszCheck = i == 0 ? "en" : "zh";
    CScanBoard board;
    for (const char* psz : {"U1", "U2", "U3", "U4", "U5", "U6", "U7", "U8", "U9", "U10", "J1", "J2"})
      board.Wired(psz, {1});
    CStudyHost host(board);
    CFunction_ScanEdge scan;
    // The "*" token ends a link, giving one of ten components and one of two.
    for (const char* psz : {"U1", "U2", "U3", "U4", "U5", "U6", "U7", "U8", "U9", "U10", "*", "J1", "J2"})
      scan.m_tokens.Add(psz);
    // The script is registered first because OnCommand runs the dialog; its by-reference captures
    // are locals of this iteration, still alive then.
    Prompts().ExpectDialog(IDD_DECALWORK_SCAN_EDGE, DriveDialog([&](CDialogDriver& d) {
                             d.Check(IDC_DECALWORK_SCAN_RESISTOR);
                             d.Type(IDC_DECALWORK_SCAN_RESISTANCE, "4.7K");
                             vx::test::ShowAndShootDialogIn(d.Dialog(), vx::test::ShotPath(out, "scan", pszLanguage),
                                                            pszCheck);
                             d.Press(IDCANCEL);
                           }));
    scan.OnCommand(&host);

    CSensorBoard sensors;
    // The stored orders -1, 2 and 1 list the sensors as U3, U2, U1. Sort goes by smallest nail, so
    // the shot shows U1 (3), U2 (7), then U3, which has none.
    sensors.Sensor(sensors.m_pTop, "U1", -1, {12, 3});
    sensors.Sensor(sensors.m_pTop, "U2", 2, {7, 8});
    sensors.Sensor(sensors.m_pBottom, "U3", 1, {});
    CStudyHost sensorHost(sensors);
    Prompts().ExpectDialog(IDD_DECALWORK_SENSOR_SETTING, DriveDialog([&](CDialogDriver& d) {
                             d.Press(IDC_DECALWORK_SENSOR_SORT);
                             vx::test::ShowAndShootDialogIn(d.Dialog(), vx::test::ShotPath(out, "sensors", pszLanguage),
                                                            pszCheck);
                             d.Press(IDCANCEL);
                           }));
    // The temporary reference holds the module until the full expression ends, so it outlives the
    // OnCommand call.
    CQvRef<IFunctionModule>(CreateFunction_SensorSetting())->OnCommand(&sensorHost);
  }
  SetThreadLocale(old);
}

TEST(ScanScreenshot, DialogsUnderXvfbInThreeLanguages) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  // Two shots in three languages make six pictures; the filter must keep matching the child test's
  // suite name.
  vx::test::ExpectShotsOnXvfb("ScanScreenshotChild.*", "decalwork-scan", kScanShots, kScanLanguages);
}

}  // namespace
