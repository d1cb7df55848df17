// The sample docking frame: bars, panes and command routing, accelerators against an edit that
// takes its keys, the status bar, popup menus with the frame's hook, a colour button, the
// customise dialog, a pane's tab text, the stored layout across restarts, and held panes.
#include "FrameFixture.h"
#include "SampleDialog.h"

#include <DialogScript.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <testing/HangGuard.h>
#include <ui/BCGPColorMenuButton.h>
#include <ui/BCGPGlobalData.h>
#include <ui/BCGPMenuBar.h>
#include <ui/BCGPPopupMenu.h>
#include <ui/BCGPToolbarButton.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace sample {
namespace {

using FrameTest = FrameFixture;

// Delivers one key press straight to the widget behind the window handle, with no release after
// it. sendEvent is synchronous, so the effects of the key can be checked on the next line. The
// text argument is what an edit would insert; keys such as F3 pass an empty one.
void Key(CWnd& wnd, int qtKey, const char* text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  auto* w = reinterpret_cast<QWidget*>(wnd.m_hWnd);
  QKeyEvent press(QEvent::KeyPress, qtKey, mods, QString::fromUtf8(text));
  QApplication::sendEvent(w, &press);
}

// Searches depth first: an item is compared before its own submenu, and the submenu before the
// next sibling. The text must match exactly, with its "&" marks, so "&Save" is found and "Save" is
// not. The pointer leads into the caller's vector and is good only as long as that vector is; null
// means no match at any depth.
const vx::MenuItem* FindItem(const std::vector<vx::MenuItem>& items, const char* text) {
  for (const vx::MenuItem& i : items) {
    if (i.sText == text) return &i;
    if (const vx::MenuItem* sub = FindItem(i.subItems, text)) return sub;
  }
  return nullptr;
}

// Follows a command from three starting points: sent to the frame, clicked on the pane's own
// toolbar, and asked for its state by the update pass. The command lists kept by the view, the
// pane and the frame tell which of them handled it.
TEST_F(FrameTest, BarsAndPanesRouteCommandsToViewPaneAndFrame) {
  CSampleFrame* f = Start();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->m_wndToolBar.GetCount(), 5);
  EXPECT_GE(CBCGPToolBar::GetCmdImage(57601), 0);
  CString tip, flyBy;
  ASSERT_TRUE(CBCGPToolBar::GetCommandTexts(57601, tip, flyBy));
  EXPECT_STREQ(tip, "Open");
  EXPECT_STREQ(flyBy, "Open a document");
  EXPECT_EQ(f->m_wndMenuBar.GetCount(), 2);
  EXPECT_EQ(f->m_wndStatusBar.GetCount(), 4);

  EXPECT_EQ(f->m_wndLayer.GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
  EXPECT_TRUE(f->m_wndLayer.IsTabbed());
  EXPECT_TRUE(f->m_wndOutput.IsTabbed());
  EXPECT_FALSE(f->m_wndPreview.IsTabbed());
  EXPECT_EQ(f->m_wndPreview.GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));

  // A command reaches the view first; the pane's locked toolbar sends its commands to the pane.
  f->SendMessage(WM_COMMAND, ID_BROWSE_NET);
  auto* pView = dynamic_cast<CSampleView*>(f->GetActiveView());
  ASSERT_NE(pView, nullptr);
  EXPECT_EQ(pView->m_nBrowse, 1);
  f->m_wndLayer.m_wndToolBar.OnClickButton(0);
  // The pane's list holds the command once and the frame's list stays empty, so the click was
  // neither passed on nor handled twice.
  EXPECT_EQ(f->m_wndLayer.m_commands, std::vector<UINT>{ID_PANE_ZOOM});
  EXPECT_TRUE(f->m_commands.empty());

  // Update handlers: the pane disables its button; unhandled frame buttons are disabled.
  f->UpdateControlBars();
  // TBBS_DISABLED is one bit among the style flags, so it is masked out before the comparison.
  // Button 0 of the same toolbar has a handler and must stay enabled, which shows that the pass
  // did not simply disable the whole bar.
  EXPECT_NE(f->m_wndLayer.m_wndToolBar.GetButton(1)->m_nStyle & TBBS_DISABLED, 0u);
  EXPECT_EQ(f->m_wndLayer.m_wndToolBar.GetButton(0)->m_nStyle & TBBS_DISABLED, 0u);
  EXPECT_EQ(f->m_wndToolBar.GetButton(f->m_wndToolBar.CommandToIndex(ID_PEN_COLOR))->m_nStyle & TBBS_DISABLED, 0u);
  EXPECT_EQ(f->m_wndToolBar.GetButton(f->m_wndToolBar.CommandToIndex(57603))->m_nStyle & TBBS_DISABLED, 0u)
      << "the document saves";
}

TEST_F(FrameTest, AcceleratorsDoNotFireInAnEditThatTakesItsKeys) {
  CSampleFrame* f = Start();
  ASSERT_NE(f, nullptr);
  auto* pView = dynamic_cast<CSampleView*>(f->GetActiveView());
  ASSERT_NE(pView, nullptr);

  // The plain edit does not claim its keys, so B runs the frame's accelerator: the view counts one
  // browse and the edit stays empty.
  Key(f->m_wndLayer.m_plainEdit, Qt::Key_B, "b");
  EXPECT_EQ(pView->m_nBrowse, 1) << "B is the accelerator of Browse net";
  CString text;
  f->m_wndLayer.m_plainEdit.GetWindowText(text);
  EXPECT_STREQ(text, "");

  // The same key in the edit that claims its keys gives the opposite result: the count stays at 1
  // from the step before, and the letter lands in the text.
  Key(f->m_wndLayer.m_keyEdit, Qt::Key_B, "b");
  EXPECT_EQ(pView->m_nBrowse, 1);
  f->m_wndLayer.m_keyEdit.GetWindowText(text);
  EXPECT_STREQ(text, "b");

  // F3 goes to the frame's own handler rather than the view's, hence the check of the frame's
  // command list here.
  Key(f->m_wndLayer.m_plainEdit, Qt::Key_F3, "");
  EXPECT_EQ(f->m_commands, std::vector<UINT>{ID_FIND_NEXT});
  // Ctrl+B is no accelerator: the key is the edit's.
  Key(f->m_wndLayer.m_plainEdit, Qt::Key_B, "", Qt::ControlModifier);
  EXPECT_EQ(pView->m_nBrowse, 1);
}

// A dialog of the frame keeps its keys as the desktop's dialog manager does: a letter that is a
// frame shortcut types itself, with Shift or without, and so does any other key the frame has an
// accelerator for; Enter and Escape end the dialog and nothing else. The modal dialog, a page of
// a modal sheet and a modeless dialog alike, which takes every printable key.
TEST_F(FrameTest, KeysTypedInADialogOfTheFrameStayInTheDialog) {
  CSampleFrame* f = Start();
  ASSERT_NE(f, nullptr);
  auto* pView = dynamic_cast<CSampleView*>(f->GetActiveView());
  ASSERT_NE(pView, nullptr);
  const CResourceScope scope(Resources());
  // Types the frame's shortcut letters and F3 into the field, then the key that ends the dialog.
  const auto typeAndEnd = [&](CDialogDriver& d, int nField, const char* pszEnd) {
    // The field is emptied first so that the text can be compared whole. It must be read before
    // the ending key is sent, because that key closes the dialog the field belongs to.
    d.Item(nField)->SetWindowText("");
    d.Keys(nField, "bBb");
    Key(*d.Item(nField), Qt::Key_F3, "");
    EXPECT_STREQ(d.Text(nField), "bBb");
    d.Keys(nField, pszEnd);
  };
  struct EndCase {
    const char* pszKey;
    INT_PTR nResult;
  };
  // Both ways of ending run the same typing, and the result code tells them apart. A fresh dialog
  // and a fresh sheet are made in each round, so nothing typed under Enter is left over for
  // Escape.
  for (const EndCase& c : {EndCase{"\r", IDOK}, EndCase{"\x1b", IDCANCEL}}) {
    SCOPED_TRACE(c.nResult == IDOK ? "Enter" : "Escape");
    CSampleDialog dlg;
    Prompts().ExpectDialog(IDD_SAMPLE, DriveDialog([&](CDialogDriver& d) {
                             // The dialog's parent is the frame, which is what puts the frame's
                             // accelerators within reach of keys typed in the dialog.
                             EXPECT_EQ(d.Dialog()->GetParent(), f);
                             typeAndEnd(d, IDC_NAME, c.pszKey);
                           }));
    EXPECT_EQ(dlg.DoModal(), c.nResult);
    // Enter copies the field into the member, giving "bBb"; Escape leaves the member at "pad"
    // although the field already showed the typed text.
    EXPECT_STREQ(dlg.m_sName, c.nResult == IDOK ? "bBb" : "pad");

    CPropertyPage page(IDD_PAGE_GRID);
    CPropertySheet sheet("Settings");
    sheet.AddPage(&page);
    Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                             // The driver handed in belongs to the sheet, while the field sits on
                             // the active page, so the page gets a driver of its own. The sheet's
                             // driver is still needed to see that the key typed in the page ended
                             // the whole sheet.
                             CDialogDriver grid(sheet.GetActivePage());
                             typeAndEnd(grid, 1101, c.pszKey);
                             EXPECT_TRUE(d.Ended());
                           }));
    EXPECT_EQ(sheet.DoModal(), c.nResult);
    EXPECT_EQ(m_app.Frame(), f) << "the frame is still there";
  }

  CSampleDialog modeless;
  ASSERT_TRUE(modeless.Create(IDD_SAMPLE, f));
  modeless.ShowWindow(SW_SHOW);
  // Every printable key, with Shift and without, types itself in the modeless dialog's field.
  std::string sPrintable;
  // Space to tilde are the 95 printable ASCII characters, upper and lower case B among them. The
  // loop can end because '~' is 126, one below the largest value of a signed char.
  for (char c = ' '; c <= '~'; ++c) sPrintable += c;
  CDialogDriver d(&modeless);
  d.Item(IDC_WIDTH)->SetWindowText("");
  d.Keys(IDC_WIDTH, sPrintable.c_str());
  EXPECT_STREQ(d.Text(IDC_WIDTH), sPrintable.c_str());
  modeless.DestroyWindow();

  // Checked once at the end for the whole test: "bBb" and F3 were typed four times, in two dialogs
  // under two endings, and the printable run held both cases of B. A single key that escaped to
  // the frame would show in one of these two.
  EXPECT_EQ(pView->m_nBrowse, 0) << "B is the frame's accelerator of Browse net";
  EXPECT_TRUE(f->m_commands.empty()) << "F3 is the frame's accelerator of Find next";
}

// Walks the progress pane through its whole life, from zero width to a running bar and back, then
// tries pane indexes outside the bar and double clicks with and without permission.
TEST_F(FrameTest, StatusBarPanesProgressAndDoubleClick) {
  CSampleFrame* f = Start();
  ASSERT_NE(f, nullptr);
  CBCGPStatusBar& bar = f->m_wndStatusBar;
  const int progress = bar.CommandToIndex(ID_INDICATOR_PROGRESS);
  ASSERT_EQ(progress, 1);
  EXPECT_EQ(bar.GetPaneWidth(progress), 0);
  EXPECT_NE(bar.GetPaneStyle(0) & SBPS_STRETCH, 0u);

  bar.SetPaneWidth(progress, 100);
  bar.EnablePaneProgressBar(progress, 100);
  for (int i = 1; i <= 3; ++i) bar.SetPaneProgress(progress, i);
  EXPECT_TRUE(bar.IsProgressBarShown(progress));
  EXPECT_EQ(bar.GetPaneProgress(progress), 3);
  // The total is 100, so a position of 250 is stored as 100 and not as given.
  bar.SetPaneProgress(progress, 250);
  EXPECT_EQ(bar.GetPaneProgress(progress), 100) << "a position beyond the total is held at the total";
  // A total of -1 takes the progress bar away again. The pane then reports -1 as its progress,
  // which keeps "no bar" apart from a bar standing at 0.
  bar.EnablePaneProgressBar(progress, -1);
  bar.SetPaneWidth(progress, 0);
  EXPECT_FALSE(bar.IsProgressBarShown(progress));
  EXPECT_EQ(bar.GetPaneProgress(progress), -1);

  f->SetMessageText("Drilling");
  EXPECT_STREQ(bar.GetPaneText(0), "Drilling");
  // The bar has four panes, 0 to 3. Setting a text at 9 is refused with FALSE, and reading at -1
  // gives an empty text, so callers need no range check of their own.
  EXPECT_FALSE(bar.SetPaneText(9, "lost"));
  EXPECT_STREQ(bar.GetPaneText(-1), "");
  const int lastWidth = bar.GetPaneWidth(3);
  // Index 4 is the first one past the end. The last pane's width is compared because it would be
  // the one to change if the index were clamped.
  bar.SetPaneWidth(4, 50);
  EXPECT_EQ(bar.GetPaneWidth(3), lastWidth) << "an index out of range changes nothing";

  bar.OnPaneDoubleClick(bar.CommandToIndex(ID_INDICATOR_UNIT));
  EXPECT_EQ(f->m_commands, std::vector<UINT>{ID_INDICATOR_UNIT});
  // With double clicks off, a click on another pane sends nothing, so the list still holds just
  // the one command from before.
  bar.EnablePaneDoubleClick(FALSE);
  bar.OnPaneDoubleClick(bar.CommandToIndex(ID_INDICATOR_X));
  EXPECT_EQ(f->m_commands.size(), 1u);
}

// Alt with the key a title marks opens that title's popup, the mark inside brackets too; a key
// no title marks, an escaped "&&", or the key without Alt opens none (an unexpected popup would
// fail the test).
TEST_F(FrameTest, AltWithTheKeyATitleMarksOpensItsPopup) {
  CSampleFrame* f = Start();
  ASSERT_NE(f, nullptr);
  // Builds the message by hand and gives it to the frame's PreTranslateMessage, whose result tells
  // whether the frame took the key. The key presses above go through Qt and give no such answer.
  const auto press = [f](UINT nMessage, UINT nKey) {
    MSG msg{};
    msg.hwnd = f->GetSafeHwnd();
    msg.message = nMessage;
    msg.wParam = nKey;
    return f->PreTranslateMessage(&msg);
  };
  std::vector<std::string> opened;
  // Queues one expected popup and records its first item's text, cut at a tab or backslash so that
  // a shortcut shown after the name does not matter. Without such a character find_first_of gives
  // npos and the whole text is kept. The result 0 chooses nothing.
  const auto expectPopup = [&opened] {
    Prompts().ExpectMenu([&opened](const vx::MenuPrompt& p) {
      const std::string sFirst = p.items.empty() ? "" : p.items.front().sText.GetString();
      opened.push_back(sFirst.substr(0, sFirst.find_first_of("\t\\")));
      return 0u;
    });
  };
  // Keys as the keyboard gives them, through the application's pre-translation.
  expectPopup();
  Key(*f, Qt::Key_V, "v", Qt::AltModifier);
  expectPopup();
  Key(*f, Qt::Key_F, "f", Qt::AltModifier);
  // No popup is queued for this key or the next: Q is marked by no title, and F comes without Alt.
  // The count of 2 after them covers the two popups expected above.
  Key(*f, Qt::Key_Q, "q", Qt::AltModifier);
  Key(*f, Qt::Key_F, "f");
  EXPECT_EQ(opened.size(), 2u);

  CMenu menu;
  CMenu file;
  CMenu both;
  ASSERT_TRUE(menu.CreateMenu() && file.CreatePopupMenu() && both.CreatePopupMenu());
  file.AppendMenu(MF_STRING, ID_FILE_OPEN, "打开(&O)...");
  both.AppendMenu(MF_STRING, ID_FILE_SAVE, "Save");
  // Detach gives the popup's handle up to the parent menu, so the local CMenu no longer destroys
  // it when it goes out of scope. In "Q&&A" the doubled sign stands for a literal ampersand, so A
  // is not a marked key.
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(both.Detach()), "Q&&A");
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file.Detach()), "文件(&F)");
  f->m_wndMenuBar.CreateFromMenu(menu.m_hMenu);
  EXPECT_FALSE(press(WM_SYSKEYDOWN, 'A'));
  expectPopup();
  EXPECT_TRUE(press(WM_SYSKEYDOWN, 'F'));
  // The entries come in the order the popups opened: View, whose first item is already the pane
  // list, then File, then the popup of the replaced menu.
  EXPECT_EQ(opened, (std::vector<std::string>{"Layer bar", "&New", "打开(&O)..."}));
}

TEST_F(FrameTest, MenuPopupsGoThroughThePromptAfterTheFrameHook) {
  // The file is added before the frame starts, so the list has an entry by the time the File popup
  // is opened.
  m_app.AddToRecentFileList("/tmp/recent.smp");
  CSampleFrame* f = Start();
  ASSERT_NE(f, nullptr);

  Prompts().ExpectMenu([](const vx::MenuPrompt& p) {
    const vx::MenuItem* recent = FindItem(p.items, "&1 /tmp/recent.smp");
    EXPECT_NE(recent, nullptr) << "the recent files replace their placeholder";
    EXPECT_EQ(recent != nullptr ? recent->nId : 0u, static_cast<UINT>(ID_FILE_MRU_FILE1));
    const vx::MenuItem* save = FindItem(p.items, "&Save");
    EXPECT_TRUE(save != nullptr && save->bEnabled);
    return 0u;
  });
  EXPECT_TRUE(f->m_wndMenuBar.ShowPopup(0));

  // The hook replaces the View popup's items by the pane list; the choice reaches the frame.
  Prompts().ExpectMenu([](const vx::MenuPrompt& p) {
    // Two conditions in one: the pane list is there, and the item the menu held before, "Pen
    // colour", is gone. The hook must replace the items and not add to them.
    EXPECT_EQ(FindItem(p.items, "Tool bar") != nullptr && FindItem(p.items, "Pen colour") == nullptr, true);
    const vx::MenuItem* layer = FindItem(p.items, "Layer bar");
    // The returned id is taken as the user's choice and sent as a command. The layer pane was
    // showing, so choosing it hides the pane, which is checked after the popup closes.
    return layer != nullptr ? layer->nId : 0u;
  });
  EXPECT_TRUE(f->m_wndMenuBar.ShowPopup(1));
  EXPECT_EQ(f->m_commands, std::vector<UINT>{ID_PANE_LAYER});
  EXPECT_FALSE(f->m_wndLayer.IsVisible());

  // While toolbars are customised the hook refuses the popup.
  CBCGPToolBar::SetCustomizeMode(TRUE);
  // No prompt is queued for this call or for index 7, which lies past the two titles. Both must
  // return FALSE without opening a popup. Customise mode is a static switch shared by the
  // toolbars, so it is turned off again before going on.
  EXPECT_FALSE(f->m_wndMenuBar.ShowPopup(1));
  CBCGPToolBar::SetCustomizeMode(FALSE);
  EXPECT_FALSE(f->m_wndMenuBar.ShowPopup(7));

  // The toolbar-menu message of a right click on a bar.
  Prompts().ExpectMenu(0u);
  // The message carries the bar's handle in wParam and the point packed into lParam. The prompt
  // queued above answers 0, so the menu opens without any command following.
  f->SendMessage(BCGM_TOOLBARMENU, reinterpret_cast<WPARAM>(f->m_wndToolBar.m_hWnd), MAKELPARAM(40, 40));
  EXPECT_EQ(f->m_nToolbarMenus, 1);
  Settle();
}

// A hidden toolbar can always come back: its holder shows the bar's name (also a name given after
// the bar docked), a right click on the
// holder asks the frame for its menu of bars instead of a list of the layout's own, and a submenu
// is offered to the frame's hook before it shows, as its menu is, so a placeholder there is
// filled with the bars too.
TEST_F(FrameTest, TheToolbarIsNamedAndTheFramesMenuOfBarsIsEverywhere) {
  CSampleFrame* f = Start();
  ASSERT_NE(f, nullptr);
  f->m_wndToolBar.SetWindowText("Main tools");
  // The bar's widget sits inside a QToolBar of the main window, its holder. The holder's title
  // must follow the bar's text even though the text is set after docking.
  auto* pHolder = qobject_cast<QToolBar*>(reinterpret_cast<QWidget*>(f->m_wndToolBar.m_hWnd)->parentWidget());
  ASSERT_NE(pHolder, nullptr);
  EXPECT_EQ(pHolder->windowTitle().toStdString(), "Main tools");

  Prompts().ExpectMenu([](const vx::MenuPrompt& p) {
    EXPECT_NE(FindItem(p.items, "Tool bar"), nullptr);
    // Choosing the bar's own id toggles it, and the bar is showing, so it gets hidden. The second
    // half of the test depends on that hidden state.
    return static_cast<UINT>(AFX_IDW_TOOLBAR);
  });
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(1, 1), pHolder->mapToGlobal(QPoint(1, 1)));
  QApplication::sendEvent(pHolder, &click);
  EXPECT_EQ(f->m_nToolbarMenus, 1);
  EXPECT_FALSE(f->m_wndToolBar.IsVisible());

  CMenu menu;
  CMenu bars;
  ASSERT_TRUE(menu.CreatePopupMenu() && bars.CreatePopupMenu());
  // The item starts out with the placeholder's id. After the hook has run, the item of the same
  // text must carry the toolbar's id, which proves that the entry was replaced and not merely left
  // in place.
  bars.AppendMenu(MF_STRING, ID_PLACEHOLDER, "Tool bar");
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(bars.Detach()), "Bars");
  Prompts().ExpectMenu([](const vx::MenuPrompt& p) {
    const vx::MenuItem* pItem = FindItem(p.items, "Tool bar");
    // The item is enabled and unchecked because the bar was hidden above. Choosing it toggles the
    // bar back to visible.
    EXPECT_TRUE(pItem != nullptr && pItem->nId == AFX_IDW_TOOLBAR && pItem->bEnabled && !pItem->bChecked);
    EXPECT_NE(FindItem(p.items, "Layer bar"), nullptr) << "the placeholder in the submenu is replaced";
    return pItem != nullptr ? pItem->nId : 0u;
  });
  auto* pPopup = new CBCGPPopupMenu;
  EXPECT_TRUE(pPopup->Create(f, 10, 10, menu.m_hMenu));
  EXPECT_TRUE(f->m_wndToolBar.IsVisible());
  Settle();
}

TEST_F(FrameTest, ColourMenuButtonReplacesAToolbarButton) {
  CSampleFrame* f = Start();
  ASSERT_NE(f, nullptr);
  // A local object that serves as a pattern. The bar builds its own button from it, so the checks
  // below fetch the button from the bar and do not look at this one.
  CBCGPColorMenuButton colour(ID_PEN_COLOR, "Pen colour");
  colour.EnableAutomaticButton("Automatic", RGB(0, 255, 0));
  colour.EnableOtherButton("Other...");
  colour.EnableTearOff(35024, 5, 2);
  // ReplaceButton returns how many buttons it replaced: 1 here, and 0 further down for a command
  // that is not on the bar.
  ASSERT_EQ(f->m_wndToolBar.ReplaceButton(ID_PEN_COLOR, colour), 1);
  const int index = f->m_wndToolBar.CommandToIndex(ID_PEN_COLOR);
  auto* pButton = dynamic_cast<CBCGPColorMenuButton*>(f->m_wndToolBar.GetButton(index));
  ASSERT_NE(pButton, nullptr) << "the replacement is made by its run-time class";
  EXPECT_EQ(pButton->GetVertDockColumns(), 5);
  EXPECT_EQ(pButton->GetTearOffID(), 35024u);
  EXPECT_EQ(f->m_wndToolBar.ReplaceButton(12345, colour), 0);

  // Makes a prompt handler that picks the item with the given text. It captures the bare pointer,
  // which is sound here because the callers pass string literals.
  auto choose = [](const char* text) {
    return [text](const vx::MenuPrompt& p) {
      const vx::MenuItem* item = FindItem(p.items, text);
      EXPECT_NE(item, nullptr) << text;
      return item != nullptr ? item->nId : 0u;
    };
  };
  // Two prompts are queued for one click: the menu, where "Other..." is picked, and the colour
  // dialog that this choice opens. The chosen colour can then be read by command id, without the
  // button.
  Prompts().ExpectMenu(choose("Other...")).ExpectColor(RGB(1, 2, 3));
  f->m_wndToolBar.OnClickArrow(index);
  EXPECT_EQ(CBCGPColorMenuButton::GetColorByCmdID(ID_PEN_COLOR), RGB(1, 2, 3));
  Prompts().ExpectMenu(choose("Automatic"));
  f->m_wndToolBar.OnClickArrow(index);
  EXPECT_EQ(pButton->GetColor(), RGB(0, 255, 0));
  // Both choices sent the button's command. The cancelled colour dialog below must add no third
  // one and must leave the automatic colour in place.
  EXPECT_EQ(f->m_commands, (std::vector<UINT>{ID_PEN_COLOR, ID_PEN_COLOR}));
  Prompts().ExpectMenu(choose("Other...")).ExpectColorCancel();
  f->m_wndToolBar.OnClickArrow(index);
  EXPECT_EQ(pButton->GetColor(), RGB(0, 255, 0));
  EXPECT_EQ(f->m_commands.size(), 2u);
  Settle();
}

TEST_F(FrameTest, CustomiseDialogHidesShowsAndResetsToolbars) {
  CSampleFrame* f = Start();
  ASSERT_NE(f, nullptr);
  // One button is removed beforehand so that a reset has something to undo: the count goes from 5
  // to 4 and must be back at 5 after the dialog.
  f->m_wndToolBar.RemoveButton(0);
  ASSERT_EQ(f->m_wndToolBar.GetCount(), 4);
  // The handler has to be queued before the command is sent, because the dialog runs within
  // SendMessage and the script acts on it there. By the time SendMessage returns the dialog has
  // ended, so the checks that follow see its final effect on the bar.
  Prompts().ExpectDialog(0, vx::test::DriveDialog([](vx::test::CDialogDriver& d) {
                           EXPECT_TRUE(CBCGPToolBar::IsCustomizeMode());
                           d.Choose(1000, "Standard");
                           d.Press(1003);
                           d.Press(1002);
                           d.Press(IDCANCEL);
                         }));
  f->SendMessage(WM_COMMAND, ID_CUSTOMIZE);
  EXPECT_FALSE(CBCGPToolBar::IsCustomizeMode());
  EXPECT_EQ(f->m_wndToolBar.GetCount(), 5);
  EXPECT_FALSE(f->m_wndToolBar.IsVisible());
}

// The bars take their state as soon as the frame has shown, not a timer period later: the layer
// pane's Clear button, which the pane's handler disables, is disabled once the first events are
// done.
TEST_F(FrameTest, BarsTakeTheirStateAsSoonAsTheFrameShows) {
  // There is no call of UpdateControlBars in this test: the button must already be disabled by
  // what happens during the start itself.
  CSampleFrame* f = Start();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->IsWindowVisible());
  EXPECT_NE(f->m_wndLayer.m_wndToolBar.GetButton(1)->m_nStyle & TBBS_DISABLED, 0u);
}

// Buttons changed under a hold (holds nest) are built into the bar's widgets once, at the end of
// the outer hold; a toolbar loaded from its resource is built with every button.
TEST_F(FrameTest, ButtonChangesUnderAHoldBuildTheBarAtItsEnd) {
  CSampleFrame* f = Start();
  ASSERT_NE(f, nullptr);
  CBCGPToolBar& bar = f->m_wndToolBar;
  auto* pWidgets = reinterpret_cast<QWidget*>(bar.m_hWnd)->findChild<QToolBar*>();
  ASSERT_NE(pWidgets, nullptr);
  // The Qt toolbar may hold actions that are not buttons of the bar, so the test compares
  // differences and not plain counts.
  const qsizetype nShown = pWidgets->actions().size();
  const int nButtons = bar.GetCount();
  {
    const CBCGPToolBar::CLayoutHold outer(&bar);
    {
      const CBCGPToolBar::CLayoutHold inner(&bar);
      bar.InsertSeparator();
      bar.InsertButton(CBCGPToolbarButton(ID_PEN_COLOR, -1, "Pen colour"));
    }
    // The inner hold has ended here but the outer one has not, so neither the separator nor the
    // new button may appear yet. Once the outer hold ends, both show up together as two more
    // actions.
    EXPECT_EQ(pWidgets->actions().size(), nShown);
  }
  EXPECT_EQ(pWidgets->actions().size(), nShown + 2);
  const QList<QAction*> actions = pWidgets->actions();
  EXPECT_EQ(std::count_if(actions.begin(), actions.end(), [](QAction* a) { return a->text() == "Pen colour"; }), 1);
  ASSERT_TRUE(bar.LoadToolBar(IDR_PANE_TOOLBAR, 0, 0, TRUE));
  EXPECT_GT(bar.GetCount(), 0);
  // Loading replaces the buttons, so the counts change, but the number of actions beyond the
  // buttons must not. With 5 buttons and 6 actions before, for example, a bar loaded with 3
  // buttons would need 4 actions.
  EXPECT_EQ(pWidgets->actions().size() - bar.GetCount(), nShown - nButtons);
}

TEST_F(FrameTest, MalformedToolbarsAndIndexesKeepTheBar) {
  CSampleFrame* f = Start();
  ASSERT_NE(f, nullptr);
  CBCGPToolBar& bar = f->m_wndToolBar;
  // A damaged resource and a missing one both fail before the current buttons are touched, so the
  // bar keeps its five.
  EXPECT_FALSE(bar.LoadToolBar(IDR_BAD_TOOLBAR));
  EXPECT_FALSE(bar.LoadToolBar(999));
  EXPECT_EQ(bar.GetCount(), 5);
  // The valid indexes are 0 to 4. Reads outside them give null, removing gives FALSE, and a click
  // at 42 has no result to check, so the test relies on the call simply returning.
  EXPECT_EQ(bar.GetButton(5), nullptr);
  EXPECT_EQ(bar.GetButton(-1), nullptr);
  EXPECT_FALSE(bar.RemoveButton(17));
  bar.OnClickButton(42);
  EXPECT_EQ(LoadAccelerators(nullptr, MAKEINTRESOURCE(IDR_BAD_ACCEL)), nullptr);
  EXPECT_EQ(LoadAccelerators(nullptr, MAKEINTRESOURCE(999)), nullptr);
}

TEST_F(FrameTest, StandardBarCommandsShowAndHideTheBars) {
  CSampleFrame* f = Start();
  ASSERT_NE(f, nullptr);
  for (CBCGPBaseControlBar* bar :
       {static_cast<CBCGPBaseControlBar*>(&f->m_wndToolBar), static_cast<CBCGPBaseControlBar*>(&f->m_wndStatusBar)}) {
    // The control id of a standard bar is also the command that shows and hides it, so one id
    // serves for the message, the menu item and the lookup.
    const UINT id = static_cast<UINT>(bar->GetDlgCtrlID());
    ASSERT_TRUE(bar->IsVisible()) << id;
    f->SendMessage(WM_COMMAND, id);
    EXPECT_FALSE(bar->IsVisible()) << id;
    Prompts().ExpectMenu([id](const vx::MenuPrompt& p) {
      const vx::MenuItem* item = FindItem(p.items, id == AFX_IDW_TOOLBAR ? "Tool bar" : "Status bar");
      // A missing item passes as well, because this check is only about the mark: a hidden bar
      // must not be shown as checked.
      EXPECT_TRUE(item == nullptr || !item->bChecked);
      return id;
    });
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, id, id == AFX_IDW_TOOLBAR ? "Tool bar" : "Status bar");
    // The frame is the target of the menu, so the id returned by the prompt reaches it as a
    // command and toggles the bar back on.
    m_app.GetContextMenuManager()->ShowPopupMenu(menu.m_hMenu, 10, 10, f);
    EXPECT_TRUE(bar->IsVisible()) << id;
  }
  Settle();
}

// A drop-down whose popup draws its own content (a list, say), sized by its bar.
class COwnBar : public CBCGPPopupMenuBar {
public:
  // The fixed size is what the popup window must take over; the test reads 160 by 115 back from
  // the bar's rectangle.
  CSize CalcSize(BOOL) override { return CSize(160, 115); }
};

class COwnMenu : public CBCGPPopupMenu {
public:
  // Hands out the menu's own member in place of the default bar, so the bar lives exactly as long
  // as the menu does.
  CBCGPPopupMenuBar* GetMenuBar() override { return &m_ownBar; }
  COwnBar m_ownBar;
};

// The toolbar makes its own copy of a replacement through the run-time class, so a button type
// needs the dynamic-create macros and a default constructor. Without them the copy would not be a
// COwnButton, and the override of CreatePopupMenu would be lost.
class COwnButton : public CBCGPToolbarMenuButton {
  DECLARE_DYNCREATE(COwnButton)

public:
  COwnButton() : CBCGPToolbarMenuButton(ID_BROWSE_NET, nullptr, -1, "Browse") {}
  // The button has no menu handle, since its popup brings its own content. An empty menu therefore
  // has to be allowed explicitly.
  BOOL IsEmptyMenuAllowed() const override { return TRUE; }
  // Returning null means that no popup opens, which is how the arrow is kept quiet while toolbars
  // are customised.
  CBCGPPopupMenu* CreatePopupMenu() override { return CBCGPToolBar::IsCustomizeMode() ? nullptr : new COwnMenu; }
};

IMPLEMENT_DYNCREATE(COwnButton, CBCGPToolbarMenuButton)

TEST_F(FrameTest, MenuButtonOpensAPopupThatDrawsItself) {
  CSampleFrame* f = Start();
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->m_wndToolBar.ReplaceButton(ID_BROWSE_NET, COwnButton()), 1);
  const int index = f->m_wndToolBar.CommandToIndex(ID_BROWSE_NET);
  auto* pButton = dynamic_cast<COwnButton*>(f->m_wndToolBar.GetButton(index));
  ASSERT_NE(pButton, nullptr);
  EXPECT_TRUE(pButton->m_bDrawDownArrow);

  CBCGPToolBar::SetCustomizeMode(TRUE);
  f->m_wndToolBar.OnClickArrow(index);
  EXPECT_EQ(CBCGPPopupMenu::GetActiveMenu(), nullptr);
  CBCGPToolBar::SetCustomizeMode(FALSE);

  f->m_wndToolBar.OnClickArrow(index);
  auto* pMenu = dynamic_cast<COwnMenu*>(CBCGPPopupMenu::GetActiveMenu());
  ASSERT_NE(pMenu, nullptr);
  EXPECT_EQ(pMenu->GetParentButton(), pButton);
  CRect rc;
  pMenu->m_ownBar.GetWindowRect(&rc);
  EXPECT_EQ(rc.Width(), 160);
  EXPECT_EQ(rc.Height(), 115);
  pMenu->CloseMenu();
  EXPECT_EQ(CBCGPPopupMenu::GetActiveMenu(), nullptr);
  // The button's own part still sends its command.
  f->m_wndToolBar.OnClickButton(index);
  EXPECT_EQ(dynamic_cast<CSampleView*>(f->GetActiveView())->m_nBrowse, 1);
}

TEST_F(FrameTest, BarsTakeTheReplacedBarFont) {
  // The font must be replaced before Start, as the bars take it over while they are created. A
  // negative lfHeight gives the character height in pixels, so -12 is read back as a pixel size of
  // 12.
  LOGFONT lf{};
  lf.lfHeight = -12;
  std::strcpy(lf.lfFaceName, "DejaVu Sans");
  globalData.fontRegular.DeleteObject();
  ASSERT_TRUE(globalData.fontRegular.CreateFontIndirect(&lf));
  CSampleFrame* f = Start();
  // The global font is dropped right after the start and before the assertion, so a failed start
  // does not leave it behind for the tests that follow.
  globalData.fontRegular.DeleteObject();
  ASSERT_NE(f, nullptr);
  for (CWnd* bar : {static_cast<CWnd*>(&f->m_wndToolBar), static_cast<CWnd*>(&f->m_wndStatusBar),
                    static_cast<CWnd*>(&f->m_wndLayer)}) {
    const QFont font = reinterpret_cast<QWidget*>(bar->m_hWnd)->font();
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_EQ(font.family(), "DejaVu Sans");
  }
}

TEST_F(FrameTest, PanesDockAndAutoHideAtEverySide) {
  CSampleFrame* f = Start();
  ASSERT_NE(f, nullptr);
  CBCGPDockingControlBar& pane = f->m_wndPreview;
  for (DWORD side : {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM}) {
    // The old alignment bits are cleared before the new side is set; otherwise two sides would be
    // set at once. DockControlBar then places the pane by this style.
    pane.SetBarStyle((pane.GetBarStyle() & ~static_cast<DWORD>(CBRS_ALIGN_ANY)) | side);
    f->DockControlBar(&pane);
    EXPECT_EQ(pane.GetCurrentAlignment(), side);
    EXPECT_TRUE(pane.SetAutoHideMode(TRUE, side)) << side;
    EXPECT_TRUE(pane.IsAutoHideMode());
    EXPECT_FALSE(pane.IsSlidOut());
    EXPECT_TRUE(pane.IsVisible()) << "an auto-hidden pane still shows its edge tab";
    // Sliding out shows an auto-hidden pane without ending auto-hide. Turning the mode off must
    // bring the pane back to the side it was docked at before.
    pane.SlideOut();
    EXPECT_TRUE(pane.IsSlidOut());
    EXPECT_TRUE(pane.SetAutoHideMode(FALSE, side));
    EXPECT_FALSE(pane.IsAutoHideMode());
    EXPECT_EQ(pane.GetCurrentAlignment(), side);
  }
  // From here on the frame permits the left side alone. The refused request must also leave the
  // pane's mode as it was.
  f->EnableAutoHideBars(CBRS_ALIGN_LEFT);
  EXPECT_FALSE(pane.SetAutoHideMode(TRUE, CBRS_ALIGN_RIGHT)) << "the frame allows auto-hide on the left only";
  EXPECT_FALSE(pane.IsAutoHideMode());
}

// A pane with a tab text keeps its tab as narrow as its name while its title grows; the pane
// beside it keeps its tab whole too.
TEST_F(FrameTest, ATabTextStaysOnTheTabWhileThePaneTitleGrows) {
  CSampleFrame* f = Start();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->m_wndOutput.IsTabbed());
  // The tab text is set apart from the window text, so the long title that follows must not widen
  // the tab. The labels are checked twice, because tabbed and auto-hidden panes show their tabs in
  // different places.
  f->m_wndOutput.SetTabText("Output");
  f->m_wndOutput.SetWindowText("Output - the long name of what the pane shows just now");
  f->UpdateControlBars();
  Settle();
  vx::test::ExpectNoLabelCut(f, "tabbed");
  EXPECT_TRUE(f->m_wndOutput.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT));
  Settle();
  vx::test::ExpectNoLabelCut(f, "auto-hidden");
}

// A pane or toolbar destroyed before its frame, by going out of scope or by DestroyWindow, leaves
// the frame's lists: the frame then stores its layout and closes without calling it.
TEST_F(FrameTest, ABarDestroyedBeforeItsFrameLeavesItsLists) {
  CSampleFrame* f = Start();
  ASSERT_NE(f, nullptr);
  const size_t nPanes = f->GetPanes().size();
  const size_t nToolBars = f->GetToolBars().size();
  {
    // The inner scope ends the lives of both bars while the frame is still open. Events are
    // settled inside it, so the docking is complete before the destructors run.
    CBCGPDockingControlBar scoped;
    ASSERT_TRUE(scoped.Create("Scoped", f, CRect(0, 0, 120, 80), TRUE, 4711, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    f->DockControlBar(&scoped);
    CBCGPToolBar bar;
    ASSERT_TRUE(bar.Create(f, WS_CHILD | WS_VISIBLE | CBRS_TOP, 4712));
    f->DockControlBar(&bar);
    EXPECT_EQ(f->GetPanes().size(), nPanes + 1);
    EXPECT_EQ(f->GetToolBars().size(), nToolBars + 1);
    Settle();
  }
  EXPECT_EQ(f->GetPanes().size(), nPanes);
  EXPECT_EQ(f->GetToolBars().size(), nToolBars);
  CBCGPDockingControlBar destroyed;
  ASSERT_TRUE(destroyed.Create("Destroyed", f, CRect(0, 0, 120, 80), TRUE, 4713, WS_CHILD | WS_VISIBLE | CBRS_RIGHT));
  // Creating the pane is enough to enter it in the frame's list; this one is never docked.
  EXPECT_EQ(f->GetPanes().size(), nPanes + 1);
  // Here the window goes but the object stays until the end of the test, so the frame must drop
  // the pane with its window and not wait for the destructor.
  destroyed.DestroyWindow();
  EXPECT_EQ(f->GetPanes().size(), nPanes);
  Settle();
  EXPECT_TRUE(Close()) << "the frame stores its layout as it closes";
}

struct PaneState {
  bool layerTabbed, outputAutoHidden, previewVisible, previewTabbed;
};

// The values are listed in the order of the struct's fields. As all four are bools, a swapped pair
// would still compile and quietly test the wrong pane.
PaneState StateOf(CSampleFrame* f) {
  return {f->m_wndLayer.IsTabbed() != FALSE, f->m_wndOutput.IsAutoHideMode() != FALSE,
          f->m_wndPreview.IsVisible() != FALSE, f->m_wndPreview.IsTabbed() != FALSE};
}

TEST_F(FrameTest, LayoutSurvivesARestartAndDeletingSettingsResetsIt) {
  CSampleFrame* f = Start();
  ASSERT_NE(f, nullptr);
  f->m_wndOutput.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT);
  f->m_wndPreview.AttachToTabWnd(&f->m_wndLayer, BCGP_DM_SHOW);
  Settle();
  ASSERT_TRUE(Close());

  // Close ends the previous frame, so f is taken anew after each start and the old pointer must
  // not be used again.
  f = Start();
  ASSERT_NE(f, nullptr);
  PaneState s = StateOf(f);
  EXPECT_TRUE(s.outputAutoHidden);
  EXPECT_TRUE(s.layerTabbed);
  EXPECT_TRUE(s.previewTabbed);
  EXPECT_TRUE(s.previewVisible);
  f->m_wndOutput.SlideOut();
  EXPECT_TRUE(f->m_wndOutput.IsSlidOut());
  // Slides the pane back in before closing, so the stored state is that of an auto-hidden pane at
  // rest.
  f->m_wndOutput.SlideOut(FALSE);
  f->ShowControlBar(&f->m_wndPreview, FALSE, FALSE, FALSE);
  ASSERT_TRUE(Close());

  f = Start();
  ASSERT_NE(f, nullptr);
  s = StateOf(f);
  EXPECT_TRUE(s.outputAutoHidden);
  EXPECT_FALSE(s.previewVisible);
  EXPECT_EQ(f->m_wndLayer.GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
  ASSERT_TRUE(Close());

  // The settings are cleared between Close and Start, when no frame is open that could store its
  // layout over the cleared ones.
  ClearSettings();
  f = Start();
  ASSERT_NE(f, nullptr);
  s = StateOf(f);
  EXPECT_FALSE(s.outputAutoHidden);
  EXPECT_TRUE(s.previewVisible);
  EXPECT_FALSE(s.previewTabbed);
  EXPECT_TRUE(f->m_wndOutput.IsTabbed());
}

// A start that changes no pane stores no layout, over one another run may have stored; a pane
// changed is stored at the next idle moment, before the window closes.
TEST_F(FrameTest, ALayoutIsStoredWhenChangedOnly) {
  // Tells whether a layout is in the settings, whatever its content. The data comes in a buffer
  // the caller must free with delete[]; if nothing is stored the pointer stays null, which
  // delete[] accepts.
  const auto stored = [this] {
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    const BOOL bStored = m_app.GetProfileBinary("Settings\\Frame", "MainWindowState", &pData, &nBytes);
    delete[] pData;
    return bStored != FALSE;
  };
  ClearSettings();
  CSampleFrame* f = Start();
  ASSERT_NE(f, nullptr);
  f->UpdateControlBars();
  ASSERT_TRUE(Close());
  EXPECT_FALSE(stored());
  f = Start();
  ASSERT_NE(f, nullptr);
  f->UpdateControlBars();
  f->ShowControlBar(&f->m_wndPreview, FALSE, FALSE, FALSE);
  f->UpdateControlBars();
  // This has to be checked before Close, since a layout found afterwards could just as well have
  // been stored by the closing itself.
  EXPECT_TRUE(stored()) << "kept when made";
  ASSERT_TRUE(Close());
  f = Start();
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->m_wndPreview.IsVisible());
}

TEST_F(FrameTest, StoredLayoutWithUnknownPanesAbsurdSizesOrBadDataIsSkipped) {
  CSampleFrame* first = Start();
  ASSERT_NE(first, nullptr);
  // The layout is saved by hand because a start that changes nothing stores none, and the records
  // written below need a valid window state beside them.
  ASSERT_TRUE(first->SaveDockState("Settings\\Frame"));
  ASSERT_TRUE(Close());
  // A record holds the pane's id, two flags, the alignment, the width and the height. The first
  // has its auto-hide flag set but an absurd width of 99999, the second names an unknown pane, the
  // third is no record at all, and the last has a width of -3. Reading must go on past each of
  // them.
  m_app.WriteProfileString("Settings\\Frame", "Panes",
                           "32780:1:1:4096:99999:5;999:1:0:4096:100:100;garbage;32779:1:0:4096:-3:80;");
  CSampleFrame* f = Start();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->m_wndOutput.IsAutoHideMode()) << "the pane's flags apply; only its size is refused";
  EXPECT_TRUE(f->m_wndPreview.IsVisible());
  ASSERT_TRUE(Close());

  BYTE junk[] = {1, 2, 3, 4, 5};
  // The bytes are not a window state that can be restored. The next start must come up with the
  // built-in layout, where the output pane is tabbed and not auto-hidden.
  m_app.WriteProfileBinary("Settings\\Frame", "MainWindowState", junk, sizeof(junk));
  f = Start();
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->m_wndOutput.IsAutoHideMode()) << "a malformed state keeps the built-in layout";
  EXPECT_TRUE(f->m_wndOutput.IsTabbed());
}

// Fails for each shown pane, beside a tab group's, too small to show a line of what it holds.
void ExpectPanesShown(CSampleFrame* f, const std::string& sWhere) {
  for (CBCGPDockingControlBar* p : f->GetPanes()) {
    // Hidden panes have no size worth checking, and a tabbed pane shares its place with its group,
    // so both are passed over.
    if (!p->IsWindowVisible() || p->IsTabbed()) continue;
    CRect rc;
    p->GetWindowRect(&rc);
    EXPECT_GE(rc.Width(), 60) << sWhere << ": pane " << p->GetDlgCtrlID();
    EXPECT_GE(rc.Height(), 60) << sWhere << ": pane " << p->GetDlgCtrlID();
  }
}

// A layout stored by a frame whose window was squeezed (a shown pane held at no size) gives way
// to the built-in layout at load; the panes keep their stored flags.
TEST_F(FrameTest, AStoredLayoutWithASqueezedPaneIsRepairedAtLoad) {
  CSampleFrame* f = Start();
  ASSERT_NE(f, nullptr);
  f->m_wndOutput.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT);
  vx::test::ForceWindowSize(f, 120, 90);
  Settle();
  auto* main = reinterpret_cast<QWidget*>(f->m_hWnd)->findChild<QMainWindow*>();
  ASSERT_NE(main, nullptr);
  // The state is taken directly from the Qt main window while it is squeezed to 120 by 90, so it
  // holds the cramped sizes themselves.
  const QByteArray squeezed = main->saveState();
  std::string records;
  for (CBCGPDockingControlBar* p : f->GetPanes()) {
    CRect rc;
    p->GetWindowRect(&rc);
    // Writes a record for each pane in the stored format: shown, its real auto-hide flag and
    // alignment, its current width, and a height of 0. The output pane gives "1" as its third
    // field, and that flag must survive the repair.
    records += std::to_string(p->GetDlgCtrlID()) + ":1:" + (p->IsAutoHideMode() ? "1" : "0") + ":" +
               std::to_string(p->GetCurrentAlignment()) + ":" + std::to_string(rc.Width()) + ":" + "0;";
  }
  // The frame is closed before the settings are written, so that nothing it stores while closing
  // can replace the squeezed layout.
  ASSERT_TRUE(Close());
  m_app.WriteProfileBinary("Settings\\Frame", "MainWindowState",
                           reinterpret_cast<LPBYTE>(const_cast<char*>(squeezed.data())),
                           static_cast<UINT>(squeezed.size()));
  m_app.WriteProfileString("Settings\\Frame", "Panes", records.c_str());
  f = Start();
  ASSERT_NE(f, nullptr);
  // The window is made large enough for panes of 60 pixels, so a pane still too small afterwards
  // comes from the stored layout and not from lack of room.
  f->MoveWindow(0, 0, 900, 700);
  Settle();
  EXPECT_TRUE(f->m_wndOutput.IsAutoHideMode());
  ExpectPanesShown(f, "loaded");
}

// A pane that counts the commands and notifications that reach it.
class CCountingPane : public CBCGPDockingControlBar {
public:
  BOOL OnCommand(WPARAM, LPARAM) override {
    ++m_nCommands;
    return TRUE;
  }
  BOOL OnNotify(WPARAM, LPARAM, LRESULT* pResult) override {
    *pResult = 0;
    ++m_nNotifies;
    return TRUE;
  }
  int m_nCommands = 0;
  int m_nNotifies = 0;
};

class CPressCounter : public CWnd {
public:
  void OnLButtonDown(UINT, CPoint) override { ++m_nPresses; }
  int m_nPresses = 0;
};

// Starts at -1 so that a call of Enable(FALSE), which gives 0, can be told from no call at all.
struct CEnableCmdUI : CCmdUI {
  void Enable(BOOL bOn) override { m_nEnabled = bOn ? 1 : 0; }
  int m_nEnabled = -1;
};

// The hold test is a plain function pointer and cannot capture a local, so the flag it reads has
// to be global.
std::atomic<bool> g_bHeld{false};
BOOL Held() {
  return g_bHeld.load() ? TRUE : FALSE;
}

TEST(HeldPanes, TakeNoInputAndRunKeptWorkOnceReleased) {
  // Takes the static hold test away again even when an ASSERT leaves the test early. It is
  // declared first and so destroyed last, after the panes and windows below.
  struct Unhold {
    ~Unhold() { CBCGPDockingControlBar::SetHoldTest(nullptr); }
  } unhold;
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "Owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 200), nullptr, 0));
  CCountingPane pane;
  ASSERT_TRUE(pane.Create("Pane", &owner, CRect(0, 0, 200, 200), TRUE, 100, WS_CHILD | WS_VISIBLE));
  CPressCounter inside;
  CPressCounter outside;
  ASSERT_TRUE(inside.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &pane, 1));
  ASSERT_TRUE(outside.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(250, 0, 300, 50), &owner, 2));
  // Sends the same four messages each time: a press inside the pane, a press beside it, a command
  // and a notification. The test runs it once held and once released and compares the counters.
  auto act = [&] {
    inside.SendMessage(WM_LBUTTONDOWN, 0, 0);
    outside.SendMessage(WM_LBUTTONDOWN, 0, 0);
    pane.SendMessage(WM_COMMAND, 7, 0);
    NMHDR hdr{};
    pane.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&hdr));
  };
  std::vector<std::string> log;
  CBCGPDockingControlBar::SetHoldTest(&Held);
  pane.RunWhenFree(1, [&] { log.push_back("at once"); });
  EXPECT_EQ(log, std::vector<std::string>{"at once"}) << "not held: the work runs at once";

  g_bHeld = true;
  act();
  log.clear();
  pane.RunWhenFree(1, [&] { log.push_back("first"); });
  pane.RunWhenFree(2, [&] { log.push_back("second"); });
  // Key 1 is already waiting, so this replaces its work but keeps its place in line: after the
  // release "first again" runs before "second", and "first" does not run.
  pane.RunWhenFree(1, [&] { log.push_back("first again"); });
  CEnableCmdUI ui;
  ui.m_nID = 7;
  EXPECT_TRUE(pane.OnCmdMsg(7, CN_UPDATE_COMMAND_UI, &ui));
  // The condition is never true, so this pumps messages for the full 60 ms and gives kept work
  // every chance to run too early.
  AfxPumpMessagesUntil([] { return false; }, 60);
  EXPECT_TRUE(log.empty()) << "kept while held";
  EXPECT_EQ(ui.m_nEnabled, 0);
  EXPECT_EQ(inside.m_nPresses, 0);
  EXPECT_EQ(outside.m_nPresses, 1) << "windows outside the panes are not held";
  EXPECT_EQ(pane.m_nCommands + pane.m_nNotifies, 0);

  g_bHeld = false;
  // The kept work runs from the message loop and not at the moment the flag changes, so the test
  // waits for both entries, with a time limit against hanging.
  ASSERT_TRUE(AfxPumpMessagesUntil([&] { return log.size() == 2; }, vx::test::kHangGuardMs));
  EXPECT_EQ(log, (std::vector<std::string>{"first again", "second"})) << "one run per key, in the order kept";
  act();
  // One press, one command and one notification in total, although act ran twice: input that
  // arrives during a hold is dropped, while work given to RunWhenFree is kept.
  EXPECT_EQ(inside.m_nPresses, 1);
  EXPECT_EQ(pane.m_nCommands, 1);
  EXPECT_EQ(pane.m_nNotifies, 1);

  g_bHeld = true;
  {
    CCountingPane gone;
    ASSERT_TRUE(gone.Create("Gone", &owner, CRect(0, 0, 100, 100), TRUE, 101, WS_CHILD | WS_VISIBLE));
    gone.RunWhenFree(1, [&] { log.push_back("gone"); });
    // The window is destroyed while its work is still waiting. The pumping after the release shows
    // that the work went with the pane, as the log stays at two entries.
    gone.DestroyWindow();
  }
  g_bHeld = false;
  AfxPumpMessagesUntil([] { return false; }, 100);
  EXPECT_EQ(log.size(), 2u) << "a destroyed pane's work never runs";
  owner.DestroyWindow();
}

}  // namespace
}  // namespace sample
