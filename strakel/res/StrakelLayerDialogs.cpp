// The templates of the layer command dialogs, each in three languages, and the images of their
// buttons.
#include "StrakelResource.h"

namespace {

// Common opening of the layer dialogs other than the layer setting one. It leaves BEGIN open, so
// each macro that uses it must close the template with END. The # operator turns width and height
// into text without expanding them first, so pass plain numbers: DIALOG_HEAD(193, 165, "Remove
// layers") begins with DIALOG 0, 0, 193, 165. The caption is joined to its neighbours by literal
// concatenation, so it must be a string literal, not a variable. Macros expand where they are
// used, which is why the #undef lines have to stay below the last template constant.
#define DIALOG_HEAD(width, height, caption)                    \
  "DIALOG 0, 0, " #width ", " #height                          \
  "\n"                                                         \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n" \
  "CAPTION \"" caption                                         \
  "\"\n"                                                       \
  "FONT 8, \"MS Sans Serif\"\n"                                \
  "BEGIN\n"

// Puts both buttons on one line y, each 50 by 14 units, so xCancel must be at least x + 50 to keep
// them apart. REMOVE_LAYERS passes 82, 136 and 144: OK covers 82 to 132, Cancel 136 to 186, which
// is also the right edge of its list. DEFPUSHBUTTON makes Enter choose OK. The positions are
// stringised, so an expression such as 82 + 54 would reach the template as text, not as its sum.
#define OK_CANCEL(x, xCancel, y, ok, cancel)      \
  "  DEFPUSHBUTTON \"" ok "\", IDOK, " #x ", " #y \
  ", 50, 14\n"                                    \
  "  PUSHBUTTON \"" cancel "\", IDCANCEL, " #xCancel ", " #y ", 50, 14\n"

// List box styles with no separator at either end, so a user that adds a style must write the " |
// " itself, as LOGIC_LAYER_EDIT does on both sides. LBS_NOTIFY makes the list report selection
// changes and double clicks to the dialog.
#define CHECK_LIST "LBS_HASSTRINGS | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP"

// The list ends at 7 + 179 = 186 and the buttons at 144 + 14 = 158, which leaves a margin of 7
// units inside the 193 by 165 dialog. Keep the three in step when the size changes. The two small
// buttons have empty captions because they show images instead of text, so they need no
// translation.
#define REMOVE_LAYERS(caption, layers, ok, cancel) \
  DIALOG_HEAD(193, 165, caption)                   \
  "  LTEXT \"" layers                              \
  "\", IDC_STATIC, 7, 9, 100, 8\n"                 \
  "  PUSHBUTTON \"\", 1019, 150, 4, 16, 14\n"      \
  "  PUSHBUTTON \"\", 1021, 170, 4, 16, 14\n"      \
  "  LISTBOX 3038, 7, 21, 179, 117, " CHECK_LIST "\n" OK_CANCEL(82, 136, 144, ok, cancel) "END\n"

// The grid is a custom control: its window class "MFCGridCtrl" must be registered before the
// dialog is created, or Windows cannot create the control and the dialog fails with it. It fills
// the width between the margins, 7 to 187 of 194, and ends at 205, just above the buttons at 213.
#define DRL_DEFAULT_COLOR(caption, ok, cancel)                                                                   \
  DIALOG_HEAD(194, 234, caption)                                                                                 \
  "  PUSHBUTTON \"\", 14059, 7, 6, 16, 14\n"                                                                     \
  "  PUSHBUTTON \"\", 14060, 26, 6, 16, 14\n"                                                                    \
  "  CONTROL \"\", 3001, \"MFCGridCtrl\", WS_BORDER | WS_TABSTOP, 7, 25, 180, 180\n" OK_CANCEL(83, 137, 213, ok, \
                                                                                               cancel) "END\n"

// Two lists of equal size side by side, 7 to 143 and 151 to 287. Each check box ends flush with
// the list below it, 100 + 43 = 143 and 244 + 43 = 287. The text in all is used for both boxes, so
// one translation serves the two, but their numbers 3062 and 3064 keep them separate for the
// program.
#define VISIBLE_EDITABLE(caption, visible, editable, all, ok, cancel) \
  DIALOG_HEAD(294, 192, caption)                                      \
  "  LTEXT \"" visible                                                \
  "\", IDC_STATIC, 7, 8, 80, 8\n"                                     \
  "  AUTOCHECKBOX \"" all                                             \
  "\", 3062, 100, 7, 43, 10\n"                                        \
  "  LISTBOX 10118, 7, 20, 136, 145, " CHECK_LIST                     \
  "\n"                                                                \
  "  LTEXT \"" editable                                               \
  "\", IDC_STATIC, 151, 8, 80, 8\n"                                   \
  "  AUTOCHECKBOX \"" all                                             \
  "\", 3064, 244, 7, 43, 10\n"                                        \
  "  LISTBOX 10123, 151, 20, 136, 145, " CHECK_LIST "\n" OK_CANCEL(183, 237, 171, ok, cancel) "END\n"

// The two radio buttons stand next to each other in the template although they are drawn at
// opposite ends of the dialog. Windows builds a radio group from template order, starting at
// WS_GROUP, so moving 3022 down to its place on screen could break the exclusive choice. List 3080
// is owner drawn, and there LBS_HASSTRINGS, which comes from CHECK_LIST, is what makes the list
// keep its item strings; the plain list 3079 keeps them without it. The combo box height of 100
// counts the dropped list too, so it may exceed the dialog's bottom edge.
#define LOGIC_LAYER_EDIT(caption, compose, newLayer, discompose, ok, cancel)                                       \
  DIALOG_HEAD(272, 315, caption)                                                                                   \
  "  AUTORADIOBUTTON \"" compose                                                                                   \
  "\", 3078, 7, 7, 150, 10, WS_GROUP | WS_TABSTOP\n"                                                               \
  "  AUTORADIOBUTTON \"" discompose                                                                                \
  "\", 3022, 7, 273, 95, 10\n"                                                                                     \
  "  LTEXT \"" newLayer                                                                                            \
  "\", IDC_STATIC, 7, 25, 50, 8\n"                                                                                 \
  "  EDITTEXT 14000, 60, 23, 85, 14, ES_AUTOHSCROLL\n"                                                             \
  "  PUSHBUTTON \"\", 14061, 229, 23, 16, 14\n"                                                                    \
  "  PUSHBUTTON \"\", 14062, 249, 23, 16, 14\n"                                                                    \
  "  LISTBOX 3079, 7, 43, 110, 220, LBS_NOTIFY | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP\n"               \
  "  PUSHBUTTON \">>\", 3081, 123, 130, 26, 14\n"                                                                  \
  "  PUSHBUTTON \"<<\", 3082, 123, 150, 26, 14\n"                                                                  \
  "  LISTBOX 3080, 155, 43, 110, 220, LBS_OWNERDRAWFIXED | " CHECK_LIST                                            \
  " | WS_HSCROLL\n"                                                                                                \
  "  COMBOBOX 3025, 105, 271, 160, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n" OK_CANCEL(161, 215, 294, ok, \
                                                                                                cancel) "END\n"

// The buttons are stacked at the right, at 9 and 29, so this macro writes them out itself:
// OK_CANCEL can only set them side by side. It therefore also carries its own END. The group box
// spans 7 to 123 and the edit field ends at 57 + 58 = 115, inside the frame.
#define BROWSE_NET(caption, input, net, ok, cancel)   \
  DIALOG_HEAD(187, 59, caption)                       \
  "  GROUPBOX \"" input                               \
  "\", IDC_STATIC, 7, 4, 116, 48\n"                   \
  "  LTEXT \"" net                                    \
  "\", IDC_STATIC, 15, 25, 40, 8\n"                   \
  "  EDITTEXT 1013, 57, 23, 58, 14, ES_AUTOHSCROLL\n" \
  "  DEFPUSHBUTTON \"" ok                             \
  "\", IDOK, 130, 9, 50, 14\n"                        \
  "  PUSHBUTTON \"" cancel                            \
  "\", IDCANCEL, 130, 29, 50, 14\n"                   \
  "END\n"

// One label with a line button and a pad button. Callers pass labelY as y + 3, which centres the 8
// unit text on the 14 unit button: (14 - 8) / 2 = 3. The columns at 90 and 148 must match the two
// headings in LAYER_DEFAULT_COLOR. Here #line is the stringised parameter, not the preprocessor
// directive, and line and pad become the control numbers.
#define COLOR_ROW(label, y, labelY, line, pad)     \
  "  LTEXT \"" label "\", IDC_STATIC, 7, " #labelY \
  ", 80, 8\n"                                      \
  "  PUSHBUTTON \"\", " #line ", 90, " #y          \
  ", 50, 14\n"                                     \
  "  PUSHBUTTON \"\", " #pad ", 148, " #y ", 50, 14\n"

// Rows are 20 units apart, from 20 to 160, so the last one ends at 174, above the buttons at 185;
// a further row needs a taller dialog and lower buttons. The control numbers are given for each
// row because they follow no single rule: the top row has 3017 and 3025, a step of 8, while the
// drill row has 3031 for the line and 3023 for the pad.
#define LAYER_DEFAULT_COLOR(caption, lineColor, padColor, top, bottom, topMask, bottomMask, topSilk, bottomSilk,    \
                            drill, outline, reset, ok, cancel)                                                      \
  DIALOG_HEAD(206, 206, caption)                                                                                    \
  "  LTEXT \"" lineColor                                                                                            \
  "\", IDC_STATIC, 90, 7, 50, 8\n"                                                                                  \
  "  LTEXT \"" padColor "\", IDC_STATIC, 148, 7, 50, 8\n" COLOR_ROW(top, 20, 23, 3017, 3025)                        \
      COLOR_ROW(bottom, 40, 43, 3018, 3026) COLOR_ROW(topMask, 60, 63, 3019, 3027)                                  \
          COLOR_ROW(bottomMask, 80, 83, 3020, 3028) COLOR_ROW(topSilk, 100, 103, 3021, 3029)                        \
              COLOR_ROW(bottomSilk, 120, 123, 3022, 3030) COLOR_ROW(drill, 140, 143, 3031, 3023)                    \
                  COLOR_ROW(outline, 160, 163, 3024, 3032) "  PUSHBUTTON \"" reset                                  \
                                                           "\", 3056, 7, 185, 50, 14\n" OK_CANCEL(94, 149, 185, ok, \
                                                                                                  cancel) "END\n"

// All fourteen arguments are string literals, so two that change places still compile and merely
// label the wrong row. Check them against the parameter list: caption, two column headings, eight
// row labels, then the three buttons.
const char kLayerColorEnglish[] = LAYER_DEFAULT_COLOR(
    "Layer default color", "Line color", "PAD color", "Top:", "Bottom:", "Top mask:", "Bottom mask:", "Top silkscreen:",
    "Bottom silkscreen:", "Drill:", "Outline:", "Reset", "OK", "Cancel");
// These are narrow literals, so the bytes in the array follow the compiler's execution character
// set. Changing that setting changes what StrakelDialogTemplate receives for the Chinese
// templates, while the English ones hold only ASCII.
const char kLayerColorSimplified[] =
    LAYER_DEFAULT_COLOR("层默认颜色", "线颜色", "焊盘颜色", "顶层：", "底层：", "顶层阻焊：", "底层阻焊：",
                        "顶层丝印：", "底层丝印：", "钻孔：", "外形：", "重置", "确定", "取消");
const char kLayerColorTraditional[] =
    LAYER_DEFAULT_COLOR("層預設顏色", "線顏色", "焊墊顏色", "頂層：", "底層：", "頂層防焊：", "底層防焊：",
                        "頂層絲印：", "底層絲印：", "鑽孔：", "外形：", "重設", "確定", "取消");

// The three languages share one layout, so a translation has to fit the space fixed in the macro:
// the label here has 100 units and a height of one text line.
const char kRemoveEnglish[] = REMOVE_LAYERS("Remove layers", "Layers:", "OK", "Cancel");
const char kRemoveSimplified[] = REMOVE_LAYERS("删除层", "层：", "确定", "取消");
const char kRemoveTraditional[] = REMOVE_LAYERS("刪除層", "層：", "確定", "取消");

const char kDrillColorEnglish[] = DRL_DEFAULT_COLOR("Drill default color", "OK", "Cancel");
const char kDrillColorSimplified[] = DRL_DEFAULT_COLOR("钻孔默认颜色", "确定", "取消");
const char kDrillColorTraditional[] = DRL_DEFAULT_COLOR("鑽孔預設顏色", "確定", "取消");

// The comma inside the caption is part of the quoted text, so the preprocessor does not take it
// for an argument separator.
const char kVisibleEnglish[] = VISIBLE_EDITABLE("Visible,Editable", "Visible:", "Editable:", "All", "OK", "Cancel");
const char kVisibleSimplified[] = VISIBLE_EDITABLE("可见,可编辑", "可见：", "可编辑：", "全部", "确定", "取消");
const char kVisibleTraditional[] = VISIBLE_EDITABLE("可見,可編輯", "可見：", "可編輯：", "全部", "確定", "取消");

const char kLogicEnglish[] =
    LOGIC_LAYER_EDIT("Logic layer edit", "Compose logic layer", "New layer:", "Discompose layer:", "OK", "Cancel");
const char kLogicSimplified[] = LOGIC_LAYER_EDIT("逻辑层编辑", "合成逻辑层", "新层：", "分解层：", "确定", "取消");
const char kLogicTraditional[] = LOGIC_LAYER_EDIT("邏輯層編輯", "合成邏輯層", "新層：", "分解層：", "確定", "取消");

const char kBrowseEnglish[] = BROWSE_NET("Browse net", "Input", "Net no.:", "OK", "Cancel");
const char kBrowseSimplified[] = BROWSE_NET("浏览网络", "输入", "网络号：", "确定", "取消");
const char kBrowseTraditional[] = BROWSE_NET("瀏覽網路", "輸入", "網路號：", "確定", "取消");

// Writes its own head because WS_THICKFRAME, which gives the dialog a sizing border, is not in
// DIALOG_HEAD. A change to the common font or style must therefore be made here as well. OK and
// Cancel sit in the top row, 438 to 488 and 493 to 543, and the grid below ends at the same 7 +
// 536 = 543. Windows does not move controls when a dialog is resized, so these positions hold only
// for the opening size.
#define LAYER_SETTING(caption, order, color, name, note, ok, cancel)                                            \
  "DIALOG 0, 0, 550, 240\n"                                                                                     \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME\n"                                  \
  "CAPTION \"" caption                                                                                          \
  "\"\n"                                                                                                        \
  "FONT 8, \"MS Sans Serif\"\n"                                                                                 \
  "BEGIN\n"                                                                                                     \
  "  PUSHBUTTON \"" order                                                                                       \
  "\", 14004, 7, 5, 66, 14\n"                                                                                   \
  "  PUSHBUTTON \"" color                                                                                       \
  "\", 3075, 77, 5, 66, 14\n"                                                                                   \
  "  PUSHBUTTON \"" name                                                                                        \
  "\", 14005, 147, 5, 66, 14\n"                                                                                 \
  "  PUSHBUTTON \"\", 14061, 217, 5, 16, 14\n"                                                                  \
  "  PUSHBUTTON \"\", 14062, 236, 5, 16, 14\n"                                                                  \
  "  LTEXT \"" note                                                                                             \
  "\", IDC_STATIC, 257, 8, 175, 8\n"                                                                            \
  "  CONTROL \"\", 3001, \"MFCGridCtrl\", WS_BORDER | WS_TABSTOP, 7, 25, 536, 208\n" OK_CANCEL(438, 493, 5, ok, \
                                                                                               cancel) "END\n"

const char kLayerSettingEnglish[] = LAYER_SETTING("Layer setting", "Default order", "Default color", "Default name",
                                                  "(Pth:FROM -- 0,TO -- 0   Blind:1 -- n)", "OK", "Cancel");
const char kLayerSettingSimplified[] =
    LAYER_SETTING("层设置", "默认顺序", "默认颜色", "默认名称", "(通孔:起 -- 0,止 -- 0   盲孔:1 -- n)", "确定", "取消");
const char kLayerSettingTraditional[] =
    LAYER_SETTING("層設定", "預設順序", "預設顏色", "預設名稱", "(通孔:起 -- 0,止 -- 0   盲孔:1 -- n)", "確定", "取消");

#undef LAYER_SETTING
#undef DIALOG_HEAD
#undef OK_CANCEL
#undef CHECK_LIST
#undef COLOR_ROW
#undef LAYER_DEFAULT_COLOR
#undef REMOVE_LAYERS
#undef DRL_DEFAULT_COLOR
#undef VISIBLE_EDITABLE
#undef LOGIC_LAYER_EDIT
#undef BROWSE_NET

// Builds the entry from a pointer into the vector, so the vector must outlive any use of that
// pointer and must not be resized or reassigned meanwhile. A temporary would bind to the const
// reference and compile, yet its buffer would be gone after the call.
vx::ResourceEntry Bitmap(UINT nId, const std::vector<BYTE>& image) {
  return {RT_BITMAP, nId, 0, image.data(), image.size()};
}

}  // namespace

// Returns three entries for each of the seven dialogs and then four button images, 25 in all. The
// three entries of a dialog share one identifier and differ by language, so a new language needs
// another constant and another entry for each dialog.
std::vector<vx::ResourceEntry> StrakelLayerDialogResources() {
  // Static, because the entries made by Bitmap refer to these buffers after the function has
  // returned. The images are drawn on the first call and reused by later ones, and the language
  // makes that first initialisation run once even with several threads.
  static const std::vector<BYTE> allOn = StrakelButtonImage(ButtonShape::Check);
  static const std::vector<BYTE> allOff = StrakelButtonImage(ButtonShape::Box);
  static const std::vector<BYTE> up = StrakelButtonImage(ButtonShape::Up);
  static const std::vector<BYTE> down = StrakelButtonImage(ButtonShape::Down);
  // Identifier, language and constant are paired by hand here. The compiler accepts any constant
  // in any entry, so a mismatch would show only as a dialog in the wrong language or with the
  // wrong controls.
  return {
      StrakelDialogTemplate(IDD_LAYER_DEFAULT_COLOR, vx::kLangEnglish, kLayerColorEnglish),
      StrakelDialogTemplate(IDD_LAYER_DEFAULT_COLOR, vx::kLangSimplifiedChinese, kLayerColorSimplified),
      StrakelDialogTemplate(IDD_LAYER_DEFAULT_COLOR, vx::kLangTraditionalChinese, kLayerColorTraditional),
      StrakelDialogTemplate(IDD_REMOVE_LAYERS, vx::kLangEnglish, kRemoveEnglish),
      StrakelDialogTemplate(IDD_REMOVE_LAYERS, vx::kLangSimplifiedChinese, kRemoveSimplified),
      StrakelDialogTemplate(IDD_REMOVE_LAYERS, vx::kLangTraditionalChinese, kRemoveTraditional),
      StrakelDialogTemplate(IDD_DRL_DEFAULT_COLOR, vx::kLangEnglish, kDrillColorEnglish),
      StrakelDialogTemplate(IDD_DRL_DEFAULT_COLOR, vx::kLangSimplifiedChinese, kDrillColorSimplified),
      StrakelDialogTemplate(IDD_DRL_DEFAULT_COLOR, vx::kLangTraditionalChinese, kDrillColorTraditional),
      StrakelDialogTemplate(IDD_VISIBLE_EDITABLE, vx::kLangEnglish, kVisibleEnglish),
      StrakelDialogTemplate(IDD_VISIBLE_EDITABLE, vx::kLangSimplifiedChinese, kVisibleSimplified),
      StrakelDialogTemplate(IDD_VISIBLE_EDITABLE, vx::kLangTraditionalChinese, kVisibleTraditional),
      StrakelDialogTemplate(IDD_LOGIC_LAYER_EDIT, vx::kLangEnglish, kLogicEnglish),
      StrakelDialogTemplate(IDD_LOGIC_LAYER_EDIT, vx::kLangSimplifiedChinese, kLogicSimplified),
      StrakelDialogTemplate(IDD_LOGIC_LAYER_EDIT, vx::kLangTraditionalChinese, kLogicTraditional),
      StrakelDialogTemplate(IDD_BROWSE_NET, vx::kLangEnglish, kBrowseEnglish),
      StrakelDialogTemplate(IDD_BROWSE_NET, vx::kLangSimplifiedChinese, kBrowseSimplified),
      StrakelDialogTemplate(IDD_BROWSE_NET, vx::kLangTraditionalChinese, kBrowseTraditional),
      StrakelDialogTemplate(IDD_LAYER_SETTING, vx::kLangEnglish, kLayerSettingEnglish),
      StrakelDialogTemplate(IDD_LAYER_SETTING, vx::kLangSimplifiedChinese, kLayerSettingSimplified),
      StrakelDialogTemplate(IDD_LAYER_SETTING, vx::kLangTraditionalChinese, kLayerSettingTraditional),
      Bitmap(IDB_ALL_ON, allOn),
      Bitmap(IDB_ALL_OFF, allOff),
      Bitmap(IDB_UP, up),
      Bitmap(IDB_DOWN, down),
  };
}
