// The prompt service of the programs: message boxes, file dialogs, the folder and colour
// pickers, context menus and modal dialogs on Qt. Every request runs on the user-interface
// thread; a caller on another thread waits for the answer.
#include <ui/Dialog.h>
#include <ui/WinApp.h>

#include "Peer.h"
#include "UiResources.h"
#include "UiThread.h"

#include <base/Language.h>

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTranslator>
#include <QTreeView>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

QWidget* OwnerWidget(HWND h) {
  if (QWidget* w = vx::ui::WidgetOf(h)) return w->window();
  CWnd* pMain = AfxGetMainWnd();
  return pMain != nullptr ? vx::ui::WidgetOf(pMain->m_hWnd) : nullptr;
}

// True when the name ends with a bracket that lists only patterns of the filter ("Html
// Files(*.htm)" of *.htm and *.html, "IDF Files(*.emn,*.emp)").
bool NameShowsPatterns(const QString& name, const QStringList& patterns) {
  if (!name.endsWith(')')) return false;
  const qsizetype nOpen = name.lastIndexOf('(');
  if (nOpen < 0) return false;
  const QStringList shown = name.mid(nOpen + 1, name.size() - nOpen - 2).split(QRegularExpression("[,; ]+"), Qt::SkipEmptyParts);
  if (shown.isEmpty()) return false;
  for (const QString& s : shown)
    if (!patterns.contains(s)) return false;
  return true;
}

// "Text files|*.txt|All (*.*)|*.*||" becomes Qt's "Text files (*.txt);;All (*)".
QStringList QtFilters(const CString& filter) {
  QStringList out;
  const QStringList parts = vx::ui::ToQt(filter).split('|');
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    // A name that shows its patterns already, all or some ("Text (*.txt)"), gets Qt's form of all
    // of them in their place.
    QString name = parts[i];
    if (NameShowsPatterns(name, patterns.split(' ', Qt::SkipEmptyParts))) name = name.left(name.lastIndexOf('(')).trimmed();
    patterns.replace("*.*", "*");
    out << name + " (" + patterns + ")";
  }
  return out;
}

// Qt's own texts in its standard dialogs (the file dialog's labels, columns and menus, the colour
// picker) follow the language of the thread that asks, from Qt's translations where installed.
void FollowLanguage(LANGID lang) {
  static QTranslator* s_pTranslator = nullptr;
  static LANGID s_nTable = vx::kLangEnglish;
  const LANGID nTable = vx::ResourceLanguageOf(lang);
  if (nTable == s_nTable) return;
  s_nTable = nTable;
  if (s_pTranslator != nullptr) {
    QCoreApplication::removeTranslator(s_pTranslator);
    delete s_pTranslator;
    s_pTranslator = nullptr;
  }
  if (nTable == vx::kLangEnglish) return;
  auto* pTranslator = new QTranslator(QCoreApplication::instance());
  const char* pszName = nTable == vx::kLangSimplifiedChinese ? "qtbase_zh_CN" : "qtbase_zh_TW";
  if (!pTranslator->load(pszName, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete pTranslator;
    return;
  }
  QCoreApplication::installTranslator(pTranslator);
  s_pTranslator = pTranslator;
}

// A message's long words (a path, a long number) may break after a separator or, lacking one,
// every few characters, so the box wraps them instead of growing past the screen.
QString Breakable(const QString& text) {
  constexpr int kRun = 40;
  const QChar kBreak(0x200B);
  QString out;
  int nRun = 0;
  for (const QChar c : text) {
    out += c;
    nRun = c.isSpace() ? 0 : nRun + 1;
    if (nRun >= kRun || (nRun > 1 && (c == '/' || c == '\\'))) {
      out += kBreak;
      nRun = 0;
    }
  }
  return out;
}

// Copying a message takes its text as given, without the breaks put in for showing it.
class CPlainCopy final : public QObject {
public:
  explicit CPlainCopy(QString sText) : m_sText(std::move(sText)) {}
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    if (pEvent->type() != QEvent::KeyPress || !static_cast<QKeyEvent*>(pEvent)->matches(QKeySequence::Copy))
      return QObject::eventFilter(pWatched, pEvent);
    QGuiApplication::clipboard()->setText(m_sText);
    return true;
  }

private:
  QString m_sText;
};

// The file dialog's types in the user's language: Qt's own tables lack the type of a folder.
class CFileTypes final : public QFileIconProvider {
public:
  explicit CFileTypes(QString sFolder) : m_sFolder(std::move(sFolder)) {}
  QString type(const QFileInfo& info) const override {
    return info.isDir() && !info.isRoot() ? m_sFolder : QFileIconProvider::type(info);
  }

private:
  QString m_sFolder;
};

// The columns of the file dialog's detail view.
constexpr int kNameColumn = 0;
constexpr int kDateColumn = 3;

// The locale whose short date and time the file dialog's date column is written in: the user's
// Chinese, or for English the machine's own, as Qt writes it.
QLocale DateLocale(LANGID lang) {
  switch (vx::ResourceLanguageOf(lang)) {
    case vx::kLangSimplifiedChinese: return QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China);
    case vx::kLangTraditionalChinese: return QLocale(QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::Taiwan);
    default: return QLocale::system();
  }
}

// A locale's short date and time pattern in the letters Qt knows: the day period of the patterns
// taken from CLDR ("B", which Qt would print as the letter itself) becomes Qt's morning or
// afternoon text.
QString ShortDateTimePattern(const QLocale& locale) {
  const QString sPattern = locale.dateTimeFormat(QLocale::ShortFormat);
  QString sOut;
  bool bQuoted = false;
  for (qsizetype i = 0; i < sPattern.size(); ++i) {
    const QChar c = sPattern.at(i);
    if (c == '\'') bQuoted = !bQuoted;
    if (bQuoted || c != 'B') {
      sOut += c;
      continue;
    }
    while (i + 1 < sPattern.size() && sPattern.at(i + 1) == 'B') ++i;
    sOut += "AP";
  }
  return sOut;
}

// The date column of the file dialog's detail view in the user's language. Only the text shown
// changes: the model keeps its own, so sorting, selection and the paths chosen stay as they are.
class CLocalDates final : public QStyledItemDelegate {
public:
  CLocalDates(const QLocale& locale, QObject* pParent)
      : QStyledItemDelegate(pParent), m_locale(locale), m_sPattern(ShortDateTimePattern(locale)) {}

protected:
  void initStyleOption(QStyleOptionViewItem* pOption, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(pOption, index);
    const auto* pModel = qobject_cast<const QFileSystemModel*>(index.model());
    if (pModel == nullptr) return;
    const QDateTime time = pModel->lastModified(index);
    if (time.isValid()) pOption->text = m_locale.toString(time, m_sPattern);
  }

private:
  QLocale m_locale;
  QString m_sPattern;
};

// Grows a shown dialog by nMore pixels, no wider than its screen, and keeps it on that screen.
void Widen(QWidget& dlg, int nMore) {
  if (nMore <= 0 || !dlg.isVisible() || dlg.screen() == nullptr) return;
  const QRect rcScreen = dlg.screen()->availableGeometry();
  const int nFrame = dlg.frameGeometry().width() - dlg.width();
  QRect rc = dlg.geometry();
  const int nWidth = std::min(rc.width() + nMore, rcScreen.width() - nFrame);
  if (nWidth <= rc.width()) return;
  rc.adjust(-(nWidth - rc.width()) / 2, 0, 0, 0);
  rc.setWidth(nWidth);
  if (rc.right() + nFrame > rcScreen.right()) rc.moveRight(rcScreen.right() - nFrame);
  if (rc.left() < rcScreen.left()) rc.moveLeft(rcScreen.left());
  dlg.setGeometry(rc);
}

// No heading of the file dialog's detail view is cut, nor a cell of its size, type and date
// columns for the folder shown; the name column may elide a long name. Columns that no longer
// fit widen the dialog, as far as its screen allows.
void FitColumns(QFileDialog& dlg) {
  auto* pView = dlg.findChild<QTreeView*>("treeView");
  QHeaderView* pHeader = pView != nullptr ? pView->header() : nullptr;
  if (pHeader == nullptr) return;
  const int nMargin = 2 * pHeader->style()->pixelMetric(QStyle::PM_HeaderMargin) +
                      pHeader->style()->pixelMetric(QStyle::PM_HeaderMarkSize);
  // The widest cell of a column, as the view measures it (through its base, where it is public).
  const QAbstractItemView& cells = *pView;
  int nTotal = 0;
  for (int i = 0; i < pHeader->count(); ++i) {
    if (pHeader->isSectionHidden(i)) continue;
    const QString sLabel = pHeader->model()->headerData(i, Qt::Horizontal).toString();
    int nWidth = pHeader->fontMetrics().horizontalAdvance(sLabel) + nMargin;
    if (i != kNameColumn) nWidth = std::max(nWidth, cells.sizeHintForColumn(i));
    if (pHeader->sectionSize(i) < nWidth) pHeader->resizeSection(i, nWidth);
    nTotal += pHeader->sectionSize(i);
  }
  Widen(dlg, nTotal - pView->viewport()->width());
}

// Runs a modal box or dialog, then gives the keyboard back to the window that had it, its focus where it
// was, as the desktop does when a box closes. Without a window manager nothing else would: the
// box's window takes the keyboard with it.
int ExecGivingKeyboardBack(QDialog& box) {
  const QPointer<QWidget> pActive = QApplication::activeWindow();
  const int nResult = box.exec();
  if (pActive != nullptr && pActive->isVisible()) pActive->activateWindow();
  return nResult;
}

class CQtPromptService final : public vx::IPromptService {
public:
  int ShowMessage(const vx::MessagePrompt& prompt) override {
    // The buttons speak the language of the thread that asks.
    std::vector<std::pair<int, QString>> answers;
    for (int id : vx::MessageBoxButtons(prompt.nType))
      answers.emplace_back(id, vx::ui::ToQt(vx::ui::UiString(vx::ui::IDS_BUTTON_FIRST + static_cast<UINT>(id))));
    return vx::ui::CallOnUi([&] {
      QMessageBox box(OwnerWidget(prompt.hWndOwner));
      CString caption = prompt.sCaption;
      if (caption.IsEmpty() && AfxGetApp() != nullptr && AfxGetApp()->m_pszAppName != nullptr) caption = AfxGetApp()->m_pszAppName;
      box.setWindowTitle(vx::ui::ToQt(caption));
      box.setText(Breakable(vx::ui::ToQt(prompt.sText)));
      CPlainCopy plainCopy(vx::ui::ToQt(prompt.sText));
      box.installEventFilter(&plainCopy);
      switch (prompt.nType & MB_ICONMASK) {
        case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
        case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
        case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
        case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
        default: break;
      }
      const int defaultAnswer = vx::MessageBoxDefaultAnswer(prompt.nType);
      const int cancelAnswer = vx::MessageBoxCancelAnswer(prompt.nType);
      std::vector<std::pair<QPushButton*, int>> buttons;
      for (const auto& [id, sText] : answers) {
        QPushButton* b = box.addButton(sText, QMessageBox::ActionRole);
        buttons.emplace_back(b, id);
        if (id == defaultAnswer) box.setDefaultButton(b);
        if (id == cancelAnswer) box.setEscapeButton(b);
      }
      vx::ui::WaitCursor(0);
      ExecGivingKeyboardBack(box);
      for (auto& [b, id] : buttons)
        if (box.clickedButton() == b) return id;
      return cancelAnswer;
    });
  }

  vx::FileAnswer ShowFileDialog(const vx::FilePrompt& prompt) override {
    const LANGID lang = GetThreadUILanguage();
    CFileTypes types(vx::ui::ToQt(vx::ui::UiString(vx::ui::IDS_FOLDER_TYPE)));
    return vx::ui::CallOnUi([&] {
      FollowLanguage(lang);
      QFileDialog dlg(OwnerWidget(prompt.hWndOwner), vx::ui::ToQt(prompt.sTitle), vx::ui::ToQt(prompt.sInitialFolder));
      dlg.setOption(QFileDialog::DontUseNativeDialog);
      dlg.setIconProvider(&types);
      dlg.setAcceptMode(prompt.bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
      dlg.setFileMode(prompt.bOpen ? (prompt.IsMultiSelect() ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile)
                                   : QFileDialog::AnyFile);
      dlg.setOption(QFileDialog::DontConfirmOverwrite, !prompt.IsOverwritePrompt());
      const QStringList filters = QtFilters(prompt.sFilter);
      if (!filters.isEmpty()) dlg.setNameFilters(filters);
      if (prompt.nFilterIndex >= 1 && prompt.nFilterIndex <= static_cast<DWORD>(filters.size()))
        dlg.selectNameFilter(filters.at(static_cast<qsizetype>(prompt.nFilterIndex) - 1));
      if (!prompt.sDefaultExt.IsEmpty()) dlg.setDefaultSuffix(vx::ui::ToQt(prompt.sDefaultExt));
      if (!prompt.sFileName.IsEmpty()) dlg.selectFile(vx::ui::ToQt(prompt.sFileName));
      if (auto* pView = dlg.findChild<QTreeView*>("treeView"))
        pView->setItemDelegateForColumn(kDateColumn, new CLocalDates(DateLocale(lang), pView));
      if (auto* pModel = dlg.findChild<QFileSystemModel*>())
        QObject::connect(pModel, &QFileSystemModel::directoryLoaded, &dlg, [&dlg] { FitColumns(dlg); });
      FitColumns(dlg);
      vx::FileAnswer answer;
      if (ExecGivingKeyboardBack(dlg) != QDialog::Accepted) return answer;
      for (const QString& f : dlg.selectedFiles()) answer.paths.push_back(vx::ui::FromQt(f));
      answer.bOk = !answer.paths.empty();
      return answer;
    });
  }

  vx::FolderAnswer BrowseForFolder(const vx::FolderPrompt& prompt) override {
    const LANGID lang = GetThreadUILanguage();
    return vx::ui::CallOnUi([&] {
      FollowLanguage(lang);
      vx::FolderAnswer answer;
      const QString dir = QFileDialog::getExistingDirectory(OwnerWidget(prompt.hWndOwner), vx::ui::ToQt(prompt.sTitle),
                                                            vx::ui::ToQt(prompt.sStartFolder));
      answer.bOk = !dir.isEmpty();
      answer.sFolder = vx::ui::FromQt(dir);
      return answer;
    });
  }

  vx::ColorAnswer ChooseColor(const vx::ColorPrompt& prompt) override {
    const LANGID lang = GetThreadUILanguage();
    return vx::ui::CallOnUi([&] {
      FollowLanguage(lang);
      const COLORREF c = prompt.crInitial;
      const QColor chosen = QColorDialog::getColor(QColor(GetRValue(c), GetGValue(c), GetBValue(c)), OwnerWidget(prompt.hWndOwner));
      vx::ColorAnswer answer;
      answer.bOk = chosen.isValid();
      if (answer.bOk)
        answer.crColor = RGB(static_cast<BYTE>(chosen.red()), static_cast<BYTE>(chosen.green()), static_cast<BYTE>(chosen.blue()));
      return answer;
    });
  }

  UINT TrackPopupMenu(const vx::MenuPrompt& prompt) override {
    return vx::ui::CallOnUi([&] {
      QMenu menu(OwnerWidget(prompt.hWndOwner));
      Fill(menu, prompt.items);
      QAction* chosen = menu.exec(QPoint(prompt.ptScreen.x, prompt.ptScreen.y));
      return chosen != nullptr ? chosen->data().toUInt() : 0u;
    });
  }

  INT_PTR DoModal(const vx::DialogPrompt& prompt) override {
    return vx::ui::CallOnUi([&]() -> INT_PTR {
      auto* pDialog = static_cast<CDialog*>(prompt.pDialog);
      if (!pDialog->BeginModal(prompt)) return -1;
      pDialog->RunModalLoop();
      return pDialog->EndModal();
    });
  }

private:
  static void Fill(QMenu& menu, const std::vector<vx::MenuItem>& items) {
    for (const vx::MenuItem& item : items) {
      if (item.bSeparator) {
        menu.addSeparator();
      } else if (!item.subItems.empty()) {
        QMenu* sub = menu.addMenu(vx::ui::ToQt(item.sText));
        sub->setEnabled(item.bEnabled != FALSE);
        Fill(*sub, item.subItems);
      } else {
        QAction* a = menu.addAction(vx::ui::ToQt(item.sText));
        a->setData(item.nId);
        a->setEnabled(item.bEnabled != FALSE);
        a->setCheckable(item.bChecked != FALSE);
        a->setChecked(item.bChecked != FALSE);
      }
    }
  }
};

}  // namespace

void AfxInstallQtPrompts() {
  static CQtPromptService service;
  vx::SetPromptService(&service);
}
