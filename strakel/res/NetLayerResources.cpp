// The strings and dialog templates of the net comparison, the net sorting and the small layer
// commands, each in three languages.
#include "NetLayerResource.h"
#include "StrakelResource.h"

namespace {

// Keeps the user-visible text as static data and hands it out through two functions. Message texts
// sit in one table, a row per id with English, simplified Chinese and traditional Chinese in that
// order, and NetLayerStrings gives a view of it. Dialogs are written as resource-script text:
// macros fix the layout once, a constant per language fills in the labels, and NetLayerResources
// tags each text with its dialog id and language. The macros expand where the constants are
// defined, so they have to stay above the constants and can be undefined after them.
const vx::StringEntry kNetLayerStrings[] = {
    {IDS_SORT_NET, "Sort net", "网络排序", "網路排序"},
    {IDS_PASSED_THE_END, "Passed the end", "已过末尾", "已過末尾"},
    {IDS_NO_CORRESPOND_PAD, "Found no correspond PAD: %s", "找不到对应的焊盘：%s", "找不到對應的焊墊：%s"},
    {IDS_COLUMN_DESCRIPTION, "Description", "描述", "描述"},
    {IDS_REFER_NET_NAME_ASK, "Found short/open in comparison, continue to refer net name? (not short net)",
     "比较中发现短路/开路，继续参考网络名称吗？（短路网络除外）",
     "比較中發現短路/開路，繼續參考網路名稱嗎？（短路網路除外）"},
    {IDS_COLUMN_CURRENT_NET, "Current net", "当前网络", "目前網路"},
    {IDS_OPEN, "Open", "开路", "開路"},
    {IDS_SHORT, "Short", "短路", "短路"},
    {IDS_COMPARE_NET, "Compare net", "比较网络", "比較網路"},
    {IDS_COLUMN_COORDINATE, "Coordinate", "坐标", "座標"},
    {IDS_COLUMN_STANDARD_NET, "Standard net", "标准网络", "標準網路"},
    {IDS_COMPARE_REPORT, "Compare report", "比较报告", "比較報告"},
    {IDS_ADJUST_PAD_CENTER_ASK, "Adjust pad center -- Layer %s?", "调整焊盘中心 -- 层 %s？", "調整焊墊中心 -- 層 %s？"},
    {IDS_ADJUSTED_PAD_COUNT, "Adjusted PAD count: %d.", "已调整的焊盘数：%d。", "已調整的焊墊數：%d。"},
    {IDS_COMPARE_NET_DOING, "Compare Net", "比较网络", "比較網路"},
    {IDS_HTML_FILTER, "Html Files(*.htm)|*.htm;*.html|All files (*.*)|*.*||",
     "Html 文件(*.htm)|*.htm;*.html|所有文件 (*.*)|*.*||", "Html 檔案(*.htm)|*.htm;*.html|所有檔案 (*.*)|*.*||"},
    {IDS_NET_NOT_NAMED, "Net %d lies beyond the board's nets and keeps its name.",
     "网络 %d 超出板的网络范围，名称不变。", "網路 %d 超出板的網路範圍，名稱不變。"},
    {IDS_MACRO_OFFSET_SKIPPED, "D%d: its centre lies too far away to be moved there; the aperture is left as it is.",
     "D%d：中心太远，无法移动；此光圈保持不变。", "D%d：中心太遠，無法移動；此光圈保持不變。"},
    {IDS_SORT_NET_NO_MEMORY, "Not enough memory to sort the nets; nothing was changed.",
     "内存不足，无法排序网络；未作任何更改。", "記憶體不足，無法排序網路；未作任何變更。"},
};

// Opens a template out of literals that the compiler joins into one string. #width and #height
// turn the numbers into text, so the sizes 250 and 140 give the line "DIALOG 0, 0, 250, 140". The
// caption must itself be a string literal, since it is joined between two others, and a bare quote
// mark inside it would end the CAPTION text early. BEGIN stays open here; the macro that uses this
// one supplies the matching END.
#define NET_LAYER_HEAD(width, height, caption)                 \
  "DIALOG 0, 0, " #width ", " #height                          \
  "\n"                                                         \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n" \
  "CAPTION \"" caption                                         \
  "\"\n"                                                       \
  "FONT 8, \"MS Sans Serif\"\n"                                \
  "BEGIN\n"

// The control ids are typed as numbers because the preprocessor cannot put the value of a
// constexpr constant into a string. They have to match the IDC_COMPARE_ constants in the header:
// 10126 and 10127 are the top and bottom combo boxes, 10281 the report path. A change on one side
// alone compiles, but the dialog code then misses its control. The height of 80 on a combo box
// covers the opened list, not the closed field. The right edge is 243 throughout, as in 188 + 55
// for the buttons and 7 + 236 for the box.
#define COMPARE_NET(caption, group, top, bottom, refer, save, browse, ok, cancel)   \
  NET_LAYER_HEAD(250, 140, caption)                                                 \
  "  GROUPBOX \"" group                                                             \
  "\", IDC_STATIC, 7, 7, 236, 50\n"                                                 \
  "  LTEXT \"" top                                                                  \
  "\", IDC_STATIC, 15, 22, 40, 8\n"                                                 \
  "  COMBOBOX 10126, 60, 20, 175, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n" \
  "  LTEXT \"" bottom                                                               \
  "\", IDC_STATIC, 15, 39, 40, 8\n"                                                 \
  "  COMBOBOX 10127, 60, 37, 175, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n" \
  "  AUTOCHECKBOX \"" refer                                                         \
  "\", 3092, 7, 64, 150, 10, WS_TABSTOP\n"                                          \
  "  AUTOCHECKBOX \"" save                                                          \
  "\", 10283, 7, 80, 200, 10, WS_TABSTOP\n"                                         \
  "  EDITTEXT 10281, 7, 94, 176, 14, ES_AUTOHSCROLL\n"                              \
  "  PUSHBUTTON \"" browse                                                          \
  "\", 1156, 188, 94, 55, 14\n"                                                     \
  "  DEFPUSHBUTTON \"" ok                                                           \
  "\", IDOK, 130, 119, 55, 14\n"                                                    \
  "  PUSHBUTTON \"" cancel                                                          \
  "\", IDCANCEL, 188, 119, 55, 14\n"                                                \
  "END\n"

// The order of the controls decides which radio buttons exclude each other. WS_GROUP on 3023
// starts the content choice with 3024, WS_GROUP on combo box 3025 ends it, and WS_GROUP on 3021
// starts the layer types. Without these styles, picking a type would clear the content choice. The
// type ids are not consecutive, and the range 3021 to 3203 also contains 3023 and 3024, so a range
// call such as CheckRadioButton over it would touch both groups.
#define ADD_LAYER(caption, name, content, empty, copy, type, graphic, drill, mill, panel, test, ok, cancel) \
  NET_LAYER_HEAD(230, 150, caption)                                                                         \
  "  LTEXT \"" name                                                                                         \
  "\", IDC_STATIC, 7, 9, 40, 8\n"                                                                           \
  "  EDITTEXT 14000, 50, 7, 173, 14, ES_AUTOHSCROLL\n"                                                      \
  "  GROUPBOX \"" content                                                                                   \
  "\", IDC_STATIC, 7, 27, 216, 42\n"                                                                        \
  "  AUTORADIOBUTTON \"" empty                                                                              \
  "\", 3023, 15, 39, 60, 10, WS_GROUP | WS_TABSTOP\n"                                                       \
  "  AUTORADIOBUTTON \"" copy                                                                               \
  "\", 3024, 15, 53, 50, 10\n"                                                                              \
  "  COMBOBOX 3025, 70, 51, 145, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP\n"               \
  "  GROUPBOX \"" type                                                                                      \
  "\", IDC_STATIC, 7, 74, 216, 50\n"                                                                        \
  "  AUTORADIOBUTTON \"" graphic                                                                            \
  "\", 3021, 15, 86, 72, 10, WS_GROUP | WS_TABSTOP\n"                                                       \
  "  AUTORADIOBUTTON \"" drill                                                                              \
  "\", 3022, 92, 86, 62, 10\n"                                                                              \
  "  AUTORADIOBUTTON \"" mill                                                                               \
  "\", 3041, 158, 86, 60, 10\n"                                                                             \
  "  AUTORADIOBUTTON \"" panel                                                                              \
  "\", 3027, 15, 104, 72, 10\n"                                                                             \
  "  AUTORADIOBUTTON \"" test                                                                               \
  "\", 3203, 92, 104, 62, 10\n"                                                                             \
  "  DEFPUSHBUTTON \"" ok                                                                                   \
  "\", IDOK, 110, 130, 55, 14\n"                                                                            \
  "  PUSHBUTTON \"" cancel                                                                                  \
  "\", IDCANCEL, 168, 130, 55, 14\n"                                                                        \
  "END\n"

// The texts go in by position, and all are plain literals, so two swapped ones still compile and
// show up only on screen. "Bottom:" in fourth place, for example, becomes the label at 15, 39 in
// front of combo box 10127.
const char kCompareEnglish[] = COMPARE_NET("Compare net", "Test Layer", "Top:", "Bottom:", "Refer net name",
                                           "Save compare report to file:", "Browse...", "OK", "Cancel");
// Only the labels differ between the languages; ids and positions come from the macro. A
// translation therefore has to fit the fixed widths, such as 150 units for the net-name checkbox
// and 200 for the report checkbox.
const char kCompareSimplified[] = COMPARE_NET("比较网络", "测试层", "顶层：", "底层：", "参考网络名称",
                                              "保存比较报告到文件：", "浏览...", "确定", "取消");
const char kCompareTraditional[] = COMPARE_NET("比較網路", "測試層", "頂層：", "底層：", "參考網路名稱",
                                               "儲存比較報告到檔案：", "瀏覽...", "確定", "取消");

// The sixth text is the title of the second box, and the five after it name the type buttons in
// the order 3021, 3022, 3041, 3027, 3203, which is the order on screen and not that of the
// numbers.
const char kAddEnglish[] =
    ADD_LAYER("Add Layer", "Name:", "Content:", "Empty", "Copy of", "Layer Type:", "Graphic-Layer", "Drl-Layer",
              "Mill-Layer", "Panel-Layer", "Test-Layer", "OK", "Canel");
// The first row of type buttons leaves little room: the graphic text starts at 15 and is 72 wide,
// so it ends at 87, and the drill button begins at 92.
const char kAddSimplified[] = ADD_LAYER("增加层", "名称：", "内容：", "空", "复制", "层类型：", "图形层", "钻孔层",
                                        "铣板层", "拼板层", "测试层", "确定", "取消");
const char kAddTraditional[] = ADD_LAYER("增加層", "名稱：", "內容：", "空", "複製", "層類型：", "圖形層", "鑽孔層",
                                         "銑板層", "拼板層", "測試層", "確定", "取消");

#undef NET_LAYER_HEAD
#undef COMPARE_NET
#undef ADD_LAYER

}  // namespace

// The span points at the static table, so it stays valid for the whole run and the caller owns
// nothing. Its length follows the table, and a new row needs no other change here. A row with %s
// or %d needs the same placeholder in all three texts, because the argument is the same whichever
// language is shown.
std::span<const vx::StringEntry> NetLayerStrings() {
  return kNetLayerStrings;
}

// Each call builds a new vector and returns it by value. A dialog appears once per language under
// the same id, so the id and the language together tell the entries apart.
std::vector<vx::ResourceEntry> NetLayerResources() {
  // Nothing checks that the language tag fits the text beside it; a wrong constant would compile
  // and show the dialog in another language.
  return {
      StrakelDialogTemplate(IDD_COMPARE_NET, vx::kLangEnglish, kCompareEnglish),
      StrakelDialogTemplate(IDD_COMPARE_NET, vx::kLangSimplifiedChinese, kCompareSimplified),
      StrakelDialogTemplate(IDD_COMPARE_NET, vx::kLangTraditionalChinese, kCompareTraditional),
      StrakelDialogTemplate(IDD_ADD_LAYER, vx::kLangEnglish, kAddEnglish),
      StrakelDialogTemplate(IDD_ADD_LAYER, vx::kLangSimplifiedChinese, kAddSimplified),
      StrakelDialogTemplate(IDD_ADD_LAYER, vx::kLangTraditionalChinese, kAddTraditional),
  };
}
