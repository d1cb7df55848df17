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
