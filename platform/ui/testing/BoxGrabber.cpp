// The message box grabber of the screenshot tests.
#include "BoxGrabber.h"

#include <base/Language.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace vx::test {

// While a path is queued, a 20 ms timer looks for an active modal message box, keeps its text,
// saves its picture and clicks an answer; with no path queued, the box is left open and
// unanswered.
LANGID LanguageOf(const std::string& sLanguage) {
  if (sLanguage == "zh-CN") return vx::kLangSimplifiedChinese;
  if (sLanguage == "zh-TW") return vx::kLangTraditionalChinese;
  return vx::kLangEnglish;
}

namespace {

QAbstractButton* AnswerOf(QMessageBox* pBox) {
  const QList<QAbstractButton*> buttons = pBox->buttons();
  for (QAbstractButton* pButton : buttons) {
    if (pBox->buttonRole(pButton) == QMessageBox::ActionRole &&
        pButton != static_cast<QAbstractButton*>(pBox->defaultButton()))
      return pButton;
  }
  // Reached when no button other than the default has ActionRole; a box without buttons gives null
  // and is not clicked.
  return buttons.isEmpty() ? nullptr : buttons.first();
}

}  // namespace

CBoxGrabber::CBoxGrabber() {
  QObject::connect(&m_timer, &QTimer::timeout, [this] {
    auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (pBox == nullptr || m_paths.empty()) return;
    m_texts.push_back(pBox->text().remove(QChar(0x200B)).toStdString());  // without its shown breaks
    pBox->grab().save(QString::fromStdString(m_paths.front()));
    // The path goes before the click, so a box opened while the click is handled takes the next
    // one.
    m_paths.pop_front();
    if (QAbstractButton* pAnswer = AnswerOf(pBox)) pAnswer->click();
  });
  m_timer.start(20);
}

}  // namespace vx::test
