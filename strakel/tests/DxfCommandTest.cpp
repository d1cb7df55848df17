// The DXF output command: its two settings, the dialog's OK rules, the user origin applied to
// copies only, and a failed write reported.
#include <DialogScript.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <apertory/IDCodeManager.h>
#include <gtest/gtest.h>
#include <strakel/Function_OutputDXF.h>
#include <testing/PromptScript.h>

#include <fstream>
#include <string>

#include "DrillOutputHost.h"
#include "DxfTestSupport.h"
#include "output/OutputDXFDlg.h"
#include "res/DxfMillResource.h"
#include "res/StrakelResource.h"

using namespace dxftest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

class DxfCommandTest : public ::testing::Test {
protected:
  DxfCommandTest() {
    RegDeleteKey(HKEY_CURRENT_USER, "Software\\Vexa-Cam\\Strakel\\OuputDXF");
    m_pLayer = m_host.m_pFactory->CreatePhysicLayer();
    m_pLayer->SetName("top");
    m_pLayer->GetDCodeManager()->AddCircle(1000, 10, 0);
    m_pLayer->AddLogicLayer()->AddPad()->SetCenterAndDCode(POINT{1000, 2000}, 10);
    m_host.m_pData->GetLayerList()->AddLayer(m_pLayer);
  }
  ~DxfCommandTest() override { Prompts().CheckAllUsed(); }

  // Runs the command; the dialog gets the path typed, the first layer checked and the unit.
  void Run(const fs::path& path, int nUnit, int nMessages = 0) {
    Prompts().ExpectDialog(IDD_OUTPUT_DXF, DriveDialog([&](CDialogDriver& d) {
                             d.Type(IDC_DXF_PATH, path.string().c_str());
                             d.As<COutputDXFDlg>()->m_listLayers.SetCheck(0, BST_CHECKED);
                             d.Choose(IDC_DXF_UNIT, nUnit);
                             d.Press(IDOK);
                           }));
    for (int i = 0; i < nMessages; ++i) Prompts().ExpectMessage(IDOK);
    CFunction_OutputDXF command;
    command.OnCommand(&m_host);
  }

  drilltest::CDrillOutputHost m_host;
  IPhysicLayer* m_pLayer = nullptr;
  fs::path m_dir = FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// With the user origin on the pad the pad is written at (0, 0); the board keeps it where it was.
TEST_F(DxfCommandTest, UserOriginMovesCopiesOnly) {
  m_host.m_pData->SetOrigin(POINT{1000, 2000});
  Run(m_dir / "moved.dxf", 1);
  const std::string sText = Plain(ReadRaw(m_dir / "moved.dxf"));
  EXPECT_NE(sText.find("INSERT\n  2\nROUND_1\n  8\ntop\n 10\n0.0000\n 20\n0.0000\n"), std::string::npos);
  POINT centre;
  m_pLayer->GetLogicLayer(0)->GetPad(0)->GetCenter(&centre);
  EXPECT_EQ(centre.x, 1000);
  EXPECT_EQ(centre.y, 2000);
}

// The unit and path are kept: the next run opens with them.
TEST_F(DxfCommandTest, UnitAndPathAreKept) {
  const fs::path path = m_dir / "kept.dxf";
  Run(path, 1);
  Prompts().ExpectDialog(IDD_OUTPUT_DXF, DriveDialog([&](CDialogDriver& d) {
                           EXPECT_STREQ(d.Text(IDC_DXF_UNIT), "mm");
                           EXPECT_STREQ(d.Text(IDC_DXF_PATH), path.string().c_str());
                           d.Press(IDCANCEL);
                         }));
  CFunction_OutputDXF command;
  EXPECT_EQ(command.m_nUnit, 1u);
  command.OnCommand(&m_host);
}

// OK needs a path and a checked layer; a typed existing file asks before it is replaced.
TEST_F(DxfCommandTest, OkRules) {
  const fs::path existing = m_dir / "old.dxf";
  std::ofstream(existing) << "old";
  Prompts().ExpectDialog(IDD_OUTPUT_DXF, DriveDialog([&](CDialogDriver& d) {
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Type(IDC_DXF_PATH, existing.string().c_str());
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.As<COutputDXFDlg>()->m_listLayers.SetCheck(0, BST_CHECKED);
                           Prompts().ExpectMessage(IDNO);
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           EXPECT_EQ(std::string(Prompts().GetShown().back().sText),
                                     "File is exist, overwrite it?--" + existing.string());
                           Prompts().ExpectMessage(IDYES);
                           d.Press(IDOK);
                           EXPECT_TRUE(d.Ended());
                         }));
  CFunction_OutputDXF command;
  command.OnCommand(&m_host);
  EXPECT_NE(ReadRaw(existing), "old");
  EXPECT_STREQ(CFunction_OutputDXF().m_sPath, existing.string().c_str()) << "kept when confirmed";
}

TEST_F(DxfCommandTest, FailedWriteIsReported) {
  Run(m_dir / "no-such-folder" / "x.dxf", 0, 2);
  const auto& shown = Prompts().GetShown();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(std::string(shown.back().sText), "Fail to do!");
}

}  // namespace
