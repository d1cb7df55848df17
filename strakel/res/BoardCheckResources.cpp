// The strings and dialog templates of the net spacing, mill spacing and soldermask checks, each
// in three languages.
#include "StrakelResource.h"

namespace {

// Holds the message texts and dialog templates of three board checks in English, Simplified
// Chinese and Traditional Chinese. The texts sit in a constant table, in that column order. The
// dialogs are put together by macros at compile time: one macro per dialog fixes the layout, and
// the language versions differ only in the words passed in. BoardCheckStrings gives out the table
// and BoardCheckResources lists the templates by dialog and language. Where a text has
// placeholders, the three columns keep the same kinds in the same order, so one argument list fits
// them all; a changed text must keep to that.
constexpr vx::StringEntry kBoardCheckStrings[] = {
    {IDS_INITIALIZE, "Initialize", "初始化", "初始化"},
    {IDS_CHECK_NET_SPACE, "Check net space", "检查网络间距", "檢查網路間距"},
    {IDS_CHECK_MASK_SHORT, "Check mask short", "检查阻焊短路", "檢查防焊短路"},
    {IDS_SCAN, "Scan", "扫描", "掃描"},
    {IDS_SELECT_WORKING_LAYER, "Select working layer please.", "请选择工作层。", "請選擇工作層。"},
    {IDS_CHECK_MILL_SPACING, "Check mill spacing", "检查铣削间距", "檢查銑削間距"},
    {IDS_NET_NUM_TO_MAX, "net num to max!", "网络数超出范围！", "網路數超出範圍！"},
    {IDS_CHECK_NET_SPACING_BUSY, "Check Net Spacing", "检查网络间距", "檢查網路間距"},
    {IDS_CHECK_MILL_SPACING_BUSY, "Check Mill Spacing", "检查铣削间距", "檢查銑削間距"},
    {IDS_CHECK_SOLDERMASK_BUSY, "Check Soldermask", "检查阻焊", "檢查防焊"},
    {IDS_LAYER_NET_OUT_OF_RANGE, "Layer %s not checked: it holds net %d, the board has %d nets.",
     "层 %s 未检查：其中有网络 %d，而电路板只有 %d 个网络。", "層 %s 未檢查：其中有網路 %d，而電路板只有 %d 個網路。"},
    {IDS_LAYER_NOT_GROUPED, "    Not checked: the polygons of %s could not be grouped.",
     "    未检查：%s 的多边形无法分组。", "    未檢查：%s 的多邊形無法分組。"},
    {IDS_MASK_NOT_GROUPED, "Not checked: the features of %s could not be grouped.", "未检查：%s 的图素无法分组。",
     "未檢查：%s 的圖素無法分組。"},
    {IDS_MASK_NO_EXTENT, "Not checked: %s and its copper layer have no extent.", "未检查：%s 及其铜层没有范围。",
     "未檢查：%s 及其銅層沒有範圍。"},
    {IDS_MASK_NO_RASTER, "Not checked: the rasters of %s and its copper layer could not be made.",
     "未检查：无法建立 %s 及其铜层的光栅。", "未檢查：無法建立 %s 及其銅層的光柵。"},
    {IDS_DISC_TOO_LARGE,
     "The search disc of %lld pixels is wider than a raster tile of %d pixels: choose a coarser precision or a "
     "smaller distance.",
     "%lld 像素的搜索圆大于 %d 像素的光栅图块：请选择较粗的精度或较小的距离。",
     "%lld 像素的搜尋圓大於 %d 像素的光柵圖塊：請選擇較粗的精度或較小的距離。"},
    {IDS_PLANE_TOO_LARGE,
     "The plane bitmap of the board needs %s MB, more than the %s MB allowed: choose a coarser precision.",
     "电路板的平面位图需要 %s MB，超过允许的 %s MB：请选择较粗的精度。",
     "電路板的平面點陣圖需要 %s MB，超過允許的 %s MB：請選擇較粗的精度。"},
    {IDS_RIM_TOO_LARGE, "The largest drill hole needs a bitmap of %s MB, more than the %s MB allowed.",
     "最大的钻孔需要 %s MB 的位图，超过允许的 %s MB。", "最大的鑽孔需要 %s MB 的點陣圖，超過允許的 %s MB。"},
};

// Width and height are turned into text with #, which takes an argument as it is spelled: 186
// becomes "186", while the name of a constant would end up in the template as a name. The caption
// is joined by placing literals side by side, so it must be a string literal, and a double quote
// within it would end the caption early. The text stops after BEGIN, so a macro that uses this one
// has to add the controls and END.
#define CHECK_HEAD(width, height, caption)                     \
  "DIALOG 0, 0, " #width ", " #height                          \
  "\n"                                                         \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n" \
  "CAPTION \"" caption                                         \
  "\"\n"                                                       \
  "FONT 8, \"MS Shell Dlg\"\n"                                 \
  "BEGIN\n"

// Both buttons are 50 wide and share one y. With 74 and 129 the first ends at 124, 5 units before
// the second, which ends at 179, level with the right edge of the group box (7 + 172). IDOK and
// IDCANCEL stand inside the literals, so the preprocessor leaves them as names for whatever reads
// the template.
#define CHECK_OK_CANCEL(x, xCancel, y, ok, cancel) \
  "  DEFPUSHBUTTON \"" ok "\", IDOK, " #x ", " #y  \
  ", 50, 14\n"                                     \
  "  PUSHBUTTON \"" cancel "\", IDCANCEL, " #xCancel ", " #y ", 50, 14\n"

// The controls carry bare numbers, so a change to 3093 or 3094 must be matched in the code that
// looks them up. The height of 80 for the combo box includes its dropped list, which is why it may
// reach below the group box.
#define CHECK_NET_SPACE(caption, parameter, spacing, precision, ok, cancel)                                        \
  CHECK_HEAD(186, 84, caption)                                                                                     \
  "  GROUPBOX \"" parameter                                                                                        \
  "\", IDC_STATIC, 7, 7, 172, 50\n"                                                                                \
  "  LTEXT \"" spacing                                                                                             \
  "\", IDC_STATIC, 15, 22, 60, 8\n"                                                                                \
  "  EDITTEXT 3093, 80, 20, 90, 14, ES_AUTOHSCROLL | WS_TABSTOP\n"                                                 \
  "  LTEXT \"" precision                                                                                           \
  "\", IDC_STATIC, 15, 40, 60, 8\n"                                                                                \
  "  COMBOBOX 3094, 80, 38, 90, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n" CHECK_OK_CANCEL(74, 129, 63, ok, \
                                                                                                  cancel) "END\n"

// The spacing field has the same number, 3093, as in the net spacing dialog. The dialog is 10
// units wider than that one, and the group box, field and buttons are widened or moved by the same
// 10.
#define CHECK_MILL_SPACE(caption, parameter, spacing, diffZ, ok, cancel) \
  CHECK_HEAD(196, 84, caption)                                           \
  "  GROUPBOX \"" parameter                                              \
  "\", IDC_STATIC, 7, 7, 182, 50\n"                                      \
  "  LTEXT \"" spacing                                                   \
  "\", IDC_STATIC, 15, 22, 60, 8\n"                                      \
  "  EDITTEXT 3093, 80, 20, 100, 14, ES_AUTOHSCROLL | WS_TABSTOP\n"      \
  "  AUTOCHECKBOX \"" diffZ "\", 3190, 15, 40, 170, 10, WS_TABSTOP\n" CHECK_OK_CANCEL(84, 139, 63, ok, cancel) "END\n"

// WS_GROUP stands on the first radio button only, which puts both into one group, where choosing
// one clears the other. On the second as well, it would split them and both could be on at once.
#define CHECK_SOLDERMASK(caption, layer, top, bottom, ok, cancel) \
  CHECK_HEAD(150, 70, caption)                                    \
  "  GROUPBOX \"" layer                                           \
  "\", IDC_STATIC, 7, 7, 136, 36\n"                               \
  "  AUTORADIOBUTTON \"" top                                      \
  "\", 3096, 17, 22, 50, 10, WS_GROUP | WS_TABSTOP\n"             \
  "  AUTORADIOBUTTON \"" bottom "\", 3097, 77, 22, 55, 10\n" CHECK_OK_CANCEL(38, 93, 50, ok, cancel) "END\n"

// The words are matched to the layout by position alone: two swapped arguments still compile and
// only show up as wrong labels.
const char kNetSpaceEnglish[] =
    CHECK_NET_SPACE("Check net spacing", "Parameter", "Net spacing:", "Precision:", "OK", "Cancel");
// The full-width colon belongs to the translated label; the layout adds no punctuation of its own.
const char kNetSpaceSimplified[] = CHECK_NET_SPACE("检查网络间距", "参数", "网络间距：", "精度：", "确定", "取消");
const char kNetSpaceTraditional[] = CHECK_NET_SPACE("檢查網路間距", "參數", "網路間距：", "精度：", "確定", "取消");

const char kMillSpaceEnglish[] = CHECK_MILL_SPACE(
    "Check spacing", "Parameter", "Spacing:", "Check spacing between different Z-value", "OK", "Cancel");
// The label of the check box has to fit into 170 units in each language, since the layout does not
// adapt to the text.
const char kMillSpaceSimplified[] =
    CHECK_MILL_SPACE("检查间距", "参数", "间距：", "检查不同 Z 值之间的间距", "确定", "取消");
const char kMillSpaceTraditional[] =
    CHECK_MILL_SPACE("檢查間距", "參數", "間距：", "檢查不同 Z 值之間的間距", "確定", "取消");

const char kSoldermaskEnglish[] = CHECK_SOLDERMASK("Check short", "Layer", "Top", "Bottom", "OK", "Cancel");
const char kSoldermaskSimplified[] = CHECK_SOLDERMASK("检查短路", "层", "顶层", "底层", "确定", "取消");
const char kSoldermaskTraditional[] = CHECK_SOLDERMASK("檢查短路", "層", "頂層", "底層", "確定", "取消");

#undef CHECK_HEAD
#undef CHECK_OK_CANCEL
#undef CHECK_NET_SPACE
#undef CHECK_MILL_SPACE
#undef CHECK_SOLDERMASK

}  // namespace

// The span points at the static table and copies nothing, so it stays valid for the whole run. Its
// length follows from the array, so a new row needs no count adjusted.
std::span<const vx::StringEntry> BoardCheckStrings() {
  return kBoardCheckStrings;
}

std::vector<vx::ResourceEntry> BoardCheckResources() {
  // Dialog number, language and text are paired by hand here. A text listed under the wrong
  // language would compile, and a new dialog needs three entries.
  return {
      StrakelDialogTemplate(IDD_CHECK_NET_SPACE, vx::kLangEnglish, kNetSpaceEnglish),
      StrakelDialogTemplate(IDD_CHECK_NET_SPACE, vx::kLangSimplifiedChinese, kNetSpaceSimplified),
      StrakelDialogTemplate(IDD_CHECK_NET_SPACE, vx::kLangTraditionalChinese, kNetSpaceTraditional),
      StrakelDialogTemplate(IDD_CHECK_MILL_SPACE, vx::kLangEnglish, kMillSpaceEnglish),
      StrakelDialogTemplate(IDD_CHECK_MILL_SPACE, vx::kLangSimplifiedChinese, kMillSpaceSimplified),
      StrakelDialogTemplate(IDD_CHECK_MILL_SPACE, vx::kLangTraditionalChinese, kMillSpaceTraditional),
      StrakelDialogTemplate(IDD_CHECK_SOLDERMASK, vx::kLangEnglish, kSoldermaskEnglish),
      StrakelDialogTemplate(IDD_CHECK_SOLDERMASK, vx::kLangSimplifiedChinese, kSoldermaskSimplified),
      StrakelDialogTemplate(IDD_CHECK_SOLDERMASK, vx::kLangTraditionalChinese, kSoldermaskTraditional),
  };
}
