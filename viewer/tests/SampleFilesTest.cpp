// The two sample documents of the viewer, written through OutputView from the drawing engine's
// synthetic board: plain, and with the password "vexa". They land in samples/ of the program
// folder, where the README's command opens the plain one; the viewer opens both back.
#include <DialogScript.h>
#include <boardkeep/IVectorFont.h>

#include "SyntheticBoard.h"
#include "ViewerFixture.h"
#include "res/ViewerResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

void FullBoard(IIctGraphicData* pRoot) {
  pRoot->GetVectorFont()->Load();
  bktest::BuildSyntheticBoard(pRoot);
}

class SampleFilesTest : public vwtest::ViewerFixture {};

}  // namespace

TEST_F(SampleFilesTest, WriteThePlainAndThePasswordSample) {
  const vwtest::fs::path dir = vwtest::SampleFolder();
  ASSERT_TRUE(vwtest::WriteDocument(dir / "synthetic-board.vvw", FullBoard, "", "Vexa Ltd"));
  ASSERT_TRUE(vwtest::WriteDocument(dir / "synthetic-board-password.vvw", FullBoard, "vexa", "Vexa Ltd"));

  ASSERT_TRUE(Start({"/nologo", (dir / "synthetic-board.vvw").string()}));
  const int nLayers = Layers()->GetLayerCount();
  EXPECT_GT(nLayers, 3);
  Prompts().ExpectDialog(IDD_PASSWORD, DriveDialog([](CDialogDriver& d) {
                           d.Type(IDC_PASSWORD_EDIT, "vexa");
                           d.Press(IDOK);
                         }));
  EXPECT_NE(m_pApp->OpenDocumentFile((dir / "synthetic-board-password.vvw").c_str()), nullptr);
  EXPECT_EQ(Layers()->GetLayerCount(), nLayers);
}
