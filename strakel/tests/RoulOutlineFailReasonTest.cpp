// The rout outline diagnosis: nothing without a drill work layer, and for a drill layer the
// heading and one reason with its entries, each pointing where the user should look; features
// left out are selected only when the user says Yes.
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlSlot.h>
#include <gtest/gtest.h>
#include <strakel/Function_RoulOutlineFailReason.h>
#include <testing/PromptScript.h>

#include <string>
#include <vector>

#include "PanelResultHost.h"

using panelresult::CPanelResultHost;
using vx::test::Prompts;

namespace {

class RoulOutlineFailReasonTest : public ::testing::Test {
protected:
  IDrlLayer* Rout() {
    auto* pLayer = static_cast<IDrlLayer*>(m_host.Layers()->CreateLayer(LAYER_KIND_DRILL));
    m_host.Layers()->SetCurrentLayer(m_host.Layers()->IndexOf(pLayer));
    return pLayer;
  }
  static void Slot(IDrlLayer* pLayer, LONG x1, LONG y1, LONG x2, LONG y2) {
    pLayer->AddDrlSlot()->Set(POINT{x1, y1}, POINT{x2, y2}, 0, 1);
  }
  static void Rectangle(IDrlLayer* pLayer, LONG x, LONG y) {
    Slot(pLayer, x, y, x + 10000, y);
    Slot(pLayer, x + 10000, y, x + 10000, y + 5000);
    Slot(pLayer, x + 10000, y + 5000, x, y + 5000);
    Slot(pLayer, x, y + 5000, x, y);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& line : m_host.m_output.lines) texts.push_back(line.text);
    return texts;
  }

  CPanelResultHost m_host;
  CFunction_RoulOutlineFailReason m_command;
};

TEST_F(RoulOutlineFailReasonTest, WithoutADrillWorkLayerThePaneKeepsItsContent) {
  m_host.m_output.OutputText("earlier", nullptr, nullptr);
  m_command.OnCommand(&m_host);  // no work layer
  m_host.Layers()->SetCurrentLayer(m_host.Layers()->IndexOf(m_host.AddGraphic("TOP", 0, 0)));
  m_command.OnCommand(&m_host);
  EXPECT_EQ(m_host.m_output.nResets, 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"earlier"});
}

TEST_F(RoulOutlineFailReasonTest, EachReasonWithItsEntries) {
  const std::string head = "Reason that fail to set boad outline :";
  const struct {
    const char* pszWhat;
    void (*build)(IDrlLayer*);
    std::vector<std::string> lines;
  } cases[] = {
      {"closed", [](IDrlLayer* p) { Rectangle(p, 0, 0); }, {head, "No reason"}},
      {"empty", [](IDrlLayer*) {}, {head, "No feature"}},
      {"open",
       [](IDrlLayer* p) {
         Slot(p, 0, 0, 10000, 0);
         Slot(p, 10000, 0, 10000, 5000);
       },
       {head, "Fail to close"}},
      {"two boards",
       [](IDrlLayer* p) {
         Rectangle(p, 0, 0);
         Rectangle(p, 20000, 0);
       },
       {head, "Vector less, can not makeup region", "-- Pos 1", "-- Pos 2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    m_host.Layers()->RemoveAll();
    IDrlLayer* pLayer = Rout();
    c.build(pLayer);
    m_command.OnCommand(&m_host);
    EXPECT_EQ(Texts(), c.lines);
    for (size_t i = 2; i < m_host.m_output.lines.size(); ++i) {
      EXPECT_TRUE(m_host.m_output.lines[i].bPosition);
      EXPECT_EQ(m_host.m_output.lines[i].pLayer, static_cast<ILayer*>(pLayer));
    }
  }
  // The second entry points at where the second board's chain starts.
  ASSERT_EQ(m_host.m_output.lines.size(), 4u);
  EXPECT_EQ(m_host.m_output.lines[3].pt.x, 20000);
}

TEST_F(RoulOutlineFailReasonTest, UnusedFeaturesAreListedAndSelectedOnlyOnYes) {
  IDrlLayer* pLayer = Rout();
  Rectangle(pLayer, 0, 0);
  for (int i = 0; i < 3; ++i) Slot(pLayer, 10000, 0, 0, 0);  // the first edge thrice more
  pLayer->AddDrlHole()->Set(POINT{14000, 2500}, 1);          // beyond the routed edge
  const int nFeatures = pLayer->GetFeatureCount();
  for (const int nAnswer : {IDNO, IDYES}) {
    SCOPED_TRACE(nAnswer);
    Prompts().ExpectMessage([nAnswer](const vx::MessagePrompt& prompt) {
      EXPECT_STREQ(prompt.sText, "Select all unused drill-feature?");
      return nAnswer;
    });
    const int nInvalidates = m_host.m_titled.m_nInvalidates;
    m_command.OnCommand(&m_host);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Reason that fail to set boad outline :", "There are unused feature",
                                                 "-- Slot 1", "-- Slot 2", "-- Slot 3", "-- Slot 4"}));
    EXPECT_EQ(m_host.m_output.lines[5].pFeature, static_cast<IFeature*>(pLayer->GetFeature(nFeatures - 1)));
    for (int i = 0; i < nFeatures; ++i)
      EXPECT_EQ(pLayer->GetFeature(i)->IsSelected() != 0, nAnswer == IDYES && i >= 4) << i;
    EXPECT_EQ(m_host.m_titled.m_nInvalidates - nInvalidates, nAnswer == IDYES ? 1 : 0);
  }
  EXPECT_EQ(pLayer->GetFeatureCount(), nFeatures);
  Prompts().CheckAllUsed();
}

}  // namespace
