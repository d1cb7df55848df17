// Screenshots of the value and text-template dialogs as a person sees them, in English and
// simplified Chinese, taken on a fresh X server.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPhysicLayer.h>
#include <gtest/gtest.h>
#include <stagehand/UnitInfo.h>
#include <strakel/TextOptionDlg.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IVectorFont.h>
#include <testing/PromptScript.h>
#include <ui/WinApp.h>

#include <cstdlib>
#include <string>

#include "dialog/BrowseNetDlg.h"
#include "dialog/DrlDefaultColorDlg.h"
#include "dialog/ErrorReportDlg.h"
#include "dialog/AddLineDlg.h"
#include "dialog/InputParameterDlg.h"
#include "dialog/InputRadioDlg.h"
#include "dialog/InputSizeDlg.h"
#include "dialog/LayerDefaultColorDlg.h"
#include "dialog/LogicLayerEditDlg.h"
#include "dialog/RemoveLayersDlg.h"
#include "dialog/TextTemplateDlg.h"
#include "dialog/VisibleEditableDlg.h"
#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// The child passes these names to ShotPath and the parent looks for the same ones, so a new dialog
// needs both an entry here and a shot in the child. 13 names in 2 languages make 26 shots.
const char* const kValueDialogShots[] = {"radio",    "size",     "parameter", "template", "errors",
                                         "remove",   "drillcol", "visible",   "logic",    "browse",
                                         "layercol", "addline",  "textoption"};
// The child treats "en" as English and any other entry as simplified Chinese, so a third language
// also needs its own locale there.
const char* const kValueDialogLanguages[] = {"en", "zh"};

using vx::test::ShotPath;

// Shows the open dialog, lets it paint and grabs it; then closes it.
vx::test::CPromptScript::DialogAnswer GrabValueDialog(const std::string& path, const char* pszLanguage) {
  // Both values are captured by copy because the function runs later, inside DoModal. By then the
  // temporary string from ShotPath, to which path refers, is gone. The language pointer stays
  // valid, as it points into the constant table above.
  return DriveDialog([path, pszLanguage](CDialogDriver& d) {
    vx::test::ShowAndShootDialogIn(d.Dialog(), path, pszLanguage);
    // Ends the modal loop; without it DoModal would not return and the next dialog would never be
    // shown.
    d.Press(IDCANCEL);
  });
}

// The layer command dialogs over a small board.
void ShowLayerDialogs(const char* out, const char* pszLanguage, CUnitInfo& unit) {
  // One list serves both the remove and the logic layer dialogs, so it is released only at the end
  // of the function.
  ILayerList* pList = GetICreateGraphicObj()->CreateLayerList();
  for (const char* pszName : {"top.gbr", "inner1.gbr", "bottom.gbr", "planes.gbr"}) {
    IPhysicLayer* pLayer = GetICreateGraphicObj()->CreatePhysicLayer();
    pLayer->SetName(pszName);
    pLayer->AddLogicLayer();
    // The last layer gets a second logic layer, so the logic layer dialog has both the single and
    // the multiple case to show.
    if (CString(pszName) == "planes.gbr") pLayer->AddLogicLayer();
    pList->AddLayer(pLayer);
  }
  CRemoveLayersDlg remove;
  remove.m_pLayerList = pList;
  // The answer has to be queued before DoModal, which runs it while the dialog is open. The same
  // order holds for the other dialogs here.
  Prompts().ExpectDialog(IDD_REMOVE_LAYERS, GrabValueDialog(ShotPath(out, "remove", pszLanguage), pszLanguage));
  remove.DoModal();

  IDraw* pDraw = GetICreateGraphicObj()->CreateDraw();
  // Each record is the colour followed by the hole size. The sizes are one, two and three times
  // 3937, and the count passed with the table has to match its three rows.
  const DRILL_COLOR table[] = {{RGB(255, 0, 0), 3937}, {RGB(0, 128, 255), 7874}, {RGB(0, 160, 0), 11811}};
  pDraw->SetDrillColorTable(table, 3);
  CDrlDefaultColorDlg drill;
  drill.m_pDraw = pDraw;
  drill.m_pUnitInfo = &unit;
  Prompts().ExpectDialog(IDD_DRL_DEFAULT_COLOR, GrabValueDialog(ShotPath(out, "drillcol", pszLanguage), pszLanguage));
  drill.DoModal();
  // Released only after DoModal has returned, because the dialog was handed this raw pointer.
  pDraw->Release();

  CVisibleEditableDlg visible;
  // Names and flags are parallel arrays, so each pass has to add to all four. Text is the one kind
  // that is visible but not editable, which puts both states of the check box in the picture.
  for (const char* pszKind : {"Pad", "Line", "Arc", "Surface", "Text"}) {
    visible.m_arVisibleNames.Add(pszKind);
    visible.m_arVisible.Add(1);
    visible.m_arEditableNames.Add(pszKind);
    visible.m_arEditable.Add(CString(pszKind) != "Text" ? 1 : 0);
  }
  Prompts().ExpectDialog(IDD_VISIBLE_EDITABLE, GrabValueDialog(ShotPath(out, "visible", pszLanguage), pszLanguage));
  visible.DoModal();

  CLogicLayerEditDlg logic;
  logic.m_pLayerList = pList;
  Prompts().ExpectDialog(IDD_LOGIC_LAYER_EDIT, GrabValueDialog(ShotPath(out, "logic", pszLanguage), pszLanguage));
  logic.DoModal();

  CLayerDefaultColorDlg colors;
  // The dialog is filled by hand with the current and the default colours, since nothing but its
  // own members tells it what to show.
  CFunction_LayerDefaultColorSetting::GetColors(colors.m_aColors);
  CFunction_LayerDefaultColorSetting::DefaultColor(colors.m_aDefaultColors);
  Prompts().ExpectDialog(IDD_LAYER_DEFAULT_COLOR, GrabValueDialog(ShotPath(out, "layercol", pszLanguage), pszLanguage));
  colors.DoModal();

  CBrowseNetDlg browse;
  // Net 3 of 10 lies inside the valid range of 0 to 9.
  browse.m_nNetCount = 10;
  browse.m_nNet = 3;
  Prompts().ExpectDialog(IDD_BROWSE_NET, GrabValueDialog(ShotPath(out, "browse", pszLanguage), pszLanguage));
  browse.DoModal();
  pList->Release();
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(DialogScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  CUnitInfo unit(nullptr);
  unit.SetUnit(UNIT_MM);
  // The locale is changed for the whole thread, so the old one is kept and put back after the last
  // language.
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kValueDialogLanguages) {
    // Set before any dialog of this pass is constructed, so that both the construction and the
    // display happen in the language under test.
    SetThreadLocale(CString(pszLanguage) == "en" ? vx::kLangEnglish : vx::kLangSimplifiedChinese);
    CInputRadioDlg radio;
    radio.m_pUnitInfo = &unit;
    radio.m_fRadio = 1.5;
    Prompts().ExpectDialog(IDD_INPUT_RADIO, GrabValueDialog(ShotPath(out, "radio", pszLanguage), pszLanguage));
    radio.DoModal();

    CInputSizeDlg size;
    size.m_pUnitInfo = &unit;
    size.m_fWidth = 10;
    size.m_fHeight = 6;
    // The donut goes with the ring width below: 1 on a 10 by 6 outline.
    size.m_nShape = CInputSizeDlg::SHAPE_DONUT;
    size.m_fRingWidth = 1;
    Prompts().ExpectDialog(IDD_INPUT_SIZE, GrabValueDialog(ShotPath(out, "size", pszLanguage), pszLanguage));
    size.DoModal();

    CInputParameterDlg parameter;
    parameter.m_pUnitInfo = &unit;
    parameter.m_fRowHeight = 2;
    parameter.m_fBlockWidth = 40;
    parameter.m_fBlockHeight = 20;
    parameter.m_fTextSpace = 0.5;
    parameter.m_nColumn = 2;
    Prompts().ExpectDialog(IDD_INPUT_PARAMETER, GrabValueDialog(ShotPath(out, "parameter", pszLanguage), pszLanguage));
    parameter.DoModal();

    CTextTemplateDlg templates;
    // Names and texts are matched by index. The line break gives each template a second row, so
    // the shot shows how multi-line text is laid out.
    for (const char* pszName : {"Board name", "Revision", "Test side"}) {
      templates.m_asName.Add(pszName);
      templates.m_asText.Add(CString(pszName) + "\nline two");
    }
    Prompts().ExpectDialog(IDD_TEXT_TEMPLATE, GrabValueDialog(ShotPath(out, "template", pszLanguage), pszLanguage));
    templates.DoModal();

    // The dialog gets the address of this array, so it has to outlive the dialog.
    CStringArray messages;
    messages.Add("Error(12): Unknown statement: G55*");
    messages.Add("Warning: D-code 14 used but not defined: top.gbr");
    messages.Add(CString("Top or bottom can not set as negative:") + "inner2.gbr");
    // 150 times the letter x: a message without a space to break at, far longer than the others,
    // to show what the dialog does with text that does not fit.
    messages.Add(CString('x', 150));
    CErrorReportDlg errors(&messages);
    Prompts().ExpectDialog(IDD_ERROR_REPORT, GrabValueDialog(ShotPath(out, "errors", pszLanguage), pszLanguage));
    errors.DoModal();

    ShowLayerDialogs(out, pszLanguage, unit);
    CAddLineDlg line;
    line.m_pUnitInfo = &unit;
    line.m_dLineWidth = 0.2;
    line.m_crLineColor = RGB(200, 60, 60);
    Prompts().ExpectDialog(IDD_ADD_LINE, GrabValueDialog(ShotPath(out, "addline", pszLanguage), pszLanguage));
    line.DoModal();

    IVectorFont* pFonts = GetICreateGraphicObj()->CreateVectorFont();
    // The font is loaded before the dialog gets it and released only after the dialog has closed.
    pFonts->Load();
    CTextOptionDlg text;
    text.m_pUnitInfo = &unit;
    text.m_pVectorFont = pFonts;
    text.m_sText = "VEXA\nrow two";
    text.m_dHeight = 2.54;
    text.m_dWeight = 0.254;
    text.m_crColor = RGB(40, 120, 220);
    // Both sample lists are emptied together, as they belong in pairs. The shot then does not
    // depend on what the dialog had put into them when it was constructed.
    text.m_arrSampleName.RemoveAll();
    text.m_arrSampleText.RemoveAll();
    Prompts().ExpectDialog(IDD_TEXT_OPTION, GrabValueDialog(ShotPath(out, "textoption", pszLanguage), pszLanguage));
    text.DoModal();
    pFonts->Release();
  }
  SetThreadLocale(old);
}

// The parent shows no dialog itself. It starts the child test by its filter on an X server of its
// own, then checks for one shot per name and language. Without Xvfb it is skipped rather than
// failed.
TEST(DialogScreenshot, DialogsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("DialogScreenshotChild.*", "strakel-dialogs", kValueDialogShots, kValueDialogLanguages);
}

}  // namespace
