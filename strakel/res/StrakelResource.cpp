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
};

}  // namespace

const CResourceModule& StrakelResources() {
  static const CResourceModule module("Strakel", kStrings);
  return module;
}

CString StrakelString(UINT nId) {
  CResourceScope scope(StrakelResources());
  CString s;
  s.LoadString(nId);
  return s;
}
