// CBoxGrabber: while it lives, each real message box that opens is saved to the next path queued
// and then closed: a question with its non-default answer (No), a box with a single button with
// that button. The texts of the boxes are kept in order.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <deque>
#include <string>
#include <vector>

namespace importtest {

class CBoxGrabber {
public:
  CBoxGrabber() {
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (pBox == nullptr || m_paths.empty()) return;
      m_texts.push_back(pBox->text().toStdString());
      pBox->grab().save(QString::fromStdString(m_paths.front()));
      m_paths.pop_front();
      Close(pBox);
    });
    m_timer.start(20);
  }
  void Next(const std::string& sPath) { m_paths.push_back(sPath); }
  std::vector<std::string> m_texts;

private:
  static void Close(QMessageBox* pBox) {
    QAbstractButton* pDefault = pBox->defaultButton();
    for (QAbstractButton* pButton : pBox->buttons()) {
      if (pBox->buttonRole(pButton) == QMessageBox::ActionRole && pButton != pDefault) {
        pButton->click();
        return;
      }
    }
    if (pBox->buttons().size() == 1) pBox->buttons().front()->click();
  }

  QTimer m_timer;
  std::deque<std::string> m_paths;
};

}  // namespace importtest
