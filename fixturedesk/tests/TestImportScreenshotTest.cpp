// Screenshots of the fixture-list imports in English, simplified and traditional Chinese, taken
// on a fresh X server: the "Input Test File" and "Font" dialogs, and the real message boxes of
// the test-file import (parts without pins, pin numbers, unread lists), of the CAD XY import
// (the joining-line question, no data, a failed list) and of a failed document-information file.
#include <BoxGrabber.h>
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <ui/WinApp.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ImportHost.h"
#include "res/FixturedeskResource.h"
#include "testimport/FontSizeDlg.h"
#include "testimport/Function_InputCadXY.h"
#include "testimport/Function_InputDocInfo.h"
#include "testimport/Function_InputTest.h"
#include "testimport/InputTestDlg.h"

using importtest::CImportHost;
using vx::test::CBoxGrabber;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::LanguageOf;
using vx::test::Prompts;
using vx::test::ShotPath;

namespace {

namespace fs = std::filesystem;

// Names of the picture files, which must match those used below: the first two are dialogs shot by
// ShootDialogs, the other seven are boxes shown by AskBoxes.
const char* const kTestImportShots[] = {"inputtest", "fontsize", "nopin",   "pinerr", "unread",
                                        "sortline",  "nodata",   "failure", "docfail"};
const char* const kTestImportLanguages[] = {"en", "zh-CN", "zh-TW"};

// The returned script runs later, inside DoModal, so path and language are captured by value. Both
// Chinese languages are checked as "zh". Cancel lets DoModal return.
vx::test::CPromptScript::DialogAnswer GrabImportDialog(const std::string& sPath, const std::string& sLanguage) {
  return DriveDialog([sPath, sLanguage](CDialogDriver& d) {
    vx::test::ShowAndShootDialogIn(d.Dialog(), sPath, sLanguage == "en" ? "en" : "zh");
    d.Press(IDCANCEL);
  });
}

void ShootDialogs(const char* pszOut, const std::string& sLanguage) {
  CInputTestDlg input;
  input.m_bReadNails = 1;
  input.m_sNailsPath = "/jobs/board/nails.asc";
  Prompts().ExpectDialog(IDD_INPUT_TEST, GrabImportDialog(ShotPath(pszOut, "inputtest", sLanguage.c_str()), sLanguage));
  input.DoModal();
  CFontSizeDlg font;
  font.m_sSize = "20";
  Prompts().ExpectDialog(IDD_FONT_SIZE, GrabImportDialog(ShotPath(pszOut, "fontsize", sLanguage.c_str()), sLanguage));
  font.DoModal();
}

// Shows seven boxes in the order in which the caller has queued the file names: three from the
// test-file import, three from the two CAD XY calls and one from the document information. A call
// added or moved here needs the same change in the queue and in the indexes checked below.
void AskBoxes(const fs::path& folder) {
  CImportHost host;
  CFunction_InputTest test;
  test.m_bReadParts = 1;
  test.m_sPartsPath = (folder / "parts.asc").c_str();
  test.m_sPinsPath = (folder / "pins.asc").c_str();
  test.RunImport(&host);
  CFunction_InputCadXY cadxy;
  CArray<int, int> columns;
  for (int n : {1, 2, 3}) columns.Add(n);
  cadxy.ImportList(&host, (folder / "empty.txt").c_str(), 1, 0, columns);
  // Keeps the first two columns, 1 and 2, for the second call on the same empty list.
  columns.SetSize(2);
  cadxy.ImportList(&host, (folder / "empty.txt").c_str(), 1, 0, columns);
  CFunction_InputDocInfo::ImportFile((folder / "bad.vdi").c_str(), &host);
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(TestImportScreenshotChild, DialogsAndBoxesOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  const fs::path folder = fs::temp_directory_path() / ("testimport-shots-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  // Sets up three boxes: EMPTY has no pins, the pins of Q1 have names that are no numbers, and
  // parts.asc is not written, so that list cannot be read.
  std::ofstream(folder / "pins.asc")
      << "Pin Name X Y Layer Net\nPart EMPTY (T)\nPart Q1 (T)\n1 foo 0 0 1 A\n2 bar 1 0 1 B\n";
  std::ofstream(folder / "empty.txt") << "";
  std::ofstream(folder / "bad.vdi") << "not a document-information file";
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kTestImportLanguages) {
    SetThreadLocale(LanguageOf(pszLanguage));
    ShootDialogs(out, pszLanguage);
  }
  // The dialogs above needed the script; the boxes must be real windows, so the script is taken
  // out here and put back after the last box.
  vx::IPromptService* pScript = vx::SetPromptService(nullptr);
  AfxInstallQtPrompts();
  CBoxGrabber grabber;
  for (const char* pszLanguage : kTestImportLanguages) {
    SetThreadLocale(LanguageOf(pszLanguage));
    for (const char* pszShot : {"nopin", "pinerr", "unread", "sortline", "nodata", "failure", "docfail"})
      grabber.Next(ShotPath(out, pszShot, pszLanguage));
    AskBoxes(folder);
  }
  // Locale, script and folder are restored before the first assertion, since a failed ASSERT
  // leaves the test at once.
  SetThreadLocale(old);
  vx::SetPromptService(pScript);
  fs::remove_all(folder);
  // Seven boxes in three languages: 0 to 6 are English, 7 to 13 simplified and 14 to 20
  // traditional Chinese.
  ASSERT_EQ(grabber.Texts().size(), 21u);
  EXPECT_EQ(grabber.Texts()[0], "Some component no pin!");
  EXPECT_EQ(grabber.Texts()[1], "Part pin no. err");
  // Compares only the start, because the paths after it contain the process id.
  EXPECT_EQ(grabber.Texts()[2].rfind("These test files could not be read:\n", 0), 0u);
  EXPECT_EQ(grabber.Texts()[3], "Add line for sort?");
  EXPECT_EQ(grabber.Texts()[4], "No data.");
  EXPECT_EQ(grabber.Texts()[5], "Failure!");
  EXPECT_EQ(grabber.Texts()[6].rfind("Failure!\n", 0), 0u);
  for (size_t i = 7; i < grabber.Texts().size(); ++i)
    EXPECT_TRUE(vx::test::HasChineseText(grabber.Texts()[i].c_str())) << i;
  // 7 and 14 are the same box, the first of its round.
  EXPECT_NE(grabber.Texts()[7], grabber.Texts()[14]) << "simplified and traditional texts differ";
}

TEST(TestImportScreenshot, DialogsAndBoxesUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("TestImportScreenshotChild.*", "fixturedesk-testimport", kTestImportShots,
                              kTestImportLanguages);
}

}  // namespace
