// The window layer's string table in the three languages.
#include "UiResources.h"

#include <base/Language.h>
#include <ui/PreviewDialog.h>
#include <ui/PrintDialog.h>

namespace vx::ui {

namespace {

// Supplies the window layer's texts and dialog templates in English, Simplified Chinese and
// Traditional Chinese, the order of the columns in each row here. Macros paste the translated
// labels into dialog scripts at compile time, and kResources files each script under its dialog id
// and language. UiResources joins both tables in one module, and UiString looks a text up by the
// thread's language and fills its placeholders. Positions and control ids stand once in each
// macro, so a layout change reaches all three languages together, while a new label needs a new
// macro argument in each of them.
const StringEntry kStrings[] = {
    {IDS_PARSE_INT, "Please enter an integer.", "请输入一个整数。", "請輸入一個整數。"},
    {IDS_PARSE_REAL, "Please enter a number.", "请输入一个数字。", "請輸入一個數字。"},
    {IDS_PARSE_INT_RANGE, "Please enter an integer between %1 and %2.", "请输入一个介于 %1 和 %2 之间的整数。",
     "請輸入一個介於 %1 和 %2 之間的整數。"},
    {IDS_PARSE_REAL_RANGE, "Please enter a number between %1 and %2.", "请输入一个介于 %1 和 %2 之间的数字。",
     "請輸入一個介於 %1 和 %2 之間的數字。"},
    {IDS_PARSE_STRING_SIZE, "Please enter no more than %1 characters.", "请输入不超过 %1 个字符。",
     "請輸入不超過 %1 個字元。"},
    {IDS_PARSE_UINT, "Please enter a positive integer.", "请输入一个正整数。", "請輸入一個正整數。"},
    {IDS_PARSE_UINT_RANGE, "Please enter a positive integer between %1 and %2.", "请输入一个介于 %1 和 %2 之间的正整数。",
     "請輸入一個介於 %1 和 %2 之間的正整數。"},
    {IDS_COLOR_FIRST + 0, "Black", "黑色", "黑色"},
    {IDS_COLOR_FIRST + 1, "White", "白色", "白色"},
    {IDS_COLOR_FIRST + 2, "Red", "红色", "紅色"},
    {IDS_COLOR_FIRST + 3, "Green", "绿色", "綠色"},
    {IDS_COLOR_FIRST + 4, "Blue", "蓝色", "藍色"},
    {IDS_COLOR_FIRST + 5, "Yellow", "黄色", "黃色"},
    {IDS_COLOR_FIRST + 6, "Cyan", "青色", "青色"},
    {IDS_COLOR_FIRST + 7, "Magenta", "洋红", "洋紅"},
    {IDS_COLOR_FIRST + 8, "Dark Red", "深红", "深紅"},
    {IDS_COLOR_FIRST + 9, "Dark Green", "深绿", "深綠"},
    {IDS_COLOR_FIRST + 10, "Dark Blue", "深蓝", "深藍"},
    {IDS_COLOR_FIRST + 11, "Olive", "橄榄色", "橄欖色"},
    {IDS_COLOR_FIRST + 12, "Teal", "蓝绿色", "藍綠色"},
    {IDS_COLOR_FIRST + 13, "Purple", "紫色", "紫色"},
    {IDS_COLOR_FIRST + 14, "Gray", "灰色", "灰色"},
    {IDS_COLOR_FIRST + 15, "Silver", "银色", "銀色"},
    {IDS_COLOR_FIRST + 16, "Orange", "橙色", "橙色"},
    {IDS_COLOR_FIRST + 17, "Brown", "棕色", "棕色"},
    {IDS_EDITLIST_NEW, "New", "新建", "新建"},
    {IDS_EDITLIST_DELETE, "Delete", "删除", "刪除"},
    {IDS_EDITLIST_UP, "Up", "上移", "上移"},
    {IDS_EDITLIST_DOWN, "Down", "下移", "下移"},
    {IDS_BUTTON_FIRST + IDOK, "OK", "确定", "確定"},
    {IDS_BUTTON_FIRST + IDCANCEL, "Cancel", "取消", "取消"},
    {IDS_BUTTON_FIRST + IDABORT, "&Abort", "中止(&A)", "中止(&A)"},
    {IDS_BUTTON_FIRST + IDRETRY, "&Retry", "重试(&R)", "重試(&R)"},
    {IDS_BUTTON_FIRST + IDIGNORE, "&Ignore", "忽略(&I)", "忽略(&I)"},
    {IDS_BUTTON_FIRST + IDYES, "&Yes", "是(&Y)", "是(&Y)"},
    {IDS_BUTTON_FIRST + IDNO, "&No", "否(&N)", "否(&N)"},
    {IDS_APPLY, "&Apply", "应用(&A)", "套用(&A)"},
    {IDS_UNTITLED, "Untitled", "无标题", "無標題"},
    {IDS_SAVE_CHANGES, "Save changes to %1?", "是否保存对 %1 的更改？", "是否儲存對 %1 的變更？"},
    {IDS_ALL_FILES, "All Files (*.*)", "所有文件 (*.*)", "所有檔案 (*.*)"},
    {IDS_SAVE_AS, "Save As", "另存为", "另存新檔"},
    {IDS_OPEN, "Open", "打开", "開啟"},
    {IDS_OPEN_FAILED, "Failed to open document %1.", "无法打开文档 %1。", "無法開啟文件 %1。"},
    {IDS_SAVE_FAILED, "Failed to save document %1.", "无法保存文档 %1。", "無法儲存文件 %1。"},
    {IDS_READY, "Ready", "就绪", "就緒"},
    {IDS_AUTOMATIC, "Automatic", "自动", "自動"},
    {IDS_OTHER_COLOR, "Other...", "其他...", "其他..."},
    {IDS_CUSTOMIZE, "Customize...", "自定义...", "自訂..."},
    {IDS_BAD_LAYOUT, "The stored window layout %1 is ignored: %2", "已忽略保存的窗口布局 %1：%2", "已忽略儲存的視窗配置 %1：%2"},
    {IDS_PRINT_TO_PDF, "PDF file", "PDF 文件", "PDF 檔案"},
    {IDS_PRINT_NO_PAGES, "The document has no pages to print.", "文档没有可打印的页。", "文件沒有可列印的頁。"},
    {IDS_PRINT_NO_FILE, "Please enter the name of the PDF file.", "请输入 PDF 文件的名称。", "請輸入 PDF 檔案的名稱。"},
    {IDS_PRINT_CANNOT_OPEN, "Cannot print to %1.", "无法打印到 %1。", "無法列印到 %1。"},
    {IDS_PRINT_PAGE_FAILED, "A page could not be printed; the print was stopped.", "有一页无法打印，打印已停止。",
     "有一頁無法列印，列印已停止。"},
    {IDS_PRINT_BAD_RANGE, "Please enter pages between %1 and %2.", "请输入 %1 到 %2 之间的页码。", "請輸入 %1 到 %2 之間的頁碼。"},
    {IDS_PRINT_BAD_SETTING, "Please enter a resolution between 72 and 2400 dpi and at least one copy.",
     "请输入 72 到 2400 dpi 之间的分辨率，份数至少为 1。", "請輸入 72 到 2400 dpi 之間的解析度，份數至少為 1。"},
    {IDS_PREVIEW_PAGES, "Page %1 of %2", "第 %1 页，共 %2 页", "第 %1 頁，共 %2 頁"},
    {IDS_FOLDER_TYPE, "Folder", "文件夹", "資料夾"},
};

// Neighbouring string literals are joined by the compiler, so every argument must be a literal,
// even the height. The last argument takes further control lines, or "" for none; it stands before
// the buttons, which puts OK and Cancel at the end of the control order. WS_GROUP on 30813 opens
// the orientation group and WS_GROUP on 30815 closes it, so choosing 30814 clears 30813 and
// touches no other radio button. A control inserted between them has to respect that.
#define VX_PRINT_SETUP_BODY(height, caption, printer, file, paper, orientation, portrait, landscape, resolution, more) \
  "DIALOG 0, 0, 260, " height "\n"                                                                                  \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                                               \
  "CAPTION \"" caption "\"\n"                                                                                \
  "BEGIN\n"                                                                                                  \
  "  LTEXT \"" printer "\", IDC_STATIC, 7, 9, 60, 8\n"                                                       \
  "  COMBOBOX 30810, 70, 7, 120, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"                           \
  "  LTEXT \"" file "\", IDC_STATIC, 7, 27, 60, 8\n"                                                         \
  "  EDITTEXT 30811, 70, 25, 120, 14, ES_AUTOHSCROLL\n"                                                      \
  "  LTEXT \"" paper "\", IDC_STATIC, 7, 45, 60, 8\n"                                                        \
  "  COMBOBOX 30812, 70, 43, 120, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"                          \
  "  GROUPBOX \"" orientation "\", IDC_STATIC, 7, 62, 90, 38\n"                                              \
  "  AUTORADIOBUTTON \"" portrait "\", 30813, 14, 73, 75, 10, WS_GROUP | WS_TABSTOP\n"                       \
  "  AUTORADIOBUTTON \"" landscape "\", 30814, 14, 85, 75, 10\n"                                             \
  "  LTEXT \"" resolution "\", IDC_STATIC, 105, 67, 70, 8\n"                                                 \
  "  EDITTEXT 30815, 177, 65, 30, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_GROUP\n"                               \
  more                                                                                                       \
  "  DEFPUSHBUTTON \"OK\", IDOK, 203, 7, 50, 14\n"                                                           \
  "  PUSHBUTTON \"Cancel\", IDCANCEL, 203, 25, 50, 14\n"                                                     \
  "END\n"

// These lines belong only to the dialog that prints. Their group box ends at 104 + 40 = 144,
// inside the height of 150 passed along with them. The copies field is the exception: at 83 it
// sits in the upper part, right of the orientation box and below the resolution field, which ends
// at 65 + 14 = 79. The radio buttons 30816 and 30817 form a group of their own, closed by WS_GROUP
// on 30818.
#define VX_PRINT_RANGE(range, all, pages, from, to, copies)                            \
  "  GROUPBOX \"" range "\", IDC_STATIC, 7, 104, 190, 40\n"                           \
  "  AUTORADIOBUTTON \"" all "\", 30816, 14, 115, 60, 10, WS_GROUP | WS_TABSTOP\n"    \
  "  AUTORADIOBUTTON \"" pages "\", 30817, 14, 128, 40, 10\n"                         \
  "  LTEXT \"" from "\", IDC_STATIC, 58, 129, 22, 8\n"                                \
  "  EDITTEXT 30818, 82, 127, 30, 14, ES_NUMBER | WS_GROUP\n"                          \
  "  LTEXT \"" to "\", IDC_STATIC, 118, 129, 15, 8\n"                                 \
  "  EDITTEXT 30819, 135, 127, 30, 14, ES_NUMBER\n"                                    \
  "  LTEXT \"" copies "\", IDC_STATIC, 105, 85, 70, 8\n"                              \
  "  EDITTEXT 30820, 177, 83, 30, 14, ES_NUMBER\n"

// Declared as an array, not a pointer, because VX_DIALOG takes its length with sizeof. The same
// holds for the other scripts.
const char kPrintEnglish[] = VX_PRINT_SETUP_BODY("150", "Print", "Printer:", "PDF file:", "Paper:", "Orientation", "Portrait",
    "Landscape", "Resolution (dpi):", VX_PRINT_RANGE("Print range", "All", "Pages", "from:", "to:", "Copies:"));
// The labels must keep the order of the macro parameters. All are plain literals, so a swapped
// pair still compiles and shows only in the dialog.
const char kPrintSimplified[] = VX_PRINT_SETUP_BODY("150", "打印", "打印机：", "PDF 文件：", "纸张：", "方向", "纵向", "横向",
    "分辨率 (dpi)：", VX_PRINT_RANGE("打印范围", "全部", "页码", "从：", "到：", "份数："));
// More than a change of characters: the terms differ too, such as 列印 for 打印 and 直向 for 纵向, so this
// text cannot be derived from the Simplified one.
const char kPrintTraditional[] = VX_PRINT_SETUP_BODY("150", "列印", "印表機：", "PDF 檔案：", "紙張：", "方向", "直向", "橫向",
    "解析度 (dpi)：", VX_PRINT_RANGE("列印範圍", "全部", "頁碼", "從：", "到：", "份數："));
// The setup dialog is the same body without the range lines. Its lowest control, the orientation
// box, ends at 62 + 38 = 100, so a height of 108 is enough. A control added to the shared body
// further down needs both heights checked.
const char kSetupEnglish[] = VX_PRINT_SETUP_BODY("108", "Print Setup", "Printer:", "PDF file:", "Paper:", "Orientation",
    "Portrait", "Landscape", "Resolution (dpi):", "");
const char kSetupSimplified[] = VX_PRINT_SETUP_BODY("108", "打印设置", "打印机：", "PDF 文件：", "纸张：", "方向", "纵向", "横向",
    "分辨率 (dpi)：", "");
const char kSetupTraditional[] = VX_PRINT_SETUP_BODY("108", "列印設定", "印表機：", "PDF 檔案：", "紙張：", "方向", "直向", "橫向",
    "解析度 (dpi)：", "");

// The four buttons are 55 wide and start 60 apart, at 7, 67, 127 and 187. The two picture areas
// share the width of 420: the first covers 7 to 207 and the second 213 to 413, leaving a margin of
// 7 on each side, and both end at 28 + 265 = 293 of 300. Close carries IDCANCEL, the id that
// dialogs also use for the Escape key. The text 30830 starts out empty.
#define VX_PREVIEW_BODY(caption, print, next, prev, close)                                   \
  "DIALOG 0, 0, 420, 300\n"                                                                 \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                              \
  "CAPTION \"" caption "\"\n"                                                               \
  "BEGIN\n"                                                                                 \
  "  PUSHBUTTON \"" print "\", 57607, 7, 7, 55, 14\n"                                       \
  "  PUSHBUTTON \"" next "\", 30833, 67, 7, 55, 14\n"                                       \
  "  PUSHBUTTON \"" prev "\", 30834, 127, 7, 55, 14\n"                                      \
  "  PUSHBUTTON \"" close "\", IDCANCEL, 187, 7, 55, 14\n"                                  \
  "  LTEXT \"\", 30830, 250, 9, 160, 8\n"                                                     \
  "  CONTROL \"\", 30831, \"Static\", SS_BITMAP | SS_CENTERIMAGE, 7, 28, 200, 265\n"          \
  "  CONTROL \"\", 30832, \"Static\", SS_BITMAP | SS_CENTERIMAGE, 213, 28, 200, 265\n"        \
  "END\n"

// The access keys are P, N, V and C. They must differ within the dialog, which is why the previous
// page uses its v and not the P that Print has taken.
const char kPreviewEnglish[] = VX_PREVIEW_BODY("Print Preview", "&Print...", "&Next Page", "Pre&v Page", "&Close");
// Chinese labels have no letter to underline, so the access key follows in brackets. The letters
// match the English ones, and the same keys work in each language.
const char kPreviewSimplified[] = VX_PREVIEW_BODY("打印预览", "打印(&P)...", "下一页(&N)", "上一页(&V)", "关闭(&C)");
const char kPreviewTraditional[] = VX_PREVIEW_BODY("預覽列印", "列印(&P)...", "下一頁(&N)", "上一頁(&V)", "關閉(&C)");

// The list ends at 18 + 97 = 115 and the Close button at 101 + 14 = 115, so their lower edges line
// up, 7 above the bottom of 122. Show, Hide and Reset follow each other in steps of 18. LBS_NOTIFY
// makes the list tell the dialog when its selection changes. The ids 1000 to 1003 need to be
// unique only inside this dialog.
#define CUSTOMIZE_BODY(caption, bars, show, hide, reset, close)                     \
  "DIALOG 0, 0, 200, 122\n"                                                        \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                     \
  "CAPTION \"" caption "\"\n"                                                      \
  "FONT 8, \"MS Shell Dlg\"\n"                                                     \
  "BEGIN\n"                                                                        \
  "  LTEXT \"" bars "\", IDC_STATIC, 7, 7, 120, 8\n"                               \
  "  LISTBOX 1000, 7, 18, 120, 97, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP\n" \
  "  PUSHBUTTON \"" show "\", 1001, 135, 18, 58, 14\n"                              \
  "  PUSHBUTTON \"" hide "\", 1002, 135, 36, 58, 14\n"                              \
  "  PUSHBUTTON \"" reset "\", 1003, 135, 54, 58, 14\n"                             \
  "  PUSHBUTTON \"" close "\", IDCANCEL, 135, 101, 58, 14\n"                        \
  "END\n"

const char kCustomizeEnglish[] = CUSTOMIZE_BODY("Customize", "Toolbars:", "Show", "Hide", "Reset", "Close");
const char kCustomizeSimplified[] = CUSTOMIZE_BODY("自定义", "工具栏：", "显示", "隐藏", "重置", "关闭");
const char kCustomizeTraditional[] = CUSTOMIZE_BODY("自訂", "工具列：", "顯示", "隱藏", "重設", "關閉");

// The size leaves out the terminating zero. It counts bytes, not characters: in UTF-8 the two
// characters of 打印 add 6. A pointer in place of the array would still compile but give the size of
// the pointer less one.
#define VX_DIALOG(id, lang, text) vx::ResourceEntry{RT_DIALOG, id, lang, text, sizeof(text) - 1}

// Each dialog id has three rows, one for each language, so a new dialog needs three scripts and
// three rows. The constant names have to match the language beside them, as the compiler cannot
// notice a mix-up.
const vx::ResourceEntry kResources[] = {
    VX_DIALOG(IDD_VX_PRINT, vx::kLangEnglish, kPrintEnglish),
    VX_DIALOG(IDD_VX_PRINT, vx::kLangSimplifiedChinese, kPrintSimplified),
    VX_DIALOG(IDD_VX_PRINT, vx::kLangTraditionalChinese, kPrintTraditional),
    VX_DIALOG(IDD_VX_PRINTSETUP, vx::kLangEnglish, kSetupEnglish),
    VX_DIALOG(IDD_VX_PRINTSETUP, vx::kLangSimplifiedChinese, kSetupSimplified),
    VX_DIALOG(IDD_VX_PRINTSETUP, vx::kLangTraditionalChinese, kSetupTraditional),
    VX_DIALOG(IDD_VX_PRINTPREVIEW, vx::kLangEnglish, kPreviewEnglish),
    VX_DIALOG(IDD_VX_PRINTPREVIEW, vx::kLangSimplifiedChinese, kPreviewSimplified),
    VX_DIALOG(IDD_VX_PRINTPREVIEW, vx::kLangTraditionalChinese, kPreviewTraditional),
    VX_DIALOG(IDD_CUSTOMIZE, vx::kLangEnglish, kCustomizeEnglish),
    VX_DIALOG(IDD_CUSTOMIZE, vx::kLangSimplifiedChinese, kCustomizeSimplified),
    VX_DIALOG(IDD_CUSTOMIZE, vx::kLangTraditionalChinese, kCustomizeTraditional),
};

}  // namespace

// The module is built on the first call and then shared by all callers. Building it here, not as a
// global object, lets code that runs during static initialization use it regardless of the order
// in which source files are set up. C++ guarantees a single construction even when threads arrive
// together.
const CResourceModule& UiResources() {
  static const CResourceModule module("platform_ui", kStrings, kResources);
  return module;
}

// Arguments are texts, so callers turn numbers into characters first: IDS_PREVIEW_PAGES with "3"
// and "12" gives "Page 3 of 12". Numbered placeholders leave each translation free to put them
// where its grammar wants them, as in the Chinese rows of IDS_SAVE_CHANGES, where %1 stands in
// mid-sentence.
CString UiString(UINT nId, const char* p1, const char* p2) {
  // The language is that of the calling thread and is looked up on every call, so a later change
  // of locale affects the next text but not strings already returned.
  const char* text = UiResources().FindString(nId, ResourceLanguageOf(GetThreadLocale()));
  // An id that is not found gives an empty string, so callers never handle null.
  CString s(text != nullptr ? text : "");
  // A null argument leaves its placeholder visible in the text, while an empty string removes it.
  if (p1 != nullptr) s.Replace("%1", p1);
  if (p2 != nullptr) s.Replace("%2", p2);
  return s;
}

}  // namespace vx::ui
