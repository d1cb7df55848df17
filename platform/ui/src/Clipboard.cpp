// The clipboard on Qt's: the text goes through QClipboard on the user-interface thread, and the
// blocks handed in or out are owned here until the clipboard is closed.
#include <ui/Clipboard.h>

#include "UiThread.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Moves CF_TEXT between global memory blocks and Qt's clipboard, with a process-wide open flag and
// a list of owned blocks, both guarded by this mutex. A caller opens, then empties, sets or gets,
// then closes; those three refuse to work while closed, and closing frees each listed block. The
// mutex is released before a call goes to the user-interface thread, so waiting for that thread
// cannot deadlock on it.
std::mutex g_mutex;
bool g_bOpen = false;
std::vector<HGLOBAL> g_owned;  // blocks the clipboard took or gave out while open

QClipboard* SystemClipboard() {
  // A plain QCoreApplication, or none at all, gives null, so each caller tests the result.
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr ? QGuiApplication::clipboard()
                                                                                 : nullptr;
}

bool IsOpen() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_bOpen;
}

void Own(HGLOBAL hMem) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_owned.push_back(hMem);
}

}  // namespace

BOOL OpenClipboard(HWND) {
  std::lock_guard<std::mutex> lock(g_mutex);
  // Opens do not nest: a second one fails until CloseClipboard, even on the same thread.
  if (g_bOpen) return FALSE;
  g_bOpen = TRUE;
  return TRUE;
}

BOOL CloseClipboard() {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_bOpen) return FALSE;
  // Handles from GetClipboardData die here too, so a caller must copy the text out before closing.
  for (HGLOBAL h : g_owned) GlobalFree(h);
  g_owned.clear();
  g_bOpen = FALSE;
  return TRUE;
}

BOOL EmptyClipboard() {
  if (!IsOpen()) return FALSE;
  return vx::ui::CallOnUi([] {
    QClipboard* clipboard = SystemClipboard();
    if (clipboard != nullptr) clipboard->clear();
    return clipboard != nullptr ? TRUE : FALSE;
  });
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem) {
  if (uFormat != CF_TEXT || !IsOpen()) return nullptr;
  const auto* text = static_cast<const char*>(GlobalLock(hMem));
  if (text == nullptr) return nullptr;
  // The block's size bounds the scan, so text that fills the block without a terminating zero is
  // still read correctly.
  const QString value = QString::fromUtf8(text, static_cast<qsizetype>(strnlen(text, GlobalSize(hMem))));
  GlobalUnlock(hMem);
  const bool set = vx::ui::CallOnUi([&] {
    QClipboard* clipboard = SystemClipboard();
    if (clipboard != nullptr) clipboard->setText(value);
    return clipboard != nullptr;
  });
  if (!set) return nullptr;
  // Ownership passes only on success; after each null return above, the caller still owns hMem.
  Own(hMem);
  return hMem;
}

HANDLE GetClipboardData(UINT uFormat) {
  if (uFormat != CF_TEXT || !IsOpen()) return nullptr;
  const QByteArray text = vx::ui::CallOnUi([] {
    QClipboard* clipboard = SystemClipboard();
    const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    return data != nullptr && data->hasText() ? data->text().toUtf8() : QByteArray();
  });
  // A null array means there was no text to be had; an empty one that is not null goes on and
  // yields a block of one zero byte.
  if (text.isNull()) return nullptr;
  // The extra byte takes the zero that ends a QByteArray's data: "abc" needs 4 bytes.
  HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(text.size()) + 1);
  if (hMem == nullptr) return nullptr;
  std::memcpy(GlobalLock(hMem), text.constData(), static_cast<size_t>(text.size()) + 1);
  GlobalUnlock(hMem);
  Own(hMem);
  return hMem;
}

BOOL IsClipboardFormatAvailable(UINT uFormat) {
  if (uFormat != CF_TEXT) return FALSE;
  return vx::ui::CallOnUi([] {
    QClipboard* clipboard = SystemClipboard();
    const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    return data != nullptr && data->hasText() ? TRUE : FALSE;
  });
}
