// The application framework library's string table.
#include "StagehandResource.h"

#include "DCodePaneResources.h"

#include <base/ResourceModule.h>
#include <base/ResourceScope.h>

#include <iterator>
#include <vector>

namespace {

constexpr vx::StringEntry kStrings[] = {
    {IDS_STAGEHAND_DELETE_COMPONENT, "Delete component", "删除元件", "刪除元件"},
    {IDS_STAGEHAND_UNDO_ACTIONS, "Undo %d Actions", "撤消 %d 个操作", "復原 %d 個動作"},
    {IDS_STAGEHAND_VERSION_ERROR, "File version error, Please update software.", "文件版本错误，请更新软件。",
     "檔案版本錯誤，請更新軟體。"},
    {IDS_STAGEHAND_SAVE_AS, "Save As", "另存为", "另存新檔"},
    {IDS_STAGEHAND_SAVE_COPY, "Save Copy As", "保存副本", "儲存複本"},
    {IDS_STAGEHAND_USER_XY, "User-XY", "用户坐标", "使用者座標"},
    {IDS_STAGEHAND_ABS_XY, "Abs-XY", "绝对坐标", "絕對座標"},
    {IDS_STAGEHAND_NO_SNAP, "No snap", "无捕捉", "無捕捉"},
    {IDS_STAGEHAND_SNAP, "Snap", "捕捉", "捕捉"},
    {IDS_STAGEHAND_PROCESSING, "Processing...%s, can not close.", "正在处理...%s，不能关闭。",
     "正在處理...%s，不能關閉。"},
    {IDS_STAGEHAND_RESET_ALL, "Reset all", "全部重置", "全部重設"},
    {IDS_STAGEHAND_APPLY_NEXT, "Apply next running, Close now?", "下次运行时生效，现在关闭吗？",
     "下次執行時生效，現在關閉嗎？"},
    {IDS_STAGEHAND_AUTOMATIC, "Automatic", "自动", "自動"},
    {IDS_STAGEHAND_MORE_COLORS, "More Colors...", "其他颜色...", "其他色彩..."},
    {IDS_STAGEHAND_ALL_FILES, "All Files (*.*)", "所有文件 (*.*)", "所有檔案 (*.*)"},
    {IDS_STAGEHAND_BAR_FONT, "MS Sans Serif", "MS Sans Serif", "MS Sans Serif"},
};

}  // namespace

const CResourceModule& StagehandResources() {
  static const std::vector<vx::StringEntry> strings = [] {
    std::vector<vx::StringEntry> all(std::begin(kStrings), std::end(kStrings));
    const std::span<const vx::StringEntry> dcode = DCodePaneStrings();
    all.insert(all.end(), dcode.begin(), dcode.end());
    return all;
  }();
  static const CResourceModule module("Stagehand", strings, DCodePaneResources());
  return module;
}

CString StagehandString(UINT nId) {
  CResourceScope scope(StagehandResources());
  CString s;
  s.LoadString(nId);
  return s;
}
