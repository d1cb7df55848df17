// The strings and dialog templates of the Gerber output and of the IPC-D-356 netlist writer
// and reader, each in three languages.
#include "StrakelResource.h"

namespace {

// Holds the texts and dialog templates for Gerber output and for writing and reading IPC-D-356
// netlists, in English, Simplified Chinese and Traditional Chinese. The table gives a message its
// three wordings under one number, and two macros, both built on CAM_HEAD, lay out the dialogs
// around the translated words. CamNetlistStrings and CamNetlistResources are the only ways out of
// the file. The file filters are pairs of label and pattern parted by "|" and closed by "||"; only
// the labels may be translated, and a missing bar would shift all the pairs after it.
const vx::StringEntry kCamNetlistStrings[] = {
    {IDS_FORMAT_RS274X, "Rs274x", "Rs274x", "Rs274x"},
    {IDS_FORMAT_DPF, "DPF", "DPF", "DPF"},
    {IDS_FORMAT_FIRE9XXX, "Fire9XXX", "Fire9XXX", "Fire9XXX"},
    {IDS_GERBER_VALUE_TOO_WIDE, "The value %lld does not fit the number format %d.%d!",
     "数值 %lld 超出数据格式 %d.%d！", "數值 %lld 超出資料格式 %d.%d！"},
    {IDS_IPC_OUTPUT_FILTER, "IPC-D-356 Files(*.net)|*.net|All files (*.*)|*.*||",
     "IPC-D-356 文件(*.net)|*.net|所有文件 (*.*)|*.*||", "IPC-D-356 檔案(*.net)|*.net|所有檔案 (*.*)|*.*||"},
    {IDS_IPC_INPUT_FILTER, "IPC-D-356 Files(*.ipc)|*.ipc;*.356|All files (*.*)|*.*||",
     "IPC-D-356 文件(*.ipc)|*.ipc;*.356|所有文件 (*.*)|*.*||",
     "IPC-D-356 檔案(*.ipc)|*.ipc;*.356|所有檔案 (*.*)|*.*||"},
    {IDS_INPUT_IPC356, "Input IPC-D-356...", "输入 IPC-D-356...", "輸入 IPC-D-356..."},
    {IDS_IPC_COORD_TOO_WIDE, "Pad %s: the coordinate %s does not fit its field; nothing was written.",
     "焊盘 %s：坐标 %s 超出字段宽度；未写入任何内容。", "焊墊 %s：座標 %s 超出欄位寬度；未寫入任何內容。"},
    {IDS_IPC_SIZE_TOO_WIDE, "Pad %s: the size %s does not fit its field, written as 9999.",
     "焊盘 %s：尺寸 %s 超出字段宽度，写为 9999。", "焊墊 %s：尺寸 %s 超出欄位寬度，寫為 9999。"},
    {IDS_IPC_PART_CUT, "Part %s: the name does not fit its field, written as %s.",
     "元件 %s：名称超出字段宽度，写为 %s。", "元件 %s：名稱超出欄位寬度，寫為 %s。"},
    {IDS_IPC_PIN_CUT, "Part %s, pin %s: the name does not fit its field, written as %s.",
     "元件 %s，引脚 %s：名称超出字段宽度，写为 %s。", "元件 %s，接腳 %s：名稱超出欄位寬度，寫為 %s。"},
    {IDS_IPC_PARTS_SHARE, "Parts %s are all written as %s: a reader takes them for one part.",
     "元件 %s 都写为 %s：读取方会把它们当作同一个元件。", "元件 %s 都寫為 %s：讀取方會把它們當作同一個元件。"},
    {IDS_IPC_PINS_SHARE, "Part %s: pins %s are all written as %s: a reader takes them for one pin.",
     "元件 %s：引脚 %s 都写为 %s：读取方会把它们当作同一个引脚。",
     "元件 %s：接腳 %s 都寫為 %s：讀取方會把它們當作同一個接腳。"},
    {IDS_IPC_NETS_MERGED, "Nets %s differ only in letter case and are read as one net %s: check for a short.",
     "网络 %s 只有大小写不同，读为同一个网络 %s：请检查是否短路。",
     "網路 %s 只有大小寫不同，讀為同一個網路 %s：請檢查是否短路。"},
    {IDS_IPC_NETS_SHARE, "Nets %s now share the name %s: check for a short.", "网络 %s 现在同名为 %s：请检查是否短路。",
     "網路 %s 現在同名為 %s：請檢查是否短路。"},
    {IDS_IPC_NETS_READ_AS_ONE, "Nets %s are all written so that a reader takes them for one net %s.",
     "网络 %s 的写法使读取方会把它们当作同一个网络 %s。", "網路 %s 的寫法使讀取方會把它們當作同一個網路 %s。"},
    {IDS_IPC_NOTHING_TO_WRITE, "No pad of the top or bottom copper layer has a net: %s was not written.",
     "顶层或底层铜箔上没有带网络的焊盘：未写入 %s。", "頂層或底層銅箔上沒有帶網路的焊墊：未寫入 %s。"},
    {IDS_IPC_NO_NETLIST, "Holds no IPC-D-356 netlist, nothing read", "不含任何 IPC-D-356 网表，未读取任何内容",
     "不含任何 IPC-D-356 網表，未讀取任何內容"},
};

// Dialog positions and sizes are measured in units taken from the dialog's font, so another face
// or size here would rescale both dialogs, not just their lettering. The part ends with BEGIN, and
// the macros below close it with END.
#define CAM_HEAD(width, height, caption)                       \
  "DIALOG 0, 0, " #width ", " #height                          \
  "\n"                                                         \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n" \
  "CAPTION \"" caption                                         \
  "\"\n"                                                       \
  "FONT 8, \"MS Sans Serif\"\n"                                \
  "BEGIN\n"

// The list takes the left side, 7 to 257, and the buttons form a column from 265 to 323, which
// leaves a margin of 7 in a width of 330. The literal with the list view ends in "250, " without a
// line break because its height of 120 follows in the next literal; the two must stay together.
// LVS_SHOWSELALWAYS keeps the selected rows marked while the focus is on the buttons beside them.
// The folder label has a number of its own, 1157, so it can be addressed alone, unlike the label
// with IDC_STATIC.
#define OUTPUT_GERBER(caption, folder, browse, allOn, allOff, dataFormat, fileFormat, ok, cancel)                   \
  CAM_HEAD(330, 200, caption)                                                                                       \
  "  LTEXT \"" folder                                                                                               \
  "\", 1157, 7, 8, 120, 8\n"                                                                                        \
  "  EDITTEXT 1154, 7, 19, 250, 14, ES_AUTOHSCROLL\n"                                                               \
  "  PUSHBUTTON \"" browse                                                                                          \
  "\", 1156, 265, 19, 58, 14\n"                                                                                     \
  "  CONTROL \"\", 14028, \"SysListView32\", LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7, 38, 250, " \
  "120\n"                                                                                                           \
  "  PUSHBUTTON \"" allOn                                                                                           \
  "\", 1019, 265, 38, 58, 14\n"                                                                                     \
  "  PUSHBUTTON \"" allOff                                                                                          \
  "\", 1021, 265, 56, 58, 14\n"                                                                                     \
  "  PUSHBUTTON \"" dataFormat                                                                                      \
  "\", 1048, 265, 84, 58, 14\n"                                                                                     \
  "  LTEXT \"" fileFormat                                                                                           \
  "\", IDC_STATIC, 7, 167, 55, 8\n"                                                                                 \
  "  COMBOBOX 3016, 65, 165, 90, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"                                  \
  "  DEFPUSHBUTTON \"" ok                                                                                           \
  "\", IDOK, 210, 179, 55, 14\n"                                                                                    \
  "  PUSHBUTTON \"" cancel                                                                                          \
  "\", IDCANCEL, 268, 179, 55, 14\n"                                                                                \
  "END\n"

// The path field and the browse button have the numbers 1154 and 1156, as in the Gerber dialog, so
// a change to either concerns both. WS_GROUP on 10157 starts the group that 10158 joins, so only
// one unit can be chosen. The template marks neither as chosen; the first choice has to be set
// when the dialog opens.
#define OUTPUT_IPC(caption, path, units, inch, mm, browse, ok, cancel) \
  CAM_HEAD(260, 92, caption)                                           \
  "  LTEXT \"" path                                                    \
  "\", IDC_STATIC, 7, 8, 120, 8\n"                                     \
  "  EDITTEXT 1154, 7, 19, 185, 14, ES_AUTOHSCROLL\n"                  \
  "  PUSHBUTTON \"" browse                                             \
  "\", 1156, 198, 19, 55, 14\n"                                        \
  "  GROUPBOX \"" units                                                \
  "\", IDC_STATIC, 7, 40, 120, 28\n"                                   \
  "  AUTORADIOBUTTON \"" inch                                          \
  "\", 10157, 15, 52, 45, 10, WS_GROUP | WS_TABSTOP\n"                 \
  "  AUTORADIOBUTTON \"" mm                                            \
  "\", 10158, 70, 52, 45, 10\n"                                        \
  "  DEFPUSHBUTTON \"" ok                                              \
  "\", IDOK, 140, 72, 55, 14\n"                                        \
  "  PUSHBUTTON \"" cancel                                             \
  "\", IDCANCEL, 198, 72, 55, 14\n"                                    \
  "END\n"

// The nine words go in by position. "All on" lands on button 1019 and "All off" on 1021, so
// swapping them would compile and give each button the other's label.
const char kGerberEnglish[] = OUTPUT_GERBER("Output Gerber", "File directory:", "Browse...", "All on", "All off",
                                            "Data format", "File format:", "OK", "Cancel");
// The button labels have to fit into 58 units, as the layout is the same for the three languages.
const char kGerberSimplified[] =
    OUTPUT_GERBER("输出 Gerber", "文件目录：", "浏览...", "全选", "全不选", "数据格式", "文件格式：", "确定", "取消");
const char kGerberTraditional[] =
    OUTPUT_GERBER("輸出 Gerber", "檔案目錄：", "瀏覽...", "全選", "全不選", "資料格式", "檔案格式：", "確定", "取消");

// "Inch" must come before "mm", because the first goes to radio button 10157 and the second to
// 10158.
const char kIpcEnglish[] =
    OUTPUT_IPC("Output IPC-356-D", "File path:", "Units:", "Inch", "mm", "Browse...", "OK", "Cancel");
// "mm" stays as it is in the three versions, being a unit symbol.
const char kIpcSimplified[] =
    OUTPUT_IPC("输出 IPC-356-D", "文件路径：", "单位：", "英寸", "mm", "浏览...", "确定", "取消");
const char kIpcTraditional[] =
    OUTPUT_IPC("輸出 IPC-356-D", "檔案路徑：", "單位：", "英吋", "mm", "瀏覽...", "確定", "取消");

#undef CAM_HEAD
#undef OUTPUT_GERBER
#undef OUTPUT_IPC

}  // namespace

// The table is static, so the returned span stays valid for the whole run and its rows need not be
// copied.
std::span<const vx::StringEntry> CamNetlistStrings() {
  return kCamNetlistStrings;
}

// Builds a new list on each call, while the template texts it is made from are static arrays.
std::vector<vx::ResourceEntry> CamNetlistResources() {
  // Each dialog has to appear once per language with its own text, and nothing but this list ties
  // them together: a text left out here would be compiled but not offered.
  return {
      StrakelDialogTemplate(IDD_OUTPUT_GERBER, vx::kLangEnglish, kGerberEnglish),
      StrakelDialogTemplate(IDD_OUTPUT_GERBER, vx::kLangSimplifiedChinese, kGerberSimplified),
      StrakelDialogTemplate(IDD_OUTPUT_GERBER, vx::kLangTraditionalChinese, kGerberTraditional),
      StrakelDialogTemplate(IDD_OUTPUT_IPC356, vx::kLangEnglish, kIpcEnglish),
      StrakelDialogTemplate(IDD_OUTPUT_IPC356, vx::kLangSimplifiedChinese, kIpcSimplified),
      StrakelDialogTemplate(IDD_OUTPUT_IPC356, vx::kLangTraditionalChinese, kIpcTraditional),
  };
}
