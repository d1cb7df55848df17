// The strings and the dialog templates of the DXF and mill output commands, each in three
// languages.
#include "DxfMillResource.h"
#include "StrakelResource.h"

namespace {

// Holds the dialog templates for DXF output, mill output and the attached layer, and one format
// name, in English, Simplified Chinese and Traditional Chinese. The macros join literals at
// compile time: DXF_HEAD opens a template, a dialog macro adds its controls, and DXF_OK_CANCEL
// supplies the closing buttons before END. The language versions differ only in the words they
// pass, so a layout change is made once and reaches all three. DxfMillStrings and DxfMillResources
// hand out the results.
#define DXF_HEAD(width, height, caption)                       \
  "DIALOG 0, 0, " #width ", " #height                          \
  "\n"                                                         \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n" \
  "CAPTION \"" caption                                         \
  "\"\n"                                                       \
  "FONT 8, \"MS Sans Serif\"\n"                                \
  "BEGIN\n"

// The numbers are turned into text as spelled, so they must be plain figures. The callers pick
// them to leave a margin of 7: in the DXF dialog, 260 by 210, Cancel ends at 198 + 55 = 253 and
// both buttons at 189 + 14 = 203.
#define DXF_OK_CANCEL(x, xCancel, y, ok, cancel)  \
  "  DEFPUSHBUTTON \"" ok "\", IDOK, " #x ", " #y \
  ", 55, 14\n"                                    \
  "  PUSHBUTTON \"" cancel "\", IDCANCEL, " #xCancel ", " #y ", 55, 14\n"

// Shared by list boxes 14028 and 3125, so a change alters two dialogs. LBS_NOTIFY makes the list
// report clicks and double clicks to the dialog. It is a bare literal, so the text before it must
// end in a comma and a space.
#define DXF_CHECK_LIST "LBS_HASSTRINGS | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP"

// Number 14028 is a plain list box here but a list view in the mill dialog, and the two take
// different messages, so code for one does not fit the other. The unit box gives 60 as its height,
// which includes the dropped list; closed, it stays clear of the buttons at 189.
#define OUTPUT_DXF(caption, path, browse, layers, units, ok, cancel)                                                 \
  DXF_HEAD(260, 210, caption)                                                                                        \
  "  LTEXT \"" path                                                                                                  \
  "\", IDC_STATIC, 7, 8, 120, 8\n"                                                                                   \
  "  EDITTEXT 1154, 7, 19, 185, 14, ES_AUTOHSCROLL\n"                                                                \
  "  PUSHBUTTON \"" browse                                                                                           \
  "\", 1156, 198, 19, 55, 14\n"                                                                                      \
  "  LTEXT \"" layers                                                                                                \
  "\", IDC_STATIC, 7, 40, 120, 8\n"                                                                                  \
  "  LISTBOX 14028, 7, 51, 246, 110, " DXF_CHECK_LIST                                                                \
  "\n"                                                                                                               \
  "  LTEXT \"" units                                                                                                 \
  "\", IDC_STATIC, 7, 170, 40, 8\n"                                                                                  \
  "  COMBOBOX 10057, 50, 168, 70, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n" DXF_OK_CANCEL(140, 198, 189, ok, \
                                                                                                  cancel) "END\n"

// The arguments do not follow the order of the controls: dataFormat and origin come after
// quadrant, though their buttons stand earlier in the template. The Tab key follows the template
// order, so the DXF unit box, drawn at the top beside the file format, is reached last before OK.
// Moving a line changes that order even when the coordinates stay. The field for the first Z value
// ends at 165 + 14 = 179, just above the wide check box at 181, so neither has room to grow. Check
// box 3226 and combo box 3228 share a row, the first ending at 127 and the second starting at 130.
#define OUTPUT_MILL(caption, fileFormat, folder, browse, allOn, allOff, outputLN, newTool, initZ, dxfUnits, m00,    \
                    quadrant, dataFormat, origin, ok, cancel)                                                       \
  DXF_HEAD(330, 262, caption)                                                                                       \
  "  LTEXT \"" fileFormat                                                                                           \
  "\", IDC_STATIC, 7, 9, 55, 8\n"                                                                                   \
  "  COMBOBOX 3016, 65, 7, 90, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"                                    \
  "  LTEXT \"" folder                                                                                               \
  "\", 1157, 7, 27, 120, 8\n"                                                                                       \
  "  EDITTEXT 1154, 7, 38, 250, 14, ES_AUTOHSCROLL\n"                                                               \
  "  PUSHBUTTON \"" browse                                                                                          \
  "\", 1156, 265, 38, 58, 14\n"                                                                                     \
  "  CONTROL \"\", 14028, \"SysListView32\", LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7, 57, 250, " \
  "100\n"                                                                                                           \
  "  PUSHBUTTON \"" allOn                                                                                           \
  "\", 1019, 265, 57, 58, 14\n"                                                                                     \
  "  PUSHBUTTON \"" allOff                                                                                          \
  "\", 1021, 265, 75, 58, 14\n"                                                                                     \
  "  PUSHBUTTON \"" dataFormat                                                                                      \
  "\", 1048, 265, 103, 58, 14\n"                                                                                    \
  "  PUSHBUTTON \"" origin                                                                                          \
  "\", 3185, 265, 121, 58, 14\n"                                                                                    \
  "  AUTOCHECKBOX \"" outputLN                                                                                      \
  "\", 3114, 7, 166, 120, 10\n"                                                                                     \
  "  AUTOCHECKBOX \"" newTool                                                                                       \
  "\", 3115, 7, 181, 250, 10\n"                                                                                     \
  "  AUTOCHECKBOX \"" m00                                                                                           \
  "\", 3204, 7, 196, 200, 10\n"                                                                                     \
  "  AUTOCHECKBOX \"" quadrant                                                                                      \
  "\", 3226, 7, 212, 120, 10\n"                                                                                     \
  "  COMBOBOX 3228, 130, 210, 127, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"                                \
  "  LTEXT \"" initZ                                                                                                \
  "\", IDC_STATIC, 165, 167, 60, 8\n"                                                                               \
  "  EDITTEXT 3041, 228, 165, 50, 14, ES_AUTOHSCROLL\n"                                                             \
  "  LTEXT \"" dxfUnits                                                                                             \
  "\", IDC_STATIC, 165, 9, 45, 8\n"                                                                                 \
  "  COMBOBOX 10057, 212, 7, 60, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n" DXF_OK_CANCEL(210, 268, 241, ok, \
                                                                                                 cancel) "END\n"

// Label 3124 starts empty and has a number of its own, so that its text can be set while the
// dialog runs; the labels with IDC_STATIC keep the words given here. The list ends at 36 + 110 =
// 146, which leaves 8 units before the line width field at 154.
#define ATTACHED_LAYER(caption, mill, attached, width, ok, cancel) \
  DXF_HEAD(220, 200, caption)                                      \
  "  LTEXT \"" mill                                                \
  "\", IDC_STATIC, 7, 9, 50, 8\n"                                  \
  "  LTEXT \"\", 3124, 60, 9, 150, 8\n"                            \
  "  LTEXT \"" attached                                            \
  "\", IDC_STATIC, 7, 25, 100, 8\n"                                \
  "  LISTBOX 3125, 7, 36, 206, 110, " DXF_CHECK_LIST               \
  "\n"                                                             \
  "  LTEXT \"" width                                               \
  "\", IDC_STATIC, 7, 156, 80, 8\n"                                \
  "  EDITTEXT 5007, 90, 154, 60, 14, ES_AUTOHSCROLL\n" DXF_OK_CANCEL(100, 158, 179, ok, cancel) "END\n"

// The words follow the parameters by position: caption, path, browse, layers, units, then the two
// buttons.
const char kOutputDxfEnglish[] =
    OUTPUT_DXF("Output DXF", "File path:", "Browse...", "Layers:", "Units:", "OK", "Cancel");
// The colons are part of the translated labels, since the layout adds none.
const char kOutputDxfSimplified[] = OUTPUT_DXF("输出 DXF", "文件路径：", "浏览...", "层：", "单位：", "确定", "取消");
const char kOutputDxfTraditional[] = OUTPUT_DXF("輸出 DXF", "檔案路徑：", "瀏覽...", "層：", "單位：", "確定", "取消");

// "Data format" and "Origin setting" must stay behind the quadrant text to reach buttons 1048 and
// 3185. The single quotes around M00 do no harm, whereas a double quote would end the label within
// the template.
const char kOutputMillEnglish[] =
    OUTPUT_MILL("Output MILL", "File format:", "File directory:", "Browse...", "All on", "All off", "Output Line no.",
                "Mill through: change Tool when mill last time",
                "Initial Z-value:", "DXF units:", "Add command 'M00' when change tool",
                "Add 'Quadrant' command:", "Data format", "Origin setting", "OK", "Cancel");
// The argument order is that of the English version. M00 is a command word and stays untranslated
// inside its quotes.
const char kOutputMillSimplified[] = OUTPUT_MILL(
    "输出铣削", "文件格式：", "文件目录：", "浏览...", "全选", "全不选", "输出行号", "铣穿：最后一次铣削时换刀",
    "初始 Z 值：", "DXF 单位：", "换刀时加入'M00'命令", "加入'象限'命令：", "数据格式", "原点设置", "确定", "取消");
// The tool change text has 250 units and the M00 text 200; a longer wording would be cut off, as
// the check boxes do not grow.
const char kOutputMillTraditional[] = OUTPUT_MILL(
    "輸出銑削", "檔案格式：", "檔案目錄：", "瀏覽...", "全選", "全不選", "輸出行號", "銑穿：最後一次銑削時換刀",
    "初始 Z 值：", "DXF 單位：", "換刀時加入'M00'命令", "加入'象限'命令：", "資料格式", "原點設定", "確定", "取消");

// The first label has only 50 units before the layer name begins at 60, so it must stay short in
// all three languages.
const char kAttachedEnglish[] =
    ATTACHED_LAYER("Output attached layer", "Mil layer:", "Attached layer:", "Default line width:", "OK", "Cancel");
const char kAttachedSimplified[] = ATTACHED_LAYER("输出附加层", "铣削层：", "附加层：", "默认线宽：", "确定", "取消");
const char kAttachedTraditional[] = ATTACHED_LAYER("輸出附加層", "銑削層：", "附加層：", "預設線寬：", "確定", "取消");

#undef OUTPUT_DXF
#undef OUTPUT_MILL
#undef ATTACHED_LAYER

// The format name is the same in the three columns, which still have to be filled, one for each
// language.
constexpr vx::StringEntry kDxfMillStrings[] = {
    {IDS_FORMAT_DXF, "DXF", "DXF", "DXF"},
};

}  // namespace

// Returns a view of the static table, valid for the whole run; rows added to the table are
// included without a change here.
std::span<const vx::StringEntry> DxfMillStrings() {
  return kDxfMillStrings;
}

std::vector<vx::ResourceEntry> DxfMillResources() {
  // Nine entries, three dialogs times three languages. The language constant and the suffix of the
  // text's name must agree in each row, as the compiler cannot tell the texts apart.
  return {
      StrakelDialogTemplate(IDD_OUTPUT_DXF, vx::kLangEnglish, kOutputDxfEnglish),
      StrakelDialogTemplate(IDD_OUTPUT_DXF, vx::kLangSimplifiedChinese, kOutputDxfSimplified),
      StrakelDialogTemplate(IDD_OUTPUT_DXF, vx::kLangTraditionalChinese, kOutputDxfTraditional),
      StrakelDialogTemplate(IDD_OUTPUT_MILL, vx::kLangEnglish, kOutputMillEnglish),
      StrakelDialogTemplate(IDD_OUTPUT_MILL, vx::kLangSimplifiedChinese, kOutputMillSimplified),
      StrakelDialogTemplate(IDD_OUTPUT_MILL, vx::kLangTraditionalChinese, kOutputMillTraditional),
      StrakelDialogTemplate(IDD_OUTPUT_ATTACHED_LAYER, vx::kLangEnglish, kAttachedEnglish),
      StrakelDialogTemplate(IDD_OUTPUT_ATTACHED_LAYER, vx::kLangSimplifiedChinese, kAttachedSimplified),
      StrakelDialogTemplate(IDD_OUTPUT_ATTACHED_LAYER, vx::kLangTraditionalChinese, kAttachedTraditional),
  };
}
