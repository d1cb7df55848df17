// The import library's string table.
#include "InletResource.h"

#include "InletTemplates.h"

#include <base/Resource.h>
#include <base/ResourceModule.h>
#include <base/ResourceScope.h>

namespace {

// Supplies the import library's texts in the thread's language. Each row holds an id, then the
// English, simplified and traditional Chinese wording. InletResources wraps the table and the
// dialog templates into one module, and InletString makes that module current while it loads a
// text by id. Some texts are format strings, which the caller fills in afterwards, as
// CReadBudget::SpentRemark does. The three wordings of a row must therefore keep the same
// conversions in the same order: the arguments are passed without regard to language, and a %d
// where another wording has %s would misread them.
constexpr vx::StringEntry kStrings[] = {
    {IDS_FORMAT_ERROR, "Format information error!", "格式信息错误!", "格式資訊錯誤!"},
    {IDS_SELECT_INPUT_FILE, "Please select input-file.", "请选择输入文件。", "請選擇輸入檔案。"},
    {IDS_FINISH, "Finish", "完成", "完成"},
    {IDS_AUTO_IDENTIFYING, "Auto Identifying", "自动识别", "自動識別"},
    {IDS_IMPORTING, "Importing", "正在导入", "正在匯入"},
    {IDS_ALL_ON, "All on", "全选", "全選"},
    {IDS_ALL_OFF, "All off", "全不选", "全不選"},
    {IDS_COLUMN_PATHNAME, "PathName", "文件名", "檔案名"},
    {IDS_COLUMN_FORMAT, "Format", "格式", "格式"},
    {IDS_COLUMN_PARAMETER, "Parameter", "参数", "參數"},
    {IDS_UNIT_AUTO, "Auto", "自动", "自動"},
    {IDS_UNIT_INCH, "Inch", "英寸", "英吋"},
    {IDS_UNIT_MM, "mm", "毫米", "毫米"},
    {IDS_FILE_PATH, "File Path", "文件路径", "檔案路徑"},
    {IDS_CANNOT_OPEN, "%s: cannot be opened", "%s: 无法打开", "%s: 無法開啟"},
    {IDS_NOT_READ_AS, "%s: not read as %s", "%s: 未能按 %s 读取", "%s: 未能按 %s 讀取"},
    {IDS_NO_READER, "%s: no reader for %s", "%s: 没有 %s 读取器", "%s: 沒有 %s 讀取器"},
    {IDS_NO_JOB_READER, "ODB++ job reader not available", "没有 ODB++ 料号读取器", "沒有 ODB++ 料號讀取器"},
    {IDS_READING, "Reading...", "正在读取...", "正在讀取..."},
    {IDS_DCODE_UNDEFINED, "DCode %d Undefined", "DCode %d 未定义", "DCode %d 未定義"},
    {IDS_IJ_NEGATIVE, "I or J < 0!", "I 或 J < 0!", "I 或 J < 0!"},
    {IDS_STATEMENT_TOO_LONG, "Statement longer than 1 MiB, reading stopped", "语句超过 1 MiB，停止读取",
     "語句超過 1 MiB，停止讀取"},
    {IDS_BUDGET_SPENT, "More than %llu features and points, reading stopped", "图元和点超过 %llu 个，停止读取",
     "圖元和點超過 %llu 個，停止讀取"},
    {IDS_NUMBER_RANGE, "Number out of range: %s", "数值超出范围: %s", "數值超出範圍: %s"},
    {IDS_CHARSET_EIA, "EIA character set not supported", "不支持 EIA 字符集", "不支援 EIA 字元集"},
    {IDS_NO_ARC_CENTRE, "No arc centre found, drawn as a line", "找不到圆弧中心，按直线绘制",
     "找不到圓弧中心，按直線繪製"},
    {IDS_DCODE_RANGE, "DCode %d out of range", "DCode %d 超出范围", "DCode %d 超出範圍"},
    {IDS_EXCELLON_UNKNOWN_LINE, "UnKnown Line %d: \n", "UnKnown Line %d: \n", "UnKnown Line %d: \n"},
    {IDS_EXCELLON_UNDEFINED_TOOL, "UnDefined Tool %d\n", "UnDefined Tool %d\n", "UnDefined Tool %d\n"},
    {IDS_EXCELLON_TOOL_RANGE, "Tool number above 10000, its holes and paths dropped",
     "刀具号大于 10000，其孔和路径已丢弃", "刀具號大於 10000，其孔和路徑已丟棄"},
    {IDS_EXCELLON_ITEMS_DROPPED, "%llu holes and paths of tools above 10000 dropped",
     "已丢弃 %llu 个刀具号大于 10000 的孔和路径", "已丟棄 %llu 個刀具號大於 10000 的孔和路徑"},
    {IDS_EXCELLON_ARC_RADIUS, "Arc radius below half the chord, drawn as a half circle",
     "圆弧半径小于弦长的一半，按半圆绘制", "圓弧半徑小於弦長的一半，按半圓繪製"},
    {IDS_EXCELLON_BUDGET, "More than %llu holes and paths, statement refused", "孔和路径超过 %llu 个，语句被拒绝",
     "孔和路徑超過 %llu 個，語句被拒絕"},
    {IDS_EXCELLON_FORMAT_ASSUMED, "Number format not stated in the file, read as %s", "文件未说明数字格式，按 %s 读取",
     "檔案未說明數字格式，按 %s 讀取"},
    {IDS_EXCELLON_FORMAT_CLASH, "Number formats disagree: %s used, %s ignored", "数字格式互相矛盾: 使用 %s，忽略 %s",
     "數字格式互相矛盾: 使用 %s，忽略 %s"},
    {IDS_ODB_CAPTION, "----InputOdb++----", "----导入Odb++----", "----匯入Odb++----"},
    {IDS_ODB_NO_STEP, "%s: no matrix or no step", "%s: 没有层表或没有 step", "%s: 沒有層表或沒有 step"},
    {IDS_ODB_UNSAFE_NAME, "%s: name leaves the job folder, refused", "%s: 名称指向料号文件夹之外，已拒绝",
     "%s: 名稱指向料號資料夾之外，已拒絕"},
    {IDS_ODB_REPEAT_CYCLE, "%s: step repeats itself, import stopped", "%s: step 重复引用自身，导入停止",
     "%s: step 重複引用自身，匯入停止"},
    {IDS_ODB_REPEAT_COUNT, "%s: step repeat %d x %d skipped", "%s: 已跳过 %d x %d 的 step 拼版",
     "%s: 已跳過 %d x %d 的 step 拼版"},
    {IDS_ODB_BUDGET, "More than %llu features in the job, import stopped", "料号图元超过 %llu 个，导入停止",
     "料號圖元超過 %llu 個，匯入停止"},
    {IDS_ODB_NOT_COMPRESSED, "%s: not a compressed file, not read", "%s: 不是压缩文件，未读取",
     "%s: 不是壓縮檔案，未讀取"},
    {IDS_ODB_CORRUPT, "%s: compressed data damaged, reading stopped", "%s: 压缩数据损坏，停止读取",
     "%s: 壓縮資料損壞，停止讀取"},
    {IDS_ODB_LINE_TOO_LONG, "%s: line longer than %llu bytes, reading stopped", "%s: 行超过 %llu 字节，停止读取",
     "%s: 行超過 %llu 位元組，停止讀取"},
    {IDS_ODB_RESIZED_PAD, "%s: resized pad not read: %s", "%s: 未读取缩放焊盘: %s", "%s: 未讀取縮放焊墊: %s"},
    {IDS_SIEBMEYER_LINE_TOO_LONG, "Line longer than 1023 characters, skipped", "行超过 1023 个字符，已跳过",
     "行超過 1023 個字元，已跳過"},
    {IDS_DXF_IMPORTING, "Import...", "Import...", "Import..."},
    {IDS_DXF_UNKNOWN_ENTITY, "entities type err -- ", "entities type err -- ", "entities type err -- "},
    {IDS_DXF_FLAT_BULGE, "Bulge too flat, drawn as a straight segment", "凸度过小，按直线段绘制",
     "凸度過小，按直線段繪製"},
    {IDS_DPF_UNKNOWN_KEYWORD, "[row%d]UnRecognize Keyword --- %s", "[row%d]UnRecognize Keyword --- %s",
     "[row%d]UnRecognize Keyword --- %s"},
    {IDS_DPF_COMPLEX_MISSING, "Complex Reference %d Can't Found", "Complex Reference %d Can't Found",
     "Complex Reference %d Can't Found"},
    {IDS_DPF_BLOCK_MISSING, "Block Reference %d Can't Found", "Block Reference %d Can't Found",
     "Block Reference %d Can't Found"},
    {IDS_DPF_TOKEN_TOO_LONG, "[row%d]Token longer than 1 MiB, statement refused", "[row%d]记号超过 1 MiB，语句被拒绝",
     "[row%d]記號超過 1 MiB，語句被拒絕"},
    {IDS_DPF_NESTING, "[row%d]Nesting too deep or referring to itself, refused", "[row%d]嵌套过深或引用自身，已拒绝",
     "[row%d]巢狀過深或引用自身，已拒絕"},
};

}  // namespace

const CResourceModule& InletResources() {
  // Built on the first call, not at program start, so InletTemplates() runs only when a resource
  // is first needed and no order of static initialisation across source files matters. The
  // language guarantees a single construction even when several threads arrive together. Later
  // calls return the same object, so callers may keep the reference while the program runs. The
  // table it is built from has static storage and does not go away before it.
  static const CResourceModule module("Inlet", kStrings, InletTemplates());
  return module;
}

// Returns the raw table text, with any conversions still in it. For IDS_BUDGET_SPENT the English
// result still contains %llu, and the caller must pass an unsigned long long to Format, which is
// why SpentRemark casts kInputBudget. The string is returned by value, so it stays usable after
// the scope has ended.
CString InletString(UINT nId) {
  // Must stand before the load and live until after it, hence a named local: an unnamed temporary
  // would be destroyed at the end of its own statement. The ids start at 1 and carry no mark of
  // their module, so the number alone does not say whose table is meant.
  CResourceScope scope(InletResources());
  CString s;
  s.LoadString(nId);
  return s;
}
