// The prompt service: message boxes and the other prompts answered by the test script, the
// failures for unanswered prompts, prompts from worker threads and the default service.
#include <base/Prompt.h>
#include <base/Resource.h>
#include <testing/PromptScript.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <thread>

namespace {

using vx::test::Prompts;

// Each row holds an id and then the text in English, Simplified Chinese and Traditional Chinese,
// so the thread's language picks the column.
const vx::StringEntry kStrings[] = {
    {63, "Update now?", "现在更新吗？", "現在更新嗎？"},
};
CResourceModule g_module("PromptTest", kStrings);

// Answers are queued before the code that asks, and each prompt takes the next one: the first box
// gets IDYES, the second IDNO.
TEST(PromptTest, ScriptAnswersYesNoAndRecordsTheText) {
  Prompts().ExpectMessage(IDYES).ExpectMessage(IDNO);
  EXPECT_EQ(AfxMessageBox("Delete 3 node?", MB_YESNO | MB_ICONQUESTION), IDYES);
  EXPECT_EQ(MessageBox(nullptr, "Region size is changed, update now?", "Board", MB_YESNO), IDNO);

  const auto shown = Prompts().GetShown();
  ASSERT_EQ(shown.size(), 2U);
  EXPECT_EQ(shown[0].kind, vx::PromptKind::Message);
  EXPECT_EQ(shown[0].sText, "Delete 3 node?");
  EXPECT_EQ(shown[0].nType, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(shown[1].sText, "Region size is changed, update now?");
  EXPECT_EQ(shown[1].sCaption, "Board");
}

TEST(PromptTest, MessageFromStringIdUsesScopeAndLanguage) {
  Prompts().ExpectMessage(IDOK);
  CResourceScope scope(g_module);
  // 1028 is the Windows locale id of Traditional Chinese, so id 63 gives the last column of its
  // row.
  SetThreadLocale(1028);
  AfxMessageBox(63);
  // The text was fixed when the box was shown, so going back to English here doesn't change the
  // record, and later tests don't inherit Chinese.
  SetThreadLocale(1033);
  EXPECT_EQ(Prompts().GetShown().at(0).sText, "現在更新嗎？");
}

TEST(PromptTest, UnansweredPromptFailsWithItsTextAndBacksOut) {
  int answer = 0;
  // The macro swallows the script's failure and passes only if exactly one was raised and it holds
  // this text.
  EXPECT_NONFATAL_FAILURE(answer = AfxMessageBox("Fail to open file!", MB_YESNOCANCEL),
                          "Fail to open file!");
  EXPECT_EQ(answer, IDCANCEL);

  vx::FilePrompt file;
  file.sTitle = "Import netlist";
  // Filled with a success and a path beforehand, so the checks below prove that a refused prompt
  // overwrites both.
  vx::FileAnswer chosen{TRUE, {"stale"}};
  EXPECT_NONFATAL_FAILURE(chosen = vx::GetPromptService().ShowFileDialog(file), "Import netlist");
  EXPECT_FALSE(chosen.bOk);
  EXPECT_TRUE(chosen.paths.empty());

  vx::DialogPrompt dialog;
  dialog.nTemplateId = 130;
  dialog.sCaption = "DRC";
  INT_PTR result = IDOK;
  EXPECT_NONFATAL_FAILURE(result = vx::GetPromptService().DoModal(dialog), "modal dialog 130 \"DRC\"");
  EXPECT_EQ(result, IDCANCEL);
}

TEST(PromptTest, PromptOfAnotherKindThanScriptedFails) {
  Prompts().ExpectFileOpen("/tmp/a.txt");
  int answer = 0;
  EXPECT_NONFATAL_FAILURE(answer = AfxMessageBox("Save changes?", MB_YESNO),
                          "Unexpected message box \"Save changes?\" (caption \"\", type 0x4) "
                          "(the next answer is for a file dialog)");
  // A yes/no box has no Cancel button, so backing out of it means No.
  EXPECT_EQ(answer, IDNO);
  // A prompt of another kind leaves the scripted file answer in the queue. This call reports it as
  // unused and drops it, which leaves nothing pending.
  EXPECT_NONFATAL_FAILURE(Prompts().CheckAllUsed(), "file dialog was never asked for");
  EXPECT_EQ(Prompts().GetPendingCount(), 0U);
}

TEST(PromptTest, AnswerThatIsNoButtonOfTheBoxFails) {
  Prompts().ExpectMessage(IDYES);
  int answer = 0;
  // IDYES is 6, and an MB_OK box has only OK. The answer is reported and the box's own way out,
  // IDOK, is returned.
  EXPECT_NONFATAL_FAILURE(answer = AfxMessageBox("Failure!", MB_OK), "Answer 6 is no button");
  EXPECT_EQ(answer, IDOK);
}

TEST(PromptTest, PromptFromWorkerThreadReachesTheScript) {
  Prompts().ExpectMessage(IDRETRY);
  int answer = 0;
  // The join comes before the checks, so the worker's write to answer is complete when it is read.
  std::thread([&answer] { answer = AfxMessageBox("Printer busy", MB_RETRYCANCEL); }).join();
  EXPECT_EQ(answer, IDRETRY);
  EXPECT_EQ(Prompts().GetShown().at(0).sText, "Printer busy");

  // The plain macro sees only failures raised on the calling thread; this one also catches the
  // worker's.
  EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(
      std::thread([] { AfxMessageBox("There are double side components, is it?", MB_YESNO); }).join(),
      "There are double side components, is it?");
}

TEST(PromptTest, FileDialogAnswersFollowTheDialog) {
  vx::FilePrompt save;
  save.bOpen = FALSE;
  save.sFilter = "Text (*.txt)|*.txt||";
  save.sDefaultExt = "txt";
  vx::FilePrompt open = save;
  open.bOpen = TRUE;
  open.dwFlags = OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST;

  Prompts().ExpectFileSave("/tmp/out/report").ExpectFileSave("/tmp/v1.2/report.csv");
  // The first path has no extension and gets the default one, report becoming report.txt; the
  // second already ends in .csv and is kept.
  EXPECT_EQ(vx::GetPromptService().ShowFileDialog(save).paths, (std::vector<CString>{"/tmp/out/report.txt"}));
  EXPECT_EQ(vx::GetPromptService().ShowFileDialog(save).paths, (std::vector<CString>{"/tmp/v1.2/report.csv"}));

  Prompts().ExpectFileOpen({"/tmp/a.txt", "/tmp/b.txt"}).ExpectFileCancel();
  const auto chosen = vx::GetPromptService().ShowFileDialog(open);
  EXPECT_TRUE(chosen.bOk);
  EXPECT_EQ(chosen.paths, (std::vector<CString>{"/tmp/a.txt", "/tmp/b.txt"}));
  EXPECT_FALSE(vx::GetPromptService().ShowFileDialog(open).bOk);

  // Open where the program shows a save dialog, several files where it allows one.
  Prompts().ExpectFileOpen("/tmp/a.txt").ExpectFileOpen({"/tmp/a.txt", "/tmp/b.txt"});
  // An open answer given to a save dialog is used up although it fails, so the next prompt meets
  // the answer with two files.
  EXPECT_NONFATAL_FAILURE(vx::GetPromptService().ShowFileDialog(save), "Expected a file open dialog");
  // Without the multi-select flag two paths are one too many.
  open.dwFlags = 0;
  EXPECT_NONFATAL_FAILURE(vx::GetPromptService().ShowFileDialog(open), "Several files chosen");
}

TEST(PromptTest, FolderColourMenuAndDialogAnswers) {
  int dialogObject = 0;
  Prompts()
      .ExpectFolder("/tmp/jobs")
      .ExpectFolder(nullptr)
      .ExpectColor(RGB(1, 2, 3))
      .ExpectMenu(32771)
      .ExpectDialog(140, [&dialogObject](const vx::DialogPrompt& prompt) -> INT_PTR {
        EXPECT_EQ(prompt.pDialog, &dialogObject);
        return IDOK;
      });
  auto& service = vx::GetPromptService();
  const auto folder = service.BrowseForFolder({nullptr, "Choose output folder", ""});
  EXPECT_TRUE(folder.bOk);
  EXPECT_EQ(folder.sFolder, "/tmp/jobs");
  // The null folder scripted above stands for a cancelled dialog.
  EXPECT_FALSE(service.BrowseForFolder({}).bOk);
  const auto colour = service.ChooseColor({nullptr, RGB(9, 9, 9), CC_FULLOPEN});
  EXPECT_TRUE(colour.bOk);
  EXPECT_EQ(colour.crColor, RGB(1, 2, 3));

  vx::MenuPrompt menu;
  menu.items.resize(3);
  menu.items[0].nId = 32771;
  menu.items[0].sText = "Delete";
  menu.items[1].bSeparator = TRUE;
  menu.items[2].nId = 32772;
  menu.items[2].sText = "Properties";
  EXPECT_EQ(service.TrackPopupMenu(menu), 32771U);
  // Index 3 is the fourth prompt, after two folders and a colour. The separator is left out of the
  // recorded text.
  EXPECT_EQ(Prompts().GetShown().at(3).sText, "context menu [32771 \"Delete\", 32772 \"Properties\"]");

  vx::DialogPrompt dialog;
  dialog.pDialog = &dialogObject;
  dialog.nTemplateId = 140;
  EXPECT_EQ(service.DoModal(dialog), IDOK);

  Prompts().ExpectDialog(141, IDOK);
  {
    // The request carries the caller's resources and language to the thread that shows it.
    CResourceScope scope(g_module);
    // The locale is changed only while the request is built. That lcid is still 2052 after the
    // return to 1033 shows the constructor took it.
    SetThreadLocale(2052);
    dialog = vx::DialogPrompt();
    SetThreadLocale(1033);
  }
  dialog.nTemplateId = 140;
  EXPECT_EQ(dialog.pModule, &g_module);
  EXPECT_EQ(dialog.lcid, 2052U);
  INT_PTR result = IDOK;
  EXPECT_NONFATAL_FAILURE(result = service.DoModal(dialog), "Expected modal dialog 141");
  EXPECT_EQ(result, IDCANCEL);
}

TEST(PromptTest, MessageBoxButtonRules) {
  // The low bits of the type choose the button set and MB_DEFBUTTON2 or 3 the default, counted
  // from one: MB_OKCANCEL with MB_DEFBUTTON2 gives IDCANCEL. Backing out gives Cancel where there
  // is one, else No, Abort or the lone OK.
  const struct {
    UINT type;
    std::vector<int> buttons;
    int cancel;
    int defaultAnswer;
  } cases[] = {
      {MB_OK | MB_ICONERROR, {IDOK}, IDOK, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, IDCANCEL, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {IDABORT, IDRETRY, IDIGNORE}, IDABORT, IDIGNORE},
      {MB_YESNOCANCEL | MB_ICONWARNING, {IDYES, IDNO, IDCANCEL}, IDCANCEL, IDYES},
      {MB_YESNO | MB_DEFBUTTON3, {IDYES, IDNO}, IDNO, IDYES},  // no third button
      {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDCANCEL, IDRETRY},
      {0x0F, {IDOK}, IDOK, IDOK},  // an unknown button set shows OK
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vx::MessageBoxButtons(c.type), c.buttons) << std::hex << c.type;
    EXPECT_EQ(vx::MessageBoxCancelAnswer(c.type), c.cancel) << std::hex << c.type;
    EXPECT_EQ(vx::MessageBoxDefaultAnswer(c.type), c.defaultAnswer) << std::hex << c.type;
  }
}

// With no service installed a prompt is written to stderr and backed out of at once.
TEST(PromptTest, DefaultServiceReportsAndDoesNotBlock) {
  vx::IPromptService* script = vx::SetPromptService(nullptr);
  ::testing::internal::CaptureStderr();
  const int answer = AfxMessageBox("Overwrite the file?", MB_YESNO);
  const UINT command = vx::GetPromptService().TrackPopupMenu({});
  const std::string err = ::testing::internal::GetCapturedStderr();
  // The script goes back before the checks, because Prompts() and the following tests depend on it
  // being installed.
  vx::SetPromptService(script);
  EXPECT_EQ(answer, IDNO);
  EXPECT_EQ(command, 0U);
  EXPECT_NE(err.find("Overwrite the file?"), std::string::npos) << err;
  EXPECT_TRUE(Prompts().GetShown().empty());
}

}  // namespace
