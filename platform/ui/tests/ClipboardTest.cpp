// The clipboard: plain text to and from the system clipboard (Qt's, which the offscreen platform
// keeps inside the process), from the user-interface thread and from a worker; misuse refused.
#include <ui/Ui.h>

#include <gtest/gtest.h>
#include <testing/HangGuard.h>

#include <QClipboard>
#include <QGuiApplication>

#include <atomic>
#include <cstring>
#include <thread>

namespace {

// Tests the clipboard functions from both sides: text set through them is read back through Qt's
// clipboard, and text set through Qt is read back through them. PutText and ClipboardText each
// open and close the clipboard themselves, so neither works while it is already open. The last
// test calls the functions in the wrong state and then uses its memory block again.
HGLOBAL TextBlock(const char* text) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
  std::memcpy(GlobalLock(h), text, std::strlen(text) + 1);
  GlobalUnlock(h);
  return h;
}

// Failures come back as text that a comparison will show: "(not opened)" when opening fails, an
// empty string when there is no text.
CString ClipboardText() {
  CString text;
  if (!OpenClipboard(nullptr)) return "(not opened)";
  if (HANDLE h = GetClipboardData(CF_TEXT)) {
    text = static_cast<const char*>(GlobalLock(h));
    GlobalUnlock(h);
  }
  CloseClipboard();
  return text;
}

// Once SetClipboardData succeeds the block belongs to the clipboard, so it is not freed here.
void PutText(const char* text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(EmptyClipboard());
  HGLOBAL h = TextBlock(text);
  EXPECT_EQ(SetClipboardData(CF_TEXT, h), h);
  EXPECT_TRUE(CloseClipboard());
}

TEST(Clipboard, TextRoundTripsThroughTheSystemClipboard) {
  PutText("焊盘 U1-3\r\nnet GND");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("焊盘 U1-3\r\nnet GND"));

  QGuiApplication::clipboard()->setText("from another program");
  EXPECT_STREQ(ClipboardText(), "from another program");

  std::atomic<bool> done{false};
  CString fromWorker;
  std::thread worker([&] {
    PutText("set by a worker");
    fromWorker = ClipboardText();
    done = true;
  });
  // Qt's clipboard belongs to the user-interface thread, so this thread keeps handling messages
  // while the worker runs, and joins only afterwards.
  AfxPumpMessagesUntil([&] { return done.load(); }, vx::test::kHangGuardMs);
  worker.join();
  EXPECT_STREQ(fromWorker, "set by a worker");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "set by a worker");
}

TEST(Clipboard, MisuseIsRefusedAndLeavesTheBlockWithItsOwner) {
  HGLOBAL h = TextBlock("kept");
  EXPECT_EQ(SetClipboardData(CF_TEXT, h), nullptr);  // not open
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_FALSE(CloseClipboard());
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(OpenClipboard(nullptr));        // open already
  EXPECT_EQ(SetClipboardData(2, h), nullptr);  // not text
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  EXPECT_TRUE(CloseClipboard());
  // The refused calls took no ownership, so the test can still read the block and must free it
  // itself.
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(h)), "kept");
  GlobalUnlock(h);
  EXPECT_EQ(GlobalFree(h), nullptr);
}

}  // namespace
