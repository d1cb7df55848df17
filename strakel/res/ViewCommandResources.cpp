// The strings and dialog templates of the view, query and measuring commands, each in three
// languages.
#include "StrakelResource.h"

namespace {

// Supplies the text resources of the view commands: a table of strings and one dialog template,
// each held in English, Simplified Chinese and Traditional Chinese. The STEP_MATRIX macro builds
// the template text at compile time, so the three dialogs share one layout and differ only in
// their captions. Two functions hand the data out. A string with a format takes the same arguments
// in the same order in its three languages; "%s(%d)" needs the name before the number in each
// translation.
constexpr vx::StringEntry kViewCommandStrings[] = {
    {IDS_DISTANCE, "Distance:%s", "距离:%s", "距離:%s"},
    {IDS_QUERY, "Query", "查询", "查詢"},
    {IDS_SELECT_NET, "Select net", "选择网络", "選擇網路"},
    {IDS_SELECT_BROWSE_NET, "Select & browse net", "选择并浏览网络", "選擇並瀏覽網路"},
    {IDS_MEASURE, "Measure", "测量", "測量"},
    {IDS_SET_USER_ORIGIN, "Set user origin", "设置用户原点", "設定使用者原點"},
    {IDS_RULER_KEY, "Key down 'X' to show layer working area.", "按 'X' 键显示层工作区域。",
     "按 'X' 鍵顯示層工作區域。"},
    {IDS_ORIGIN_KEY, "Key down 'X' to show layer working area.", "按 'X' 键显示层工作区域。",
     "按 'X' 鍵顯示層工作區域。"},
    {IDS_CURRENT_NET_NAMED, "Current net: %s(%d)", "当前网络: %s(%d)", "目前網路: %s(%d)"},
    {IDS_CURRENT_NET_NUMBER, "Current net: %d", "当前网络: %d", "目前網路: %d"},
};

// Works by joining adjacent string literals, so every argument must itself be a literal, not a
// variable. The edit ids stand inside the text, where the preprocessor expands no names; they must
// be kept equal to the ids that CStepMatrixDlg exchanges. Rows are 18 units apart: labels at 10,
// 28, 46, 64 and fields 2 units higher.
#define STEP_MATRIX(caption, columns, rows, column_offset, row_offset, ok, cancel) \
  "DIALOG 0, 0, 170, 104\n"                                                        \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                     \
  "CAPTION \"" caption                                                             \
  "\"\n"                                                                           \
  "FONT 8, \"MS Shell Dlg\"\n"                                                     \
  "BEGIN\n"                                                                        \
  "  LTEXT \"" columns                                                             \
  "\", IDC_STATIC, 10, 10, 60, 8\n"                                                \
  "  EDITTEXT 3241, 75, 8, 85, 14, ES_AUTOHSCROLL\n"                               \
  "  LTEXT \"" rows                                                                \
  "\", IDC_STATIC, 10, 28, 60, 8\n"                                                \
  "  EDITTEXT 3242, 75, 26, 85, 14, ES_AUTOHSCROLL\n"                              \
  "  LTEXT \"" column_offset                                                       \
  "\", IDC_STATIC, 10, 46, 60, 8\n"                                                \
  "  EDITTEXT 3243, 75, 44, 85, 14, ES_AUTOHSCROLL\n"                              \
  "  LTEXT \"" row_offset                                                          \
  "\", IDC_STATIC, 10, 64, 60, 8\n"                                                \
  "  EDITTEXT 3244, 75, 62, 85, 14, ES_AUTOHSCROLL\n"                              \
  "  DEFPUSHBUTTON \"" ok                                                          \
  "\", IDOK, 30, 84, 50, 14\n"                                                     \
  "  PUSHBUTTON \"" cancel                                                         \
  "\", IDCANCEL, 90, 84, 50, 14\n"                                                 \
  "END\n"

const char kStepEnglish[] =
    STEP_MATRIX("Step repeat", "Column count:", "Row count:", "Column offset:", "Row offset:", "OK", "Cancel");
const char kStepSimplified[] = STEP_MATRIX("阵列复制", "列数：", "行数：", "列间距：", "行间距：", "确定", "取消");
// The character 列 means a column in the Simplified labels but a row in these, where a column is 欄.
// Copying a label between the two scripts would swap the fields' meaning.
const char kStepTraditional[] = STEP_MATRIX("陣列複製", "欄數：", "列數：", "欄間距：", "列間距：", "確定", "取消");

#undef STEP_MATRIX

}  // namespace

// The span points at the static table, so it stays valid for the whole run and copies nothing.
std::span<const vx::StringEntry> ViewCommandStrings() {
  return kViewCommandStrings;
}

std::vector<vx::ResourceEntry> ViewCommandResources() {
  // The three entries share one dialog id and are told apart by language alone.
  return {
      StrakelDialogTemplate(IDD_STEP_MATRIX, vx::kLangEnglish, kStepEnglish),
      StrakelDialogTemplate(IDD_STEP_MATRIX, vx::kLangSimplifiedChinese, kStepSimplified),
      StrakelDialogTemplate(IDD_STEP_MATRIX, vx::kLangTraditionalChinese, kStepTraditional),
  };
}
