// The strings and dialog templates of the panel output, the add-panel tool and the
// selected-feature listing, each in three languages.
#include "PanelResource.h"
#include "StrakelResource.h"

namespace {

// Supplies the panel commands with their messages and dialogs from constant data. A row of the
// table holds an id and its English, simplified and traditional Chinese texts, and PanelStrings
// returns a view of these rows. The dialogs share one opening macro; a layout macro per dialog
// adds the controls and END, and is expanded once for each language. PanelResources then joins
// every finished text with its dialog id and language tag. Ids inside the layouts are literal
// numbers, so the header and the macros have to be changed together.
const vx::StringEntry kPanelStrings[] = {
    {IDS_SELECTED_FEATURE_HEAD, "Selected feature:", "选择的图素：", "選擇的圖素："},
    {IDS_NOT_PANEL_FILE, "Not Panel File.", "不是拼板文件。", "不是拼板檔案。"},
    {IDS_PANEL_VERSION_HIGHER, "File version higher.", "文件版本过高。", "檔案版本過高。"},
    {IDS_ADD_PANEL, "Add Panel:Space: change angle, Enter: input parameter, 'X': snap boundrect.",
     "增加拼板:空格：改变角度，回车：输入参数，'X'：捕捉边框。",
     "增加拼板:空白鍵：改變角度，Enter：輸入參數，'X'：擷取邊框。"},
    {IDS_PANEL_FILTER, "Panel Files(*.pnl)|*.pnl|All files (*.*)|*.*||", "拼板文件(*.pnl)|*.pnl|所有文件 (*.*)|*.*||",
     "拼板檔案(*.pnl)|*.pnl|所有檔案 (*.*)|*.*||"},
    {IDS_PANEL_DAMAGED, "The panel file is damaged:", "拼板文件已损坏：", "拼板檔案已損壞："},
    {IDS_PANEL_NOT_ADDED, "The panel was not added: the work layer is not a panel layer.",
     "未增加拼板：工作层不是拼板层。", "未增加拼板：工作層不是拼板層。"},
    {IDS_PANEL_NO_OUTLINE, "The outline of layer %s cannot be built.", "无法由层 %s 生成外形。",
     "無法由層 %s 產生外形。"},
    {IDS_PANEL_XY_RANGE, "The reference point lies beyond the board range.", "参考点超出板的范围。",
     "參考點超出板的範圍。"},
    {IDS_PANEL_LAYER_COLUMN, "Layer", "层", "層"},
    {IDS_PANEL_NAME_COLUMN, "Name", "名称", "名稱"},
};

// Writes everything up to and including BEGIN, so the three dialogs below share frame style and
// font. The size arguments become text through #: 280 and 262 give "DIALOG 0, 0, 280, 262". Each
// line needs its \n, since the joined literals otherwise run together into one script line. A //
// comment inside the macro would swallow the following line, because the backslash joins the lines
// before comments are removed.
#define PANEL_HEAD(width, height, caption)                     \
  "DIALOG 0, 0, " #width ", " #height                          \
  "\n"                                                         \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n" \
  "CAPTION \"" caption                                         \
  "\"\n"                                                       \
  "FONT 8, \"MS Sans Serif\"\n"                                \
  "BEGIN\n"

// The content list is a SysListView32, a common-controls class that must be registered before the
// dialog is created, or creation fails. Its CONTROL statement spans two literals and is one script
// line, as only the second ends in \n. LVS_REPORT shows columns, which have to be inserted at run
// time; LVS_SINGLESEL allows one selected row. WS_GROUP on 3144 starts the choice between outline
// center and a set point, and WS_GROUP on 3006 ends it after 3022. Ids such as 3022 and 1156 also
// occur in other dialogs, which is fine because a control id only has to be unique within its own
// dialog.
#define OUTPUT_PANEL(caption, outline, content, include, layerName, center, setTo, xy, path, browse, ok, cancel) \
  PANEL_HEAD(280, 262, caption)                                                                                  \
  "  LTEXT \"" outline                                                                                           \
  "\", IDC_STATIC, 7, 9, 70, 8\n"                                                                                \
  "  COMBOBOX 3139, 80, 7, 193, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"                                \
  "  LTEXT \"" content                                                                                           \
  "\", IDC_STATIC, 7, 27, 120, 8\n"                                                                              \
  "  CONTROL \"\", 14022, \"SysListView32\", LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_BORDER | "      \
  "WS_TABSTOP, 7, 38, 266, 100\n"                                                                                \
  "  AUTOCHECKBOX \"" include                                                                                    \
  "\", 3143, 7, 143, 120, 10\n"                                                                                  \
  "  LTEXT \"" layerName                                                                                         \
  "\", IDC_STATIC, 7, 161, 70, 8\n"                                                                              \
  "  EDITTEXT 3142, 80, 159, 193, 14, ES_AUTOHSCROLL\n"                                                          \
  "  AUTORADIOBUTTON \"" center                                                                                  \
  "\", 3144, 7, 181, 80, 10, WS_GROUP | WS_TABSTOP\n"                                                            \
  "  AUTORADIOBUTTON \"" setTo                                                                                   \
  "\", 3022, 7, 197, 60, 10\n"                                                                                   \
  "  LTEXT \"" xy                                                                                                \
  "\", IDC_STATIC, 70, 198, 20, 8\n"                                                                             \
  "  EDITTEXT 3006, 92, 195, 80, 14, ES_AUTOHSCROLL | WS_GROUP\n"                                                \
  "  EDITTEXT 3007, 180, 195, 80, 14, ES_AUTOHSCROLL\n"                                                          \
  "  LTEXT \"" path                                                                                              \
  "\", IDC_STATIC, 7, 217, 70, 8\n"                                                                              \
  "  EDITTEXT 1154, 7, 228, 205, 14, ES_AUTOHSCROLL\n"                                                           \
  "  PUSHBUTTON \"" browse                                                                                       \
  "\", 1156, 218, 228, 55, 14\n"                                                                                 \
  "  DEFPUSHBUTTON \"" ok                                                                                        \
  "\", IDOK, 160, 245, 55, 14\n"                                                                                 \
  "  PUSHBUTTON \"" cancel                                                                                       \
  "\", IDCANCEL, 218, 245, 55, 14\n"                                                                             \
  "END\n"

// Here the numbers 33321, 33322 and 33323 stand for the IDC_ADD_PANEL_ constants for path, browse
// and name. Both edit fields end at 192, from 7 + 185 and 50 + 142, which leaves 6 units before
// the browse button at 198. ES_AUTOHSCROLL lets a path longer than the field be typed.
#define ADD_PANEL(caption, path, browse, name, ok, cancel) \
  PANEL_HEAD(260, 80, caption)                             \
  "  LTEXT \"" path                                        \
  "\", IDC_STATIC, 7, 8, 120, 8\n"                         \
  "  EDITTEXT 33321, 7, 19, 185, 14, ES_AUTOHSCROLL\n"     \
  "  PUSHBUTTON \"" browse                                 \
  "\", 33322, 198, 19, 55, 14\n"                           \
  "  LTEXT \"" name                                        \
  "\", IDC_STATIC, 7, 42, 40, 8\n"                         \
  "  EDITTEXT 33323, 50, 40, 142, 14, ES_AUTOHSCROLL\n"    \
  "  DEFPUSHBUTTON \"" ok                                  \
  "\", IDOK, 140, 60, 55, 14\n"                            \
  "  PUSHBUTTON \"" cancel                                 \
  "\", IDCANCEL, 198, 60, 55, 14\n"                        \
  "END\n"

// The list box has no LBS_SORT, so strings added with LB_ADDSTRING keep the order in which they
// are added. LBS_NOTIFY makes it report selection changes and double clicks to the dialog. It ends
// at 18 + 125 = 143, which leaves 7 units above the buttons at 150.
#define SELECTED_TO_OUTPUT(caption, selected, ok, cancel)                                                 \
  PANEL_HEAD(200, 170, caption)                                                                           \
  "  LTEXT \"" selected                                                                                   \
  "\", IDC_STATIC, 7, 7, 120, 8\n"                                                                        \
  "  LISTBOX 10286, 7, 18, 186, 125, LBS_HASSTRINGS | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP\n" \
  "  DEFPUSHBUTTON \"" ok                                                                                 \
  "\", IDOK, 80, 150, 55, 14\n"                                                                           \
  "  PUSHBUTTON \"" cancel                                                                                \
  "\", IDCANCEL, 138, 150, 55, 14\n"                                                                      \
  "END\n"

// The arguments follow the macro's parameter list, not the order of the ids: "Outline center"
// labels radio button 3144, "Set to" labels 3022, and "XY:" is the single label in front of both
// coordinate fields, 3006 and 3007.
const char kOutputEnglish[] =
    OUTPUT_PANEL("Output panel", "Outline layer:", "Content layer:", "Include graphic layer",
                 "Layer name:", "Outline center", "Set to", "XY:", "File path:", "Browse...", "OK", "Cancel");
// A label such as the one for the coordinates has only 20 units, from 70 to 90, before the field
// at 92, so a longer translation would be cut off.
const char kOutputSimplified[] = OUTPUT_PANEL("输出拼板", "外形层：", "内容层：", "包括图形层", "层名称：", "外形中心",
                                              "设为", "XY：", "文件路径：", "浏览...", "确定", "取消");
const char kOutputTraditional[] = OUTPUT_PANEL("輸出拼板", "外形層：", "內容層：", "包括圖形層", "層名稱：", "外形中心",
                                               "設為", "XY：", "檔案路徑：", "瀏覽...", "確定", "取消");

// The name label comes after the browse text, because the parameters run in the order of the
// controls from top to bottom.
const char kAddEnglish[] = ADD_PANEL("Add Panel", "File path:", "Browse...", "Name:", "OK", "Cancel");
const char kAddSimplified[] = ADD_PANEL("增加拼板", "文件路径：", "浏览...", "名称：", "确定", "取消");
const char kAddTraditional[] = ADD_PANEL("增加拼板", "檔案路徑：", "瀏覽...", "名稱：", "確定", "取消");

// The first text is the window caption and the second the label above the list; OK is the default
// button and so answers the Enter key.
const char kSelectedEnglish[] =
    SELECTED_TO_OUTPUT("Selected feature->output window", "Selected features:", "OK", "Cancel");
const char kSelectedSimplified[] = SELECTED_TO_OUTPUT("选择的图素->输出窗口", "选择的图素：", "确定", "取消");
const char kSelectedTraditional[] = SELECTED_TO_OUTPUT("選擇的圖素->輸出視窗", "選擇的圖素：", "確定", "取消");

#undef PANEL_HEAD
#undef OUTPUT_PANEL
#undef ADD_PANEL
#undef SELECTED_TO_OUTPUT

}  // namespace

// Returns a view and no copy; the rows live in static storage and are const, so callers can keep
// the span but cannot edit a text through it. The file-dialog filter is one string of name and
// pattern pairs split by | and closed by ||, and a translation may change the names but has to
// keep the patterns and separators.
std::span<const vx::StringEntry> PanelStrings() {
  return kPanelStrings;
}

// Returns nine entries, three dialogs in three languages, in a vector that belongs to the caller.
// A further dialog needs its id in the header, a layout macro, a constant per language and an
// entry for each here; a constant left out of this list never reaches the caller.
std::vector<vx::ResourceEntry> PanelResources() {
  // Id, language and text have to agree in each entry, since all the texts have the same kind of
  // type and a mix-up between dialogs would compile too. The text would then carry control ids
  // that the code behind the other dialog does not look for.
  return {
      StrakelDialogTemplate(IDD_OUTPUT_PANEL, vx::kLangEnglish, kOutputEnglish),
      StrakelDialogTemplate(IDD_OUTPUT_PANEL, vx::kLangSimplifiedChinese, kOutputSimplified),
      StrakelDialogTemplate(IDD_OUTPUT_PANEL, vx::kLangTraditionalChinese, kOutputTraditional),
      StrakelDialogTemplate(IDD_ADD_PANEL, vx::kLangEnglish, kAddEnglish),
      StrakelDialogTemplate(IDD_ADD_PANEL, vx::kLangSimplifiedChinese, kAddSimplified),
      StrakelDialogTemplate(IDD_ADD_PANEL, vx::kLangTraditionalChinese, kAddTraditional),
      StrakelDialogTemplate(IDD_SELECTED_TO_OUTPUT, vx::kLangEnglish, kSelectedEnglish),
      StrakelDialogTemplate(IDD_SELECTED_TO_OUTPUT, vx::kLangSimplifiedChinese, kSelectedSimplified),
      StrakelDialogTemplate(IDD_SELECTED_TO_OUTPUT, vx::kLangTraditionalChinese, kSelectedTraditional),
  };
}
