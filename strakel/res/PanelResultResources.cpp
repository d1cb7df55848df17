// The strings and dialog template of the panel result layers and of the rout outline diagnosis,
// each in three languages.
#include "PanelResultResource.h"
#include "StrakelResource.h"

namespace {

// Each row holds an id, then the English, Simplified Chinese and Traditional Chinese text, in that
// order. The columns are plain strings, so two swapped translations still compile. The last two
// rows are format strings: their single %d has to survive in each language, because the caller's
// integer is put there.
const vx::StringEntry kPanelResultStrings[] = {
    {IDS_OUTLINE_FAIL_HEAD, "Reason that fail to set boad outline :", "无法设置板外形的原因：",
     "無法設定板外形的原因："},
    {IDS_OUTLINE_NO_REASON, "No reason", "没有原因", "沒有原因"},
    {IDS_OUTLINE_NO_FEATURE, "No feature", "没有图素", "沒有圖素"},
    {IDS_OUTLINE_NO_REGION, "Vector less, can not makeup region", "矢量不足，无法组成区域", "向量不足，無法組成區域"},
    {IDS_OUTLINE_UNUSED, "There are unused feature", "有未使用的图素", "有未使用的圖素"},
    {IDS_SELECT_UNUSED, "Select all unused drill-feature?", "选择所有未使用的钻孔图素？", "選擇所有未使用的鑽孔圖素？"},
    {IDS_AROUND_HOLES_COLUMN, "Around holes", "周边孔", "周邊孔"},
    {IDS_SELECT_PANEL_LAYER, "Please selet step-reapeat layer  a workin layer.", "请选择拼板层为工作层。",
     "請選擇拼板層為工作層。"},
    {IDS_OUTLINE_POS_ENTRY, "-- Pos %d", "-- Pos %d", "-- Pos %d"},
    {IDS_OUTLINE_SLOT_ENTRY, "-- Slot %d", "-- Slot %d", "-- Slot %d"},
};

// Builds one dialog template as a single string: the compiler joins the adjacent literals, so each
// argument must itself be a string literal. The quote marks around a text sit in the neighbouring
// literals, and a quote inside an argument would end the text early. Control numbers are written
// out because names are not expanded inside literals; 14028 and 3147 to 3152 have to match the
// IDC_RESULT_ constants in the header by hand. Both columns end 7 units from the border: 140 + 120
// and 150 + 110 give 260 of 267, and list and buttons end at 154 of 161.
#define PANEL_RESULT(caption, create, content, around, addAround, compose, adjust, ok, cancel)            \
  "DIALOG 0, 0, 267, 161\n"                                                                               \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                                            \
  "CAPTION \"" caption                                                                                    \
  "\"\n"                                                                                                  \
  "FONT 8, \"MS Sans Serif\"\n"                                                                           \
  "BEGIN\n"                                                                                               \
  "  LTEXT \"" create                                                                                     \
  "\", IDC_STATIC, 7, 8, 120, 8\n"                                                                        \
  "  CONTROL \"\", 14028, \"SysListView32\", LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_BORDER " \
  "| WS_TABSTOP, 7, 20, 125, 134\n"                                                                       \
  "  LTEXT \"" content                                                                                    \
  "\", IDC_STATIC, 140, 8, 120, 8\n"                                                                      \
  "  COMBOBOX 3147, 140, 19, 120, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"                       \
  "  LTEXT \"" around                                                                                     \
  "\", IDC_STATIC, 140, 38, 120, 8\n"                                                                     \
  "  COMBOBOX 3148, 140, 49, 120, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"                       \
  "  AUTOCHECKBOX \"" addAround                                                                           \
  "\", 3149, 140, 70, 120, 10\n"                                                                          \
  "  AUTOCHECKBOX \"" compose                                                                             \
  "\", 3150, 150, 84, 110, 10\n"                                                                          \
  "  PUSHBUTTON \"" adjust                                                                                \
  "\", 3151, 150, 98, 110, 14\n"                                                                          \
  "  EDITTEXT 3152, 150, 116, 110, 14, ES_AUTOHSCROLL | ES_READONLY\n"                                    \
  "  DEFPUSHBUTTON \"" ok                                                                                 \
  "\", IDOK, 150, 140, 52, 14\n"                                                                          \
  "  PUSHBUTTON \"" cancel                                                                                \
  "\", IDCANCEL, 208, 140, 52, 14\n"                                                                      \
  "END\n"

// Arguments are matched by position alone: caption, the three headings, the two check boxes, the
// adjust button, then OK and Cancel. A mix-up compiles and shows only as a wrong label on screen.
const char kEnglish[] =
    PANEL_RESULT("Panel->result", "Create new layer:", "Content from:", "Around holes:", "Add around holes",
                 "Compose Tool", "Adjust position", "OK", "Cancel");
// The sizes in the macro are shared by the three languages, so a longer translation has to fit the
// width fixed there, for example 110 units for the adjust button.
const char kSimplified[] = PANEL_RESULT("拼板->结果", "创建新层：", "内容来自：", "周边孔：", "加入周边孔", "合并刀具",
                                        "调整位置", "确定", "取消");
const char kTraditional[] = PANEL_RESULT("拼板->結果", "建立新層：", "內容來自：", "周邊孔：", "加入周邊孔", "合併刀具",
                                         "調整位置", "確定", "取消");

#undef PANEL_RESULT

}  // namespace

// Returns a view of the constant table, which lives as long as the program, so the span stays
// valid and nothing is allocated.
std::span<const vx::StringEntry> PanelResultStrings() {
  return kPanelResultStrings;
}

// The three entries share one dialog id and differ in language, so a lookup needs both to pick a
// template. The vector is built anew on each call and belongs to the caller.
std::vector<vx::ResourceEntry> PanelResultResources() {
  return {
      StrakelDialogTemplate(IDD_PANEL_RESULT, vx::kLangEnglish, kEnglish),
      StrakelDialogTemplate(IDD_PANEL_RESULT, vx::kLangSimplifiedChinese, kSimplified),
      StrakelDialogTemplate(IDD_PANEL_RESULT, vx::kLangTraditionalChinese, kTraditional),
  };
}
