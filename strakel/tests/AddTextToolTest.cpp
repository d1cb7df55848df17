// The text tool and its "Text option" dialog through the board view: the stored settings and
// samples with odd values, the dialog's checks, placing, replacing and adding a text, and a text
// that cannot be added yet.
#include "ToolFixture.h"

#include <DialogScript.h>
#include <IUnitInfo.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IText.h>
#include <boardkeep/IVectorFont.h>
#include <corekit/IReg.h>
#include <stagehand/UnitInfo.h>
#include <strakel/FunctionE_AddText.h>
#include <strakel/TextOptionDlg.h>
#include <testing/PromptScript.h>
#include <ui/ComboBox.h>
#include <ui/StdIds.h>

#include <functional>

#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Handed to each tool that Start makes, and the key where one test plants odd values and reads one
// back. It lies under the StrakelTest key that ForgetSettings deletes, so nothing stored by one
// test reaches the next.
constexpr const char* kTextToolKey = "Vexa-Cam\\StrakelTest\\AddText";

// Writes the values straight into the registry. Call it before the tool or dialog that should find
// them is made: the sample lists, for one, are already filled when the constructor of
// CTextOptionDlg returns.
void StoreDWords(const char* pszKey, std::initializer_list<std::pair<const char*, DWORD>> values) {
  HKEY hKey = IReg::GetRegStoreKey(pszKey);
  for (const auto& [pszName, nValue] : values) IReg::RegStoreDWord(hKey, pszName, nValue);
  ::RegCloseKey(hKey);
}

class AddTextToolTest : public sktest::ToolTest {
protected:
  /// Drops the tool's settings and the samples (the keys below their parents).
  static void ForgetSettings() {
    IReg::RegDeleteKeyTree("Vexa-Cam\\StrakelTest");
    IReg::RegDeleteKeyTree("Vexa-Cam\\Strakel");
  }
  // The base goes first because the lines after it use m_manager. The settings are dropped here as
  // well as in TearDown, so that values left by a run that broke off midway cannot change the
  // defaults a test expects.
  void SetUp() override {
    ToolTest::SetUp();
    ForgetSettings();
    // The dialog's fields are read and typed in mils while the text attributes are in board units,
    // 100 to the mil: a height of "100.00" comes back as 10000.
    m_manager.GetUnitInfo()->SetUnit(UNIT_MIL);
    m_manager.GetGraphicData()->GetVectorFont()->Load();
    m_layer = AddGraphicLayer(1000, TRUE);
  }
  void TearDown() override {
    ToolTest::TearDown();
    ForgetSettings();
  }
  /// Starts a text tool (a new one unless given) answering the dialog with the script.
  UINT Start(std::function<void(CDialogDriver&)> script, CFunctionE_AddText* pTool = nullptr) {
    // The command sent below is m_nTool in either case, so a tool passed in has to be the one
    // started last, m_pTool. Passing it starts the same tool again with the text it still holds.
    if (pTool == nullptr) {
      m_pTool = new CFunctionE_AddText(kTextToolKey);
      m_nTool = AddTool(m_pTool);
    }
    // The answer is queued first because the dialog opens and closes inside Command. The script
    // has therefore run by the time Start returns, and locals it captures by reference can be read
    // straight away.
    Prompts().ExpectDialog(IDD_TEXT_OPTION, DriveDialog(std::move(script)));
    m_pMouse->Command(m_nTool);
    return m_nTool;
  }
  // Ends the dialog with OK, so a script has to set its other fields before calling this.
  static void TypeText(CDialogDriver& d, const char* pszText) {
    d.Type(IDC_TEXT_CONTENT, pszText);
    d.Press(IDOK);
  }

  Layer m_layer{};
  CFunctionE_AddText* m_pTool = nullptr;
  UINT m_nTool = 0;
};

TEST_F(AddTextToolTest, DefaultsThenPutDownAndAddedByTheRightButton) {
  CString sHeight, sWeight, sRow, sAngle, sFont;
  Start([&](CDialogDriver& d) {
    sHeight = d.Text(IDC_TEXT_HEIGHT);
    sWeight = d.Text(IDC_TEXT_WEIGHT);
    sRow = d.Text(IDC_TEXT_ROW_SPACE);
    sAngle = d.Text(IDC_TEXT_ANGLE);
    sFont = d.Text(IDC_TEXT_FONT);
    d.Choose(IDC_TEXT_HORZ, "Center");
    TypeText(d, "AB\nC");
  });
  EXPECT_STREQ(sHeight, "100.00");
  EXPECT_STREQ(sWeight, "10.00");
  EXPECT_STREQ(sRow, "0.00");
  EXPECT_STREQ(sAngle, "0");
  EXPECT_FALSE(sFont.IsEmpty());
  Repaint();
  // Taken with the tool started but the cursor not yet moved. It serves twice: the floating text
  // must change it, and the undo at the end must bring it back exactly.
  const std::vector<uint32_t> before = Backing();

  MoveToBoard(100000, 100000);
  EXPECT_NE(Backing(), before);  // the floating text
  m_pMouse->LeftClick();
  // The second click puts the same text down at a new place. The added text has x = 150000, so the
  // last click counts, and the layer stays empty until the right button.
  MoveToBoard(150000, 150000).LeftClick();
  EXPECT_EQ(m_layer.pLogic->GetTextCount(), 0);
  m_pMouse->RightClick();
  EXPECT_EQ(m_pView->m_nContextMenus, 0);
  ASSERT_EQ(m_layer.pLogic->GetTextCount(), 1);
  TEXT_ATTR attr;
  m_layer.pLogic->GetText(0)->GetAttr(&attr);
  EXPECT_STREQ(attr.sText, "AB\nC");
  EXPECT_EQ(attr.x, 150000);
  EXPECT_EQ(attr.nHeight, 10000);
  EXPECT_EQ(attr.nWeight, 1000);
  // "Center" in the horizontal list is stored as 1.
  EXPECT_EQ(attr.byHorzAlign, 1);
  EXPECT_EQ(m_layer.pLogic->GetText(0)->GetColor(), RGB(0, 0, 0));
  ASSERT_EQ(UndoSteps().size(), 1u);
  EXPECT_TRUE(m_pView->m_bModified);
  // Idle, the right button is the view's again.
  m_pMouse->RightClick();
  EXPECT_EQ(m_pView->m_nContextMenus, 1);
  m_pMouse->Command(ID_EDIT_UNDO);
  Repaint();
  EXPECT_EQ(Backing(), before);
}

TEST_F(AddTextToolTest, OddStoredValuesOpenSafelyAndOkWaitsForGoodInput) {
  // Each value is odd in its own way: angle 45 opens as 0, font 99 leaves no font chosen, and
  // height 0 is shown but keeps OK from closing the dialog.
  StoreDWords(kTextToolKey, {{"m_nAngle", 45}, {"m_nFont", 99}, {"m_nFontHeight", 0}});
  struct Case {
    const char* pszWeight;
    const char* pszRow;
    const char* pszText;
    bool bCloses;
  };
  // The first three rows each spoil one field: a weight of 0, an empty text, a row space just too
  // small. With the height at 10 mil, -10.01 is refused and -10 passes, so the limit itself is
  // allowed. The row that closes the dialog has to stay last, since nothing can be typed after it.
  const Case aCases[] = {
      {"0", "0", "A", false}, {"1", "0", "", false}, {"1", "-10.01", "A", false}, {"1", "-10", "A", true}};
  CString sAngle;
  std::vector<bool> closed;
  Start([&](CDialogDriver& d) {
    sAngle = d.Text(IDC_TEXT_ANGLE);
    d.Type(IDC_TEXT_CONTENT, "A");
    d.Press(IDOK);
    // A refused OK leaves the dialog open and the script simply goes on. Ended is noted after each
    // press, so closed[0] belongs to the missing font, closed[1] to the height of 0 and the next
    // four to the table.
    closed.push_back(d.Ended());  // no font chosen yet
    d.Choose(IDC_TEXT_FONT, 1);
    d.Press(IDOK);
    closed.push_back(d.Ended());  // height 0
    d.Type(IDC_TEXT_HEIGHT, "10");
    for (const Case& c : aCases) {
      d.Type(IDC_TEXT_WEIGHT, c.pszWeight);
      d.Type(IDC_TEXT_ROW_SPACE, c.pszRow);
      d.Type(IDC_TEXT_CONTENT, c.pszText);
      d.Press(IDOK);
      closed.push_back(d.Ended());
      EXPECT_EQ(d.Ended() != 0, c.bCloses) << c.pszWeight << " " << c.pszRow << " '" << c.pszText << "'";
    }
  });
  EXPECT_STREQ(sAngle, "0");
  EXPECT_FALSE(closed[0]);
  EXPECT_FALSE(closed[1]);
  MoveToBoard(100000, 100000).LeftClick();
  m_pMouse->RightClick();
  ASSERT_EQ(m_layer.pLogic->GetTextCount(), 1);
  TEXT_ATTR attr;
  m_layer.pLogic->GetText(0)->GetAttr(&attr);
  EXPECT_EQ(attr.nAngle, 0);
  EXPECT_EQ(attr.nFont, 1);
  // The accepted row space of -10 mil in board units.
  EXPECT_EQ(attr.nRowSpace, -1000);
  int nStoredRow = 0;
  // If the key is missing, nStoredRow stays 0 and the check below fails, with no read through a
  // null handle.
  if (HKEY hKey = IReg::GetRegLoadKey(kTextToolKey); hKey != nullptr) {
    IReg::RegLoadInt(hKey, "m_nRowSpace", nStoredRow);
    ::RegCloseKey(hKey);
  }
  EXPECT_EQ(nStoredRow, -1000) << "kept when confirmed";
}

TEST_F(AddTextToolTest, ATextThatCannotBeAddedStaysPutDown) {
  Start([](CDialogDriver& d) { TypeText(d, "KEEP"); });
  MoveToBoard(100000, 100000).LeftClick();
  // The new drill layer becomes the current one, and the tool cannot put a text there. The right
  // button is still used up, so no context menu opens, and the tool keeps its text for a later
  // try.
  AddDrillLayer(1000, TRUE);
  m_pMouse->RightClick();
  EXPECT_EQ(m_pView->m_nContextMenus, 0);
  EXPECT_EQ(m_pTool->HasContent(), 1);
  EXPECT_TRUE(UndoSteps().empty());

  // "Cancel" on starting again keeps it put down; on the mill layer it is added.
  Start([](CDialogDriver& d) { d.Press(IDCANCEL); }, m_pTool);
  IMillLayer* pMill = AddMillLayer(TRUE);
  m_pMouse->RightClick();
  ASSERT_EQ(pMill->GetRemarkCount(), 1);
  CString sText;
  // A mill layer takes the text as a remark. The cast to IText holds because the only remark on
  // this new layer is the one the tool has just added.
  EXPECT_STREQ(*static_cast<IText*>(pMill->GetRemark(0))->GetText(&sText), "KEEP");

  // "OK" replaces a text put down; a floating text is dropped when the tool is left.
  Start([](CDialogDriver& d) { TypeText(d, "OLD"); }, m_pTool);
  MoveToBoard(50000, 50000).LeftClick();
  Start([](CDialogDriver& d) { TypeText(d, "NEW"); }, m_pTool);
  MoveToBoard(60000, 50000).LeftClick();
  // FLOAT is never clicked down, so the right button adds nothing and empties the tool. The count
  // is still 1 from KEEP, which shows that OLD and NEW were dropped when they were replaced and
  // not added.
  Start([](CDialogDriver& d) { TypeText(d, "FLOAT"); }, m_pTool);
  m_pMouse->RightClick();
  ASSERT_EQ(pMill->GetRemarkCount(), 1);
  EXPECT_EQ(m_pTool->HasContent(), 0);
}

TEST_F(AddTextToolTest, SamplesLoadWhatIsThereAndStoreBackInOrder) {
  // The count says three samples but number 1 is missing. Loading closes the gap, so number 2 ends
  // up at index 1, with its name and text at the same index of the two arrays.
  HKEY hKey = IReg::GetRegStoreKey(CTextOptionDlg::SAMPLE_KEY);
  IReg::RegStoreDWord(hKey, "nSampleCount", 3);
  IReg::RegStoreRegSz(hKey, "Name0", "first");
  IReg::RegStoreRegSz(hKey, "Text0", "one");
  IReg::RegStoreRegSz(hKey, "Name2", "third");
  IReg::RegStoreRegSz(hKey, "Text2", "three");
  ::RegCloseKey(hKey);
  CTextOptionDlg dlg;
  ASSERT_EQ(dlg.m_arrSampleName.GetSize(), 2);
  EXPECT_STREQ(dlg.m_arrSampleText[1], "three");
  CString sChosen;
  // Choosing a sample copies its text into the content field. The dialog is left with Cancel, and
  // the samples are written back all the same: the count becomes 2 and "third" moves from Name2 to
  // Name1.
  Prompts().ExpectDialog(IDD_TEXT_OPTION, DriveDialog([&](CDialogDriver& d) {
                           d.Choose(IDC_TEXT_TEMPLATE_LIST, "third");
                           sChosen = d.Text(IDC_TEXT_CONTENT);
                           d.Press(IDCANCEL);
                         }));
  dlg.DoModal();
  EXPECT_STREQ(sChosen, "three");
  hKey = IReg::GetRegLoadKey(CTextOptionDlg::SAMPLE_KEY);
  DWORD nCount = 0;
  CString sName;
  IReg::RegLoadDWord(hKey, "nSampleCount", nCount);
  IReg::RegLoadRegSz(hKey, "Name1", sName);
  ::RegCloseKey(hKey);
  EXPECT_EQ(nCount, 2u);
  EXPECT_STREQ(sName, "third");

  // A huge stored count reads only the values that are there.
  StoreDWords(CTextOptionDlg::SAMPLE_KEY, {{"nSampleCount", 0x7FFFFFFF}});
  CTextOptionDlg huge;
  // Name0 and Name1 were written back and Name2 is still there from the beginning, so three names
  // are found under a count of 0x7FFFFFFF. The load must not loop or allocate by the count alone.
  EXPECT_EQ(huge.m_arrSampleName.GetSize(), 3);
}

TEST_F(AddTextToolTest, SampleEditsAreStoredEvenWhenTheTextIsCancelled) {
  CTextOptionDlg dlg;
  // Starts at a value that no list can return, so a script that never ran cannot pass the check.
  int nListed = -1;
  // Both dialogs are queued before DoModal, in the order they open: pressing the templates button
  // runs the second script to its end inside the first. The new sample must then be in the list,
  // and the text typed before must still be there.
  Prompts().ExpectDialog(IDD_TEXT_OPTION, DriveDialog([&](CDialogDriver& d) {
                           d.Type(IDC_TEXT_CONTENT, "typed");
                           d.Press(IDC_TEXT_TEMPLATES);
                           nListed = static_cast<CComboBox*>(d.Item(IDC_TEXT_TEMPLATE_LIST))->GetCount();
                           EXPECT_STREQ(d.Text(IDC_TEXT_CONTENT), "typed");
                           d.Press(IDCANCEL);
                         }));
  Prompts().ExpectDialog(IDD_TEXT_TEMPLATE, DriveDialog([](CDialogDriver& d) {
                           d.Type(IDC_TEMPLATE_NAME, "Board");
                           // The name is typed before New and the text after it; both must end up
                           // in the same sample.
                           d.Press(IDC_TEMPLATE_NEW);
                           d.Type(IDC_TEMPLATE_TEXT, "BOARD 1");
                           d.Press(IDOK);
                         }));
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(nListed, 1);
  // A new dialog object reads the samples from the registry again, so this checks what was stored
  // and not what the first dialog still holds in memory.
  CTextOptionDlg again;
  ASSERT_EQ(again.m_arrSampleName.GetSize(), 1);
  EXPECT_STREQ(again.m_arrSampleName[0], "Board");
  EXPECT_STREQ(again.m_arrSampleText[0], "BOARD 1");
}

}  // namespace
