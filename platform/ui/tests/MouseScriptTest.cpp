// The mouse and key script of the tests: what a window's handlers get from it, the key state they
// read, and the pointer position it leaves for GetCursorPos.
#include <MouseScript.h>
#include <ui/Ui.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Logs each input message with its point or character and whether Ctrl was down.
class CInputLog : public CWnd {
public:
  void OnMouseMove(UINT nFlags, CPoint pt) override { Note("move", nFlags, pt); }
  void OnLButtonDown(UINT nFlags, CPoint pt) override { Note("ldown", nFlags, pt); }
  void OnLButtonUp(UINT nFlags, CPoint pt) override { Note("lup", nFlags, pt); }
  void OnLButtonDblClk(UINT nFlags, CPoint pt) override { Note("ldbl", nFlags, pt); }
  void OnRButtonDown(UINT nFlags, CPoint pt) override { Note("rdown", nFlags, pt); }
  void OnRButtonUp(UINT nFlags, CPoint pt) override { Note("rup", nFlags, pt); }
  // The character is cut to one byte, so the log is fit for plain ASCII such as 'x' and '+'.
  void OnChar(UINT nChar, UINT, UINT) override { m_log.push_back(std::string("char ") + static_cast<char>(nChar)); }
  // The command ID is in the low word of wParam. TRUE marks the command as handled.
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    m_log.push_back("command " + std::to_string(LOWORD(wParam)));
    return TRUE;
  }

  std::vector<std::string> m_log;

private:
  void Note(const char* pszWhat, UINT nFlags, CPoint pt) {
    std::string s = std::string(pszWhat) + " " + std::to_string(pt.x) + "," + std::to_string(pt.y);
    // Ctrl is noted only when the message flag and GetKeyState agree; a negative key state means
    // that the key is down. A script that set just one of the two would fail the comparison.
    if ((nFlags & MK_CONTROL) != 0 && ::GetKeyState(VK_CONTROL) < 0) s += " ctrl";
    m_log.push_back(s);
  }
};

using Log = std::vector<std::string>;

TEST(MouseScript, SendsTheMessagesOfAPersonsInput) {
  CInputLog wnd;
  // The window stands away from the screen's origin, so client and screen points differ and a
  // mix-up would show in the GetCursorPos check.
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(30, 40, 230, 190), nullptr, 0));
  vx::test::CMouseScript script(&wnd);
  // The clicks take no point of their own: they happen where the last MoveTo left the pointer.
  script.MoveTo(CPoint(12, 34)).LeftClick().RightClick();
  EXPECT_EQ(wnd.m_log, (Log{"move 12,34", "ldown 12,34", "lup 12,34", "rdown 12,34", "rup 12,34"}));
  CPoint ptScreen(12, 34);
  wnd.ClientToScreen(&ptScreen);
  POINT ptCursor{};
  ::GetCursorPos(&ptCursor);
  EXPECT_EQ(CPoint(ptCursor), ptScreen);

  wnd.m_log.clear();
  // A double click is four messages: down, up, then the second press as a double-click message,
  // and up. Ctrl stays held until HoldCtrl(false), so only the last click is logged without it.
  script.HoldCtrl(true).MoveTo(CPoint(5, 6)).DoubleClick().HoldCtrl(false).LeftClick();
  EXPECT_EQ(wnd.m_log, (Log{"move 5,6 ctrl", "ldown 5,6 ctrl", "lup 5,6 ctrl", "ldbl 5,6 ctrl", "lup 5,6 ctrl",
                            "ldown 5,6", "lup 5,6"}));

  wnd.m_log.clear();
  script.Char('x').Char('+').Command(33001);
  EXPECT_EQ(wnd.m_log, (Log{"char x", "char +", "command 33001"}));
  wnd.DestroyWindow();
}

}  // namespace
