// The tool editor with a filled grid, whose text shows whole in each language, and screenshots of
// it, the text-import setup with a bill of materials, the text viewer and the one-type file
// dialogs, in English, simplified and traditional Chinese, taken on a fresh X server.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <ShotLanguage.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>
#include <stagehand/UnitInfo.h>
#include <testing/PromptScript.h>
#include <ui/ListBox.h>
#include <ui/WinApp.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "ScratchDir.h"
#include "dialog/InputTextEditorDlg.h"
#include "dialog/OneTypeFileDlg.h"
#include "dialog/TextDlg.h"
#include "dialog/ToolParaEditorDlg.h"
#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// The parent test expects one picture for each of these names in each language, so every name must
// match one that the child test passes to ShotPath.
const char* const kSharedDialogShots[] = {"tool-editor", "text-import", "texts", "input-file", "save-file"};
const char* const kSharedDialogLanguages[] = {"en", "zh", "tw"};

// Tab-separated sample text. Counting rows from zero, row 0 is a title, row 1 the headings, and
// rows 2 to 7 the six parts; the import script relies on those positions.
const char kBom[] =
    "Bill of materials, board MAIN-01 rev C\n"
    "Ref\tValue\tPackage\tX\tY\tSide\n"
    "R1\t10k\t0603\t12.70\t8.25\tTop\n"
    "R2\t4k7\t0603\t14.70\t8.25\tTop\n"
    "C1\t100n\t0402\t20.10\t11.40\tTop\n"
    "C2\t10u\t0805\t22.60\t11.40\tBottom\n"
    "U1\tMCU-32\tQFP64\t40.00\t30.00\tTop\n"
    "J1\tHDR-2x5\tTHT\t5.00\t45.00\tTop\n";

using vx::test::ShotPath;

// Takes the picture while the dialog is still up, then presses nClose so that DoModal returns. The
// default is Cancel; the text viewer passes IDOK instead.
void GrabSharedDialog(CDialogDriver& d, const std::string& path, const char* pszLanguage, int nClose = IDCANCEL) {
  vx::test::ShowAndShootDialogIn(d.Dialog(), path, vx::test::CaptionLanguage(pszLanguage));
  d.Press(nClose);
}

// A drill layer of seven tools of metric and imperial sizes, every value of each filled.
class CToolTable {
public:
  CToolTable() {
    m_unit.SetUnit(UNIT_MM);
    const int aSizes[] = {30000, 31496, 39370, 47244, 59055, 78740, 125984};
    // Tools are numbered from 1, so index 0 becomes tool 1 and index 6 tool 7. The first value
    // runs from 1.5 to 7.5 and the fourth from 0 to 60, which gives the cells texts of different
    // widths.
    for (int i = 0; i < 7; ++i) {
      DRL_TOOL tool;
      tool.nSize = aSizes[i];
      tool.fValue[0] = 1.5f + static_cast<float>(i);
      tool.fValue[1] = 30000.0f;
      tool.fValue[2] = 500.0f;
      tool.fValue[3] = static_cast<float>(10 * i);
      tool.nValue = 70866;
      m_pLayer->SetTool(i + 1, tool);
    }
    m_pLayer->SetName("MAIN-01");
  }

  // Opens the tool editor on the table, a cell focused, and hands it to look.
  void OpenEditor(const std::function<void(CDialogDriver&)>& look) {
    // The dialog borrows the layer and the unit from this object, so the table must outlive the
    // call. The script is queued before DoModal and runs inside it, which keeps the captured
    // references valid. The look function has to close the dialog itself.
    CToolParaEditorDlg tools;
    tools.m_pLayer = m_pLayer.Get();
    tools.m_pFactory = GetICreateGraphicObj();
    tools.m_pUnitInfo = &m_unit;
    Prompts().ExpectDialog(IDD_TOOL_EDITOR, DriveDialog([&](CDialogDriver& d) {
                             tools.m_grid.SetFocusCell(3, 1);
                             look(d);
                           }));
    tools.DoModal();
  }

private:
  CUnitInfo m_unit{nullptr};
  // Holds the layer by reference count for the life of the table; the editor is given only the raw
  // pointer.
  CQvRef<IDrlLayer> m_pLayer{GetICreateGraphicObj()->CreateDrlLayer()};
};

// In each language the tool editor's grid shows its headings, sizes and values whole.
TEST(ToolEditor, GridShowsItsTextWholeInEachLanguage) {
  CToolTable table;
  // The language is a setting of the whole thread, so it is saved here and put back at the end.
  // Otherwise later tests in the same process would run in the last language of the loop.
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kSharedDialogLanguages) {
    SetThreadLocale(vx::test::LocaleOf(pszLanguage));
    table.OpenEditor([&](CDialogDriver& d) {
      EXPECT_EQ(vx::test::ExpectNoCellCut(d.Dialog(), pszLanguage), 1) << pszLanguage;
      d.Press(IDCANCEL);
    });
  }
  SetThreadLocale(old);
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(SharedDialogScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  // The output folder reaches the child process through this environment variable.
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  vx::test::CScratchDir dir("shots");
  const CString bom = dir.Write("bom.txt", kBom);
  // Gives the file dialogs something to list. Only the names matter, as nothing here reads the
  // contents; "Passives" is later picked without its extension.
  for (const char* pszName : {"Connectors.pkg", "Passives.pkg", "QFP-family.pkg"}) dir.Write(pszName, "x");
  CToolTable table;
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kSharedDialogLanguages) {
    SetThreadLocale(vx::test::LocaleOf(pszLanguage));
    table.OpenEditor(
        [&](CDialogDriver& d) { GrabSharedDialog(d, ShotPath(out, "tool-editor", pszLanguage), pszLanguage); });

    CInputTextEditorDlg import;
    import.m_sTitle = CString(pszLanguage) == "en" ? "Import BOM" : "导入 BOM";
    // One name for each of the six columns of the sample plus "Skip". The names are also used by
    // index to fill the field list further down, so their order follows the columns.
    for (const char* psz : {"Ref", "Value", "Package", "X", "Y", "Side", "Skip"}) import.m_asTypeNames.Add(psz);
    import.m_bUnitWanted = TRUE;
    import.m_nUnit = 1;
    Prompts().ExpectDialog(IDD_TEXT_IMPORT, DriveDialog([&](CDialogDriver& d) {
                             import.LoadLines(bom);
                             // The lines are loaded inside the script, when the dialog's controls
                             // exist, and the list can then be driven by row.
                             auto* pLines = static_cast<CListBox*>(d.Item(IDC_IMPORT_LINES));
                             // Marks row 2, the R1 part, as the beginning and row 7, the J1 part,
                             // as the end, which leaves the title and the headings out of the
                             // import range.
                             pLines->Choose(2);
                             d.Press(IDC_IMPORT_BEGIN_BUTTON);
                             pLines->Choose(7);
                             d.Press(IDC_IMPORT_END_BUTTON);
                             // Goes back to the first part, because marking the end left the
                             // choice on row 7 and the picture is meant to show the first record.
                             pLines->Choose(2);
                             // Gives field i the type name i. This works as long as the list has
                             // no more fields than there are type names, which is seven.
                             for (int i = 0; i < import.m_listFields.GetPropertyCount(); ++i)
                               import.m_listFields.GetProperty(i)->SetValue(_variant_t(import.m_asTypeNames[i]));
                             GrabSharedDialog(d, ShotPath(out, "text-import", pszLanguage), pszLanguage);
                           }));
    import.DoModal();

    CTextDlg texts;
    texts.m_sText = kBom;
    Prompts().ExpectDialog(IDD_TEXT_VIEWER, DriveDialog([&](CDialogDriver& d) {
                             GrabSharedDialog(d, ShotPath(out, "texts", pszLanguage), pszLanguage, IDOK);
                           }));
    texts.DoModal();

    // The same class serves both dialogs. The flag selects the template to expect, the picture's
    // name and whether a file name is typed.
    for (BOOL bSave : {FALSE, TRUE}) {
      COneTypeFileDlg files(bSave, "Package LIB Files", "pkg");
      Prompts().ExpectDialog(bSave ? IDD_SAVE_ONE_TYPE : IDD_OPEN_ONE_TYPE, DriveDialog([&](CDialogDriver& d) {
                               // The answer for the folder picker must be queued before Browse is
                               // pressed, since the picker opens during that press.
                               Prompts().ExpectFolder(CString(dir.Dir().string().c_str()));
                               d.Press(IDC_ONE_TYPE_BROWSE);
                               d.Choose(IDC_ONE_TYPE_LIST, "Passives");
                               // Typed after the list choice, so the picture shows a new name in
                               // the box next to the chosen "Passives" row.
                               if (bSave) d.Type(IDC_ONE_TYPE_NAME, "Resistors");
                               GrabSharedDialog(d, ShotPath(out, bSave ? "save-file" : "input-file", pszLanguage),
                                                pszLanguage);
                             }));
      files.DoModal();
    }
  }
  SetThreadLocale(old);
}

// Starts the child test on its own X server and checks that a picture exists for each dialog and
// language. The filter names the child's suite, so renaming that suite means changing this string
// as well.
TEST(SharedDialogScreenshot, DialogsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("SharedDialogScreenshotChild.*", "strakel-shared-dialogs", kSharedDialogShots,
                              kSharedDialogLanguages);
}

}  // namespace
