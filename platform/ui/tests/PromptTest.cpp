// Prompts: the file, colour and folder dialogs through the prompt service, and the Qt service
// of the programs answering a message box asked from a worker thread.
#include <ui/Ui.h>

#include <testing/PromptScript.h>

#include <gtest/gtest.h>
#include <testing/HangGuard.h>

#include <base/Language.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using vx::test::Prompts;

namespace {

// Opens the application's dialogs and answers them in two ways. The scripted tests queue answers
// on Prompts() first, then open a dialog and check what its caller reads back. The Qt tests take
// the script out with SetPromptService, install the Qt service and let a 10 ms timer on the UI
// thread find the active modal widget, inspect it and close it, because the call under test blocks
// until then. The script goes back in before such a test ends, and a changed thread locale is
// restored too, since both outlive the test.
TEST(FileDialog, SaveAddsDefaultExtensionAndOpenListsEverySelection) {
  // The scripted answer has no extension, so the "txt" passed to the dialog is appended. Name,
  // title, extension and folder must then all agree with /tmp/out/report.txt.
  Prompts().ExpectFileSave("/tmp/out/report");
  CFileDialog save(FALSE, "txt", "report", OFN_OVERWRITEPROMPT, "Text (*.txt)|*.txt||");
  ASSERT_EQ(save.DoModal(), IDOK);
  EXPECT_STREQ(save.GetPathName(), "/tmp/out/report.txt");
  EXPECT_STREQ(save.GetFileName(), "report.txt");
  EXPECT_STREQ(save.GetFileTitle(), "report");
  EXPECT_STREQ(save.GetFileExt(), "txt");
  EXPECT_STREQ(save.GetFolderPath(), "/tmp/out");

  Prompts().ExpectFileOpen({"/a/one.gbr", "/a/two.gbr"});
  CFileDialog open(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT, "Gerber (*.gbr)|*.gbr|All (*.*)|*.*||");
  ASSERT_EQ(open.DoModal(), IDOK);
  std::vector<CString> paths;
  // GetNextPathName moves pos on and sets it to null after the last path, which ends the loop.
  for (POSITION pos = open.GetStartPosition(); pos != nullptr;) paths.push_back(open.GetNextPathName(pos));
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_STREQ(paths[1], "/a/two.gbr");

  Prompts().ExpectFileCancel();
  CFileDialog cancelled(TRUE);
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  // After a cancel the path is empty and the start position null, so a loop like the one above
  // would run zero times.
  EXPECT_TRUE(cancelled.GetPathName().IsEmpty());
  EXPECT_EQ(cancelled.GetStartPosition(), nullptr);
}

TEST(ColorAndFolder, AnswersReachTheCaller) {
  // The answers are queued in the order of the DoModal calls below. A null folder stands for a
  // cancelled picker.
  Prompts().ExpectColor(RGB(1, 2, 3)).ExpectColorCancel().ExpectFolder("/data/jobs").ExpectFolder(nullptr);
  CColorDialog color(RGB(9, 9, 9));
  EXPECT_EQ(color.DoModal(), IDOK);
  EXPECT_EQ(color.GetColor(), RGB(1, 2, 3));
  EXPECT_EQ(color.DoModal(), IDCANCEL);
  // The cancel keeps the colour chosen before it; it neither clears it nor goes back to the
  // initial RGB(9, 9, 9).
  EXPECT_EQ(color.GetColor(), RGB(1, 2, 3));
  CFolderPickerDialog folder("/data");
  EXPECT_EQ(folder.DoModal(), IDOK);
  EXPECT_STREQ(folder.GetPathName(), "/data/jobs");
  EXPECT_EQ(folder.DoModal(), IDCANCEL);
}

TEST(QtPrompts, MessageBoxFromWorkerIsShownOnUiThreadAndAnswered) {
  // The call hands back the service it replaces, which must be kept to put the script in again for
  // later tests.
  vx::IPromptService* script = vx::SetPromptService(nullptr);
  AfxInstallQtPrompts();
  QString shownText;
  QTimer clicker;
  QObject::connect(&clicker, &QTimer::timeout, [&] {
    // Ticks that come before the worker's box is open find no modal widget and do nothing.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    shownText = box->text();
    // The button is found by its label, in which the ampersand marks the shortcut key, so the text
    // must match "&No" exactly.
    for (QAbstractButton* b : box->buttons())
      if (b->text() == "&No") b->click();
  });
  clicker.start(10);
  std::atomic<bool> done{false};
  int answer = 0;
  std::thread worker([&] {
    answer = AfxMessageBox("Overwrite the panel file?", MB_YESNO | MB_ICONQUESTION);
    // Set after answer is stored, so the UI thread cannot see done before the result is there.
    done = true;
  });
  // The UI thread has to keep running its event loop here: the clicker's timer and the box itself
  // both depend on it.
  const BOOL finished = AfxPumpMessagesUntil([&] { return done.load(); }, vx::test::kHangGuardMs);
  // Join and restore come before the first ASSERT, which returns from the test on failure. A
  // thread still joinable when destroyed would end the whole program.
  worker.join();
  vx::SetPromptService(script);
  ASSERT_TRUE(finished);
  EXPECT_EQ(answer, IDNO);
  EXPECT_EQ(shownText, "Overwrite the panel file?");
}

// Runs act with the Qt service installed while a timer hands each modal window to look.
void WithQtPrompts(const std::function<void(QWidget*)>& look, const std::function<void()>& act) {
  vx::IPromptService* script = vx::SetPromptService(nullptr);
  AfxInstallQtPrompts();
  QTimer watcher;
  // look gets whatever window is modal, so it has to check the type itself. It is called again on
  // every tick while the window stays open, so it must bear repetition, and it must close the
  // window in the end or act does not return.
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    if (QWidget* w = QApplication::activeModalWidget()) look(w);
  });
  watcher.start(10);
  // Blocks in the dialog's own event loop, which is also what lets the watcher fire.
  act();
  vx::SetPromptService(script);
}

// The buttons of a message box speak the asking thread's language; their answers stay.
TEST(QtPrompts, MessageBoxButtonsFollowTheLanguage) {
  struct Case {
    LCID lcid;
    const char* pszOk;
    const char* pszNo;
  } cases[] = {{vx::kLangEnglish, "OK", "&No"},
               {vx::kLangSimplifiedChinese, "确定", "否(&N)"},
               {vx::kLangTraditionalChinese, "確定", "否(&N)"}};
  const LCID nWas = GetThreadLocale();
  for (const Case& c : cases) {
    SetThreadLocale(c.lcid);
    // MB_OK covers the OK label and MB_YESNO the No label. In Simplified Chinese, for example, the
    // second box is answered by clicking "否(&N)" and must still return IDNO.
    for (UINT nType : {static_cast<UINT>(MB_OK), static_cast<UINT>(MB_YESNO)}) {
      const QString sClick = QString::fromUtf8(nType == MB_OK ? c.pszOk : c.pszNo);
      QStringList shown;
      int answer = 0;
      WithQtPrompts(
          [&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box == nullptr) return;
            // The labels are gathered in a pass of their own before the click closes the box, so
            // that a failure can list them all.
            for (QAbstractButton* b : box->buttons()) shown << b->text();
            for (QAbstractButton* b : box->buttons())
              if (b->text() == sClick) b->click();
          },
          [&] { answer = AfxMessageBox("Layer 3 is empty.", nType); });
      EXPECT_TRUE(shown.contains(sClick)) << c.lcid << ": " << shown.join(',').toStdString();
      EXPECT_EQ(answer, nType == MB_OK ? IDOK : IDNO) << c.lcid;
    }
  }
  SetThreadLocale(nWas);
}

// A filter name that shows its patterns is not followed by them a second time; "*.*" is every
// file.
TEST(QtPrompts, FileDialogFiltersShowTheirPatternsOnce) {
  QStringList filters;
  WithQtPrompts(
      [&](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        if (dlg == nullptr) return;
        // Reads the filters as Qt holds them, after the conversion from the caller's bar-separated
        // string.
        filters = dlg->nameFilters();
        dlg->reject();
      },
      [] {
        // The string is made of pairs, a name and then its patterns, and a double bar ends it.
        CFileDialog open(TRUE, nullptr, nullptr, 0,
                         "Vexa-View Files (*.vvw)|*.vvw|Gerber|*.gbr;*.gtl|Html Files(*.htm)|*.htm;*.html|"
                         "IDF2.0 Files(*.emn,*.emp)|*.emn;*.emp|All Files (*.*)|*.*||");
        EXPECT_EQ(open.DoModal(), IDCANCEL);
      });
  // The patterns come from the second half of a pair, not from the name: "Html Files(*.htm)" with
  // "*.htm;*.html" becomes "Html Files (*.htm *.html)". "Gerber" shows no patterns, so its two are
  // added, and semicolons turn into spaces.
  EXPECT_EQ(filters, QStringList({"Vexa-View Files (*.vvw)", "Gerber (*.gbr *.gtl)", "Html Files (*.htm *.html)",
                                  "IDF2.0 Files (*.emn *.emp)", "All Files (*)"}));
}

// In every language the file dialog types a folder in that language and its column headings are
// as wide as their texts.
TEST(QtPrompts, FileDialogTypesFoldersAndShowsWholeHeadingsInTheUsersLanguage) {
  const struct {
    LCID lcid;
    const char* pszFolder;
  } cases[] = {
      {vx::kLangEnglish, "Folder"}, {vx::kLangSimplifiedChinese, "文件夹"}, {vx::kLangTraditionalChinese, "資料夾"}};
  const LCID nWas = GetThreadLocale();
  for (const auto& c : cases) {
    SetThreadLocale(c.lcid);
    QString sType;
    QStringList cut;
    WithQtPrompts(
        [&](QWidget* w) {
          auto* dlg = qobject_cast<QFileDialog*>(w);
          if (dlg == nullptr) return;
          // The temporary directory serves as a folder that exists, so the provider returns the
          // text it uses for folders.
          if (dlg->iconProvider() != nullptr) sType = dlg->iconProvider()->type(QFileInfo(QDir::tempPath()));
          // "treeView" is the object name Qt gives the detail view inside its own file dialog.
          if (auto* pView = dlg->findChild<QTreeView*>("treeView")) {
            QHeaderView* pHeader = pView->header();
            for (int i = 0; i < pHeader->count(); ++i) {
              const QString sLabel = pHeader->model()->headerData(i, Qt::Horizontal).toString();
              // A heading counts as cut when its column is narrower than its text, for example 40
              // pixels for a text of 55.
              if (pHeader->sectionSize(i) < pHeader->fontMetrics().horizontalAdvance(sLabel)) cut << sLabel;
            }
          }
          dlg->reject();
        },
        [] {
          CFileDialog open(TRUE, nullptr, nullptr, 0, "All Files (*.*)|*.*||");
          EXPECT_EQ(open.DoModal(), IDCANCEL);
        });
    EXPECT_EQ(sType, QString::fromUtf8(c.pszFolder)) << c.lcid;
    EXPECT_TRUE(cut.isEmpty()) << c.lcid << ": " << cut.join(',').toStdString();
  }
  SetThreadLocale(nWas);
}

// Notes the text of every cell a view paints and the room the style gives it.
class CCellNotes final : public QProxyStyle {
public:
  // One painted cell. sName is the text of column 0 in the same row, which ties a size or date to
  // its file; nText is the pixel width the text needs, nRoom the width it gets, and nRight the
  // cell's last pixel column.
  struct CCell {
    int nColumn;
    QString sName;
    QString sText;
    int nText;
    int nRoom;
    int nRight;
  };

  void drawControl(ControlElement element, const QStyleOption* pOption, QPainter* pPainter,
                   const QWidget* pWidget) const override {
    const auto* pItem = qstyleoption_cast<const QStyleOptionViewItem*>(pOption);
    if (element == CE_ItemViewItem && pItem != nullptr) {
      // The text rectangle includes a margin on both sides, the focus frame margin plus one pixel.
      // With a metric of 2, a rectangle 100 wide leaves 100 - 2 * 3 = 94 for the text.
      const int nMargin = pixelMetric(PM_FocusFrameHMargin, pOption, pWidget) + 1;
      const int nRoom = subElementRect(SE_ItemViewItemText, pOption, pWidget).width() - 2 * nMargin;
      m_cells.push_back({pItem->index.column(), pItem->index.siblingAtColumn(0).data().toString(), pItem->text,
                         pItem->fontMetrics.horizontalAdvance(pItem->text), nRoom, pItem->rect.right()});
    }
    // Painting goes on as usual after the note is taken, so the view looks the same with this
    // style as without it.
    QProxyStyle::drawControl(element, pOption, pPainter, pWidget);
  }

  // Mutable because drawControl is const. It grows with every paint, so the reader clears it
  // before the paint it wants to examine.
  mutable std::vector<CCell> m_cells;
};

// Once a folder is shown, every cell of the detail view's size, type and date columns is whole and
// in sight, and a date is written in the user's language.
TEST(QtPrompts, FileDialogShowsWholeCellsAndDatesInTheUsersLanguage) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkdir("fixture-drawings"));
  QFile deck(dir.filePath("press-bars.pptx"));
  ASSERT_TRUE(deck.open(QIODevice::WriteOnly));
  // The single-digit month and day show whether zeros are padded, and the afternoon hour tells a
  // 24-hour clock (15:07) from a 12-hour one (下午3:07).
  const QDateTime made(QDate(2026, 3, 4), QTime(15, 7));
  // QFile can set the time only while the file is open, so this comes before close.
  ASSERT_TRUE(deck.setFileTime(made, QFileDevice::FileModificationTime));
  deck.close();
  // The file dialogs of the tests before this one leave their column widths behind.
  QSettings(QSettings::UserScope, "QtProject").remove("FileDialog/treeViewHeader");
  const struct {
    LCID lcid;
    // English expects the system locale's short format, which differs between machines and is
    // therefore computed; the Chinese texts are fixed.
    QString sDate;
  } cases[] = {{vx::kLangEnglish, QLocale::system().toString(made, QLocale::ShortFormat)},
               {vx::kLangSimplifiedChinese, QString::fromUtf8("2026/3/4 15:07")},
               {vx::kLangTraditionalChinese, QString::fromUtf8("2026/3/4 下午3:07")}};
  // Owns the bytes that lpstrInitialDir points to, so it has to outlive the dialogs opened in the
  // loop.
  const QByteArray sFolder = dir.path().toUtf8();
  const LCID nWas = GetThreadLocale();
  for (const auto& c : cases) {
    SetThreadLocale(c.lcid);
    CCellNotes notes;
    QStringList cut;
    QString sDate;
    int nLooks = 0;
    WithQtPrompts(
        [&](QWidget* w) {
          auto* dlg = qobject_cast<QFileDialog*>(w);
          auto* pView = dlg != nullptr ? dlg->findChild<QTreeView*>("treeView") : nullptr;
          if (pView == nullptr) return;
          dlg->setViewMode(QFileDialog::Detail);
          pView->setStyle(&notes);
          notes.m_cells.clear();
          // Paints the view at once, so the notes taken since the clear describe its present
          // state.
          pView->grab();
          cut.clear();
          QSet<QString> shown;
          for (const CCellNotes::CCell& cell : notes.m_cells) {
            shown << cell.sName;
            if (cell.nColumn == 0) continue;
            // right() is the last pixel inside the cell, hence >=: in a viewport 400 wide, 399 is
            // still in sight and 400 is not.
            if (cell.nText > cell.nRoom || cell.nRight >= pView->viewport()->width()) cut << cell.sText;
            if (cell.nColumn == 3 && cell.sName == "press-bars.pptx") sDate = cell.sText;
          }
          const bool bLoaded = shown.contains("fixture-drawings") && shown.contains("press-bars.pptx");
          // The folder's rows and column widths may not be ready on the first ticks, so looking
          // goes on until both names are painted and nothing is cut. Only unsuccessful looks are
          // counted; the 301st, after about three seconds, gives up and leaves the last findings
          // for the checks below.
          if ((bLoaded && cut.isEmpty()) || ++nLooks > 300) {
            // The view does not own its style, so it lets go of notes before the dialog closes and
            // notes goes out of scope.
            pView->setStyle(nullptr);
            dlg->reject();
          }
        },
        [&] {
          CFileDialog open(TRUE, nullptr, nullptr, 0, "All Files (*.*)|*.*||");
          open.m_ofn.lpstrInitialDir = sFolder.constData();
          EXPECT_EQ(open.DoModal(), IDCANCEL);
        });
    EXPECT_TRUE(cut.isEmpty()) << c.lcid << ": " << cut.join(',').toStdString();
    EXPECT_EQ(sDate.toStdString(), c.sDate.toStdString()) << c.lcid;
  }
  SetThreadLocale(nWas);
}

// A message with a long path wraps inside the screen instead of running off the box's edge.
TEST(QtPrompts, AMessageWithALongPathWrapsInsideTheScreen) {
  // The path is 258 characters without a space, so breaking lines between words would not be
  // enough to keep it narrow.
  const std::string sPath = "/home/shop/jobs/" + std::string(30, 'x') + "/" + std::string(200, 'y') + "/report.txt";
  int nWidth = 0;
  WithQtPrompts(
      [&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box == nullptr) return;
        nWidth = box->sizeHint().width();
        for (QAbstractButton* b : box->buttons()) b->click();
      },
      [&] { AfxMessageBox(("Failed to open the file " + sPath).c_str(), MB_OK); });
  // Shows that the box was really measured; a width left at 0 would pass the next check.
  ASSERT_GT(nWidth, 0);
  EXPECT_LE(nWidth, QGuiApplication::primaryScreen()->availableGeometry().width());
}

}  // namespace
