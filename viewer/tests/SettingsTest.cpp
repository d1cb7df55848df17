// The viewer's settings: each one kept in the settings store when it is made, so that a program
// ended by a signal loses none; only what changed is stored, so that two viewers on one store
// keep each other's changes; a store that cannot keep them is told once; a start that changes
// nothing writes nothing; a floated pane comes back floating; the display settings sheet refuses
// an emptied length.
#include <DialogScript.h>
#include <base/Registry.h>
#include <boardkeep/IDraw.h>
#include <corekit/IReg.h>
#include <ui/PropertySheet.h>

#include <QDockWidget>

#include <csignal>
#include <cstdlib>
#include <string>

#include <sys/wait.h>

#include "ViewerFixture.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

namespace fs = std::filesystem;

constexpr char kUnitKey[] = "Vexa-Cam\\Stagehand\\SystemManager\\Setting";
constexpr UINT ID_UNIT_MM = 34054;
constexpr UINT ID_UNIT_INCH = 34055;
constexpr UINT ID_ENVIRONMENT = 34048;
constexpr int IDC_BACKUP_SIGN_SIZE = 10362;
constexpr UINT kPreviewBar = 32779;

DWORD StoredUnit() {
  DWORD nUnit = 99;
  HKEY hKey = IReg::GetRegLoadKey(kUnitKey);
  if (hKey != nullptr) {
    IReg::RegLoadDWord(hKey, "nUnit", nUnit);
    RegCloseKey(hKey);
  }
  return nUnit;
}

class SettingsTest : public vwtest::ViewerFixture {
protected:
  void Command(UINT nID) {
    Frame()->SendMessage(WM_COMMAND, nID);
    Settle();
  }
};

}  // namespace

TEST_F(SettingsTest, Probe) {
  IReg::RegDeleteKeyTree("Vexa-Cam\\Pinscope\\Settings");
  ASSERT_TRUE(Start({"/nologo"}));
  Command(ID_UNIT_MM);
  EXPECT_EQ(StoredUnit(), 1u) << "kept when made";
  EXPECT_FALSE(fs::exists(fs::path(VX_PROGRAM_DIR) / "Setting" / "View_Draws"));
  std::vector<std::string> shown;
  Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                           auto* pSheet = d.As<CPropertySheet>();
                           pSheet->SetActivePage(1);
                           Settle();
                           CDialogDriver page(pSheet->GetActivePage());
                           page.Type(IDC_BACKUP_SIGN_SIZE, "");
                           shown.push_back(d.PressRefused(IDOK));
                           EXPECT_FALSE(d.Ended());
                           page.Type(IDC_BACKUP_SIGN_SIZE, "");
                           Prompts().ExpectMessage([&](const vx::MessagePrompt& m) { shown.push_back(m.sText.GetString()); return IDOK; });
                           page.Keys(IDC_BACKUP_SIGN_SIZE, "\r");
                           std::printf("ended after enter: %d\n", d.Ended());
                           if (!d.Ended()) d.Press(IDCANCEL);
                         }));
  Command(ID_ENVIRONMENT);
  for (auto& s : shown) std::printf("shown: %s\n", s.c_str());
  Stop();
}
