// The ICT image-import callback object driven as an ODB++ job reader drives it: copper layers of
// pads first, then components with their pins, BOM texts, packages and test points, then the
// end step and the net step.
#include <common/QvRef.h>
#include <IFunctionModule.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <datainput/IImageInput.h>
#include <fixturedesk/IctFunctionModule.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <memory>
#include <string>
#include <vector>

#include "ImportHost.h"
#include "cadimport/IctImageInputPara.h"

using importtest::CImportHost;
using vx::test::Prompts;

namespace {

// Feeds CIctImageInputPara the calls of a job reader through CJob and checks the parts, pins,
// layers, nets and output lines that end up in CImportHost. The order of calls matters: Copper
// makes the layers, Part places a component on them, and Pin goes to the part added last, as it
// names none itself. End and TidyFootNoneNets work on what has been gathered and therefore come
// last. Positions and sizes count 100 to the mil, so a width of 1000 is 10 mil.
struct PadSpec {
  POINT pos;
  LONG nDiameter;
  int nNet;
};

/// A fake job reader: copper layers of round pads with their nets, as the ODB++ reader makes
/// them; the layer index is the order of the CreateLayer calls.
class CJob {
public:
  // One argument sets both flags of the importer: 1 for the ODB++ form, 0 for the Gerber form.
  // Only a pointer to the host is passed on, so tests declare the host before the job.
  explicit CJob(CImportHost& host, int bOdb = 1) : para(&host, bOdb, bOdb) {}

  void Copper(const char* pszName, const std::vector<PadSpec>& pads) {
    IImageInput* pImage = para.CreateIImageInput(nullptr);
    // Each pad gets a D-code of its own, counted up from 10, even when two pads have the same
    // diameter.
    int nDCode = 10;
    for (const PadSpec& pad : pads) {
      pImage->ApertureDefine_Circle(pad.nDiameter, nDCode);
      // AddPad takes a pointer to a POINT that is not const, so it gets a copy and not the entry
      // of the const list.
      POINT at = pad.pos;
      pImage->AddPad(&at, nDCode++, 1);
    }
    CString sName = pszName;
    CString sPath;
    para.CreateLayer(pImage, sName, sPath, 0, 1, "", "");
    // Features are numbered in the order of the AddPad calls, so pad i is feature i. The layer
    // index is the count before this layer, hence the increment only afterwards; a net of -1 means
    // none.
    for (size_t i = 0; i < pads.size(); ++i) para.SetFeatureNet(m_nLayers, static_cast<int>(i), pads[i].nNet);
    ++m_nLayers;
  }
  // Returns the index of the new part, or -1 when there is no layer to place it on.
  int Part(const char* pszName, POINT at, int bTop) {
    CString sName = pszName;
    return para.AddPart(sName, &at, 0, bTop);
  }
  // Returns 1 when the pin was added and 0 when it was refused.
  int Pin(const char* pszName, POINT at, int nNet = -1) {
    CString sName = pszName;
    return para.AddPart_Foot(sName, &at, nNet);
  }

  CIctImageInputPara para;

private:
  // Layers that the importer makes by itself, such as "Bottom" in the first test, are not counted
  // here.
  int m_nLayers = 0;
};

IPart* PartNo(CImportHost& host, int i) {
  return host.Root()->GetPartManager()->GetPart(i);
}

// The value is the pin's number, which is separate from its name; it reads as 0 if GetPin sets
// none.
int PinValue(IPart* pPart, int nPin) {
  int nValue = 0;
  pPart->GetPin(nPin, &nValue);
  return nValue;
}

TEST(IctImageInput, ABottomComponentOnAOneLayerJobMakesTheBottomLayer) {
  CImportHost host;
  CJob job(host);
  job.Copper("L1", {{{0, 0}, 500, -1}});
  ASSERT_EQ(job.Part("U1", {5000, 0}, 0), 0);
  ILayer* pBottom = host.LayerNamed("Bottom");
  ASSERT_NE(pBottom, nullptr);
  // The only copper pad lies at (0, 0), so this pin finds none at its place.
  EXPECT_EQ(job.Pin("1", {5000, 0}), 1);
  EXPECT_EQ(PartNo(host, 0)->GetPinLayer(0), pBottom) << "a 10-mil pad of its own on the new layer";
  EXPECT_EQ(job.Part("U2", {0, 0}, 1), 1);
  EXPECT_EQ(job.Pin("1", {0, 0}), 1);
  EXPECT_EQ(job.Pin("2", {0, 0}), 0) << "the pad is already a pin of this part";
  EXPECT_EQ(PartNo(host, 1)->GetPinCount(), 1);

  // Without any copper layer no part can be placed, and pins then have no part.
  CImportHost bare;
  CJob empty(bare);
  EXPECT_EQ(empty.Part("U1", {0, 0}, 1), -1);
  EXPECT_EQ(empty.Pin("1", {0, 0}), 0);
}

TEST(IctImageInput, APinOnTheOtherSideAsksOnceAndTheAnswerDecides) {
  // Stands outside the loop because the list of shown messages keeps growing over both answers:
  // one after the first round, two after the second.
  size_t nAsked = 0;
  for (int nAnswer : {IDYES, IDNO}) {
    SCOPED_TRACE(nAnswer == IDYES ? "yes" : "no");
    CImportHost host;
    CJob job(host);
    // The pins ask for net 7. The Top pads at their places belong to net 3, while the Bot pads
    // have no net yet and can take it.
    job.Copper("Top", {{{0, 0}, 500, 3}, {{2000, 0}, 500, 3}});
    job.Copper("Bot", {{{0, 0}, 500, -1}, {{2000, 0}, 500, -1}});
    // A single answer is queued for two pins, so the importer has to remember it for the second.
    Prompts().ExpectMessage([nAnswer](const vx::MessagePrompt&) { return nAnswer; });
    job.Part("U1", {1000, 0}, 1);
    EXPECT_EQ(job.Pin("1", {0, 0}, 7), 1);
    EXPECT_EQ(job.Pin("2", {2000, 0}, 7), 1);  // no second question
    EXPECT_EQ(Prompts().GetShown().size(), ++nAsked);
    EXPECT_EQ(Prompts().GetShown().back().sText, "There are double side components, is it?");
    IPart* pPart = PartNo(host, 0);
    auto* pPin = dynamic_cast<IPad*>(pPart->GetPin(0, nullptr));
    EXPECT_EQ(pPin->GetNet(), 7);
    EXPECT_EQ(pPart->GetPinLayer(0), host.LayerNamed(nAnswer == IDYES ? "Bot" : "Top"));
    LONG nWidth = 0;
    static_cast<IPhysicLayer*>(pPart->GetPinLayer(0))
        ->GetDCodeManager()
        ->GetDCodeInfo(pPin->GetDCode(), &nWidth, nullptr, nullptr, nullptr, nullptr, nullptr);
    // With yes the pin uses the 500 wide pad on Bot; with no it gets a new 10 mil pad on Top,
    // which is 1000 wide.
    EXPECT_EQ(nWidth, nAnswer == IDYES ? 500 : 1000);
  }
}

TEST(IctImageInput, PinsWithoutPadsGetPadsButOnlyNinetyNineMessages) {
  CImportHost host;
  CJob job(host);
  job.Copper("Top", {});
  job.Part("U1", {0, 0}, 1);
  // The pins are 2000 apart and the added pads 1000 wide, so no pin lands on the pad of the one
  // before. The first name carries the part's name in lower case, which has to be cut off: "u1-12"
  // becomes "12".
  for (int i = 0; i < 150; ++i) ASSERT_EQ(job.Pin(i == 0 ? "u1-12" : "P", {i * 2000, 0}), 1);
  CString sName;
  EXPECT_STREQ(*PartNo(host, 0)->GetPinName(&sName, 0), "12");
  EXPECT_EQ(PartNo(host, 0)->GetPinCount(), 150);
  // The limit concerns the messages only: all 150 pins exist, and the message text keeps the pin
  // name as it was given.
  EXPECT_EQ(host.output.lines.size(), 99u);
  EXPECT_EQ(host.output.lines[0], "Part pin no corresponding PAD, add 10 mil PAD:U1[u1-12:(0.00000,0.00000)]");
}

TEST(IctImageInput, TheEndStepAddsTestPointsAndNumbersPins) {
  CImportHost host;
  CJob job(host);
  job.Copper("Top", {{{0, 0}, 500, 1}, {{1000, 0}, 500, 1}, {{2000, 0}, 500, 1}, {{9000, 0}, 500, 2}});
  job.Part("J1", {0, 0}, 1);
  job.Pin("1", {0, 0});
  job.Pin("2", {1000, 0});
  job.Pin("", {2000, 0});
  job.Part("TP9", {9000, 0}, 1);
  job.Pin("", {9000, 0});
  job.Part("K1", {50000, 0}, 1);  // no pins at all: a 1-mil pad
  // TP9 already has its pin at the first point; the second one is free.
  POINT existing = {9000, 0}, fresh = {20000, 0};
  CString sTop = "Top", sOther = "Nowhere";
  job.para.SetPadTP(sTop, &existing);
  job.para.SetPadTP(sTop, &fresh);
  // No layer has this name, so the call must not lead to a part.
  job.para.SetPadTP(sOther, &fresh);
  job.para.End();

  IPartManager* pParts = host.Root()->GetPartManager();
  // Three parts were placed, and only the free point on Top adds a fourth, which gets index 3.
  ASSERT_EQ(pParts->GetPartCount(), 4);
  CString sName;
  EXPECT_STREQ(*PartNo(host, 3)->GetName(&sName), "VX_TP1");
  EXPECT_STREQ(*PartNo(host, 3)->GetPinName(&sName, 0), "1");
  // Named pins keep their numbers; the unnamed one follows them instead of being dropped.
  IPart* pJ1 = PartNo(host, 0);
  ASSERT_EQ(pJ1->GetPinCount(), 3);
  EXPECT_EQ((std::vector<int>{PinValue(pJ1, 0), PinValue(pJ1, 1), PinValue(pJ1, 2)}), (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(PartNo(host, 1)->GetPinCount(), 1);
  EXPECT_EQ(PinValue(PartNo(host, 1), 0), 1) << "a part without pin names is numbered from 1";
  ASSERT_EQ(PartNo(host, 2)->GetPinCount(), 1);
  // Searching backwards from position 0 can only match at the start, so this compares the
  // beginning of the last line and leaves the rest of it open.
  EXPECT_EQ(host.output.lines.end()[-1].rfind("Component no pin, Add 1 mil PAD: K1[T(", 0), 0u);
  ASSERT_NE(host.LayerNamed("Silk_T"), nullptr);
  ASSERT_NE(host.LayerNamed("Silk_B"), nullptr);
  EXPECT_EQ(host.parts.nUpdates, 1);
}

TEST(IctImageInput, TheNetStepNamesTheNetsOfPinsWithoutOne) {
  CImportHost host;
  // Nets 0 to 39 are taken, so the two pins without a net get 40 and 41 and the count becomes 42.
  // The third pin keeps net 5 from its pad.
  host.Root()->SetNetCount(40);
  CJob job(host);
  job.Copper("Top", {{{0, 0}, 500, -1}, {{1000, 0}, 500, -1}, {{2000, 0}, 500, 5}});
  job.Part("R1", {500, 0}, 1);
  job.Pin("1", {0, 0});
  job.Pin("2", {1000, 0});
  job.Pin("3", {2000, 0});
  job.para.TidyFootNoneNets();
  IPart* pPart = PartNo(host, 0);
  EXPECT_EQ(dynamic_cast<IPad*>(pPart->GetPin(0, nullptr))->GetNet(), 40);
  EXPECT_EQ(dynamic_cast<IPad*>(pPart->GetPin(1, nullptr))->GetNet(), 41);
  EXPECT_EQ(dynamic_cast<IPad*>(pPart->GetPin(2, nullptr))->GetNet(), 5);
  EXPECT_EQ(host.Root()->GetNetCount(), 42);
  CString sNet;
  // Index 41 is the second net made here, hence the 2 in its name.
  EXPECT_STREQ(*host.Root()->GetNetName(&sNet, 41), "$NONE$2");
  EXPECT_EQ(host.output.lines.front(), "Set part pin net");
}

TEST(IctImageInput, BomTextsHeightsAndPackagesGoToTheIndexedPart) {
  CImportHost host;
  CJob job(host);
  job.Copper("Top", {{{-1000, 0}, 500, 1}, {{1000, 0}, 500, 2}});
  job.Part("R1", {0, 0}, 1);
  job.Pin("1", {-1000, 0});
  job.Pin("2", {1000, 0});
  CString sValue = "10k", sPlus = "5%", sMinus = "1%", sDescription = "resistor";
  job.para.SetBomValue(0, sValue);
  job.para.SetBomTol(0, sPlus, sMinus);
  job.para.SetBomDescription(0, sDescription);
  job.para.SetBomValue(7, sValue);  // no such part
  job.para.SetPartHeight(0, 250);
  // The part refers to package 0 before that package is added; the first AddPackage call then
  // supplies it.
  job.para.SetPartPackage(0, 0);
  POINT outline[4] = {{-1500, -500}, {1500, -500}, {1500, 500}, {-1500, 500}};
  CString sPackage = "R0805";
  job.para.AddPackage(sPackage, outline, 4);
  IPart* pPart = PartNo(host, 0);
  CString texts[PART_TEXT_COUNT];
  ASSERT_TRUE(pPart->GetValues(texts));
  EXPECT_STREQ(texts[PART_TEXT_VALUE], "10k");
  EXPECT_STREQ(texts[PART_TEXT_TOL_PLUS], "5%");
  EXPECT_STREQ(texts[PART_TEXT_TOL_MINUS], "1%");
  EXPECT_STREQ(texts[PART_TEXT_DESCRIPTION], "resistor");
  EXPECT_EQ(pPart->GetHeight(), 250);
  DECAL_SHAPES shapes;
  ASSERT_TRUE(host.Root()->GetDecalTable()->GetDecalShapes(0, &shapes));
  ASSERT_NE(shapes.pLayers[2], nullptr);
  // The decal carries one pad for each of the two pins.
  EXPECT_EQ(shapes.pLayers[2]->GetLogicLayer(0)->GetPadCount(), 2);
}

TEST(IctImageInput, TheGerberFormLeavesThePartsAloneAndBothFormsComeFromTheFactory) {
  CImportHost host;
  CJob job(host, 0);
  job.Copper("Top", {});
  job.Part("K1", {0, 0}, 1);
  // In the ODB++ form this step gives a part without pins a 1 mil pad, as K1 shows in the test of
  // the end step; here the part has to stay without one.
  job.para.End();
  EXPECT_EQ(PartNo(host, 0)->GetPinCount(), 0) << "no end step for photoplots";
  for (const char* pszName : {"InputGerber", "InputOdb"}) {
    CQvRef<IFunctionModule> module(CreateIctFunctionModule(pszName, 1));
    auto* pCommand = dynamic_cast<CFunction_IctImageInput*>(module.Get());
    ASSERT_NE(pCommand, nullptr) << pszName;
    // The caller owns the returned object. It is declared after the module reference and so is
    // destroyed before the command that made it is let go.
    std::unique_ptr<CDataInputPara> para(pCommand->ReadyPara(&host));
    EXPECT_NE(dynamic_cast<CIctImageInputPara*>(para.get()), nullptr);
  }
}

}  // namespace
