// Screenshots of the BOM import's text-import setup holding a bill of materials, its columns
// described with the BOM types, in English, simplified and traditional Chinese, on a fresh X
// server.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <BoxGrabber.h>
#include <base/Language.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <ui/ListBox.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ImportHost.h"
#include "bomimport/Function_InputBom.h"
#include "dialog/InputTextEditorDlg.h"
#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

namespace fs = std::filesystem;

// Each name is paired with each language, here three images; the name must match the one the child
// test gives to ShotPath.
const char* const kBomShots[] = {"inputbom"};
const char* const kBomLanguages[] = {"en", "zh-CN", "zh-TW"};

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(BomScreenshotChild, TextImportOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  const fs::path file = fs::temp_directory_path() / ("fixturedesk-bom-shot-" + std::to_string(::getpid()) + ".txt");
  // The nine columns follow the order of the BOM type names, from the skipped item number to the
  // class, so that field i can simply take type name i below.
  std::ofstream(file) << "Item Ref Value Tol+ Tol- Description PartNo Height Class\n"
                         "1 R1-R4 4K7 5 5 RES-0603 PN-4701 0.6 RESISTOR\n"
                         "2 C1,C2 104 10 10 CAP-X7R PN-1040 0.8 CAPACITOR\n"
                         "3 L1 10uH 20 20 IND-0805 PN-1000 1.0 CHOKE\n"
                         "4 U1 74HC04 * * IC-SO14 PN-7404 1.7 IC\n";
  // The thread locale is put back after the loop, so code that runs later in this process does not
  // inherit the last language.
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kBomLanguages) {
    // Set before the host, the command and the dialog are made, so that texts chosen at their
    // creation come out in this language.
    SetThreadLocale(vx::test::LanguageOf(pszLanguage));
    importtest::CImportHost host;
    CFunction_InputBom command;
    const std::string sShot = vx::test::ShotPath(out, "inputbom", pszLanguage);
    const std::string sLanguage = pszLanguage;
    Prompts().ExpectDialog(
        IDD_TEXT_IMPORT, DriveDialog([&](CDialogDriver& d) {
          auto* pImport = static_cast<CInputTextEditorDlg*>(d.Dialog());
          ASSERT_NE(pImport, nullptr);
          // The file answer is queued first because pressing Browse asks for it at once.
          Prompts().ExpectFileOpen(file.c_str());
          d.Press(IDC_IMPORT_BROWSE);
          auto* pLines = static_cast<CListBox*>(d.Item(IDC_IMPORT_LINES));
          // Index 1 is the second line, the first data row, so the begin button leaves the heading
          // out.
          pLines->Choose(1);
          d.Press(IDC_IMPORT_BEGIN_BUTTON);
          // Bounded by both counts, as the fields come from the list and the names from the
          // command.
          for (int i = 0; i < pImport->m_listFields.GetPropertyCount() && i < pImport->m_asTypeNames.GetSize(); ++i)
            pImport->m_listFields.GetProperty(i)->SetValue(_variant_t(pImport->m_asTypeNames[i]));
          vx::test::ShowAndShootDialogIn(d.Dialog(), sShot, sLanguage == "en" ? "en" : "zh");
          // The picture is all that is needed, so the dialog is cancelled and nothing is imported.
          d.Press(IDCANCEL);
        }));
    command.OnCommand(&host);
  }
  SetThreadLocale(old);
  fs::remove(file);
}

TEST(BomScreenshot, TextImportUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  // The filter must match the child suite's name above, or no picture would be taken.
  vx::test::ExpectShotsOnXvfb("BomScreenshotChild.*", "fixturedesk-bom", kBomShots, kBomLanguages);
}

}  // namespace
