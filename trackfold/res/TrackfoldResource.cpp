// The line-to-pad library's string table and the "Line-pad Convert" dialog, each in three
// languages.
#include "res/TrackfoldResource.h"

#include <base/Resource.h>
#include <base/ResourceModule.h>
#include <base/ResourceScope.h>

namespace {

constexpr vx::StringEntry kStrings[] = {
    {IDS_LINE_PAD_CONVERT, "Line-PAD convert", "线转焊盘", "線轉焊墊"},
    {IDS_INITIALIZE, "Initialize...", "初始化...", "初始化..."},
    {IDS_CONVERTING, "Convertting...", "正在转换...", "正在轉換..."},
    {IDS_CONVERTED_PADS, "Convertted %d PAD.", "已转换 %d 个焊盘。", "已轉換 %d 個焊墊。"},
    {IDS_SCAN_NET, "Scan net", "扫描网络", "掃描網路"},
    {IDS_CONVERT_NET_TO_PAD, "Convert net to PAD", "网络转焊盘", "網路轉焊墊"},
    {IDS_DOWN_SIZE_DCODE, "Down size D-code", "缩小 D 码", "縮小 D 碼"},
    {IDS_CHECK_SHORT, "Check short", "检查短路", "檢查短路"},
    {IDS_COPY_PAD, "Copy PAD", "复制焊盘", "複製焊墊"},
    {IDS_SHAPE_ROUND, "Round", "圆形", "圓形"},
    {IDS_SHAPE_RECTANGLE, "Rectangle", "矩形", "矩形"},
    {IDS_SHAPE_ROUND_RECTANGLE, "Round Rectangle", "圆角矩形", "圓角矩形"},
    {IDS_SHAPE_OBLONG, "Oblong", "椭圆形", "橢圓形"},
};

}  // namespace

const CResourceModule& TrackfoldResources() {
  static const CResourceModule module("Trackfold", kStrings);
  return module;
}

CString TrackfoldString(UINT nId) {
  CResourceScope scope(TrackfoldResources());
  CString s;
  s.LoadString(nId);
  return s;
}
