// The board-import library's string table.
#include "res/BoardfeedResource.h"

#include <base/ResourceModule.h>
#include <base/ResourceScope.h>

#include <string>

namespace {
// Holds the texts and dialog scripts of the board import in English, Simplified Chinese and
// Traditional Chinese, and hands out single strings by id. The string rows and the dialog entries
// come together in one module object, which BoardfeedResources builds on its first call and
// returns from then on. BoardfeedString opens a resource scope on that module and loads the string
// inside it. The dialog scripts are put together when the program's static objects are
// initialised, and the dialog entries point into them, so the scripts have to be defined before
// the entries. Placeholders such as %s, %d and %llu must keep their types and order in all three
// texts of a row, because one argument list has to fit whichever language is chosen.
constexpr vx::StringEntry kStrings[] = {
    {IDS_FAIL_OPEN_FILE, "Fail to open file!", "打开文件失败!", "開啟檔案失敗!"},
    {IDS_FILE_FORMAT_ERROR, "File format error.", "文件格式错误。", "檔案格式錯誤。"},
    {IDS_LIKELY_GENCAD, "This file is likely to be Gen-CAD.", "此文件可能是 Gen-CAD 文件。",
     "此檔案可能是 Gen-CAD 檔案。"},
    {IDS_LIKELY_CADENCE, "This file is likely to be Cadence.", "此文件可能是 Cadence 文件。",
     "此檔案可能是 Cadence 檔案。"},
    {IDS_FILE_NOT_EXIST, "File %s is not exist.", "文件 %s 不存在。", "檔案 %s 不存在。"},
    {IDS_SYNTAX_ERROR, "Syntax error", "语法错误", "語法錯誤"},
    {IDS_UNKNOWN_SECTION, "Unknown section", "未知的段", "未知的區段"},
    {IDS_NO_PAD_ON_TEST_POINT, "No PAD on Test-Point", "测试点上没有焊盘", "測試點上沒有焊墊"},
    {IDS_COMPONENT_REF, "Component can't be referred", "无法引用元件", "無法引用元件"},
    {IDS_LINE_TYPE_REF, "Line-type can't be referred", "无法引用线型", "無法引用線型"},
    {IDS_ARTWORK_REF, "Artwork can't be referred", "无法引用图形", "無法引用圖形"},
    {IDS_PACKAGE_REF, "Package can't be referred", "无法引用封装", "無法引用封裝"},
    {IDS_PAD_STACK_REF, "Pad-stack can't be referred", "无法引用焊盘栈", "無法引用焊墊堆疊"},
    {IDS_PAD_REF, "PAD can't be referred", "无法引用焊盘", "無法引用焊墊"},
    {IDS_DEVICE_REF, "Device can't be referred", "无法引用器件", "無法引用器件"},
    {IDS_COMPONENT_IGNORED, "Component be ignored", "元件被忽略", "元件被忽略"},
    {IDS_FOOT_IGNORED, "Foot be ignored", "引脚被忽略", "接腳被忽略"},
    {IDS_VIA_IGNORED, "VIA be ignored", "过孔被忽略", "導通孔被忽略"},
    {IDS_PAD_IGNORED, "PAD be ignored", "焊盘被忽略", "焊墊被忽略"},
    {IDS_ERROR, "Error", "错误", "錯誤"},
    {IDS_WARNING, "Warning", "警告", "警告"},
    {IDS_VIA_REF, "VIA can't be referred", "无法引用过孔", "無法引用導通孔"},
    {IDS_UNKNOWN_SHAPE, "Unknown shape", "未知的形状", "未知的形狀"},
    {IDS_CUSTOM_PAD_REF, "Custom PAD can't be referred", "无法引用自定义焊盘", "無法引用自訂焊墊"},
    {IDS_CANNOT_BE_REFERRED, " can't be referred", " 无法引用", " 無法引用"},
    {IDS_FAIL_TO_INPUT, "Fail to input", "输入失败", "輸入失敗"},
    {IDS_INITIALIZE_VIA, "Initialize Via", "初始化过孔", "初始化導通孔"},
    {IDS_INITIALIZE_COMPONENT, "Initialize component", "初始化元件", "初始化元件"},
    {IDS_INITIALIZE_DEVICE, "Initialize device", "初始化器件", "初始化器件"},
    {IDS_INPUT, "Input", "输入", "輸入"},
    {IDS_FOOT_NO_NET, "Foot no net", "引脚没有网络", "接腳沒有網路"},
    {IDS_UNKNOWN_UNIT, "Unknown unit", "未知的单位", "未知的單位"},
    {IDS_UNKNOWN_KEYWORD, "Unknown keyword", "未知的关键字", "未知的關鍵字"},
    {IDS_USER_TO_STOP, "User to stop", "用户停止", "使用者停止"},
    {IDS_UNKNOWN_FORMAT, "Unknown format.", "未知的格式。", "未知的格式。"},
    {IDS_UNDEFINED_NET, "Undefined net", "未定义的网络", "未定義的網路"},
    {IDS_FOOT_PAD_UNDEFINED, "Foot pad not defined", "引脚焊盘未定义", "接腳焊墊未定義"},
    {IDS_NO_DRILL_SIZE, "%d no drill size, set default size to 0.1mm ... ...",
     "%d 没有钻孔尺寸,设为默认尺寸 0.1mm ... ...", "%d 沒有鑽孔尺寸,設為預設尺寸 0.1mm ... ..."},
    {IDS_LINE_TOO_LONG, "Line too long", "行太长", "行太長"},
    {IDS_READER_NOT_AVAILABLE, "This format cannot be read yet", "尚不能读取此格式", "尚不能讀取此格式"},
    {IDS_FILE_PATH, "File Path", "文件路径", "檔案路徑"},
    {IDS_LAYER_LIMIT, "No layer left, items dropped", "没有可用的层,图元被忽略", "沒有可用的層,圖元被忽略"},
    {IDS_LAYER_BEYOND_TABLE, "Layer beyond the layer table", "图层超出图层表", "圖層超出圖層表"},
    {IDS_VALUE_OUT_OF_RANGE, "Value out of range", "数值超出范围", "數值超出範圍"},
    {IDS_PADS_COORD_RANGE, "%s (from %s to %s)", "%s（范围 %s 到 %s）", "%s（範圍 %s 到 %s）"},
    {IDS_ARC_NO_CENTRE, "Arc without a centre, dropped", "圆弧没有圆心,已忽略", "圓弧沒有圓心,已忽略"},
    {IDS_FILES_PASSED_OVER, "Files passed over, the last of the kind is read", "已略过的文件,读取同类最后一个",
     "已略過的檔案,讀取同類最後一個"},
    {IDS_PADSTACK_NO_HOLE, "Padstack no hole", "焊盘栈没有孔", "焊墊堆疊沒有孔"},
    {IDS_PLACEMENT_DEFAULTS, "Placement incomplete, angle 0 and side A taken", "放置信息不完整, 采用角度 0 和 A 面",
     "放置資訊不完整, 採用角度 0 和 A 面"},
    {IDS_PADS_EXTRA_STACKS, "%d pad stacks declared, %d read", "声明了 %d 个焊盘栈，读取了 %d 个",
     "宣告了 %d 個焊墊堆疊，讀取了 %d 個"},
    {IDS_LAYER_UNNAMED, "Layer used but not named, named", "层被使用但未命名，已命名", "層被使用但未命名，已命名"},
    {IDS_PADS_DECAL_RESYNC, "%d lines skipped up to the next decal", "跳过 %d 行，直到下一个封装",
     "跳過 %d 行，直到下一個封裝"},
    {IDS_BUDGET_SPENT,
     "More than the %llu features one file may bring (a part, pin or net counts as %d), reading stopped",
     "超过单个文件可带入的 %llu 个图元（元件、引脚或网络各计 %d 个），停止读取",
     "超過單個檔案可帶入的 %llu 個圖元（元件、接腳或網路各計 %d 個），停止讀取"},
    {IDS_HOLDS_NO_DESIGN, "%s holds no design", "%s 不含任何设计", "%s 不含任何設計"},
    {IDS_FILE_NOT_RECOGNISED, "File of no known kind, passed over", "文件类型无法识别，已略过",
     "檔案類型無法識別，已略過"},
    {IDS_NOTHING_RECOGNISED, "No file of a known kind in the folder", "文件夹中没有可识别类型的文件",
     "資料夾中沒有可識別類型的檔案"},
    {IDS_FILE_MAY_BE_CUT, "No end of %s, the file may be cut short: read as far as it goes",
     "缺少 %s 的结尾，文件可能被截断：已读取到文件末尾", "缺少 %s 的結尾，檔案可能被截斷：已讀取到檔案末尾"},
    {IDS_HOLDS_NO_KIND_OF_DESIGN, "%s holds no %s design", "%s 不含任何 %s 设计", "%s 不含任何 %s 設計"},
    {IDS_FIRST_REMARK, "; the first remark: %s", "；第一条提示：%s", "；第一條提示：%s"},
    {IDS_OUTLINE_LEFT_OUT, "Board outline left out, a point of it out of range", "板框已略去，其中有点超出范围",
     "板框已略去，其中有點超出範圍"},
};

// Builds the dialog as resource script text, so the three languages share one layout and differ
// only in their captions. The list's number 14009 is written out here and must stay equal to
// IDC_SELECT_BOARD_LIST. The layout keeps a margin of 7: Cancel ends at 129 + 50 = 179 of 186
// across, and the buttons end at 103 + 14 = 117 of 124 down.
std::string SelectBoardDialog(const char* pszCaption, const char* pszPrompt, const char* pszOk, const char* pszCancel) {
  // Starting from a std::string makes the + signs join text; two plain character pointers could
  // not be added. Nothing is escaped, so a caption must be non-null and must not contain a double
  // quote, which would end the quoted text early.
  const auto q = [](const char* psz) { return std::string("\"") + psz + "\""; };
  return "DIALOG 0, 0, 186, 124\n"
         "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
         "CAPTION " +
         q(pszCaption) +
         "\n"
         "BEGIN\n"
         "  LTEXT " +
         q(pszPrompt) +
         ", IDC_STATIC, 7, 7, 172, 8\n"
         "  LISTBOX 14009, 7, 18, 172, 78, LBS_NOTIFY | WS_VSCROLL | WS_BORDER\n"
         "  DEFPUSHBUTTON " +
         q(pszOk) +
         ", IDOK, 75, 103, 50, 14\n"
         "  PUSHBUTTON " +
         q(pszCancel) +
         ", IDCANCEL, 129, 103, 50, 14\n"
         "END\n";
}

// These strings are built at run time, in the order they are defined in this file. They have to
// stay above kResources, which takes their addresses and sizes while it is being initialised.
const std::string kSelectBoardEnglish =
    SelectBoardDialog("PCB boards", "Please select one pcb-board to input", "OK", "Cancel");
// The size passed on for this string counts bytes, not characters, so it is larger than the number
// of signs seen in the Chinese captions.
const std::string kSelectBoardSimplified = SelectBoardDialog("PCB 板", "请选择一块要输入的 PCB 板", "确定", "取消");
const std::string kSelectBoardTraditional = SelectBoardDialog("PCB 板", "請選擇一塊要輸入的 PCB 板", "確定", "取消");

// One dialog id appears once per language. The entries hold pointers into the strings above and no
// copies, so those strings must stay unchanged and live as long as the entries are used; being
// const at namespace scope, they do.
const vx::ResourceEntry kResources[] = {
    {RT_DIALOG, IDD_SELECT_BOARD, vx::kLangEnglish, kSelectBoardEnglish.data(), kSelectBoardEnglish.size()},
    {RT_DIALOG, IDD_SELECT_BOARD, vx::kLangSimplifiedChinese, kSelectBoardSimplified.data(),
     kSelectBoardSimplified.size()},
    {RT_DIALOG, IDD_SELECT_BOARD, vx::kLangTraditionalChinese, kSelectBoardTraditional.data(),
     kSelectBoardTraditional.size()},
};
}  // namespace

// The local static is built once, on the first call, and the language makes that step safe between
// threads. The first call has to come after this file's own statics are initialised, so do not
// call it from the initialiser of a static object in another source file.
const CResourceModule& BoardfeedResources() {
  static const CResourceModule module("Boardfeed", kStrings, kResources);
  return module;
}

// The scope object must be created before the load and live past it, since it ties the lookup to
// this library's module. It ends when the function returns, and the caller gets its own string
// object.
CString BoardfeedString(UINT nId) {
  CResourceScope scope(BoardfeedResources());
  CString s;
  // The result of the load is not looked at, so a caller is not told when an id has no row in the
  // table.
  s.LoadString(nId);
  return s;
}
