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
};

}  // namespace

const CResourceModule& UiResources() {
  static const CResourceModule module("platform_ui", kStrings);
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
