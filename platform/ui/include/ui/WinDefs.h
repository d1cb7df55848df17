// Window handles, message numbers, styles, notification codes and the message structures of
// the window layer. The numbers are the usual Win32 ones, so the system's own message numbers
// (WM_USER + n) and stored style words keep their meaning.
#pragma once

#include <base/WinTypes.h>

// Gives the window layer its shared vocabulary: opaque handle types, the message record, the
// numbers that name messages, styles and notifications, and the structures that notification and
// owner-draw messages point to. A message travels as a number with wParam and lParam, whose
// meaning depends on that number. Style words mix single-bit flags with small enumerated fields,
// so some values must be compared under a mask. Many numbers are reused between groups and mean
// something only together with their message, control class or style word.
struct HWND__;
typedef HWND__* HWND;
// The same handle declarations as the drawing layer's (repeating a typedef is allowed).
struct HICON__;
typedef HICON__* HICON;
// The same type as HICON, so the compiler does not notice a swapped icon and cursor, and functions
// cannot be overloaded on the two.
typedef HICON HCURSOR;
struct HDC__;
typedef HDC__* HDC;
struct HBRUSH__;
typedef HBRUSH__* HBRUSH;
struct HFONT__;
typedef HFONT__* HFONT;
struct HBITMAP__;
typedef HBITMAP__* HBITMAP;
struct HMENU__;
typedef HMENU__* HMENU;
// A plain void pointer, unlike the handles above, whose distinct struct types keep the compiler
// from mixing them up.
typedef void* HINSTANCE;

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
typedef MSG* LPMSG;

// Window messages.
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_GETMINMAXINFO 0x0024
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_SETCURSOR 0x0020
#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#define WM_NOTIFY 0x004E
#define WM_CONTEXTMENU 0x007B
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_CTLCOLOR 0x0019
// These specific colour messages lie 0x0132 above their CTLCOLOR_ kind: 0x0133 - 0x0132 = 1
// (CTLCOLOR_EDIT) and 0x0138 - 0x0132 = 6 (CTLCOLOR_STATIC). Renumbering either group breaks that
// relation.
#define WM_CTLCOLOREDIT 0x0133
#define WM_CTLCOLORLISTBOX 0x0134
#define WM_CTLCOLORBTN 0x0135
#define WM_CTLCOLORDLG 0x0136
#define WM_CTLCOLORSTATIC 0x0138
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSEWHEEL 0x020A
#define WM_CAPTURECHANGED 0x0215
// Numbers from here up to WM_APP are private to a window class, so the same number may mean
// different things to two kinds of control.
#define WM_USER 0x0400
#define WM_APP 0x8000

// Internal messages of the framework.
#define WM_IDLEUPDATECMDUI 0x0363

// Mouse key flags of the mouse messages.
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010
// One notch of the wheel. A turn of 240 is two notches; fine-grained devices can report less than
// 120, so a plain integer division would drop their small steps.
#define WHEEL_DELTA 120

// WM_SIZE kinds.
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

// Window styles.
#define WS_OVERLAPPED 0x00000000L
// Occupies bit 31, so a style word belongs in an unsigned 32-bit type; in a signed one it would
// turn negative.
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// Two bits, WS_BORDER | WS_DLGFRAME. Test it with (style & WS_CAPTION) == WS_CAPTION, because a
// window with only a border also gives a result other than 0.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
// Shares its bit with WS_GROUP, as WS_MAXIMIZEBOX does with WS_TABSTOP. The box meaning applies to
// framed windows with a system menu, the other to controls in a dialog.
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
// Adds up to 0x00CF0000; WS_OVERLAPPED contributes 0, so its presence cannot be tested with a bit
// mask.
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_CHILDWINDOW WS_CHILD
// The WS_EX_ values belong in the separate extended style word. In the ordinary one they would be
// misread: WS_EX_STATICEDGE has the value of WS_GROUP.
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_STATICEDGE 0x00020000L
#define WS_EX_TOOLWINDOW 0x00000080L

// Dialog styles.
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_CENTER 0x0800L
#define DS_CONTROL 0x0400L
#define DS_SHELLFONT (DS_SETFONT | 0x0040L)

// Button styles and notifications.
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_RADIOBUTTON 0x00000004L
#define BS_3STATE 0x00000005L
#define BS_AUTO3STATE 0x00000006L
#define BS_GROUPBOX 0x00000007L
#define BS_AUTORADIOBUTTON 0x00000009L
#define BS_OWNERDRAW 0x0000000BL
// The low four bits hold one button kind as a number, not as flags. For a style of 0x00000083 the
// mask leaves 3, BS_AUTOCHECKBOX, while BS_BITMAP (0x80) stays outside it. Testing single bits
// would take kind 3 for kinds 1 and 2 as well.
#define BS_TYPEMASK 0x0000000FL
#define BS_LEFTTEXT 0x00000020L
#define BS_BITMAP 0x00000080L
#define BS_PUSHLIKE 0x00001000L
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_CLICK 0x00F5
#define BN_CLICKED 0
#define BN_DOUBLECLICKED 5
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002

// Edit styles and notifications.
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_READONLY 0x0800L
#define ES_WANTRETURN 0x1000L
#define ES_NUMBER 0x2000L
#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_LIMITTEXT 0x00C5
#define EM_GETLIMITTEXT 0x00D5
#define EM_EXLIMITTEXT (WM_USER + 53)
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_MAXTEXT 0x0501

// Static styles and notifications.
#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define SS_RIGHT 0x00000002L
#define SS_ICON 0x00000003L
#define SS_BLACKRECT 0x00000004L
#define SS_GRAYRECT 0x00000005L
#define SS_WHITERECT 0x00000006L
#define SS_BLACKFRAME 0x00000007L
#define SS_GRAYFRAME 0x00000008L
#define SS_WHITEFRAME 0x00000009L
#define SS_LEFTNOWORDWRAP 0x0000000CL
#define SS_OWNERDRAW 0x0000000DL
#define SS_BITMAP 0x0000000EL
#define SS_ETCHEDFRAME 0x00000012L
// Five bits wide because SS_ETCHEDFRAME is 0x12; a four-bit mask would leave 2 and turn it into
// SS_RIGHT.
#define SS_TYPEMASK 0x0000001FL
#define SS_NOTIFY 0x00000100L
#define SS_CENTERIMAGE 0x00000200L
#define SS_SUNKEN 0x00001000L
#define STN_CLICKED 0
#define STN_DBLCLK 1

// Combo box styles, notifications and results.
#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
// Equals CBS_SIMPLE | CBS_DROPDOWN numerically but is a kind of its own, so compare the low two
// bits as a whole.
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
// Negative because 0 is a valid item index; check for it before using a result as an index.
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)

// List box styles, notifications and results.
#define LBS_NOTIFY 0x0001L
#define LBS_SORT 0x0002L
#define LBS_MULTIPLESEL 0x0008L
#define LBS_OWNERDRAWFIXED 0x0010L
#define LBS_OWNERDRAWVARIABLE 0x0020L
#define LBS_HASSTRINGS 0x0040L
#define LBS_USETABSTOPS 0x0080L
#define LBS_NOINTEGRALHEIGHT 0x0100L
#define LBS_EXTENDEDSEL 0x0800L
#define LBS_DISABLENOSCROLL 0x1000L
// Includes LBS_SORT, so items appear in sorted order and not in the order they were added.
#define LBS_STANDARD (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SELCANCEL 3
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5
#define CLBN_CHKCHANGE 40
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)

// Scroll bars, sliders, spin buttons and progress bars.
#define SBS_HORZ 0x0000L
#define SBS_VERT 0x0001L
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_LINEUP 0
// The left and right names repeat the up and down values; whether WM_HSCROLL or WM_VSCROLL arrived
// tells the direction.
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
#define SB_THUMBPOSITION 4
// Arrives repeatedly while the thumb is dragged, whereas SB_THUMBPOSITION reports where it was
// released.
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_BOTTOM 7
#define SB_ENDSCROLL 8
#define TBS_HORZ 0x0000
#define TBS_VERT 0x0002
#define TBS_AUTOTICKS 0x0001
#define TBS_NOTICKS 0x0010
#define UDS_WRAP 0x0001
#define UDS_SETBUDDYINT 0x0002
#define UDS_ALIGNRIGHT 0x0004
#define UDS_AUTOBUDDY 0x0010
#define UDS_ARROWKEYS 0x0020
#define UDS_HORZ 0x0040
#define UDS_NOTHOUSANDS 0x0080
#define PBS_SMOOTH 0x01
#define PBS_VERTICAL 0x04

// List view styles.
#define LVS_ICON 0x0000
#define LVS_REPORT 0x0001
#define LVS_SMALLICON 0x0002
#define LVS_LIST 0x0003
// LVS_ICON is 0 and LVS_LIST is 3, so the view kind can only be found by comparing the masked
// value.
#define LVS_TYPEMASK 0x0003
#define LVS_SINGLESEL 0x0004
#define LVS_SHOWSELALWAYS 0x0008
#define LVS_SORTASCENDING 0x0010
#define LVS_SORTDESCENDING 0x0020
#define LVS_EDITLABELS 0x0200
#define LVS_NOCOLUMNHEADER 0x4000
#define LVS_NOSORTHEADER 0x8000
// The LVS_EX_ values form a separate word as well: LVS_EX_CHECKBOXES has the same number as
// LVS_SINGLESEL.
#define LVS_EX_GRIDLINES 0x00000001
#define LVS_EX_CHECKBOXES 0x00000004
#define LVS_EX_FULLROWSELECT 0x00000020

// Tree view styles.
#define TVS_HASBUTTONS 0x0001
#define TVS_HASLINES 0x0002
#define TVS_LINESATROOT 0x0004
#define TVS_EDITLABELS 0x0008
#define TVS_SHOWSELALWAYS 0x0020
#define TVS_CHECKBOXES 0x0100

// Tab control styles.
#define TCS_TABS 0x0000
#define TCS_MULTILINE 0x0200

// Show commands.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWNA 8
#define SW_RESTORE 9

// SetWindowPos flags and insert-after values.
#define SWP_NOSIZE 0x0001
// The SWP_NO flags switch parts off, so flags of 0 move, resize and reorder the window. To move it
// only, pass SWP_NOSIZE | SWP_NOZORDER, which is 0x0005.
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
// This is the null handle, so a null insert-after value asks for the top and does not mean "leave
// the order alone"; SWP_NOZORDER does that. The values below are markers too, not windows to
// dereference.
#define HWND_TOP (reinterpret_cast<HWND>(0))
#define HWND_BOTTOM (reinterpret_cast<HWND>(1))
#define HWND_TOPMOST (reinterpret_cast<HWND>(-1))
#define HWND_NOTOPMOST (reinterpret_cast<HWND>(-2))

// RedrawWindow flags.
#define RDW_INVALIDATE 0x0001
#define RDW_ERASE 0x0004
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400

// Standard dialog command ids.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9
// Shared by controls that need no id of their own, so it cannot single one out. Cut to 16 bits it
// becomes 0xFFFF.
#define IDC_STATIC (-1)

// Virtual key codes.
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
// The keypad digits follow one another: digit 7 is 0x60 + 7 = 0x67.
#define VK_NUMPAD0 0x60
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
// The function keys are consecutive from VK_F1, so F5 is 0x70 + 4 = 0x74.
#define VK_F12 0x7B
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3

// Standard cursors (LoadCursor(NULL, IDC_...)).
#define IDC_ARROW (reinterpret_cast<const char*>(32512))
// A number in pointer form, not the address of a string; reading it as text would access an
// invalid address.
#define IDC_IBEAM (reinterpret_cast<const char*>(32513))
#define IDC_WAIT (reinterpret_cast<const char*>(32514))
#define IDC_CROSS (reinterpret_cast<const char*>(32515))
#define IDC_UPARROW (reinterpret_cast<const char*>(32516))
#define IDC_SIZEALL (reinterpret_cast<const char*>(32646))
#define IDC_SIZENWSE (reinterpret_cast<const char*>(32642))
#define IDC_SIZENESW (reinterpret_cast<const char*>(32643))
#define IDC_SIZEWE (reinterpret_cast<const char*>(32644))
#define IDC_SIZENS (reinterpret_cast<const char*>(32645))
#define IDC_NO (reinterpret_cast<const char*>(32648))
#define IDC_HAND (reinterpret_cast<const char*>(32649))
// Keeps only the low 16 bits of the id: 65537 becomes 1, and -1 becomes 0xFFFF. An id of 0 yields
// a null pointer.
#define MAKEINTRESOURCE(i) (reinterpret_cast<const char*>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
// True when nothing is set above the low 16 bits, as for 32512. Null passes too, so test for it
// separately where it has its own meaning.
#define IS_INTRESOURCE(p) ((reinterpret_cast<ULONG_PTR>(p) >> 16) == 0)

// WM_SETCURSOR hit-test codes.
#define HTERROR (-2)
#define HTNOWHERE 0
#define HTCLIENT 1

// Notification header of WM_NOTIFY and the common notification codes.
struct NMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
};
// NMUPDOWN and NMTREEVIEW begin with this header, so once code has identified the notification,
// the pointer can be cast to the larger structure.
typedef NMHDR* LPNMHDR;

// Unsigned on purpose of the arithmetic: the codes wrap round from the top, NM_CLICK being
// 0xFFFFFFFE. Keep them in a UINT when comparing.
#define NM_FIRST 0U
#define NM_CLICK (NM_FIRST - 2)
#define NM_DBLCLK (NM_FIRST - 3)
#define NM_RETURN (NM_FIRST - 4)
#define NM_RCLICK (NM_FIRST - 5)
#define NM_RDBLCLK (NM_FIRST - 6)
#define NM_SETFOCUS (NM_FIRST - 7)
#define NM_KILLFOCUS (NM_FIRST - 8)
#define NM_CUSTOMDRAW (NM_FIRST - 12)

// Owner-draw structures (WM_DRAWITEM, WM_MEASUREITEM).
#define ODT_MENU 1
#define ODT_LISTBOX 2
#define ODT_COMBOBOX 3
#define ODT_BUTTON 4
#define ODT_STATIC 5
#define ODA_DRAWENTIRE 0x0001
// The ODA_ bits say why drawing is requested, the ODS_ bits what state the item is in; both sets
// can be combined.
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004
#define ODS_SELECTED 0x0001
#define ODS_GRAYED 0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED 0x0008
#define ODS_FOCUS 0x0010

class CDC;

struct DRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  CDC* pDC;  // the device context to draw into (the handle of the original carried the same)
  RECT rcItem;
  ULONG_PTR itemData;
};
typedef DRAWITEMSTRUCT* LPDRAWITEMSTRUCT;

// The handler fills in itemWidth and itemHeight; the other members tell it which item is being
// measured.
struct MEASUREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemWidth;
  UINT itemHeight;
  ULONG_PTR itemData;
};
typedef MEASUREITEMSTRUCT* LPMEASUREITEMSTRUCT;

// Describes two items of one control for an owner-defined sort order, each by its index and its
// data value.
struct COMPAREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  HWND hwndItem;
  UINT itemID1;
  ULONG_PTR itemData1;
  UINT itemID2;
  ULONG_PTR itemData2;
  DWORD dwLocaleId;
};
typedef COMPAREITEMSTRUCT* LPCOMPAREITEMSTRUCT;
typedef int* LPINT;

// The window-control colour kinds of OnCtlColor.
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6
