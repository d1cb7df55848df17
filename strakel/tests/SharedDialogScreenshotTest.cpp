// Screenshots of the tool editor with a filled grid, the text-import setup with a bill of
// materials, the text viewer and the one-type file dialogs, in English and simplified Chinese,
// taken on a fresh X server.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>
#include <gtest/gtest.h>
#include <stagehand/UnitInfo.h>
#include <testing/PromptScript.h>
#include <ui/ListBox.h>
#include <ui/WinApp.h>

#include <cstdlib>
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

const char* const kSharedDialogShots[] = {"tool-editor", "text-import", "texts", "input-file", "save-file"};
const char* const kSharedDialogLanguages[] = {"en", "zh"};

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

void GrabSharedDialog(CDialogDriver& d, const std::string& path, const char* pszLanguage, int nClose = IDCANCEL) {
  vx::test::ShowAndShootDialogIn(d.Dialog(), path, pszLanguage);
  d.Press(nClose);
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(SharedDialogScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  vx::test::CScratchDir dir("shots");
  const CString bom = dir.Write("bom.txt", kBom);
  for (const char* pszName : {"Connectors.pkg", "Passives.pkg", "QFP-family.pkg"}) dir.Write(pszName, "x");
  CUnitInfo unit(nullptr);
  unit.SetUnit(UNIT_MM);
  IDrlLayer* pLayer = GetICreateGraphicObj()->CreateDrlLayer();
  const int aSizes[] = {30000, 31496, 39370, 47244, 59055, 78740, 125984};
  for (int i = 0; i < 7; ++i) {
    DRL_TOOL tool;
    tool.nSize = aSizes[i];
    tool.fValue[0] = 1.5f + static_cast<float>(i);
    tool.fValue[1] = 30000.0f;
    tool.fValue[2] = 500.0f;
    tool.fValue[3] = static_cast<float>(10 * i);
    tool.nValue = 70866;
    pLayer->SetTool(i + 1, tool);
  }
  pLayer->SetName("MAIN-01");
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kSharedDialogLanguages) {
    SetThreadLocale(CString(pszLanguage) == "en" ? vx::kLangEnglish : vx::kLangSimplifiedChinese);

    CToolParaEditorDlg tools;
    tools.m_pLayer = pLayer;
    tools.m_pFactory = GetICreateGraphicObj();
    tools.m_pUnitInfo = &unit;
    Prompts().ExpectDialog(IDD_TOOL_EDITOR, DriveDialog([&](CDialogDriver& d) {
                             tools.m_grid.SetFocusCell(3, 1);
                             GrabSharedDialog(d, ShotPath(out, "tool-editor", pszLanguage), pszLanguage);
                           }));
    tools.DoModal();

    CInputTextEditorDlg import;
    import.m_sTitle = CString(pszLanguage) == "en" ? "Import BOM" : "导入 BOM";
    for (const char* psz : {"Ref", "Value", "Package", "X", "Y", "Side", "Skip"}) import.m_asTypeNames.Add(psz);
    import.m_bUnitWanted = TRUE;
    import.m_nUnit = 1;
    Prompts().ExpectDialog(IDD_TEXT_IMPORT, DriveDialog([&](CDialogDriver& d) {
                             import.LoadLines(bom);
                             auto* pLines = static_cast<CListBox*>(d.Item(IDC_IMPORT_LINES));
                             pLines->Choose(2);
                             d.Press(IDC_IMPORT_BEGIN_BUTTON);
                             pLines->Choose(7);
                             d.Press(IDC_IMPORT_END_BUTTON);
                             pLines->Choose(2);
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

    for (BOOL bSave : {FALSE, TRUE}) {
      COneTypeFileDlg files(bSave, "Package LIB Files", "pkg");
      Prompts().ExpectDialog(bSave ? IDD_SAVE_ONE_TYPE : IDD_OPEN_ONE_TYPE, DriveDialog([&](CDialogDriver& d) {
                               Prompts().ExpectFolder(CString(dir.Dir().string().c_str()));
                               d.Press(IDC_ONE_TYPE_BROWSE);
                               d.Choose(IDC_ONE_TYPE_LIST, "Passives");
                               if (bSave) d.Type(IDC_ONE_TYPE_NAME, "Resistors");
                               GrabSharedDialog(d, ShotPath(out, bSave ? "save-file" : "input-file", pszLanguage),
                                                pszLanguage);
                             }));
      files.DoModal();
    }
  }
  SetThreadLocale(old);
  pLayer->Release();
}

TEST(SharedDialogScreenshot, DialogsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("SharedDialogScreenshotChild.*", "strakel-shared-dialogs", kSharedDialogShots,
                              kSharedDialogLanguages);
}

}  // namespace
