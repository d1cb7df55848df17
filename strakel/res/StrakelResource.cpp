// The CAM and data-input library's string table.
#include "StrakelResource.h"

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
};

}  // namespace

const CResourceModule& StrakelResources() {
  static const std::vector<vx::ResourceEntry> resources = StrakelDialogResources();
  static const CResourceModule module("Strakel", kStrings, resources);
  return module;
}

CString StrakelString(UINT nId) {
  CResourceScope scope(StrakelResources());
  CString s;
  s.LoadString(nId);
  return s;
}
