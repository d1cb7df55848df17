// Window grabs into PNG files.
#include "WindowGrab.h"

#include <ui/WinApp.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

#include <string>

namespace vx::test {

namespace {
QWidget* WidgetOf(CWnd* pWnd) {
  return pWnd != nullptr && pWnd->m_hWnd != nullptr ? reinterpret_cast<QWidget*>(pWnd->m_hWnd) : nullptr;
}
}  // namespace

BOOL GrabWindowToPng(CWnd* pWnd, const char* path) {
  BOOL ok = FALSE;
  AfxRunOnUiThread([&] {
    QWidget* w = WidgetOf(pWnd);
    if (w != nullptr)
      ok = w->grab().save(QString::fromUtf8(path), "PNG");
  });
  return ok;
}

BOOL GrabScreenOfWindowToPng(CWnd* pWnd, const char* path) {
  BOOL ok = FALSE;
  AfxRunOnUiThread([&] {
    QWidget* w = WidgetOf(pWnd);
    QScreen* screen = w != nullptr ? w->screen() : nullptr;
    if (screen == nullptr)
      return;
    const QPoint origin = w->mapToGlobal(QPoint(0, 0));
    ok = screen->grabWindow(0, origin.x(), origin.y(), w->width(), w->height()).save(QString::fromUtf8(path), "PNG");
  });
  return ok;
}

BOOL ShowTooltipOf(CWnd* pWnd) {
  BOOL ok = FALSE;
  AfxRunOnUiThread([&] {
    QWidget* w = WidgetOf(pWnd);
    if (w == nullptr || w->toolTip().isEmpty()) return;
    QToolTip::showText(w->mapToGlobal(QPoint(w->width() / 2, w->height())), w->toolTip(), w);
    ok = TRUE;
  });
  return ok;
}

void GrabNextModalToPng(const char* path, int nDelayMs, CModalGrab* pGrab) {
  const std::string file(path);
  AfxRunOnUiThread([file, nDelayMs, pGrab] {
    QTimer::singleShot(nDelayMs, [file, pGrab] {
      QWidget* w = QApplication::activeModalWidget();
      if (w == nullptr) return;
      QScreen* screen = w->screen();
      const QRect area = w->geometry();
      pGrab->bGrabbed = screen != nullptr && screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                                                 .save(QString::fromStdString(file), "PNG");
      if (auto* pBox = qobject_cast<QMessageBox*>(w)) pGrab->sText = pBox->text().toUtf8().constData();
      pGrab->size = CSize(area.width(), area.height());
      if (auto* pDialog = qobject_cast<QDialog*>(w)) {
        pDialog->reject();
      } else {
        w->close();
      }
    });
  });
}

}  // namespace vx::test
