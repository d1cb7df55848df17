// The board export library's string table in the three languages.
#include "FabscribeResource.h"

#include <base/ResourceModule.h>
#include <base/ResourceScope.h>

namespace {

// Each entry holds the id, then the English, simplified Chinese and traditional Chinese text in
// that order.
constexpr vx::StringEntry kStrings[] = {
    {IDS_FAB_NO_PACKAGE, "Error: component has no package,be ignored", "错误：元件没有封装，被忽略",
     "錯誤：元件沒有封裝，被忽略"},
    {IDS_FAB_OPEN_FAIL, "Fail to open file!", "无法打开文件！", "無法打開文件！"},
    {IDS_FAB_OUTPUT, "Output", "输出", "輸出"},
    {IDS_FAB_INITIALIZE, "Initialize", "初始化", "初始化"},
    {IDS_FAB_END, "End", "操作完成", "操作完成"},
    {IDS_FAB_NOT_SAME_PACKAGE, "Error: component is not same as it's package, pin net may be error.",
     "错误：元件与封装结构不符，其脚网络信息有可能不正确", "錯誤：元件與封裝結構不符，其腳網路資訊有可能不正確"},
};

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference.
const CResourceModule& FabscribeResources() {
  static const CResourceModule module("Fabscribe", kStrings);
  return module;
}

CString FabscribeString(UINT nId) {
  // Must be open before LoadString runs; it closes when the function returns.
  CResourceScope scope(FabscribeResources());
  CString s;
  s.LoadString(nId);
  return s;
}
