// The D-code Study dialog driven as a person would: a report line analysed into pieces, records
// built from their roles, checked against the report (the lines coloured) and saved as a
// template the aperture-list reader then reads the report with; loading and saving templates;
// and the study opened from the import dialog, after which the templates are read again.
#include <common/QvRef.h>
#include <DialogScript.h>
#include <base/ResourceScope.h>
#include <gdi/GdiApi.h>
#include <inlet/IDataInput.h>
#include <inlet/IImportAperture.h>
#include <testing/PromptScript.h>
#include <ui/ComboBox.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempFolder.h"
#include "frontend/DCodeStudyDlg.h"
#include "frontend/DataInputDlg.h"
#include "frontend/StudyRecord.h"
#include "res/InletResource.h"
#include "res/InletTemplates.h"
#include "testing/RecordingPara.h"
#include "testing/RecordingSink.h"

namespace {

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

const char kStudyReport[] =
    "Aperture report\n"  // 0
    "Units: mil\n"       // 1
    "D-code table\n"     // 2
    "D10 C 0.050\n"      // 3
    "D11\tC 0.025\n"     // 4
    "D12 ??\n"           // 5
    "End of table\n"     // 6
    "footer\n";          // 7

// Opened as binary so that the saved template is compared byte for byte, line ends included.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// Chooses the report line, then the kind in the "Record" dialog.
void AnalyzeStudy(CDialogDriver& d, int nLine, const char* pszKind) {
  auto& dlg = *d.As<CDCodeStudyDlg>();
  dlg.m_report.Choose(nLine);
  // Queued before the Analyze button is pressed: the press opens this dialog modally and does not
  // return until the script has closed it.
  Prompts().ExpectDialog(IDD_RECORD_KIND, DriveDialog([pszKind](CDialogDriver& kind) {
                           kind.Choose(IDC_RECORD_KINDS, pszKind);
                           kind.Press(IDOK);
                         }));
  d.Press(IDC_STUDY_ANALYZE);
}

// A row takes its role as the displayed name, the same text a person would pick from the list, so
// the number is turned into that name first.
void SetRole(CDCodeStudyDlg& dlg, int nRow, int nRole) {
  dlg.m_grid.GetProperty(nRow)->SetValue(_variant_t(StudyRoleName(nRole)));
}

// Gives the role names a row offers, in list order; which ones appear depends on whether the piece
// is joined to the next one or followed by a blank.
std::vector<CString> Options(const CDCodeStudyDlg& dlg, int nRow) {
  std::vector<CString> options;
  const CBCGPProp* pRow = dlg.m_grid.GetProperty(nRow);
  for (int i = 0; i < pRow->GetOptionCount(); ++i) options.emplace_back(pRow->GetOption(i));
  return options;
}

// A row's name is the piece of the report line it stands for, so this shows how the line was
// split.
std::vector<CString> Rows(const CDCodeStudyDlg& dlg) {
  std::vector<CString> rows;
  for (int i = 0; i < dlg.m_grid.GetPropertyCount(); ++i) rows.push_back(dlg.m_grid.GetProperty(i)->GetName());
  return rows;
}

class DCodeStudyTest : public ::testing::Test {
protected:
  // The report is written before a dialog can ask for it. The template folder is just named here,
  // not created, so a test may put other things at that path.
  DCodeStudyTest() : m_dir("study"), m_scope(InletResources()) {
    m_dir.Write("report.txt", kStudyReport);
    m_sFolder = (m_dir.Path() / "atr").string().c_str();
  }

  // Queues the actions, then opens the dialog, which plays them. DoModal returns before this
  // function does, so capturing the actions by reference is sound. The script has to end with a
  // press that closes the dialog; the result is that button's id.
  INT_PTR Run(std::function<void(CDialogDriver&, CDCodeStudyDlg&)> actions) {
    Prompts().ExpectDialog(IDD_DCODE_STUDY,
                           DriveDialog([&](CDialogDriver& d) { actions(d, *d.As<CDCodeStudyDlg>()); }));
    CDCodeStudyDlg dlg;
    dlg.m_sReportPath = (m_dir.Path() / "report.txt").string().c_str();
    dlg.m_sTemplateFolder = m_sFolder;
    return dlg.DoModal();
  }

  TempFolder m_dir;
  // Held for the whole test, since the dialogs opened by Run and their texts need these resources.
  CResourceScope m_scope;
  CString m_sFolder;
};

TEST_F(DCodeStudyTest, RecordsFromAnalysedLinesAreCheckedAndSavedAsATemplate) {
  // Filled inside the script and compared after it, because the dialog and its controls are gone
  // once Run returns.
  std::vector<CString> pieces, roundOptions, joinedOptions, digitOptions;
  std::vector<COLORREF> backs;
  CString sCircle, sKindText;
  EXPECT_EQ(Run([&](CDialogDriver& d, CDCodeStudyDlg& dlg) {
              EXPECT_EQ(dlg.m_report.GetCount(), 8);
              CString sTabbed;
              dlg.m_report.GetText(4, sTabbed);
              // The list shows the tab of the report as three blanks.
              EXPECT_EQ(sTabbed, "D11   C 0.025");
              AnalyzeStudy(d, 2, "Table header");
              d.Press(IDC_STUDY_ADD);
              AnalyzeStudy(d, 3, "Round");
              sKindText = d.Text(IDC_STUDY_KIND);
              pieces = Rows(dlg);
              joinedOptions = Options(dlg, 0);  // D, joined to 10
              roundOptions = Options(dlg, 1);   // 10, followed by a blank
              // Row 1 is 10 and row 5 is 0.050. The other pieces keep their first role, so D and C
              // become quoted fixed text and the blanks become <B>.
              SetRole(dlg, 1, kRoleDCode);
              SetRole(dlg, 5, kRoleSize);
              // Read before Add, while the analysed line and its roles are still in the grid.
              sCircle = dlg.BuildRecordLine();
              d.Press(IDC_STUDY_ADD);
              AnalyzeStudy(d, 6, "Table tailer");
              d.Press(IDC_STUDY_ADD);
              d.Press(IDC_STUDY_CHECK);
              // Colours are gathered after Check, which sets them by matching the collected
              // records against the report.
              for (int i = 0; i < dlg.m_report.GetCount(); ++i) backs.push_back(dlg.m_report.GetItemBackColor(i));
              d.Type(IDC_STUDY_NAME, "abc.def");
              d.Press(IDOK);
            }),
            IDOK);
  EXPECT_EQ(sKindText, "Round");
  EXPECT_EQ(pieces, (std::vector<CString>{"D", "10", kBlankPiece, "C", kBlankPiece, "0.050"}));
  EXPECT_EQ(joinedOptions, (std::vector<CString>{"Fixed text", "D-code no.", "Size", "Any alpha"}));
  EXPECT_EQ(roundOptions, (std::vector<CString>{"Fixed text", "D-code no.", "Size", "Any text"}));
  EXPECT_EQ(sCircle, "RECORD=CIRCLE <\"D\"><INT=DCODE><B><\"C\"><B><FLOAT=SIZE>");
  const COLORREF white = ::GetSysColor(COLOR_WINDOW);
  const COLORREF out = CDCodeStudyDlg::kOutsideColor, in = CDCodeStudyDlg::kMatchedColor;
  EXPECT_EQ(backs, (std::vector<COLORREF>{out, out, out, in, in, white, in, out}));

  // abc.def is saved as abc.atr, and reads the report it was made on.
  const std::filesystem::path saved = m_dir.Path() / "atr" / "abc.atr";
  ASSERT_TRUE(std::filesystem::exists(saved));
  EXPECT_EQ(ReadFile(saved),
            "UNIT=MIL\nSCALE=1.000\n"
            "RECORD=TABLE_TITLE <\"D-code\"><B><\"table\">\n"
            "RECORD=CIRCLE <\"D\"><INT=DCODE><B><\"C\"><B><FLOAT=SIZE>\n"
            "RECORD=END_RECORD <\"End\"><B><\"of\"><B><\"table\">\n");
  const CQvRef<IImportApertureTemplate> pTemplate(CreateIImportApertureTemplate());
  ASSERT_EQ(pTemplate->Load(saved.c_str(), nullptr), 0);
  const CQvRef<IImportAperture> pReader(CreateIImportAperture());
  CRecordingImage sink;
  EXPECT_EQ(pReader->Import((m_dir.Path() / "report.txt").c_str(), &sink, pTemplate.Get()), 0);
  // The template says mil, so 0.050 is 0.00005 inch, or 5 board units at 100000 to the inch; 0.025
  // is 2.5 units and rounds to 3.
  EXPECT_EQ(sink.m_calls, (std::vector<std::string>{"circle D10 5", "circle D11 3"}));
  // The log counts lines from 1, so the line at index 5 is reported as [6]. The title, unit and
  // footer lines are not reported.
  EXPECT_EQ(sink.m_log, (std::vector<std::string>{"report.txt: [6]D12 ??"}));
}

TEST_F(DCodeStudyTest, JoinedPiecesOfferAnyDigitAndAnyAlpha) {
  // Replaces the fixture's report before the dialog reads it. The line splits into 10, MIL, blank
  // and x; 10 touches MIL, which makes it a joined piece.
  m_dir.Write("report.txt", "10MIL x\n");
  std::vector<CString> digit, alpha;
  CString sLine;
  Run([&](CDialogDriver& d, CDCodeStudyDlg& dlg) {
    AnalyzeStudy(d, 0, "Round");
    digit = Options(dlg, 0);
    alpha = Options(dlg, 1);
    SetRole(dlg, 0, kRoleAnyDigit);
    SetRole(dlg, 1, kRoleAnyAlpha);
    sLine = dlg.BuildRecordLine();
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(digit.back(), "Any digit");
  EXPECT_EQ(alpha.back(), "Any text") << "MIL is followed by a blank";
  // The "any" roles write a type without a target: <FLOAT> has no =DCODE or =SIZE, so it matches a
  // number without storing it as either.
  EXPECT_EQ(sLine, "RECORD=CIRCLE <FLOAT><ALPHA><B><\"x\">");
}

TEST_F(DCodeStudyTest, LoadTemplateKeepsOtherKeysAndSavingAsksBeforeReplacing) {
  std::filesystem::create_directories(m_dir.Path() / "atr");
  // Mixed on purpose: lower-case keys, an indented line, a note and a key the dialog has no field
  // for. Loading puts the key names in upper case and drops the note.
  const std::string sOld = "UNIT=MM\nSCALE=0.0001\n  decimal=,\n// note\nRECORD=circle <INT=DCODE><B><FLOAT=SIZE>\n";
  m_dir.Write("atr/old.atr", sOld);
  m_dir.Write("atr/other.atr", "UNIT=MIL\n");
  CString sUnit, sName;
  std::vector<CString> records;
  bool bOpenAfterBadName = false, bOpenAfterNo = false;
  EXPECT_EQ(Run([&](CDialogDriver& d, CDCodeStudyDlg& dlg) {
              Prompts().ExpectDialog(IDD_LOAD_TEMPLATE, DriveDialog([](CDialogDriver& load) {
                                       load.Choose(IDC_TEMPLATE_NAMES, "old");
                                       load.Press(IDOK);
                                     }));
              d.Press(IDC_STUDY_LOAD);
              sUnit = d.Text(IDC_STUDY_UNIT);
              sName = d.Text(IDC_STUDY_NAME);
              for (int i = 0; i < dlg.m_records.GetCount(); ++i) {
                CString s;
                dlg.m_records.GetText(i, s);
                records.push_back(s);
              }
              // A name with a path in it is refused with a message and the dialog stays open. The
              // check for x.atr further down shows that nothing was written beside the template
              // folder.
              d.Type(IDC_STUDY_NAME, "../x");
              Prompts().ExpectMessage(IDOK);
              d.Press(IDOK);
              // Ended has to be asked inside the script; once Run has returned the dialog is
              // closed in any case.
              bOpenAfterBadName = !d.Ended();
              d.Type(IDC_STUDY_NAME, "old");
              // The same name is saved twice: No keeps the dialog open and the old file, Yes
              // replaces the file and closes with IDOK.
              Prompts().ExpectMessage(IDNO);
              d.Press(IDOK);
              bOpenAfterNo = !d.Ended();
              Prompts().ExpectMessage(IDYES);
              d.Press(IDOK);
            }),
            IDOK);
  EXPECT_EQ(sUnit, "mm");
  EXPECT_EQ(sName, "old");
  // Unit and scale go to fields of their own, so the list holds the remaining lines in file order.
  EXPECT_EQ(records, (std::vector<CString>{"DECIMAL=,", "RECORD=CIRCLE <INT=DCODE><B><FLOAT=SIZE>"}));
  EXPECT_TRUE(bOpenAfterBadName);
  EXPECT_TRUE(bOpenAfterNo);
  EXPECT_FALSE(std::filesystem::exists(m_dir.Path() / "x.atr"));
  const auto shown = Prompts().GetShown();
  ASSERT_GE(shown.size(), 3u);
  // The question came twice, answered No and then Yes, so the entry before the last is the first
  // of the two.
  EXPECT_EQ(shown[shown.size() - 2].sText, "File old exist,Replace it?");
  // The scale that "%.3f" would write as 0.000 is written so that it reads back.
  const std::string sSaved = ReadFile(m_dir.Path() / "atr" / "old.atr");
  EXPECT_EQ(sSaved, "UNIT=MM\nSCALE=0.0001\nDECIMAL=,\nRECORD=CIRCLE <INT=DCODE><B><FLOAT=SIZE>\n");
  const CQvRef<IImportApertureTemplate> pTemplate(CreateIImportApertureTemplate());
  EXPECT_EQ(pTemplate->Load((m_dir.Path() / "atr" / "old.atr").c_str(), nullptr), 0);
}

TEST_F(DCodeStudyTest, ATemplateCutByALongLineNamesTheLine) {
  std::filesystem::create_directories(m_dir.Path() / "atr");
  // The third line has 1 << 20 = 1048576 bytes, just reaching the limit named in the message.
  // RECORD=B stands behind it to show that reading stops there.
  m_dir.Write("atr/long.atr", "UNIT=MM\nRECORD=A\n" + std::string(1 << 20, 'x') + "\nRECORD=B\n");
  std::vector<CString> records;
  Run([&](CDialogDriver& d, CDCodeStudyDlg& dlg) {
    Prompts().ExpectDialog(IDD_LOAD_TEMPLATE, DriveDialog([](CDialogDriver& load) {
                             load.Choose(IDC_TEMPLATE_NAMES, "long");
                             load.Press(IDOK);
                           }));
    // Queued before Load is pressed, because the message comes up while the template is being
    // read.
    Prompts().ExpectMessage(IDOK);
    d.Press(IDC_STUDY_LOAD);
    for (int i = 0; i < dlg.m_records.GetCount(); ++i) {
      CString s;
      dlg.m_records.GetText(i, s);
      records.push_back(s);
    }
    d.Press(IDCANCEL);
  });
  // What was read before the long line is kept.
  EXPECT_EQ(records, std::vector<CString>{"RECORD=A"});
  const std::string sPath = (m_dir.Path() / "atr" / "long.atr").string();
  EXPECT_EQ(Prompts().GetShown().back().sText, sPath + ":3: Line of 1048576 bytes or more, reading stopped");
}

TEST_F(DCodeStudyTest, AnUnwritableTemplateFolderIsNamedAndTheDialogStaysOpen) {
  // A plain file takes the folder's path, so the folder cannot be made and no file can be written
  // below it.
  m_dir.Write("atr", "a file where the folder should be");
  CString sMessage;
  bool bOpen = false;
  std::vector<COLORREF> backs;
  Run([&](CDialogDriver& d, CDCodeStudyDlg& dlg) {
    // Check needs a temporary template, atr.temp, in the template folder. The callback keeps the
    // text of the message that names it and answers OK.
    Prompts().ExpectMessage([&](const vx::MessagePrompt& prompt) {
      sMessage = prompt.sText;
      return IDOK;
    });
    d.Press(IDC_STUDY_CHECK);
    for (int i = 0; i < dlg.m_report.GetCount(); ++i) backs.push_back(dlg.m_report.GetItemBackColor(i));
    d.Type(IDC_STUDY_NAME, "t");
    Prompts().ExpectMessage(IDOK);
    d.Press(IDOK);
    bOpen = !d.Ended();
    // Saving failed and left the dialog open, so Cancel is needed for DoModal to return.
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(sMessage, "Cannot write " + m_sFolder + "/atr.temp");
  // Without its temporary template Check colours nothing: all 8 lines keep the window colour.
  EXPECT_EQ(backs, std::vector<COLORREF>(8, ::GetSysColor(COLOR_WINDOW)));
  EXPECT_TRUE(bOpen);
}

TEST(StudyRecord, ScaleTextReadsBackAsTheSameValue) {
  const struct {
    double fScale;
    // Three decimals are used when they read back as the same value, as 2.500 does. 0.0001 would
    // become 0.000 and one third would lose digits, so these are written with as many digits as
    // they need.
    const char* sText;
  } cases[] = {{1.0, "1.000"}, {2.5, "2.500"}, {0.0001, "0.0001"}, {1.0 / 3.0, "0.3333333333333333"}, {1e-20, "1e-20"}};
  for (const auto& c : cases) EXPECT_EQ(ScaleText(c.fScale), c.sText) << c.fScale;
  // Unit 2 is written as INCH, and a scale of 0 is replaced by 1.000.
  EXPECT_EQ(StudyTemplateText(2, 0.0, {}), "UNIT=INCH\nSCALE=1.000\n");
}

TEST(DCodeStudyMenuTest, StudyOfTheSelectedRowReleasesTheTemplatesAfterOk) {
  TempFolder dir("studymenu");
  dir.Write("l1.off", "D10*\nX0Y0D03*\nM02*\n");
  dir.Write("l1.apr", "D10 C 0.050\n");
  CRecordingPara para;
  CString sStudied;
  bool bStudyEnabled = false, bReleased = false;
  Prompts().ExpectDialog(IDD_DATA_INPUT, DriveDialog([&](CDialogDriver& d) {
                           auto& dlg = *d.As<CDataInputDlg>();
                           d.Type(IDC_FOLDER, dir.Folder());
                           d.Type(IDC_INCLUDE, "*.*");
                           d.Type(IDC_EXCLUDE, "");
                           d.Press(IDC_APPLY);
                           EXPECT_EQ(dlg.m_list.GetItemText(0, 0), "l1.apr");
                           // Set by hand, so that finding it cleared after the study shows that
                           // the templates were released.
                           dlg.m_templates.bLoaded = TRUE;
                           dlg.m_list.Click(0);  // l1.apr
                           // The study command is the last item of the menu; its state is noted
                           // before it is chosen.
                           Prompts().ExpectMenu([&](const vx::MenuPrompt& prompt) -> UINT {
                             bStudyEnabled = prompt.items.back().bEnabled;
                             return ID_DCODE_STUDY;
                           });
                           Prompts().ExpectDialog(IDD_DCODE_STUDY, DriveDialog([&](CDialogDriver& study) {
                                                    auto& s = *study.As<CDCodeStudyDlg>();
                                                    sStudied = s.m_sReportPath;
                                                    // Points the study at the test's own folder before
                                                    // OK is pressed, so new.atr is written there.
                                                    s.m_sTemplateFolder = dir.Folder() + "/atr";
                                                    study.Type(IDC_STUDY_NAME, "new");
                                                    study.Press(IDOK);
                                                  }));
                           // Opens the menu, and the chosen command runs the study to its end
                           // before this returns, so bLoaded can be read on the next line. The
                           // menu and study answers therefore have to be queued above.
                           dlg.m_list.OnContextMenu(&dlg.m_list, CPoint(5, 5));
                           bReleased = !dlg.m_templates.bLoaded;
                           // Leaves without importing; the test is about the study alone.
                           d.Press(IDCANCEL);
                         }));
  // Opens the import dialog, which plays the script queued above; the checks below can rely on it
  // having finished.
  CQvRef<IDataInput>(CreateIDataInput())->InputGerberDrill(&para);
  EXPECT_TRUE(bStudyEnabled);
  EXPECT_EQ(sStudied, dir.Folder() + "/l1.apr");
  EXPECT_TRUE(bReleased);
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "atr" / "new.atr"));
}

}  // namespace
