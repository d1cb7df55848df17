// The number-format editor and the import dialog, driven by scripts as a person would: the
// record-to-control rules, the file list's columns, menu and parameter dialogs, the resize rule,
// and the dialog opened from a worker thread as the data-input command does.
#include <DialogScript.h>
#include <base/ResourceScope.h>
#include <inlet/IDataFormat.h>
#include <inlet/IDataInput.h>
#include <testing/PromptScript.h>
#include <ui/Button.h>
#include <ui/ComboBox.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>
#include <testing/HangGuard.h>

#include <atomic>
#include <thread>

#include "TempFolder.h"
#include "frontend/DataInputDlg.h"
#include "res/InletResource.h"
#include "res/InletTemplates.h"
#include "testing/RecordingPara.h"

namespace {

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

// Returns the position in the given list, not the control id: with inch, mm, mil, a checked mil
// button gives 2. Callers list the ids in the order of the record's values, so the result can be
// compared with the field. -1 means that none is checked.
int CheckedOf(CDialogDriver& d, std::initializer_list<int> ids) {
  int n = 0;
  for (int nId : ids) {
    if (static_cast<CButton*>(d.Item(nId))->GetCheck() == BST_CHECKED) return n;
    ++n;
  }
  return -1;
}

TEST(DataFormatDialogTest, RecordsOpenAndCloseByTheRules) {
  struct Case {
    const char* name;
    _FILE_FORMAT_INFO in;
    // Passed to EditFormat as its second argument; it decides whether the "none" zero button is
    // visible.
    int nOfferNone;
    int nZeroShown;  // index of the checked zero radio
    int nToolShown;
    bool bNoneVisible;
    _FILE_FORMAT_INFO out;
  };
  const Case cases[] = {
      {"none without the offer", {2, 4, 0, 1, 3, 0, 0, 0}, 0, 0, 0, false, {2, 4, 0, 1, 0, 0, 0, 0}},
      {"none offered", {2, 4, 0, 1, 3, 0, 0, 0}, 1, 3, 0, true, {2, 4, 0, 1, 3, 0, 0, 0}},
      {"tool unit 7 reads as mil", {3, 3, 1, 0, 1, 1, 7, 2}, 0, 1, 2, false, {3, 3, 1, 0, 1, 1, 2, 2}},
      {"digits off the lists kept", {0, 7, 1, 1, 2, 1, 1, 0}, 0, 2, 1, false, {0, 7, 1, 1, 2, 1, 1, 0}},
  };
  IDataFormat* pFormat = CreateIDataFormat();
  // Zero value 3 means "none". Without the offer it opens as leading and is written back as 0;
  // with the offer it stays 3. Tool unit 7 opens as mil and comes back as 2. Digits 0 and 7 are
  // not among the choices, yet they survive an OK that leaves them alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int nZero = -1, nTool = -1;
    // Both start at the opposite of what most cases expect, so a script that didn't run is
    // noticed; bWheel in particular must be turned to false.
    bool bNone = false, bWheel = true;
    Prompts().ExpectDialog(
        IDD_DATA_FORMAT, DriveDialog([&](CDialogDriver& d) {
          // IsWindowVisible is true only if the parents are visible too, so the dialog must be
          // shown before its controls are asked.
          d.Dialog()->ShowWindow(SW_SHOW);
          nZero = CheckedOf(d, {IDC_ZERO_LEADING, IDC_ZERO_TRAILING, IDC_ZERO_DECIMAL, IDC_ZERO_NONE});
          nTool = CheckedOf(d, {IDC_TOOL_INCH, IDC_TOOL_MM, IDC_TOOL_MIL});
          bNone = d.Item(IDC_ZERO_NONE)->IsWindowVisible() != 0;
          // The wheel controls belong to the import's use of this dialog; a plain format edit must
          // hide all three.
          bWheel = d.Item(IDC_WHEEL_COMBO)->IsWindowVisible() || d.Item(IDC_ASSOCIATE_LABEL)->IsWindowVisible() ||
                   d.Item(IDC_WHEEL_APPLY_ALL)->IsWindowVisible();
          d.Press(IDOK);
        }));
    // Edited in a copy, as EditFormat writes its result into the record it is given.
    _FILE_FORMAT_INFO info = c.in;
    EXPECT_TRUE(pFormat->EditFormat(&info, c.nOfferNone));
    EXPECT_EQ(nZero, c.nZeroShown);
    EXPECT_EQ(nTool, c.nToolShown);
    EXPECT_EQ(bNone, c.bNoneVisible);
    EXPECT_FALSE(bWheel);
    // Comparing the bytes covers the fields the script never touched as well.
    EXPECT_EQ(0, memcmp(&info, &c.out, sizeof(info)));
  }
  pFormat->Release();
}

TEST(DataFormatDialogTest, ControlsWriteEveryFieldAndCancelLeavesTheRecord) {
  IDataFormat* pFormat = CreateIDataFormat();
  _FILE_FORMAT_INFO info = kDefaultFileFormat;
  Prompts().ExpectDialog(IDD_DATA_FORMAT, DriveDialog([](CDialogDriver& d) {
                           d.Press(IDC_INCREMENTAL);
                           d.Press(IDC_UNIT_INCH);
                           d.Press(IDC_ZERO_DECIMAL);
                           d.Choose(IDC_INTEGER_DIGITS, "5");
                           d.Choose(IDC_DECIMAL_DIGITS, "0");
                           d.Press(IDC_ARC_90);
                           d.Press(IDC_TOOL_MIL);
                           d.Choose(IDC_CHARSET, "EBCDIC");
                           d.Press(IDOK);
                         }));
  ASSERT_TRUE(pFormat->EditFormat(&info, 0));
  // In field order: 5 integer and 0 decimal digits, 0 for inch, 0 for incremental, 2 for decimal
  // zeros, 0 for IDC_ARC_90, 2 for mil tools and 1 for EBCDIC.
  const _FILE_FORMAT_INFO expected = {5, 0, 0, 0, 2, 0, 2, 1};
  EXPECT_EQ(0, memcmp(&info, &expected, sizeof(info)));

  // The controls are changed before Cancel, so an unchanged record shows that they reach it only
  // through OK.
  Prompts().ExpectDialog(IDD_DATA_FORMAT, DriveDialog([](CDialogDriver& d) {
                           d.Press(IDC_ABSOLUTE);
                           d.Choose(IDC_INTEGER_DIGITS, "1");
                           d.Press(IDCANCEL);
                         }));
  EXPECT_FALSE(pFormat->EditFormat(&info, 0));
  EXPECT_EQ(0, memcmp(&info, &expected, sizeof(info)));
  pFormat->Release();
}

// The import dialog on a folder of two Gerber files, a drill file and a read-me.
class ImportDialogTest : public ::testing::Test {
protected:
  // The Gerber files state their unit and 2.4 digits themselves, and the drill header names
  // inches. The README matches no format, which leaves one row that identification doesn't tick.
  // The rows come in name order, case aside: bot.gbr, holes.drl, README, top.gbr.
  ImportDialogTest() : m_dir("dialog") {
    m_dir.Write("bot.gbr", "%FSLAX24Y24*%\n%MOIN*%\n%ADD10C,0.010*%\nD10*\nX0Y0D02*\nX10000Y0D01*\nM02*\n");
    m_dir.Write("top.gbr", "%FSLAX24Y24*%\n%MOIN*%\n%ADD10C,0.010*%\nD10*\nX0Y0D02*\nX0Y10000D01*\nM02*\n");
    m_dir.Write("holes.drl", "M48\nINCH\nT1C0.035\n%\nT1\nX10000Y10000\nX20000Y30000\nM30\n");
    m_dir.Write("README", "Gerber files of a test board\n");
  }

  /// Opens the import dialog on the folder through the import object and runs the actions.
  /// The prompts the actions raise are queued by `inner`.
  BOOL Run(
      std::function<void(CDialogDriver&, CDataInputDlg&)> actions, std::function<void()> inner = [] {}) {
    // Apply fills the list before the actions run, so they can address rows at once. They run
    // inside the open dialog and must close it themselves with OK or Cancel; otherwise
    // InputGerberDrill doesn't return.
    Prompts().ExpectDialog(IDD_DATA_INPUT, DriveDialog([&](CDialogDriver& d) {
                             d.Type(IDC_FOLDER, m_dir.Folder());
                             d.Press(IDC_APPLY);
                             actions(d, *d.As<CDataInputDlg>());
                           }));
    // Called after the import dialog is queued, so the inner prompts stand behind it in the order
    // in which they will be raised.
    inner();
    IDataInput* pInput = CreateIDataInput();
    const BOOL bResult = pInput->InputGerberDrill(&m_para);
    pInput->Release();
    return bResult;
  }

  TempFolder m_dir;
  CRecordingPara m_para;
};

TEST_F(ImportDialogTest, OkIdentifiesSilentlyThenImportsTheTickedFiles) {
  int nColumns = 0, nWidths[3] = {};
  CString sHeading;
  EXPECT_TRUE(Run([&](CDialogDriver& d, CDataInputDlg& dlg) {
    nColumns = dlg.m_list.GetColumnCount();
    for (int i = 0; i < 3; ++i) nWidths[i] = dlg.m_list.GetColumnWidth(i);
    EXPECT_EQ(dlg.m_list.GetItemCount(), 4);
    EXPECT_EQ(d.Text(IDC_GERBER_UNIT), "Auto");
    // Identify was not pressed, so OK has to identify the files itself, without the Finish message
    // that the button brings up.
    d.Press(IDOK);
  }));
  EXPECT_EQ(nColumns, 3);
  EXPECT_EQ(nWidths[0], 130);
  EXPECT_EQ(nWidths[1], 90);
  EXPECT_GE(nWidths[2], 250) << "the last column fills the list";
  EXPECT_TRUE(Prompts().GetShown().size() == 1) << "no Finish box";
  // One reset and three files in row order; the README adds no call.
  ASSERT_EQ(m_para.m_calls.size(), 4u);
  EXPECT_EQ(m_para.m_calls[0], "reset stop");
  // rfind with start 0 finds only a match at the very beginning, so this tests the prefix and
  // leaves the rest of the recorded call open.
  EXPECT_EQ(m_para.m_calls[1].rfind("layer bot.gbr", 0), 0u);
  EXPECT_EQ(m_para.m_calls[2].rfind("drill layer holes.drl", 0), 0u);
  EXPECT_EQ(m_para.m_calls[3].rfind("layer top.gbr", 0), 0u);
}

TEST_F(ImportDialogTest, IdentifyThenMenuAndParameterDialogsChangeTheSelectedRow) {
  std::vector<CString> format, parameter;
  bool bStudyEnabled = false;
  // The queue must follow the script below: Identify raises the message, the README row takes two
  // menus and the units dialog, and bot.gbr takes a menu and the format dialog.
  auto inner = [&] {
    Prompts().ExpectMessage(IDOK);  // Finish
    Prompts().ExpectMenu([&](const vx::MenuPrompt& prompt) -> UINT {
      bStudyEnabled = prompt.items.back().bEnabled != 0;
      // A format command is the base id plus the kind, so the menu answer itself selects DPF.
      return ID_FORMAT_BASE + kKindDpf;
    });
    Prompts().ExpectMenu(ID_PARAMETER);
    Prompts().ExpectDialog(IDD_UNITS, DriveDialog([](CDialogDriver& d) {
                             d.Press(IDC_UNITS_MM);
                             d.Press(IDOK);
                           }));
    Prompts().ExpectMenu(ID_PARAMETER);
    Prompts().ExpectDialog(IDD_DATA_FORMAT, DriveDialog([](CDialogDriver& d) {
                             d.Choose(IDC_DECIMAL_DIGITS, "5");
                             // Carries the new digits to the other rows of the same kind: top.gbr
                             // also changes from 2.4 to 2.5, while the Excellon row keeps 2.4.
                             d.Check(IDC_APPLY_ALL);
                             d.Press(IDOK);
                           }));
  };
  EXPECT_FALSE(Run(
      [&](CDialogDriver& d, CDataInputDlg& dlg) {
        d.Press(IDC_IDENTIFY);
        // bot.gbr, holes.drl, README, top.gbr
        EXPECT_FALSE(dlg.m_list.GetCheck(2));
        dlg.m_list.Click(2);
        // Needed twice on the same row: the first menu makes it DPF, and only then does the second
        // one's Parameter command open the units dialog.
        dlg.m_list.OnContextMenu(&dlg.m_list, CPoint(5, 5));
        dlg.m_list.OnContextMenu(&dlg.m_list, CPoint(5, 5));
        dlg.m_list.Click(0);
        dlg.m_list.OnContextMenu(&dlg.m_list, CPoint(5, 5));
        // The texts are copied while the dialog is open, as the list goes away with it.
        for (int i = 0; i < 4; ++i) {
          format.push_back(dlg.m_list.GetItemText(i, 1));
          parameter.push_back(dlg.m_list.GetItemText(i, 2));
        }
        d.Press(IDC_ALL_OFF);
        EXPECT_FALSE(dlg.m_list.GetCheck(1));
        d.Press(IDCANCEL);
      },
      inner));
  EXPECT_TRUE(bStudyEnabled);
  const std::vector<CString> expectedFormat = {"Rs274x", "Excellon2", "DPF", "Rs274x"};
  const std::vector<CString> expectedParameter = {"Abs,Leading,Inch,2.5", "Abs,Leading,Inch,2.4,HeadUnit=Inch", "Mm",
                                                  "Abs,Leading,Inch,2.5"};
  EXPECT_EQ(format, expectedFormat);
  EXPECT_EQ(parameter, expectedParameter);
  // The recorder is reset even when the dialog ends with Cancel; only the layer calls are absent.
  EXPECT_TRUE(m_para.m_calls.size() == 1 && m_para.m_calls[0] == "reset stop") << "Cancel imports nothing";
}

TEST_F(ImportDialogTest, WheelsAndTemplatesAreChosenInTheParameterDialogs) {
  // Only its address is used, as a template pointer. It is no real object, so nothing may call
  // through it.
  int nTemplateToken = 0;
  int nDropped = 0, nComboWidth = 0;
  CString sOffered;
  auto inner = [&] {
    // Answers for the four clicks in the order 1, 2, 0, 3: two rows become wheels, then two become
    // plain Gerber.
    for (UINT nKind : {kKindWheel, kKindWheel, kKindRs274d, kKindRs274d}) Prompts().ExpectMenu(ID_FORMAT_BASE + nKind);
    Prompts().ExpectMenu(ID_PARAMETER);
    Prompts().ExpectDialog(IDD_DATA_FORMAT, DriveDialog([&](CDialogDriver& d) {
                             auto* pCombo = static_cast<CComboBox*>(d.Item(IDC_WHEEL_COMBO));
                             for (int i = 0; i < pCombo->GetCount(); ++i) {
                               CString s;
                               pCombo->GetLBText(i, s);
                               sOffered += s + ";";
                             }
                             CRect rc;
                             pCombo->GetWindowRect(&rc);
                             nComboWidth = rc.Width();
                             nDropped = pCombo->GetDroppedWidth();
                             d.Choose(IDC_WHEEL_COMBO, "holes.drl");
                             // This box spreads only the wheel. IDC_APPLY_ALL stays unticked, so
                             // the number format is kept to the row being edited.
                             d.Check(IDC_WHEEL_APPLY_ALL);
                             d.Press(IDOK);
                           }));
    Prompts().ExpectMenu(ID_PARAMETER);
    Prompts().ExpectDialog(IDD_WHEEL, DriveDialog([](CDialogDriver& d) {
                             d.Choose(IDC_WHEEL_NAMES, "genesis");
                             d.Check(IDC_APPLY_ALL);
                             d.Press(IDOK);
                           }));
  };
  std::vector<CString> parameter;
  Run(
      [&](CDialogDriver& d, CDataInputDlg& dlg) {
        // Names and items run in parallel, one name for each pointer. With bLoaded set, the wheel
        // dialog offers this list.
        dlg.m_templates.items = {reinterpret_cast<IImportApertureTemplate*>(&nTemplateToken)};
        dlg.m_templates.names = {"genesis"};
        dlg.m_templates.bLoaded = TRUE;
        // bot.gbr, holes.drl, README, top.gbr: two wheels, two plain Gerber files.
        for (int nRow : {1, 2, 0, 3}) {
          dlg.m_list.Click(nRow);
          dlg.m_list.OnContextMenu(&dlg.m_list, CPoint(5, 5));
        }
        // No click is needed, because the loop ended on row 3 and top.gbr is still selected.
        dlg.m_list.OnContextMenu(&dlg.m_list, CPoint(5, 5));  // Parameter of top.gbr
        dlg.m_list.Click(1);
        dlg.m_list.OnContextMenu(&dlg.m_list, CPoint(5, 5));  // Parameter of holes.drl
        for (int i = 0; i < 4; ++i) parameter.push_back(dlg.m_list.GetItemText(i, 2));
        // The false pointer must be gone before the dialog closes and its template list is
        // destroyed.
        dlg.m_templates.items.clear();
        dlg.m_templates.names.clear();
        d.Press(IDCANCEL);
      },
      inner);
  // Only rows marked as wheels are offered, in row order.
  EXPECT_EQ(sOffered, "holes.drl;README;");
  EXPECT_EQ(nDropped, 2 * nComboWidth);
  // The format went to top.gbr alone; the wheel to both plain files.
  const std::vector<CString> expected = {",Wheel=holes.drl", "genesis", "genesis",
                                         "Abs,Leading,MM,3.3,Wheel=holes.drl"};
  // bot.gbr has a wheel but no format, so its text starts with the comma. The "genesis" template
  // reached both wheel rows through Apply All.
  EXPECT_EQ(parameter, expected);
}

TEST_F(ImportDialogTest, TheListFollowsTheWindowSize) {
  CRect rcList;
  Run([&](CDialogDriver& d, CDataInputDlg& dlg) {
    dlg.MoveWindow(0, 0, 900, 600);
    CRect rcClient;
    dlg.GetClientRect(&rcClient);
    dlg.m_list.GetWindowRect(&rcList);
    // GetWindowRect gives screen coordinates; they must be turned into the dialog's own before the
    // margins can be compared.
    dlg.ScreenToClient(&rcList);
    // Measured against the client area, since the frame takes part of the 900 by 600. A client of
    // 880 by 560 would put the list from (10, 92) to (870, 550).
    EXPECT_EQ(rcList, CRect(10, 92, rcClient.Width() - 10, rcClient.Height() - 10));
    d.Press(IDCANCEL);
  });
  // Also shows that the script ran and filled the rectangle.
  EXPECT_EQ(rcList.left, 10);
}

TEST_F(ImportDialogTest, AWorkerThreadImportsThroughTheDialogInEveryLanguage) {
  for (LANGID lang : {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese}) {
    // The recorder lives through all three rounds, so each one must start from an empty call list.
    m_para.m_calls.clear();
    CString sCaption, sIdentify;
    Prompts().ExpectDialog(IDD_DATA_INPUT, DriveDialog([&](CDialogDriver& d) {
                             d.Dialog()->GetWindowText(sCaption);
                             sIdentify = d.Text(IDC_IDENTIFY);
                             d.Type(IDC_FOLDER, m_dir.Folder());
                             d.Type(IDC_INCLUDE, "*.gbr");
                             d.Press(IDC_APPLY);
                             d.Press(IDOK);
                           }));
    std::atomic<bool> bDone{false};
    BOOL bResult = FALSE;
    std::thread worker([&] {
      // The locale belongs to the calling thread, so it must be set in the worker, before the
      // import opens the dialog.
      SetThreadLocale(MAKELCID(lang, 0));
      IDataInput* pInput = CreateIDataInput();
      bResult = pInput->InputGerberDrill(&m_para);
      pInput->Release();
      // Set last, so the result is written and the object released before the main thread stops
      // pumping.
      bDone = true;
    });
    // A bare join would block this thread, and the dialog opened by the worker depends on its
    // messages being handled here. The time limit keeps a stuck dialog from hanging the run.
    ASSERT_TRUE(AfxPumpMessagesUntil([&] { return bDone.load(); }, vx::test::kHangGuardMs));
    worker.join();
    EXPECT_TRUE(bResult);
    // The reset and two layers; the include pattern leaves out holes.drl.
    EXPECT_EQ(m_para.m_calls.size(), 3u) << lang;
    CResourceScope scope(InletResources());
    // Looks up the template of exactly this language. Finding the shown texts in it, with their
    // quotes, proves that the worker's locale chose the dialog.
    const vx::ResourceEntry* pEntry = InletResources().FindResource(RT_DIALOG, IDD_DATA_INPUT, lang);
    ASSERT_NE(pEntry, nullptr);
    // Built with the entry's size, so the text needs no terminating null.
    const std::string sTemplate(static_cast<const char*>(pEntry->pData), pEntry->nSize);
    EXPECT_NE(sTemplate.find(std::string("\"") + sCaption.GetString() + "\""), std::string::npos);
    EXPECT_NE(sTemplate.find(std::string("\"") + sIdentify.GetString() + "\""), std::string::npos);
  }
}

}  // namespace
