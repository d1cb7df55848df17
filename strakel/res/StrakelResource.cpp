// The CAM and data-input library's string table.
#include "StrakelResource.h"

#include "StrakelCursors.h"

#include <base/Resource.h>
#include <base/ResourceModule.h>
#include <base/ResourceScope.h>

namespace {

constexpr vx::StringEntry kStrings[] = {
    {IDS_FAIL_TO_CONVERT, "Fail to convert!", "转换失败！", "轉換失敗！"},
    {IDS_DONE, "Done", "完成", "完成"},
    {IDS_CONVERT_TO_DRILL, "Convert graphic-layer %s to drill-layer, it can not be undo, continue?",
     "将图形层 %s 转换为钻孔层，此操作不能撤销，是否继续？", "將圖形層 %s 轉換為鑽孔層，此操作不能撤銷，是否繼續？"},
    {IDS_CONVERT_TO_GRAPHIC, "Convert drill-layer %s to graphic-layer, it can not be undo, continue?",
     "将钻孔层 %s 转换为图形层，此操作不能撤销，是否继续？", "將鑽孔層 %s 轉換為圖形層，此操作不能撤銷，是否繼續？"},

    // The edit-tool bases and the zoom, pan and selection tools.
    {IDS_SELECTED_FEATURES, "Selected feature:%d, thereinto ", "已选择对象:%d, 其中 ", "已選擇物件:%d, 其中 "},
    {IDS_SELECT_AREA, "Select area", "区域选择", "區域選擇"},
    {IDS_ZOOM_AREA, "Zoom area", "区域放大", "區域放大"},
    {IDS_ZOOM_IN_OUT, "Zoom in/out", "放大/缩小", "放大/縮小"},
    {IDS_ZOOM_PAN, "Zoom Pan", "平移", "平移"},
    {IDS_SELECT_DCODE, "Select d-code %d?", "选择 D 码 %d？", "選擇 D 碼 %d？"},
    {IDS_SELECT_TOOL, "Select tool %d?", "选择刀具 %d？", "選擇刀具 %d？"},
    {IDS_NO_FEATURE_SELECTED, "No Feature Selected.", "没有选择对象。", "沒有選擇物件。"},
    {IDS_EDITED_FEATURES, "Edited feature: %d, Total edited feature: %d.", "本次编辑对象: %d, 共编辑对象: %d。",
     "本次編輯物件: %d, 共編輯物件: %d。"},

    // Undo records and the value and text-template dialogs.
    {IDS_ADD_FEATURE, "Add feature", "增加图素", "增加圖素"},
    {IDS_DELETE_FEATURE, "Delete feature", "删除图素", "刪除圖素"},
    {IDS_FAIL_TO_OPEN_FILE, "Fail to open file!", "打开文件失败！", "打開檔案失敗！"},
    {IDS_UNKNOWN_FORMAT, "Unknown file format.", "未知的文件格式。", "未知的檔案格式。"},
    {IDS_FAIL_TO_SAVE_FILE, "Fail to save file!", "保存文件失败！", "儲存檔案失敗！"},
    {IDS_SHAPE_RECTANGLE, "Rectangle", "矩形", "矩形"},
    {IDS_SHAPE_ROUND, "Round", "圆形", "圓形"},
    {IDS_SHAPE_DIAMOND, "Diamond", "菱形", "菱形"},
    {IDS_SHAPE_DONUT, "Donut", "圆环", "圓環"},
    {IDS_UNIT_INCH, "Inch", "英寸", "英吋"},
    {IDS_UNIT_MM, "mm", "mm", "mm"},
    {IDS_UNIT_MIL, "mil", "mil", "mil"},
    {IDS_TIP_NEW, "New", "新建", "新增"},
    {IDS_TIP_DELETE, "Delete", "删除", "刪除"},

    // The delete, conversion and change tools.
    {IDS_PAD_TO_LINE, "PAD->Line", "焊盘->线", "焊墊->線"},
    {IDS_CONVERT_TO_LINE, "Convert %d %s to line?", "将 %d 个%s转换为线？", "將 %d 個%s轉換為線？"},
    {IDS_TEXT_TO_LINE, "Text->Line", "文字->线", "文字->線"},
    {IDS_DELETE_COUNT, "(%d)?", "(%d)？", "(%d)？"},
    {IDS_ARC_TO_LINE, "Arc->Line", "弧->线", "弧->線"},
    {IDS_WORD_ARC, "Arc", "弧", "弧"},
    {IDS_WORD_PAD, "PAD", "焊盘", "焊墊"},
    {IDS_WORD_TEXT, "Text", "文字", "文字"},
    {IDS_CHANGE_DCODE, "change D-code", "修改 D 码", "修改 D 碼"},
    {IDS_CHANGE_NET, "Change net", "修改网络", "修改網路"},
    {IDS_CHANGE_DRL_SIZE, "Change drill size", "修改钻孔大小", "修改鑽孔大小"},
    {IDS_DCODE, "D-code", "D 码", "D 碼"},
    {IDS_UNDEFINED, "Undefined", "未定义", "未定義"},
    {IDS_UNDEFINED_DCODE, "%s %d %s!", "%s %d %s！", "%s %d %s！"},
    {IDS_SIZE_NOT_POSITIVE, "Too size must be bigger than zero!", "刀具大小必须大于零！", "刀具大小必須大於零！"},
    {IDS_TOOL_NOT_DEFINED, "Tool not defined.", "刀具未定义。", "刀具未定義。"},
    {IDS_ADD_NEW_TOOL, "Add new tool?", "增加新刀具？", "增加新刀具？"},
    {IDS_NET_NUMBER, "NET%d", "NET%d", "NET%d"},
    {IDS_COL_SHAPE, "Shape", "形状", "形狀"},
    {IDS_COL_WIDTH, "Width", "宽度", "寬度"},
    {IDS_COL_HEIGHT, "Height", "高度", "高度"},
    {IDS_COL_LINE_COUNT, "Line count", "线数", "線數"},
    {IDS_COL_PAD_COUNT, "PAD count", "焊盘数", "焊墊數"},
    {IDS_COL_TOOL, "Tool", "刀具", "刀具"},
    {IDS_COL_SIZE, "Size", "大小", "大小"},
    {IDS_COL_COUNT, "Count", "数量", "數量"},
    {IDS_VALUE_TOO_LARGE, "%s is out of the board's range.", "%s 超出电路板的范围。", "%s 超出電路板的範圍。"},
};

}  // namespace

const CResourceModule& StrakelResources() {
  static const std::vector<vx::ResourceEntry> resources = [] {
    std::vector<vx::ResourceEntry> all = StrakelDialogResources();
    const std::vector<vx::ResourceEntry> change = StrakelChangeDialogResources();
    all.insert(all.end(), change.begin(), change.end());
    const std::span<const vx::ResourceEntry> cursors = StrakelCursorResources();
    all.insert(all.end(), cursors.begin(), cursors.end());
    return all;
  }();
  static const CResourceModule module("Strakel", kStrings, resources);
  return module;
}

CString StrakelString(UINT nId) {
  CResourceScope scope(StrakelResources());
  CString s;
  s.LoadString(nId);
  return s;
}
