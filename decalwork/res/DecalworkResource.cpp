// The component-command library's string table in English, simplified and traditional Chinese.
#include "res/DecalworkResource.h"

#include <base/ResourceModule.h>
#include <base/ResourceScope.h>

namespace {

constexpr vx::StringEntry kStrings[] = {
    {IDS_DECALWORK_ANGLE_OR_TYPE_ERROR, "Angle or type error!", "角度或类型错误！", "角度或類型錯誤！"},
    {IDS_DECALWORK_PLCC_NO_FIRST_PIN, "Plcc initial pin has not been set!", "尚未设置 PLCC 起始引脚！",
     "尚未設定 PLCC 起始接腳！"},
};

}  // namespace

const CResourceModule& DecalworkResources() {
  static const CResourceModule module("Decalwork", kStrings, {});
  return module;
}

CString DecalworkString(UINT nId) {
  CResourceScope scope(DecalworkResources());
  CString s;
  s.LoadString(nId);
  return s;
}
