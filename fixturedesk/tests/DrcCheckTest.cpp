// The design-rule check on one small hand-built board that gives every finding, the side
// switches, a clean board, and the stored class list.
#include <IOutputWnd.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/DrcRules.h"

namespace {

// Builds small boards by hand, runs the design-rule check on them and compares the reported lines,
// their order and the layer and object each points at. The fixture owns the board data, and its
// helpers add pads first, then the map points and component pins that refer to them. A recording
// output collects the lines of one run, while the returned number of findings is kept beside them.
// The last test covers the text form of the class list on its own, without a board.
struct DrcLine {
  std::string sText;
  ILayer* pLayer;
  IFeature* pFeature;
};

class CRecordingOutput : public IOutputWnd {
public:
  void OutputText(const char* pszText, ILayer* pLayer, IFeature* pFeature) override {
    // The text is copied, but layer and object stay plain pointers that are good only until
    // TearDown releases the board.
    m_lines.push_back({pszText, pLayer, pFeature});
  }
  void OutputNet(const char*, int) override {}
  void ResetContent() override { m_lines.clear(); }
  void NextSel(int) override {}
  void OutputPos(const char*, ILayer*, POINT*) override {}
  void MoveToFeature(ILayerList*, int, IGraphicWnd*, ILayer*, IFeature*, int, int) override {}
  void MoveToNet(int) override {}
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const DrcLine& line : m_lines) texts.push_back(line.sText);
    return texts;
  }
  std::vector<DrcLine> m_lines;
};

class DrcCheckTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pData = static_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData());
    // Nets 1 to 3 used below lie within this count; 99 lies beyond it.
    m_pData->SetNetCount(5);
    m_pTop = AddLayer(LAYER_TYPE_TOP);
    m_pBottom = AddLayer(LAYER_TYPE_BOTTOM);
    m_pInner = AddLayer(LAYER_TYPE_SIGNAL);
  }
  void TearDown() override { m_pData->Release(); }

  IIctPhysicLayer* AddLayer(int nType) {
    auto* p = static_cast<IIctPhysicLayer*>(m_pData->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
    p->SetLayerType(nType);
    // Pad gives every pad D-code 10 and puts it on logic layer 0, so both are set up before any
    // pad is added.
    p->GetDCodeManager()->AddCircle(1000, 10, 0);
    p->AddLogicLayer()->SetPolarity(1);
    return p;
  }
  // With the default kind the pad is an ordinary one; a kind of 0 or more makes it a test point of
  // that kind.
  IPad* Pad(IIctPhysicLayer* pLayer, int nNet, int nKind = -1) {
    IPad* p = pLayer->GetLogicLayer(0)->AddPad();
    // The position advances across all layers, so no two pads share a centre: the first lies at x
    // 2000, the second at 4000.
    const POINT pt = {m_nNextX += 2000, 1000};
    p->SetCenterAndDCode(pt, 10);
    p->SetNet(nNet);
    if (nKind >= 0) {
      p->SetTestPoint(&pt);
      p->SetExtInt(nKind);
    }
    return p;
  }
  // Places the map point on its owner's centre. The layer passed should be the one holding the
  // pad, and -1 stands for no nail number.
  IMapPt* Nail(IIctPhysicLayer* pLayer, IPad* pOwner, int nNumber) {
    IMapPt* p = GetICreateGraphicObj()->CreateMapPt();
    POINT pt{};
    pOwner->GetCenter(&pt);
    p->SetOwner(pOwner, pt);
    p->SetNumber(nNumber);
    pLayer->GetMapManager()->AddMapPt(p);
    return p;
  }
  // A component of height 10 whose two pins lie on net 1 of the layer.
  IPart* Part(const char* pszName, IIctPhysicLayer* pLayer) {
    IPart* p = m_pData->GetPartManager()->CreatePart(nullptr);
    p->SetName(pszName);
    p->SetHeight(10);
    // Two pins avoid the pin-count finding, and any nail on net 1 serves both, so the part is
    // faultless until a test changes it.
    p->AddPin(Pad(pLayer, 1), 1, pLayer);
    p->AddPin(Pad(pLayer, 1), 2, pLayer);
    return p;
  }
  std::vector<std::string> Run(const DrcOptions& options) {
    m_output.m_lines.clear();
    m_nFindings = RunDrcCheck(m_pData, options, &m_output);
    return m_output.Texts();
  }
  // Scope 1 with class 3 limits the parts-list check to components of that class, so the other
  // parts without values give no such line. The side switches keep their defaults.
  static DrcOptions EveryCheck() {
    DrcOptions options;
    options.bCheckPartBom = 1;
    options.nBomScope = 1;
    options.classes = {3};
    options.bCheckFootNail = 1;
    options.bPartHeightNotZero = 1;
    options.bUniqueName = 1;
    return options;
  }

  IIctGraphicData* m_pData = nullptr;
  IIctPhysicLayer *m_pTop = nullptr, *m_pBottom = nullptr, *m_pInner = nullptr;
  CRecordingOutput m_output;
  int m_nFindings = -1;
  LONG m_nNextX = 0;
};

TEST_F(DrcCheckTest, EveryFindingWithItsLineAndObject) {
  // Map points of the top side, then the bottom side.
  IPad* pFirst = Pad(m_pTop, 1, 0);
  Nail(m_pTop, pFirst, 5);
  IPad* pOtherNail = Pad(m_pTop, 1, 0);
  Nail(m_pTop, pOtherNail, 7);
  Nail(m_pTop, Pad(m_pTop, 1, 0), 5);  // the same nail again: fine
  Nail(m_pTop, Pad(m_pTop, 1, 2), 9);  // a second test point: not a first nail
  IPad* pNoNet = Pad(m_pTop, -1, 0);
  Nail(m_pTop, pNoNet, 3);
  IMapPt* pNoNail = Nail(m_pTop, Pad(m_pTop, 2, 0), -1);
  IPad* pBadNet = Pad(m_pTop, 99, 0);  // a damaged net beyond the count
  Nail(m_pTop, pBadNet, 4);
  // Nail 11 would be another number in net 1, but a deleted map point is passed over.
  Nail(m_pTop, Pad(m_pTop, 1, 0), 11)->SetDeleted(TRUE);
  // Differs from nail 5 on the top, so the finding shows that a net's nail is remembered from one
  // side to the other.
  IPad* pBottomNail = Pad(m_pBottom, 1, 0);
  Nail(m_pBottom, pBottomNail, 8);

  // Components.
  IPart* pU1 = m_pData->GetPartManager()->CreatePart(nullptr);
  pU1->SetName("U1");
  pU1->SetHeight(10);
  pU1->AddPin(pFirst, 1, m_pTop);
  pU1->AddPin(Pad(m_pBottom, 1), 3, m_pTop);  // not on the layer it names
  pU1->AddPin(Pad(m_pInner, 1), 4, m_pInner);
  pU1->AddPin(Pad(m_pTop, -1), 5, m_pTop);
  // Net 3 has no map point anywhere, so this pin cannot be reached by a nail.
  IPad* pNoNailPin = Pad(m_pTop, 3);
  pU1->AddPin(pNoNailPin, 6, m_pTop);
  IPart* pUnnamed = m_pData->GetPartManager()->CreatePart(nullptr);
  // A question mark counts as no name, and the single pin below brings the pin-count finding as
  // well.
  pUnnamed->SetName("?");
  pUnnamed->SetHeight(10);
  pUnnamed->AddPin(Pad(m_pTop, 1), 1, m_pTop);
  IPart* pR5 = Part("R5", m_pTop);
  // Class 3 without any values gives the parts-list finding, and the zero height gives a second
  // line for the same part.
  pR5->SetPartClass(3);
  pR5->SetHeight(0);
  Part("D1", m_pTop);
  Part("D1", m_pTop);
  IPart* pR1a = Part("R1", m_pTop);
  IPart* pR1b = Part("R1", m_pBottom);
  IPart* pR1c = Part("R1", m_pTop);
  // "A{" sorts between the top and the bottom "A" by bytes: the duplicate must still be found.
  IPart* pA = Part("A", m_pTop);
  Part("A{", m_pTop);
  IPart* pABottom = Part("A", m_pBottom);
  Part("C9", m_pBottom);
  Part("C9", m_pBottom);
  // The deleted part does not count as a namesake, so the live X stays unreported.
  Part("X", m_pTop)->SetDeleted(TRUE);
  Part("X", m_pTop);

  // Repeated names come in three groups: those on the top side alone, those on the bottom alone,
  // then those found on both sides.
  const std::vector<std::string> expected = {
      "---DRC---",
      "2 more nail no. in one net!",
      "Test point no net",
      "Test point no nail no.",
      "Test point no net",
      "2 more nail no. in one net!",
      // Pins in the order the component keeps them.
      "Part pin no PAD:U1(3)",
      "Part pin no net:U1(5)",
      "Part pin no nail:U1.6",
      "Part pin not on Top side or Bottom sideU1(4)",
      "Component name empty",
      "Part pin lack(<2)?",
      "Component no BOMR5",
      "Component height is zero:R5",
      "Component name same:D1",
      "Component name same:D1",
      "Component name same:C9",
      "Component name same:C9",
      "Component name same:A",
      "Component name same:A",
      "Component name same:R1",
      "Component name same:R1",
      "Component name same:R1",
  };
  EXPECT_EQ(Run(EveryCheck()), expected);
  // The 13 lines before the repeated names count one each. The names fit one less than the parts
  // sharing them: 1 for D1, 1 for C9, 1 for A and 2 for R1, so 13 + 5 = 18.
  EXPECT_EQ(m_nFindings, 18);

  // Each line points at its layer and object.
  const auto& lines = m_output.m_lines;
  EXPECT_EQ(lines[0].pLayer, nullptr);
  EXPECT_EQ(lines[1].pLayer, m_pTop);
  EXPECT_EQ(lines[1].pFeature, pOtherNail);
  EXPECT_EQ(lines[2].pFeature, pNoNet);
  EXPECT_EQ(lines[3].pFeature, pNoNail);
  EXPECT_EQ(lines[4].pFeature, pBadNet);
  EXPECT_EQ(lines[5].pLayer, m_pBottom);
  EXPECT_EQ(lines[5].pFeature, pBottomNail);
  // The layer is the one the pin names, although its pad lies on the bottom.
  EXPECT_EQ(lines[6].pLayer, m_pTop);
  EXPECT_EQ(lines[6].pFeature, pU1);
  // A pin without a nail points at its pad, unlike the missing pad above, which points at the
  // component.
  EXPECT_EQ(lines[8].pFeature, pNoNailPin);
  EXPECT_EQ(lines[9].pLayer, m_pInner);
  EXPECT_EQ(lines[12].pFeature, pR5);
  EXPECT_EQ(lines[18].pFeature, pA);
  EXPECT_EQ(lines[19].pFeature, pABottom);
  EXPECT_EQ(lines[19].pLayer, m_pBottom);
  // Within one name the top parts come first, so the third R1 created is listed before the second.
  EXPECT_EQ(lines[20].pFeature, pR1a);
  EXPECT_EQ(lines[21].pFeature, pR1c);
  EXPECT_EQ(lines[22].pFeature, pR1b);
}

TEST_F(DrcCheckTest, TopClearedStillFillsTheNailsFromTheTop) {
  Nail(m_pTop, Pad(m_pTop, 1, 0), 5);
  // Would be reported as having no net if the top side were switched on.
  Nail(m_pTop, Pad(m_pTop, -1, 0), 6);
  IPad* pBottom = Pad(m_pBottom, 1, 0);
  // Nail 8 can only clash with nail 5 of the top, so the expected line proves that the top pass
  // ran.
  Nail(m_pBottom, pBottom, 8);
  Part("U1", m_pTop)->SetHeight(0);
  Part("U2", m_pBottom)->SetHeight(0);
  DrcOptions options = EveryCheck();
  options.bTop = 0;
  EXPECT_EQ(Run(options),
            (std::vector<std::string>{"---DRC---", "2 more nail no. in one net!", "Component height is zero:U2"}));
  // Both sides cleared: no component takes part; the top map pass still runs unreported.
  options.bBottom = 0;
  EXPECT_EQ(Run(options), (std::vector<std::string>{"---DRC---"}));
  EXPECT_EQ(m_nFindings, 0);
}

TEST_F(DrcCheckTest, CleanBoardGivesOnlyTheHeading) {
  IPad* pPad = Pad(m_pTop, 1, 0);
  Nail(m_pTop, pPad, 5);
  IPart* pPart = Part("U1", m_pTop);
  CString values[5] = {"10k"};
  pPart->SetValues(values, -1);
  // Puts the part under the parts-list check, so the clean result depends on the one value given
  // above.
  pPart->SetPartClass(3);
  EXPECT_EQ(Run(EveryCheck()), (std::vector<std::string>{"---DRC---"}));
  EXPECT_EQ(m_nFindings, 0);
}

TEST(DrcPartClass, StoredClassListParsesAndFormats) {
  struct Case {
    const char* pszText;
    std::vector<int> expected;
  };
  // Parsing stops at the first entry that is not a class from 0 to 30 and keeps what came before,
  // so "3,5x,7" gives only 3. Repeats are dropped in order of first appearance: "5,5,3,5" gives 5,
  // 3.
  const Case cases[] = {
      {"3,5,14", {3, 5, 14}}, {"  3, 5,-1,14", {3, 5}}, {"3,,5", {3}},       {"31", {}},      {"", {}},
      {"3,x,5", {3}},         {"3,5,", {3, 5}},         {"5,5,3,5", {5, 3}}, {"3,5x,7", {3}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParsePartClass(c.pszText), c.expected) << c.pszText;

  // Any length: at most the 31 classes.
  CString sLong;
  // The entries cycle through 0 to 30, so 2000 of them hold just 31 different classes.
  for (int i = 0; i < 2000; ++i) sLong += (i == 0 ? "" : ",") + CString(std::to_string(i % 31).c_str());
  EXPECT_EQ(ParsePartClass(sLong).size(), 31u);

  EXPECT_STREQ(FormatPartClass({3, 5, 14}), "3,5,14");
  EXPECT_STREQ(FormatPartClass({}), "");
}

}  // namespace
