// A special BOM report imported into a job through the module factory's command: the job,
// written as a viewer document, opens in the viewer with the imported values, and the part pane
// over the opened job shows a part's value in its row.
#include <DialogScript.h>
#include <IFunctionModule.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <fixturedesk/IctFunctionModule.h>
#include <stagehand/PartBar.h>
#include <ui/GridCtrl.h>

#include <string>

#include "ViewerFixture.h"

namespace {

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

// Builds a four-part board, runs the BOM import command on it in a separate host, and writes the
// result to a document file. The viewer then starts on that file, so the later checks see only
// what survived the write and the read. Values are checked first through the part manager, then as
// text in the part pane's grid.
IPartManager* PartsOf(IGraphicData* pData) {
  return dynamic_cast<IIctGraphicData*>(pData)->GetPartManager();
}

// Components R1, R2, C1 and U1 with one pin each on a top layer.
void BuildBoard(IIctGraphicData* pRoot) {
  auto* pTop = static_cast<IPhysicLayer*>(pRoot->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
  pTop->SetName("TOP");
  pTop->SetLayerType(LAYER_TYPE_TOP);
  // The loop below puts its pads on logic layer 0, so that layer has to exist first.
  pTop->AddLogicLayer()->SetPolarity(1);
  int nPin = 0;
  for (const auto& [pszName, nClass] :
       {std::pair{"R1", 3}, std::pair{"R2", 3}, std::pair{"C1", 5}, std::pair{"U1", 0}}) {
    IPart* pPart = pRoot->GetPartManager()->CreatePart(nullptr);
    pPart->SetName(pszName);
    pPart->SetPartClass(nClass);
    IPad* pPad = pTop->GetLogicLayer(0)->AddPad();
    // The counter spaces the pads 3000 apart: x is 1000, 4000, 7000 and 10000 for R1, R2, C1 and
    // U1.
    pPad->SetCenterAndDCode(POINT{1000 + 3000 * nPin++, 1000}, 10);
    pPart->AddPin(pPad, 1, pTop);
    pPart->CalcRects();
  }
}

class BomJobTest : public vwtest::ViewerFixture {};

TEST_F(BomJobTest, ImportedValuesReachTheViewerAndItsPartPane) {
  const vwtest::fs::path dir = vwtest::TempFolder("bom-job");
  const vwtest::fs::path report = dir / "paired.txt";
  // Rows pair up by their first column: G1 gives a value text, then the parts R1 and R2 that take
  // it. The temporary stream closes at the end of the statement, so the report is complete on disk
  // before the import reads it.
  std::ofstream(report, std::ios::binary) << "\xCE\xBB\xD6\xC3\t\xB2\xE3\nG1\tT\tx\tRES 4K7 5%\nG1\tT\tR1;R2\n"
                                             "G2\tT\tx\t104\nG2\tT\tC1\n";
  const vwtest::fs::path doc = dir / "bom.vvw";
  {
    CSystemManager host(GetICreateGraphicObj());
    BuildBoard(dynamic_cast<IIctGraphicData*>(host.GetGraphicData()));
    CQvRef<IFunctionModule> command(CreateIctFunctionModule("InputSpecialBom", 1));
    ASSERT_TRUE(command);
    // The dialog's answer is queued before OnCommand, which raises the dialog.
    Prompts().ExpectDialog(10062, DriveDialog([&](CDialogDriver& d) {
                             d.Type(14019, report.c_str());
                             d.Choose(10305, 13);
                             d.Press(IDOK);
                           }));
    command->OnCommand(&host);
    CByteArray checks;
    // One entry of 1 per layer; this board has a single layer.
    for (int i = 0; i < host.GetGraphicData()->GetLayerList()->GetLayerCount(); ++i) checks.Add(1);
    ASSERT_TRUE(CFunction_OutputView().WriteViewFile(checks, doc.c_str(), &host));
  }
  ASSERT_TRUE(Start({"/nologo", doc.string()}));
  IPartManager* pParts = PartsOf(TheSystemManager().GetGraphicData());
  // U1 is in no report row, yet it still counts.
  ASSERT_EQ(pParts->GetPartCount(), 4);
  CString texts[5];
  ASSERT_TRUE(pParts->GetPart(pParts->FindPart("R2"))->GetValues(texts));
  // "RES 4K7 5%" is split: 4K7 becomes 4.7Ko and the tolerance 5 goes into the second text.
  EXPECT_EQ(texts[0].str(), "4.7Ko");
  EXPECT_EQ(texts[1].str(), "5");

  CPartBar pane;
  pane.SetFunctionModuleInfo(&TheSystemManager());
  ASSERT_TRUE(pane.Create("Parts", Frame(), CRect(0, 0, 600, 300), TRUE, 5002, WS_CHILD | WS_VISIBLE));
  pane.Update(nullptr);
  std::string sValueOfC1;
  // Starts below row 0 and matches the name in column 1. If C1 has no row, the string stays empty
  // and the check fails.
  for (int nRow = 1; nRow < pane.GetGrid().GetRowCount(); ++nRow) {
    if (std::string(pane.GetGrid().GetItemText(nRow, 1)) == "C1") sValueOfC1 = pane.GetGrid().GetItemText(nRow, 6);
  }
  // The report's 104 means 10 followed by four zeros in pF, 100000 pF, shown as 100NF.
  EXPECT_EQ(sValueOfC1, "100NF");
  pane.DestroyWindow();
}

}  // namespace
