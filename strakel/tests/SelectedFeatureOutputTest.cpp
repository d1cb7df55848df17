// The selected-feature listing: the type choice and its OK rule, the lines the output pane gets
// with their features and layers, a subclass's own line text, and a pane left as it was when
// nothing is selected or the choice is cancelled.
#include <DialogScript.h>
#include <IOutputWnd.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/ILine.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>
#include <strakel/Function_SelectedFeatureToOutput.h>
#include <testing/PromptScript.h>
#include <ui/ListBox.h>
#include <ui/StdIds.h>

#include <functional>
#include <string>
#include <vector>

#include "PanelBoard.h"
#include "res/PanelResource.h"
#include "select/SelectedToOutputDlg.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// One recorded call. The text is held as a std::string copy, so it outlasts the caller's buffer,
// while the two pointers are only borrowed and are null on lines that stand for no feature.
struct OutputLine {
  std::string text;
  ILayer* pLayer;
  IFeature* pFeature;
};

// Stands in for the output pane. OutputText appends and ResetContent clears, so the vector always
// holds what a real pane would be showing; the navigation calls do nothing because no test here
// looks at them.
class CRecordingOutput : public IOutputWnd {
public:
  void OutputText(const char* pszText, ILayer* pLayer, IFeature* pFeature) override {
    m_lines.push_back({pszText, pLayer, pFeature});
  }
  void OutputNet(const char*, int) override {}
  // Has to empty the list for real: the fixture plants a line beforehand, and the listing tests
  // expect it gone once the command writes.
  void ResetContent() override { m_lines.clear(); }
  void NextSel(int) override {}
  void OutputPos(const char*, ILayer*, POINT*) override {}
  void MoveToFeature(ILayerList*, int, IGraphicWnd*, ILayer*, IFeature*, int, int) override {}
  void MoveToNet(int) override {}
  std::vector<OutputLine> m_lines;
};

class CDrawingWnd : public paneltest::CTitledWnd {
public:
  IDraw* GetDraw() override { return m_draw.Get(); }
  CQvRef<IDraw> m_draw{GetICreateGraphicObj()->CreateDraw()};
};

class CSelectionHost : public paneltest::CPanelHost {
public:
  // Hands the base class the address of a member, so the host must stay where it was built and the
  // window lives exactly as long as the host.
  CSelectionHost() { m_pGraphicWnd = &m_drawing; }
  IOutputWnd* GetOutputWnd() override { return &m_output; }
  CDrawingWnd m_drawing;
  CRecordingOutput m_output;
};

// Names the lines by their end points.
class CLineNames : public CFunction_SelectedFeatureToOutput {
public:
  // Words a line by the x of its first point and leaves every other feature to the base class, so
  // pads keep their usual text under the subclass.
  BOOL GetFeatureDes(IFeature* pFeature, CString& sText, IFunctionModuleInfo* pInfo) override {
    auto* pLine = dynamic_cast<ILine*>(pFeature);
    if (pLine == nullptr) return CFunction_SelectedFeatureToOutput::GetFeatureDes(pFeature, sText, pInfo);
    POINT pt;
    // The fixture's line begins at x 0, which gives "from 0"; the "  1. " in front of it in the
    // expected output is added by the command.
    sText.Format("from %d", static_cast<int>(pLine->GetBegin(&pt)->x));
    return TRUE;
  }
};

class SelectedFeatureOutputTest : public ::testing::Test {
protected:
  // Builds one visible layer with three pads and a line, all selected. The first pad comes from
  // AddGraphic and the other two are added here, which is why indexes 0 to 2 are valid below.
  void SetUp() override {
    m_pLayer = m_host.AddGraphic("TOP", 100000, 100000);
    m_pLayer->SetVisible(TRUE);
    m_pLayer->SetPadsVisible(TRUE);
    m_pLayer->SetLinesVisible(TRUE);
    ILogicLayer* pLogic = m_pLayer->GetLogicLayer(0);
    // The coordinates reappear in the listing as millimetres: 200000 prints as 50.800 and 150000
    // as 38.100, so 100000 units make 25.4 mm.
    pLogic->AddPad()->SetCenterAndDCode(POINT{200000, 150000}, 10);
    pLogic->AddPad()->SetCenterAndDCode(POINT{300000, 50000}, 10);
    pLogic->AddLine()->Set(POINT{0, 0}, POINT{100000, 0}, 10);
    for (int i = 0; i < 3; ++i) pLogic->GetPad(i)->SetSelected(TRUE);
    pLogic->GetLine(0)->SetSelected(TRUE);
    // A marker line put in before the command runs. If it is still there afterwards the pane was
    // not touched; if it is missing the pane was cleared first.
    m_host.m_output.m_lines.push_back({"kept", nullptr, nullptr});
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const OutputLine& line : m_host.m_output.m_lines) texts.push_back(line.text);
    return texts;
  }
  // Reaches the dialog's own check list, so the tests can tick a row without going through a
  // control id. Row 0 is the pads and row 1 the lines.
  static CCheckListBox& List(CDialogDriver& d) { return d.As<CSelectedToOutputDlg>()->m_listTypes; }

  CSelectionHost m_host;
  IPhysicLayer* m_pLayer = nullptr;
};

// Ticks only the pad row and checks both the text and the pointers that go with it. The selected
// line is counted in the dialog but must leave no trace in the output.
TEST_F(SelectedFeatureOutputTest, OnlyThePadsListedWithTheirPlaceAndDCode) {
  Prompts().ExpectDialog(IDD_SELECTED_TO_OUTPUT, DriveDialog([](CDialogDriver& d) {
                           ASSERT_EQ(List(d).GetCount(), 2);
                           CString sLine;
                           List(d).GetText(0, sLine);
                           EXPECT_STREQ(sLine, "Pad        3");
                           List(d).GetText(1, sLine);
                           EXPECT_STREQ(sLine, "Line       1");
                           d.Press(IDOK);
                           // OK must be refused while no type is ticked; the same press ends the
                           // dialog once row 0 is checked.
                           EXPECT_FALSE(d.Ended());  // nothing ticked
                           List(d).SetCheck(0, 1);
                           d.Press(IDOK);
                         }));
  CFunction_SelectedFeatureToOutput command;
  command.OnCommand(&m_host);
  const std::vector<std::string> expected = {"Selected feature:", "Pad(3)", "  1. X25.400     Y25.400     D10",
                                             "  2. X50.800     Y38.100     D10", "  3. X76.200     Y12.700     D10"};
  EXPECT_EQ(Texts(), expected);
  const std::vector<OutputLine>& lines = m_host.m_output.m_lines;
  // Index 1 is the "Pad(3)" heading, which belongs to no feature. The pads start at index 2, so
  // index 4 is the third pad, GetPad(2).
  EXPECT_EQ(lines[1].pFeature, nullptr);
  EXPECT_EQ(lines[2].pLayer, m_pLayer);
  EXPECT_EQ(lines[4].pFeature, m_pLayer->GetLogicLayer(0)->GetPad(2));
}

TEST_F(SelectedFeatureOutputTest, ALineByItsNumberOrBySubclassText) {
  // Runs the same choice through the plain command and the subclass. The second round also shows
  // that the first round's lines are cleared, since the expected list is again just three lines
  // long.
  for (bool bSubclass : {false, true}) {
    Prompts().ExpectDialog(IDD_SELECTED_TO_OUTPUT, DriveDialog([](CDialogDriver& d) {
                             List(d).SetCheck(1, 1);
                             d.Press(IDOK);
                           }));
    CLineNames named;
    CFunction_SelectedFeatureToOutput plain;
    (bSubclass ? static_cast<CFunction_SelectedFeatureToOutput&>(named) : plain).OnCommand(&m_host);
    // The plain class has no words for a line and leaves the bare number "  1.", while the
    // subclass puts its own text after the same number.
    const std::vector<std::string> expected = {"Selected feature:", "Line(1)", bSubclass ? "  1. from 0" : "  1."};
    EXPECT_EQ(Texts(), expected);
  }
}

TEST_F(SelectedFeatureOutputTest, CancelOrNoSelectionLeavesThePane) {
  Prompts().ExpectDialog(IDD_SELECTED_TO_OUTPUT, IDCANCEL);
  CFunction_SelectedFeatureToOutput command;
  command.OnCommand(&m_host);
  EXPECT_EQ(Texts(), std::vector<std::string>{"kept"});
  ILogicLayer* pLogic = m_pLayer->GetLogicLayer(0);
  // Clears all four selection flags, so the second run has nothing to list. No dialog is scripted
  // for it, and the marker must survive that run too.
  for (int i = 0; i < 3; ++i) pLogic->GetPad(i)->SetSelected(FALSE);
  pLogic->GetLine(0)->SetSelected(FALSE);
  command.OnCommand(&m_host);
  EXPECT_EQ(Texts(), std::vector<std::string>{"kept"});
}

}  // namespace
