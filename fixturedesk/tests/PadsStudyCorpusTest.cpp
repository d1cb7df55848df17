// A corpus PADS design imported through "InputPads", then studied: the automatic package setting
// recognises its components again from their pins, and renumbering each two-row component
// through its property dialog ("Set pin no") is compared with the file's own pin numbers.
#include <DialogScript.h>
#include <IFunctionModule.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <decalwork/PackagePatternMatcher.h>
#include <decalwork/PartTool.h>
#include <decalwork/StudyCommands.h>
#include <fixturedesk/IctFunctionModule.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <utility>

#include "ImportHost.h"
#include "res/DecalworkResource.h"

using importtest::CImportHost;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

using CPinNumbers = std::map<std::pair<LONG, LONG>, int>;

// Each pin's number keyed by its pad's centre.
CPinNumbers NumbersByCentre(IPart* pPart) {
  // Keying by centre rather than pin index lets two readings be compared whatever order the pins
  // come in. Pins that share a centre fall into one entry, and the last one read wins.
  CPinNumbers numbers;
  for (int i = 0; i < pPart->GetPinCount(); ++i) {
    int nNumber = 0;
    auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(i, &nNumber));
    // A pin whose feature is not a pad adds no entry, so the map can be smaller than the pin
    // count.
    if (pPad == nullptr) continue;
    POINT pt;
    pPad->GetCenter(&pt);
    numbers[{pt.x, pt.y}] = nNumber;
  }
  return numbers;
}

// The engine numbers the component's pads at the angle, as the property dialog would ask it.
bool EngineAccepts(IPart* pPart, int nAngle, int nType, BOOL bClockwise) {
  // Both arrays are filled in the same pass, so index i means the same pin in each. They are
  // local: the caller gets only the yes or no.
  CPtrArray pads;
  CArray<int, int> numbers;
  for (int i = 0; i < pPart->GetPinCount(); ++i) {
    int nNumber = 0;
    IFeature* pPad = pPart->GetPin(i, &nNumber);
    pads.Add(pPad);
    numbers.Add(nNumber);
  }
  CStringArray names;
  return PackagePatternMatcher(500).Match(&pads, &numbers, &names, nAngle, nType, nullptr, 0, BGA_NUMBERING_NORMAL,
                                          FALSE, FALSE, 0, bClockwise) != FALSE;
}

class PadsStudyCorpus : public ::testing::TestWithParam<const char*> {};

TEST_P(PadsStudyCorpus, PackagesAreRecognisedAndSetPinNoGivesBackTheFilesNumbers) {
  // The parameter is a path below cad/pads, so it may name a subfolder as well as a file.
  const std::filesystem::path file = std::filesystem::path(FIXTUREDESK_CORPUS_DIR) / "cad/pads" / GetParam();
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "no corpus file " << file;
  CImportHost host;
  ASSERT_TRUE(host.ImportDesign("InputPads", file.string()));
  IPartManager* pParts = host.Root()->GetPartManager();
  ASSERT_GT(pParts->GetPartCount(), 0);

  CFunction_AutoSetPackage().OnThreadCommand(&host);
  EXPECT_EQ(host.output.lines.back(), "Done.");

  std::map<int, int> kinds;
  std::string sMatches;
  std::string sMisses;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    const int nKind = pPart->GetKind();
    ++kinds[nKind];
    // Other kinds are only counted in the tally above and never reach the matched or missed lists.
    if (nKind != PACKAGE_SOIC && nKind != PACKAGE_QFP) continue;
    CString sName;
    pPart->GetName(&sName);
    SCOPED_TRACE(static_cast<const char*>(sName));
    // Read before the first dialog runs, because each accepted attempt below renumbers the part
    // itself.
    const CPinNumbers fromFile = NumbersByCentre(pPart);
    // As a user would: every angle and direction the engine accepts for the pads, until one
    // numbers them as the file did.
    bool bMatched = false;
    // nIndex is the entry chosen in the angle list, and two entries make one step of 45 degrees:
    // entry 6 gives 45 * 3 = 135. Eight angles in two directions make at most 16 attempts per
    // part.
    for (int nIndex = 0; nIndex < 16 && !bMatched; nIndex += 2) {
      for (BOOL bClockwise : {FALSE, TRUE}) {
        // Checked before the dialog is scripted, so a refused combination leaves no unused script
        // in the queue.
        if (!EngineAccepts(pPart, 45 * (nIndex / 2), nKind, bClockwise)) continue;
        Prompts().ExpectDialog(IDD_DECALWORK_PART_PROPERTY, DriveDialog([nIndex, bClockwise](CDialogDriver& d) {
                                 d.Check(IDC_DECALWORK_SET_PIN_NO);
                                 d.Choose(IDC_DECALWORK_PROP_ANGLE, nIndex);
                                 if (bClockwise) d.Check(IDC_DECALWORK_CLOCKWISE);
                                 d.Press(IDOK);
                               }));
        CPoint pt(BOARD_UNSET, BOARD_UNSET);
        ASSERT_EQ(IPartTool::ModifyPart(&host, pPart, pt), 1);
        const CPinNumbers renumbered = NumbersByCentre(pPart);
        ASSERT_EQ(renumbered.size(), fromFile.size()) << "every pad keeps a pin";
        // A wrong result is not put back: the next attempt starts from these numbers, while
        // fromFile stays the reference.
        if (renumbered != fromFile) continue;
        bMatched = true;
        break;
      }
    }
    // A miss does not end the loop, so one run names every component that could not be matched.
    if (bMatched)
      sMatches += std::string(sName) + " ";
    else
      sMisses += std::string(sName) + " ";
  }
  std::string sKinds;
  // Builds "kind:count" pairs in rising order of kind, since the map is sorted by its key.
  for (const auto& [nKind, nCount] : kinds) sKinds += std::to_string(nKind) + ":" + std::to_string(nCount) + " ";
  RecordProperty("kinds", sKinds);
  EXPECT_FALSE(sMatches.empty()) << "the board's two-row components are recognised";
  EXPECT_EQ(sMisses, "") << "no renumbering gives back the file's numbers";
  // The checks above are non-fatal, so both lists are still recorded and printed when one fails.
  RecordProperty("matches", sMatches);
  RecordProperty("misses", sMisses);
  std::cout << "kinds " << sKinds << "\nmatches " << sMatches << "\nmisses " << sMisses << "\n";
}

INSTANTIATE_TEST_SUITE_P(Boards, PadsStudyCorpus,
                         ::testing::Values("ClaySight_MK1/ClaySight_MK1.asc", "ClaySight_MK2.asc"));

}  // namespace
