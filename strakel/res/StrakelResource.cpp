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

    // Reports, the tool editor and the shared dialogs.
    {IDS_REPORT_TITLE_FONT, "Ms sans serif", "宋体", "細明體"},
    {IDS_REPORT_BODY_FONT, "Ms sans serif", "宋体", "細明體"},
    {IDS_FAIL_TO_LOAD_SETTING, "Fail to load current setting!", "读取当前设置失败！", "讀取目前設定失敗！"},
    {IDS_FAIL_TO_SAVE_SETTING, "Fail to save current setting!", "保存当前设置失败！", "儲存目前設定失敗！"},
    {IDS_FAIL_TO_CREATE_DIRECTORY, "Fail to create directory!", "创建目录失败！", "建立目錄失敗！"},
    {IDS_SAVE_TO_SYSTEM, "Save to system?", "保存到系统？", "儲存到系統？"},
    {IDS_LOAD_FROM_SYSTEM, "Load from system?", "从系统读取？", "從系統讀取？"},
    {IDS_BAD_TOOL_ROW, "Row %d, column %s: not a valid value!", "第 %d 行 %s 列：数值无效！",
     "第 %d 列 %s 欄：數值無效！"},
    {IDS_TIP_LOAD, "Load", "读取", "讀取"},
    {IDS_TIP_SAVE, "Save", "保存", "儲存"},
    {IDS_TIP_UP, "Up", "上移", "上移"},
    {IDS_TIP_DOWN, "Down", "下移", "下移"},
    {IDS_REPLACE_FILE, "Replace exist file?", "替换已有文件？", "取代現有檔案？"},
    {IDS_BAD_FILE_NAME, "Not a file name of the folder: %s", "不是该目录中的文件名：%s", "不是該目錄中的檔名：%s"},
    {IDS_FIELD_HEADER, "Field", "字段", "欄位"},
    {IDS_TYPE_HEADER, "Type", "类型", "類型"},
};

}  // namespace

const CResourceModule& StrakelResources() {
  static const std::vector<vx::ResourceEntry> resources = [] {
    std::vector<vx::ResourceEntry> all = StrakelDialogResources();
    const std::vector<vx::ResourceEntry> shared = StrakelSharedDialogResources();
    all.insert(all.end(), shared.begin(), shared.end());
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
