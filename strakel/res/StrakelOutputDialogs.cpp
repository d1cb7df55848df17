// The templates of the drill output dialogs and the layer list's popup menu, each in three
// languages.
#include "StrakelResource.h"

namespace {

// Opens a template in resource-script text. #width and #height turn the bare numbers into text and
// adjacent literals merge, so the finished template is a constant that needs no formatting at run
// time. OUTPUT_HEAD(330, 282, "Output drill") begins with DIALOG 0, 0, 330, 282 and stops after
// BEGIN, so the macro using it must add the controls and the closing END. Names such as WS_POPUP
// stand inside the quotes, so the preprocessor leaves them for the reader of the text to resolve.
#define OUTPUT_HEAD(width, height, caption)                    \
  "DIALOG 0, 0, " #width ", " #height                          \
  "\n"                                                         \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n" \
  "CAPTION \"" caption                                         \
  "\"\n"                                                       \
  "FONT 8, \"MS Sans Serif\"\n"                                \
  "BEGIN\n"

// The callers pick the positions so that Cancel keeps a margin of 7 units: in the drill dialog 268
// + 55 = 323 of 330 across and 261 + 14 = 275 of 282 down. When a dialog is resized, these three
// numbers have to move with it. DEFPUSHBUTTON makes OK the button that Enter presses.
#define OUTPUT_OK_CANCEL(x, xCancel, y, ok, cancel) \
  "  DEFPUSHBUTTON \"" ok "\", IDOK, " #x ", " #y   \
  ", 55, 14\n"                                      \
  "  PUSHBUTTON \"" cancel "\", IDCANCEL, " #xCancel ", " #y ", 55, 14\n"

// IDs, positions and styles are written once for the three languages, so code that addresses a
// control by number works with each of them. A missing argument stops the build, but two swapped
// ones only show as wrong captions. The list view is in report mode and the template gives it no
// columns, so they must be added at run time. The heights 80 and 60 of the combo boxes cover the
// opened list, not the closed field.
#define OUTPUT_DRILL(caption, folder, browse, allOn, allOff, dataFormat, origin, fileFormat, optimize, notOmit,     \
                     spaceCheck, gcode, initZ, zStep, thickness, atc, quadrant, ok, cancel)                         \
  OUTPUT_HEAD(330, 282, caption)                                                                                    \
  "  LTEXT \"" folder                                                                                               \
  "\", 1157, 7, 8, 120, 8\n"                                                                                        \
  "  EDITTEXT 1154, 7, 19, 250, 14, ES_AUTOHSCROLL\n"                                                               \
  "  PUSHBUTTON \"" browse                                                                                          \
  "\", 1156, 265, 19, 58, 14\n"                                                                                     \
  "  CONTROL \"\", 14028, \"SysListView32\", LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7, 38, 250, " \
  "110\n"                                                                                                           \
  "  PUSHBUTTON \"" allOn                                                                                           \
  "\", 1019, 265, 38, 58, 14\n"                                                                                     \
  "  PUSHBUTTON \"" allOff                                                                                          \
  "\", 1021, 265, 56, 58, 14\n"                                                                                     \
  "  PUSHBUTTON \"" dataFormat                                                                                      \
  "\", 1048, 265, 84, 58, 14\n"                                                                                     \
  "  PUSHBUTTON \"" origin                                                                                          \
  "\", 3185, 265, 102, 58, 14\n"                                                                                    \
  "  LTEXT \"" fileFormat                                                                                           \
  "\", IDC_STATIC, 7, 157, 55, 8\n"                                                                                 \
  "  COMBOBOX 3016, 65, 155, 90, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"                                  \
  "  AUTOCHECKBOX \"" optimize                                                                                      \
  "\", 3000, 165, 156, 150, 10\n"                                                                                   \
  "  AUTOCHECKBOX \"" notOmit                                                                                       \
  "\", 3168, 7, 174, 150, 10\n"                                                                                     \
  "  AUTOCHECKBOX \"" spaceCheck                                                                                    \
  "\", 1344, 165, 174, 85, 10\n"                                                                                    \
  "  EDITTEXT 1345, 255, 172, 50, 14, ES_AUTOHSCROLL\n"                                                             \
  "  GROUPBOX \"" gcode                                                                                             \
  "\", IDC_STATIC, 7, 190, 316, 64\n"                                                                               \
  "  LTEXT \"" initZ                                                                                                \
  "\", IDC_STATIC, 13, 204, 62, 8\n"                                                                                \
  "  EDITTEXT 3223, 77, 202, 40, 14, ES_AUTOHSCROLL\n"                                                              \
  "  LTEXT \"" zStep                                                                                                \
  "\", IDC_STATIC, 124, 204, 32, 8\n"                                                                               \
  "  EDITTEXT 3097, 158, 202, 40, 14, ES_AUTOHSCROLL\n"                                                             \
  "  LTEXT \"" thickness                                                                                            \
  "\", IDC_STATIC, 206, 204, 45, 8\n"                                                                               \
  "  EDITTEXT 3043, 253, 202, 40, 14, ES_AUTOHSCROLL\n"                                                             \
  "  AUTOCHECKBOX \"" atc                                                                                           \
  "\", 3225, 13, 221, 105, 10\n"                                                                                    \
  "  AUTOCHECKBOX \"" quadrant                                                                                      \
  "\", 3226, 13, 237, 120, 10\n"                                                                                    \
  "  COMBOBOX 3228, 140, 235, 120, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n" OUTPUT_OK_CANCEL(              \
      210, 268, 261, ok, cancel) "END\n"

// Holds two separate radio pairs, 3182 with 3183 and 3184 with 3181. WS_GROUP on the first button
// of a pair starts a new group, so a choice in one pair leaves the other alone. The IDs of the
// second pair enclose those of the first, so a CheckRadioButton call from 3181 to 3184 would clear
// marks in both. IDs need to be unique within one dialog only: 3043 is a reference-point field
// here and the thickness field in OUTPUT_DRILL.
#define ORIGIN_SETTING(caption, reference, center, setTo, rotate, refPoint, current, after, load, save, ok, cancel) \
  OUTPUT_HEAD(250, 176, caption)                                                                                    \
  "  LTEXT \"" reference                                                                                            \
  "\", IDC_STATIC, 7, 9, 50, 8\n"                                                                                   \
  "  COMBOBOX 3156, 60, 7, 183, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"                                  \
  "  AUTORADIOBUTTON \"" center                                                                                     \
  "\", 3182, 7, 27, 200, 10, WS_GROUP | WS_TABSTOP\n"                                                               \
  "  AUTORADIOBUTTON \"" setTo                                                                                      \
  "\", 3183, 7, 45, 80, 10\n"                                                                                       \
  "  EDITTEXT 3013, 90, 43, 60, 14, ES_AUTOHSCROLL | WS_GROUP\n"                                                    \
  "  EDITTEXT 3014, 155, 43, 60, 14, ES_AUTOHSCROLL\n"                                                              \
  "  GROUPBOX \"" rotate                                                                                            \
  "\", IDC_STATIC, 7, 66, 236, 60\n"                                                                                \
  "  LTEXT \"" refPoint                                                                                             \
  "\", IDC_STATIC, 13, 82, 75, 8\n"                                                                                 \
  "  EDITTEXT 3043, 90, 80, 60, 14, ES_AUTOHSCROLL\n"                                                               \
  "  EDITTEXT 3044, 155, 80, 60, 14, ES_AUTOHSCROLL\n"                                                              \
  "  AUTORADIOBUTTON \"" current                                                                                    \
  "\", 3184, 13, 104, 70, 10, WS_GROUP | WS_TABSTOP\n"                                                              \
  "  AUTORADIOBUTTON \"" after                                                                                      \
  "\", 3181, 90, 104, 120, 10\n"                                                                                    \
  "  PUSHBUTTON \"" load                                                                                            \
  "\", 14063, 7, 135, 60, 14\n"                                                                                     \
  "  PUSHBUTTON \"" save "\", 14064, 72, 135, 60, 14\n" OUTPUT_OK_CANCEL(133, 188, 155, ok, cancel) "END\n"

// The command IDs do not follow the order on screen. The single turns run 32776, 32773, 32774,
// 32775 for 0, 90, 180 and 270, while the "all" turns run evenly from 32779. For the latter (id -
// 32779) * 90 gives the angle, as 32781 gives 180, but the same formula with another base does not
// give 0 for 32776. GetSubMenu finds the two popups by position, Mirror at 0 and Rotation at 1, so
// their order matters too.
#define LAYER_MENU(xMirror, yMirror, xAll, yAll, all0, all90, all180, all270) \
  "MENU\n"                                                                    \
  "BEGIN\n"                                                                   \
  "  POPUP \"Mirror\"\n"                                                      \
  "  BEGIN\n"                                                                 \
  "    MENUITEM \"" xMirror                                                   \
  "\", 32771\n"                                                               \
  "    MENUITEM \"" yMirror                                                   \
  "\", 32772\n"                                                               \
  "    MENUITEM SEPARATOR\n"                                                  \
  "    MENUITEM \"" xAll                                                      \
  "\", 32777\n"                                                               \
  "    MENUITEM \"" yAll                                                      \
  "\", 32778\n"                                                               \
  "  END\n"                                                                   \
  "  POPUP \"Rotation\"\n"                                                    \
  "  BEGIN\n"                                                                 \
  "    MENUITEM \"0\", 32776\n"                                               \
  "    MENUITEM \"90\", 32773\n"                                              \
  "    MENUITEM \"180\", 32774\n"                                             \
  "    MENUITEM \"270\", 32775\n"                                             \
  "    MENUITEM SEPARATOR\n"                                                  \
  "    MENUITEM \"" all0                                                      \
  "\", 32779\n"                                                               \
  "    MENUITEM \"" all90                                                     \
  "\", 32780\n"                                                               \
  "    MENUITEM \"" all180                                                    \
  "\", 32781\n"                                                               \
  "    MENUITEM \"" all270                                                    \
  "\", 32782\n"                                                               \
  "  END\n"                                                                   \
  "END\n"

// A resource script writes a quote inside a caption as two quotes, so the escaped pairs round ATC
// reach the user as Add "ATC" command. Single quotes, as round Quadrant, have no special meaning
// and stand alone.
const char kOutputDrillEnglish[] = OUTPUT_DRILL(
    "Output drill", "File directory:", "Browse...", "All on", "All off", "Data format", "Origin setting",
    "File format:", "Optimize moving", "Not omit X or Y same as before", "Drill space check", "G code",
    "Initial Z-value:", "Z step:", "Thickness:", "Add \"\"ATC\"\" command", "Add 'Quadrant' command:", "OK", "Cancel");
// The quotes round ATC stay doubled in the translation as well; a lone one would end the caption
// early and break the rest of that template line.
const char kOutputDrillSimplified[] =
    OUTPUT_DRILL("输出钻孔", "文件目录：", "浏览...", "全选", "全不选", "数据格式", "原点设置", "文件格式：",
                 "优化移动", "不省略与前一点相同的 X 或 Y", "钻孔间距检查", "G 代码", "初始 Z 值：", "Z 步距：",
                 "厚度：", "加入\"\"ATC\"\"命令", "加入'象限'命令：", "确定", "取消");
// Needs its own wording, not just other characters: the term for a file, for instance, is a
// different word from the one in the simplified text.
const char kOutputDrillTraditional[] =
    OUTPUT_DRILL("輸出鑽孔", "檔案目錄：", "瀏覽...", "全選", "全不選", "資料格式", "原點設定", "檔案格式：",
                 "優化移動", "不省略與前一點相同的 X 或 Y", "鑽孔間距檢查", "G 代碼", "初始 Z 值：", "Z 步距：",
                 "厚度：", "加入\"\"ATC\"\"命令", "加入'象限'命令：", "確定", "取消");

const char kOriginEnglish[] =
    ORIGIN_SETTING("Origin setting", "Reference:", "Set origin to board center", "Set origin to:", "Rotate or mirror",
                   "Reference point:", "Current", "After offsetting", "Load setting", "Save setting", "OK", "Cancel");
// A translation has to fit the box that the macro fixes. The caption of 3183, for example, has 80
// units from x = 7, and the edit field beside it begins at 90.
const char kOriginSimplified[] = ORIGIN_SETTING("原点设置", "参考层：", "原点设于板中心", "原点设于：", "旋转或镜像",
                                                "参考点：", "当前", "偏移之后", "载入设置", "保存设置", "确定", "取消");
// The dialog caption repeats the text of button 3185 in the drill dialog of the same language, so
// the two should be changed together.
const char kOriginTraditional[] =
    ORIGIN_SETTING("原點設定", "參考層：", "原點設於板中心", "原點設於：", "旋轉或鏡像", "參考點：", "目前", "偏移之後",
                   "載入設定", "儲存設定", "確定", "取消");

// The first four arguments fill the Mirror popup and the last four the lower half of Rotation. The
// single turns take no argument, as they show bare numbers.
const char kLayerMenuEnglish[] =
    LAYER_MENU("X mirror", "Y mirror", "X mirror all", "Y mirror all", "All 0", "All 90", "All 180", "All 270");
const char kLayerMenuSimplified[] =
    LAYER_MENU("X 镜像", "Y 镜像", "全部 X 镜像", "全部 Y 镜像", "全部 0", "全部 90", "全部 180", "全部 270");
// Lengths are counted in bytes, not characters: in UTF-8 each Chinese character here adds three to
// the array size that Menu deduces.
const char kLayerMenuTraditional[] =
    LAYER_MENU("X 鏡像", "Y 鏡像", "全部 X 鏡像", "全部 Y 鏡像", "全部 0", "全部 90", "全部 180", "全部 270");

#undef OUTPUT_DRILL
#undef ORIGIN_SETTING
#undef LAYER_MENU

// Taking the text as a reference to an array lets the compiler deduce N, so the length cannot
// drift from the text when a caption changes. It also means that a const char* is refused at
// compile time. The arrays passed in have static storage, so the pointer put into the entry stays
// valid for the whole run.
template <size_t N>
vx::ResourceEntry Menu(LANGID lang, const char (&text)[N]) {
  // N counts the terminating zero, which is not part of the template, hence N - 1.
  return {RT_MENU, IDR_OUTPUT_LAYER_MENU, lang, text, N - 1};
}

}  // namespace

// Builds a new list of nine entries on each call, three resources times three languages, and hands
// it to the caller by value. StrakelResources calls it while it fills the module's list, so a
// template that is not listed here does not reach the module.
std::vector<vx::ResourceEntry> StrakelOutputResources() {
  // The three versions of a resource share one type and ID and differ only in the language.
  // Nothing checks that the language matches the text beside it, so a swapped pair would compile
  // and show the wrong language.
  return {
      StrakelDialogTemplate(IDD_OUTPUT_DRILL, vx::kLangEnglish, kOutputDrillEnglish),
      StrakelDialogTemplate(IDD_OUTPUT_DRILL, vx::kLangSimplifiedChinese, kOutputDrillSimplified),
      StrakelDialogTemplate(IDD_OUTPUT_DRILL, vx::kLangTraditionalChinese, kOutputDrillTraditional),
      StrakelDialogTemplate(IDD_ORIGIN_SETTING, vx::kLangEnglish, kOriginEnglish),
      StrakelDialogTemplate(IDD_ORIGIN_SETTING, vx::kLangSimplifiedChinese, kOriginSimplified),
      StrakelDialogTemplate(IDD_ORIGIN_SETTING, vx::kLangTraditionalChinese, kOriginTraditional),
      Menu(vx::kLangEnglish, kLayerMenuEnglish),
      Menu(vx::kLangSimplifiedChinese, kLayerMenuSimplified),
      Menu(vx::kLangTraditionalChinese, kLayerMenuTraditional),
  };
}
