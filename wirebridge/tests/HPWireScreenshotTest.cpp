// The three wire converter dialogs on a real X server in the three languages, filled as a user
// would find them on a second run.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <gtest/gtest.h>
#include <stagehand/UnitInfo.h>
#include <testing/ChildTest.h>
#include <testing/PromptScript.h>
#include <wirebridge/Function_ConvertHPWireToAT6.h>
#include <wirebridge/Function_ConvertHPWireToGround.h>
#include <wirebridge/Function_ConvertHPWireToWire.h>

#include <cstdlib>
#include <utility>

#include "ConverterHost.h"
#include "res/WirebridgeResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// File name parts of the pictures. The child pairs them with its dialogs by index, and the parent
// expects the same names, so both tests use this one list.
const char* const kHPWireShots[] = {"wire2wire", "at6", "ground"};
// In step with kLocales in the child test: entry i names the language that locale i switches to.
const char* const kHPWireLanguages[] = {"en", "zh", "zh-tw"};

// Supplies a real unit object, since the wire-to-wire dialog shows its offsets in the display
// unit.
class CUnitHost : public wbtest::CConverterHost {
public:
  IUnitInfo* GetUnitInfo() override { return &m_units; }
  CUnitInfo m_units{nullptr};
};

}  // namespace

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(HPWireScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  CUnitHost host;
  host.m_units.SetUnit(UNIT_MM);
  CFunction_ConvertHPWireToWire wire;
  wire.m_sWiresDir = "/jobs/hp3070";
  wire.m_sTransferNailsPath = "/jobs/hp3070/TRANSFERS_T_nails.asc";
  wire.m_sSaveWirePath = "/jobs/hp3070/wire2";
  // Offsets count 100000 to the inch, so 1969 is shown as 0.500 mm, and -3937 below is about -1
  // mm.
  wire.m_nOffsetX = 1969;
  wire.m_nOffsetY = -3937;
  CFunction_ConvertHPWireToAT6 at6;
  at6.m_sWiresPath = "/jobs/hp3070/wires";
  at6.m_sOutputDir = "/jobs/hp3070/at6";
  CFunction_ConvertHPWireToGround ground;
  ground.m_sWiresPath = "/jobs/hp3070/wires";
  ground.m_sOutputDir = "/jobs/hp3070/ground";
  const LCID nOld = GetThreadLocale();
  const LCID kLocales[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};
  // The dialogs are answered while the commands run, after the loop that expects them.
  const std::pair<UINT, const char*> kDialogs[] = {{IDD_HP_WIRE_TO_WIRE, kHPWireShots[0]},
                                                   {IDD_HP_WIRE_TO_AT6, kHPWireShots[1]},
                                                   {IDD_HP_WIRE_TO_GROUND, kHPWireShots[2]}};
  for (int i = 0; i < 3; ++i) {
    SetThreadLocale(kLocales[i]);
    const char* pszScript = i == 0 ? "en" : "zh";
    // The binding must stay a reference: pszShot then names the entry inside kDialogs, which still
    // exists when the captured lambda runs after this loop.
    for (const auto& [nDialog, pszShot] : kDialogs) {
      Prompts().ExpectDialog(nDialog, DriveDialog([&](CDialogDriver& d) {
                               vx::test::ShowAndShootDialogIn(
                                   d.Dialog(), vx::test::ShotPath(out, pszShot, kHPWireLanguages[i]), pszScript);
                               // Cancelling ends the command without a conversion, so the paths
                               // above need not exist.
                               d.Press(IDCANCEL);
                             }));
    }
    // The commands run in the order of kDialogs, because that is the order in which their dialogs
    // were queued.
    wire.OnThreadCommand(&host);
    at6.OnThreadCommand(&host);
    ground.OnThreadCommand(&host);
  }
  SetThreadLocale(nOld);
}

TEST(HPWireScreenshot, DialogsUnderXvfbInThreeLanguages) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  // The filter has to match the suite name of the child test above. Three dialogs in three
  // languages make nine pictures.
  vx::test::ExpectShotsOnXvfb("HPWireScreenshotChild.*", "vexa-hpwire", kHPWireShots, kHPWireLanguages);
}
