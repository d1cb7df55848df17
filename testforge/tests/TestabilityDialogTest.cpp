// The "Testability Report" and "Net name" dialogs driven as a person would: the fields the
// command hands in and takes back, the enabling rules, the probe-class text, the OK order with
// its refusals, the overwrite question after a Browse, and the net lists edited by name.
#include <DialogScript.h>
#include <base/ResourceScope.h>
#include <testing/PromptScript.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DialogItems.h"
#include "TestabilityBoard.h"
#include "res/TestabilityResource.h"
#include "testability/TestabilityReportDlg.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
namespace fs = std::filesystem;

using tftest::Enabled;

namespace {

// The report module whose run stops after the dialog: the path it would write is kept.
class CAskOnly : public CFunction_TestabilityReport {
public:
  // Goes through the module's own AskSettings, so the real dialog opens. CQuietReport in
  // TestabilityBoard.h overrides that same method to avoid the dialog. FALSE comes back when the
  // dialog is cancelled.
  BOOL Ask(IFunctionModuleInfo* pInfo) { return AskSettings(pInfo, m_sAskedPath); }
  // Filled by AskSettings with the path typed or browsed in the dialog. No report is written in
  // these tests, so this is the only trace of it.
  CString m_sAskedPath;
};

// The key has to go before the constructor runs, because the constructor loads the stored
// settings. With the order turned round, a test would start from what an earlier confirmed dialog
// had saved.
CQvRef<CAskOnly> FreshModule() {
  RegDeleteKey(HKEY_CURRENT_USER, CString("Software\\") + CFunction_TestabilityReport::RegistryKey());
  return CQvRef<CAskOnly>(new CAskOnly());
}

// The base board works in mil; this one switches to mm, so lengths in the dialog are typed and
// shown in mm. The net numbers matter below: 0 is GND, 1 has no name, 2 is SIG1 and 3 is VCC.
struct CDialogBoard : trtest::CTestabilityBoard {
  CDialogBoard() {
    m_unit.SetUnit(UNIT_MM);
    SetNets({"GND", "", "SIG1", "VCC"});
  }
};

// The script is only queued by ExpectDialog; it runs inside Ask, once the dialog opens. Checks in
// the script therefore see the fields, and checks after Ask see what was handed back to the
// module.
TEST(TestabilityDialogTest, FieldsGoInAndComeBackInTheirUnits) {
  const fs::path dir = tftest::FreshFolder("testability-dlg");
  CDialogBoard board;
  auto module = FreshModule();
  // 5 is not a unit the dialog knows. It shows mil for it, and OK then stores the unit really
  // shown, so the module comes back with 2.
  module->m_nUnit = 5;
  module->m_sVersion = "V2";
  Prompts().ExpectDialog(IDD_TESTABILITY_REPORT, DriveDialog([&](CDialogDriver& d) {
                           EXPECT_STREQ(d.Text(IDC_TR_JOB_NAME), "JOB7");
                           EXPECT_STREQ(d.Text(IDC_TR_VERSION), "V2");
                           // Lengths are held in hundredths of a mil. The default limit of 1000 is
                           // 10 mil, which is 0.254 mm.
                           EXPECT_STREQ(d.Text(IDC_TR_MIN_PAD_SIZE), "0.254");
                           EXPECT_STREQ(d.Text(IDC_TR_TP_TO_SMD), "0.000");
                           // The probe classes are a bit mask with class n at bit n-1, so the
                           // default mask 8 reads as class 4.
                           EXPECT_STREQ(d.Text(IDC_TR_NAIL_TYPES), "4");
                           EXPECT_STREQ(d.Text(IDC_TR_EXCLUDE), "Exclude untestable net[0]");
                           EXPECT_STREQ(d.Text(IDC_TR_NEED_CHECK), "Need check accessable[0]");
                           EXPECT_EQ(d.Item(IDC_TR_MIL)->SendMessage(BM_GETCHECK, 0, 0), BST_CHECKED)
                               << "an unknown unit shows mil";
                           // IsWindowVisible is false for every child of a hidden parent. Without
                           // showing the dialog first, the next check would fail and the one after
                           // it would prove nothing.
                           d.Dialog()->ShowWindow(SW_SHOW);
                           EXPECT_TRUE(d.Item(IDC_TR_USE_FOOT_NAME)->IsWindowVisible());
                           EXPECT_FALSE(d.Item(IDC_TR_ENGLISH)->IsWindowVisible()) << "hidden in the English template";
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended()) << "no path";
                           d.Type(IDC_TR_PATH, (dir / "r.htm").c_str());
                           d.Check(IDC_TR_MIN_PAD);
                           d.Type(IDC_TR_MIN_PAD_SIZE, "0.3");
                           // Blanks around the numbers are allowed. Classes 1, 3 and 8 set bits 0,
                           // 2 and 7: 1 + 4 + 128 = 133, or 0x85.
                           d.Type(IDC_TR_NAIL_TYPES, " 1 , 3 , 8 ");
                           d.Type(IDC_TR_JOB_NAME, "J<1>");
                           d.Press(IDOK);
                           EXPECT_TRUE(d.Ended());
                         }));
  ASSERT_TRUE(module->Ask(&board));
  EXPECT_EQ(module->m_sAskedPath, CString((dir / "r.htm").c_str()));
  // 0.3 mm is 11.811 mil, or 1181.1 hundredths of a mil, and is held as a whole number.
  EXPECT_EQ(module->m_nMinPadSize, 1181) << "0.3 mm rounded";
  EXPECT_EQ(module->m_nNailTypeSign, 0x85);
  EXPECT_EQ(module->m_nUnit, 2);
  EXPECT_EQ(module->m_bMinPad, 1);
  EXPECT_EQ(module->m_sJobName, CString("J<1>"));
  // Kept when confirmed, however the program ends later.
  const CQvRef<CFunction_TestabilityReport> confirmed(new CFunction_TestabilityReport());
  // The first module is still alive and has run no report, so a second one can only have these
  // values from the store, written when OK was pressed.
  EXPECT_EQ(confirmed->m_bMinPad, 1);
  EXPECT_EQ(confirmed->m_nMinPadSize, 1181);
}

// A limit field needs both its own check box and the check box of its section. The script switches
// boxes one after another and relies on the state left by the steps before.
TEST(TestabilityDialogTest, EnablingRules) {
  CDialogBoard board;
  auto module = FreshModule();
  Prompts().ExpectDialog(
      IDD_TESTABILITY_REPORT, DriveDialog([&](CDialogDriver& d) {
        EXPECT_TRUE(Enabled(d, IDC_TR_MIN_PAD));
        EXPECT_FALSE(Enabled(d, IDC_TR_MIN_PAD_SIZE));
        d.Check(IDC_TR_MIN_PAD);
        EXPECT_TRUE(Enabled(d, IDC_TR_MIN_PAD_SIZE));
        d.Check(IDC_TR_GND_COUNT);
        EXPECT_TRUE(Enabled(d, IDC_TR_GND_PER_GRID));
        // The pad and ground limits were enabled just above by their own boxes. Switching off the
        // section must disable them all the same, along with the boxes themselves.
        d.Check(IDC_TR_FIXTURE_INFO, BST_UNCHECKED);
        for (int nId : {IDC_TR_MIN_PAD, IDC_TR_MIN_TP_PIN, IDC_TR_GND_COUNT, IDC_TR_GND_BGA, IDC_TR_MIN_PAD_SIZE,
                        IDC_TR_TP_TO_SMD, IDC_TR_TP_TO_PIN, IDC_TR_GND_PER_GRID})
          EXPECT_FALSE(Enabled(d, nId)) << nId;
        // The net section is independent of the fixture section, so its fields stay enabled here.
        EXPECT_TRUE(Enabled(d, IDC_TR_NAIL_TYPES) && Enabled(d, IDC_TR_TO_WINDOW));
        // This box depends on the inaccessible-net box, which in turn depends on the net section:
        // two levels of the same rule.
        d.Check(IDC_TR_INACCESS, BST_UNCHECKED);
        EXPECT_FALSE(Enabled(d, IDC_TR_TO_WINDOW));
        d.Check(IDC_TR_NET_INFO, BST_UNCHECKED);
        for (int nId : {IDC_TR_INACCESS, IDC_TR_ACCESS, IDC_TR_NETLIST, IDC_TR_SMALL_NAIL, IDC_TR_NC_PIN,
                        IDC_TR_NEED_CHECK, IDC_TR_EXCLUDE, IDC_TR_PROBE_COUNT, IDC_TR_ONE_FOOT, IDC_TR_NAIL_TYPES})
          EXPECT_FALSE(Enabled(d, nId)) << nId;
        d.Check(IDC_TR_PART_INFO, BST_UNCHECKED);
        EXPECT_FALSE(Enabled(d, IDC_TR_FOOT_DETAIL));
        d.Press(IDCANCEL);
      }));
  EXPECT_FALSE(module->Ask(&board));
  // The script had unchecked this box before Cancel, so the value 1 shows that the dialog's state
  // was not copied back.
  EXPECT_EQ(module->m_bFixtureInfo, 1) << "cancel keeps the settings";
}

TEST(TestabilityDialogTest, ProbeClassTextAndLimitsRefuseOnlyWhenUsed) {
  const fs::path dir = tftest::FreshFolder("testability-dlg-text");
  CDialogBoard board;
  // nMask is compared only for accepted texts. In the last case the net section is off, so the
  // text "9" is not evaluated and the mask keeps its default of 8.
  struct Case {
    const char* text;
    bool bNetInfo;
    bool bAccepted;
    int nMask;
  } const cases[] = {
      {"1,3,8", true, true, 0x85},
      {"2,", true, true, 0x02},
      {"1,,3", true, false, 0},
      {"0", true, false, 0},
      {"9", true, false, 0},
      {"", true, false, 0},
      {"1,2,3,4,5,6,7,8,1", true, false, 0},
      {"x", true, false, 0},
      {"9", false, true, 8},
  };
  for (const Case& c : cases) {
    // An accepted dialog saves its settings, so each case needs a cleared store. Otherwise the
    // mask or the switched-off net section of one case would carry over into the next.
    auto module = FreshModule();
    bool bEnded = false;
    Prompts().ExpectDialog(IDD_TESTABILITY_REPORT, DriveDialog([&](CDialogDriver& d) {
                             d.Type(IDC_TR_PATH, (dir / "t.htm").c_str());
                             d.Type(IDC_TR_NAIL_TYPES, c.text);
                             if (!c.bNetInfo) d.Check(IDC_TR_NET_INFO, BST_UNCHECKED);
                             d.Press(IDOK);
                             bEnded = d.Ended() != FALSE;
                             // A refused OK leaves the dialog open, and Ask returns only when the
                             // dialog ends. Cancel closes it; bEnded has already recorded the
                             // refusal.
                             if (!bEnded) d.Press(IDCANCEL);
                           }));
    module->Ask(&board);
    EXPECT_EQ(bEnded, c.bAccepted) << c.text;
    if (c.bAccepted) {
      EXPECT_EQ(module->m_nNailTypeSign, c.nMask) << c.text;
    }
  }
  auto module = FreshModule();
  Prompts().ExpectDialog(IDD_TESTABILITY_REPORT, DriveDialog([&](CDialogDriver& d) {
                           d.Type(IDC_TR_PATH, (dir / "t.htm").c_str());
                           // With this box on, both distances must be above 0. Only the SMD
                           // distance is typed, so OK is refused because of the other one.
                           d.Check(IDC_TR_MIN_TP_PIN);
                           d.Type(IDC_TR_TP_TO_SMD, "0.1");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended()) << "the pin distance is 0";
                           d.Check(IDC_TR_MIN_PAD);
                           // A second bad limit is added on purpose: with the fixture section off,
                           // neither the pad size of 0 nor the pin distance of 0 may hold up OK.
                           d.Type(IDC_TR_MIN_PAD_SIZE, "0");
                           d.Check(IDC_TR_FIXTURE_INFO, BST_UNCHECKED);
                           d.Press(IDOK);
                           EXPECT_TRUE(d.Ended()) << "limits of a switched-off section do not count";
                         }));
  EXPECT_TRUE(module->Ask(&board));
}

TEST(TestabilityDialogTest, ATypedPathOtherThanTheBrowsedOneIsAskedAbout) {
  const fs::path dir = tftest::FreshFolder("testability-dlg-browse");
  // Both files must exist, since the question under test is whether an existing file may be
  // overwritten.
  std::ofstream(dir / "a.htm") << "a";
  std::ofstream(dir / "b.htm") << "b";
  CDialogBoard board;
  auto module = FreshModule();
  // The prompts are listed in the order they come up: the report dialog, the file dialog opened
  // from within it by Browse, then the overwrite message. The index 2 used after Ask relies on
  // this order.
  Prompts()
      .ExpectDialog(IDD_TESTABILITY_REPORT, DriveDialog([&](CDialogDriver& d) {
                      d.Press(IDC_TR_BROWSE);
                      EXPECT_STREQ(d.Text(IDC_TR_PATH), (dir / "a.htm").c_str());
                      d.Type(IDC_TR_PATH, (dir / "b.htm").c_str());
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended()) << "No to the question about b.htm";
                      d.Type(IDC_TR_PATH, (dir / "a.htm").c_str());
                      d.Press(IDOK);
                      EXPECT_TRUE(d.Ended()) << "the browsed file was asked about by the file dialog";
                    }))
      .ExpectFileDialog([&](const vx::FilePrompt& prompt) {
        EXPECT_FALSE(prompt.bOpen);
        EXPECT_STREQ(prompt.sDefaultExt, "htm");
        EXPECT_STREQ(prompt.sFilter, "Html Files(*.htm)|*.htm;*.html|All files (*.*)|*.*||");
        // The file dialog asks about overwriting by itself, which is why OK need not ask again for
        // the path chosen there.
        EXPECT_TRUE(prompt.IsOverwritePrompt());
        vx::FileAnswer answer;
        answer.bOk = TRUE;
        answer.paths.push_back((dir / "a.htm").c_str());
        return answer;
      })
      .ExpectMessage(IDNO);
  EXPECT_TRUE(module->Ask(&board));
  EXPECT_NE(Prompts().GetShown()[2].sText.Find("b.htm"), -1);
}

TEST(TestabilityDialogTest, NetListsAreEditedByName) {
  CDialogBoard board;
  auto module = FreshModule();
  // Net 1 has no name and net 2 is SIG1. The name dialog can show only the second, and its OK
  // rebuilds the list from the text, so the count falls from 2 to 1.
  module->m_aExcludeNets.Add(1);
  module->m_aExcludeNets.Add(2);
  Prompts()
      .ExpectDialog(IDD_TESTABILITY_REPORT, DriveDialog([&](CDialogDriver& d) {
                      EXPECT_STREQ(d.Text(IDC_TR_EXCLUDE), "Exclude untestable net[2]");
                      d.Press(IDC_TR_EXCLUDE);
                      EXPECT_STREQ(d.Text(IDC_TR_EXCLUDE), "Exclude untestable net[1]") << "the unnamed net dropped";
                      d.Press(IDC_TR_NEED_CHECK);
                      EXPECT_STREQ(d.Text(IDC_TR_NEED_CHECK), "Need check accessable[2]");
                      d.Press(IDC_TR_NEED_CHECK);
                      EXPECT_STREQ(d.Text(IDC_TR_NEED_CHECK), "Need check accessable[2]") << "renewed, not extended";
                      d.Press(IDCANCEL);
                    }))
      .ExpectDialog(IDD_NET_NAME, DriveDialog([&](CDialogDriver& d) {
                      EXPECT_STREQ(d.Text(IDC_NET_NAMES), "SIG1\n") << "only named nets are shown";
                      d.Press(IDOK);
                    }))
      .ExpectDialog(IDD_NET_NAME, DriveDialog([&](CDialogDriver& d) {
                      EXPECT_STREQ(d.Text(IDC_NET_NAMES), "");
                      // Names are trimmed and matched without regard to case, and blank lines are
                      // skipped. One unknown name refuses the whole text, so the two good ones are
                      // not taken on their own.
                      d.Type(IDC_NET_NAMES, "  vcc \n\nNOPE\ngnd\n");
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended()) << "an unknown name";
                      d.Type(IDC_NET_NAMES, "  vcc \n\ngnd\n");
                      d.Press(IDOK);
                    }))
      .ExpectMessage(IDOK)
      .ExpectDialog(IDD_NET_NAME, DriveDialog([&](CDialogDriver& d) {
                      // The list keeps the order typed, VCC (3) before GND (0), rather than the
                      // order of net numbers.
                      EXPECT_STREQ(d.Text(IDC_NET_NAMES), "VCC\nGND\n");
                      d.Press(IDOK);
                    }));
  EXPECT_FALSE(module->Ask(&board));
  bool bShownAlone = false;
  // The message must consist of the unknown name and nothing else, hence the comparison for
  // equality over all prompts shown.
  for (const auto& shown : Prompts().GetShown()) bShownAlone |= shown.sText == "NOPE";
  EXPECT_TRUE(bShownAlone);
  // The lists edited by the buttons belong to the dialog until OK. The exclude list was down to
  // one net there, yet the module still has its two.
  EXPECT_EQ(module->m_aExcludeNets.GetSize(), 2) << "cancel keeps the lists";
}

}  // namespace
