// The aperture library's string table in its three languages.
#include "ApertoryResource.h"

namespace {
const vx::StringEntry kStrings[] = {
    {IDS_SHAPE_ROUND, "Round", "圆", "圓"},
    {IDS_SHAPE_RECT, "Rectangle", "长方形", "長方形"},
    {IDS_SHAPE_OBLONG, "Oblong", "椭圆", "橢圓"},
    {IDS_SHAPE_ROUNDRECT, "Round rectangle", "圆角长方形", "圓角長方形"},
    {IDS_SHAPE_DONUT, "Donut", "甜心圆", "甜心圓"},
    {IDS_SHAPE_UNKNOWN, "Unknown", "未知", "未知"},
    {IDS_SHAPE_TARGET, "Target", "靶形", "靶形"},
    {IDS_SHAPE_THERMAL, "Thermal", "散热形", "散熱形"},
    {IDS_SHAPE_OCTAGON, "Octagon", "八角形", "八角形"},
    {IDS_SHAPE_HEXAGON, "Hexagon", "六角形", "六角形"},
    {IDS_SHAPE_TRIANGLE, "Triangle", "三角形", "三角形"},
    {IDS_SHAPE_DIAMOND, "Diamond", "菱形", "菱形"},
    {IDS_NAME, "Name:", "名称：", "名稱："},
    {IDS_DCODE_INVALID, "D-code no. invalid!", "D码序号无效！", "D碼序號無效！"},
    {IDS_DCODE_EXISTS, "D-code %d exist!", "D码%d已经存在！", "D碼%d已經存在！"},
};
}  // namespace

const CResourceModule& ApertoryResources() {
  static const CResourceModule module("Apertory", kStrings);
  return module;
}

CString ApertoryString(UINT nId) {
  CResourceScope scope(ApertoryResources());
  CString s;
  s.LoadString(nId);
  return s;
}
