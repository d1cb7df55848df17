// The probe commands on a corpus design: the Allegro extract imported, a probe set on the first
// pin of every component, then the collision check and the probe count report run through the
// factory as the host runs them.
#include <DialogScript.h>
#include <IFunctionModule.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <common/QvRef.h>
#include <fixturedesk/IctFunctionModule.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <ui/GridCtrl.h>

#include <filesystem>
#include <string>

#include "ImportHost.h"

using importtest::CImportHost;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// The ids of the report dialog and of the grid in it; they have to agree with the dialog that the
// ProbeReport command opens.
constexpr UINT kProbeReport = 12002;
constexpr int kReportGrid = 12114;

// One SMD probe on the first pin of every component; the number placed.
int ProbeFirstPins(CImportHost& host) {
  PROBE_TYPE_ENTRY type;
  type.sName = "P100";
  type.nSize = 1000;
  type.nProbeSpacing = 1000;
  type.nComponentSpacingLow = 500;
  type.nComponentSpacingHigh = 1000;
  // The type is stored in slot 0 of the SMD kind, the same kind and index that each probe is given
  // in Init below.
  host.Root()->GetProbeDB()->SetProbeType(PROBE_KIND_SMD, 0, &type);
  IPartManager* pParts = host.Root()->GetPartManager();
  int nPlaced = 0;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    // A part without pins, or whose first pin is not on a physical layer, yields null here and is
    // skipped along with layers that have no probe list. The returned count can therefore be lower
    // than the number of parts.
    auto* pLayer = pPart->GetPinCount() > 0 ? dynamic_cast<IIctPhysicLayer*>(pPart->GetPinLayer(0)) : nullptr;
    if (pLayer == nullptr || pLayer->GetProbeList() == nullptr) continue;
    POINT pt;
    static_cast<IPad*>(pPart->GetPin(0, nullptr))->GetCenter(&pt);
    IProbe* pProbe = GetICreateGraphicObj()->CreateProbe();
    // The probe gets its position, kind and type before it is added to the list of the pin's own
    // layer.
    pProbe->Init(pt, PROBE_KIND_SMD, 0);
    pLayer->GetProbeList()->AddProbe(pProbe);
    ++nPlaced;
  }
  return nPlaced;
}

}  // namespace

TEST(CorpusProbeCheck, CollisionCheckAndProbeReportOnTheAllegroDesign) {
  const std::filesystem::path file =
      std::filesystem::path(FIXTUREDESK_CORPUS_DIR) / "cad/allegro-extract/cds2f_issue7732_shape_pads2.txt";
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "no corpus file " << file;
  CImportHost host;
  CQvRef<IFunctionModule> import(CreateIctFunctionModule("InputCadence", 1));
  // The answer is produced when the import asks for its file inside RunImport, so the path
  // captured by reference must still exist then.
  Prompts().ExpectFileDialog([&](const vx::FilePrompt&) {
    return vx::FileAnswer{TRUE, {CString(file.string().c_str())}};
  });
  // RunImport is reached through the import class, and its result is compared with -1 to detect
  // failure.
  auto* pImport = dynamic_cast<CFunction_InputPcb*>(import.Get());
  ASSERT_NE(pImport, nullptr);
  ASSERT_NE(pImport->RunImport(&host), -1);
  const int nPlaced = ProbeFirstPins(host);
  // With no probes placed, the collision check would have nothing to examine and the report
  // nothing to count.
  ASSERT_GT(nPlaced, 0);

  CQvRef<IFunctionModule> check(CreateIctFunctionModule("CollisionCheck", 2));
  ASSERT_TRUE(check);
  // The command's first question is answered No; the second message is the verdict, which is read
  // back below as the last one shown.
  Prompts().ExpectMessage(IDNO).ExpectMessage(IDOK);
  check->OnCommand(&host);
  const std::vector<std::string>& lines = host.output.lines;
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.front(), "Spacing check--Top");
  int nTotal = 0;
  for (const std::string& sLine : lines) {
    // "Total: " is seven characters long, so "Total: 12" adds 12. The totals are summed over the
    // whole output.
    if (sLine.rfind("Total: ", 0) == 0) nTotal += std::stoi(sLine.substr(7));
  }
  const std::string sVerdict(Prompts().GetShown().back().sText);
  // A sum of 0 must give "OK", and a sum of 3 "Spacing error count: 3".
  EXPECT_EQ(sVerdict, nTotal == 0 ? std::string("OK") : "Spacing error count: " + std::to_string(nTotal));
  std::printf("collision check on the Allegro design: %d probes, %d findings\n", nPlaced, nTotal);

  CQvRef<IFunctionModule> report(CreateIctFunctionModule("ProbeReport", 3));
  ASSERT_TRUE(report);
  Prompts().ExpectDialog(kProbeReport, DriveDialog([&](CDialogDriver& d) {
                           auto* pGrid = dynamic_cast<CGridCtrl*>(d.Item(kReportGrid));
                           ASSERT_NE(pGrid, nullptr);
                           // Records that a total row was seen, so a report without one fails
                           // instead of passing unchecked.
                           bool bTotal = false;
                           // Row 0 is passed over as the heading; the total row is found by its
                           // first column and holds the probe count in column 3.
                           for (int r = 1; r < pGrid->GetRowCount(); ++r) {
                             if (pGrid->GetItemText(r, 0) != "Total") continue;
                             bTotal = true;
                             EXPECT_EQ(std::string(pGrid->GetItemText(r, 3)), std::to_string(nPlaced));
                           }
                           EXPECT_TRUE(bTotal);
                           // Closes the dialog so that OnCommand can return.
                           d.Press(IDCANCEL);
                         }));
  report->OnCommand(&host);
}
