// The window layer's string table in the three languages.
#include "UiResources.h"

#include <base/Language.h>

namespace vx::ui {

namespace {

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
};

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

const ResourceEntry kResources[] = {
    {RT_DIALOG, IDD_CUSTOMIZE, kLangEnglish, kCustomizeEnglish, sizeof(kCustomizeEnglish) - 1},
    {RT_DIALOG, IDD_CUSTOMIZE, kLangSimplifiedChinese, kCustomizeSimplified, sizeof(kCustomizeSimplified) - 1},
    {RT_DIALOG, IDD_CUSTOMIZE, kLangTraditionalChinese, kCustomizeTraditional, sizeof(kCustomizeTraditional) - 1},
};

}  // namespace

const CResourceModule& UiResources() {
  static const CResourceModule module("platform_ui", kStrings, kResources);
  return module;
}

CString UiString(UINT nId, const char* p1, const char* p2) {
  const char* text = UiResources().FindString(nId, ResourceLanguageOf(GetThreadLocale()));
  CString s(text != nullptr ? text : "");
  if (p1 != nullptr) s.Replace("%1", p1);
  if (p2 != nullptr) s.Replace("%2", p2);
  return s;
}

}  // namespace vx::ui
