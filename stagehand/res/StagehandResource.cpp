// The application framework library's string table.
#include "StagehandResource.h"

#include "PaneResources.h"

#include <base/ResourceModule.h>
#include <base/ResourceScope.h>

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

    // Layer, part, navigator and help panes.
    {ID_LAYER_DELETE, "Delete the work layer\nDelete", "删除工作层\n删除", "刪除工作圖層\n刪除"},
    {ID_LAYER_ALL_ON, "Show all layers\nAll on", "显示所有层\n全部打开", "顯示所有圖層\n全部開啟"},
    {ID_LAYER_ALL_OFF, "Hide all layers\nAll off", "隐藏所有层\n全部关闭", "隱藏所有圖層\n全部關閉"},
    {ID_NAVIGATE_REFRESH, "Refresh the list\nRefresh", "刷新列表\n刷新", "重新整理清單\n重新整理"},
    {ID_NAVIGATE_PART, "List the parts\nMode - Part", "列出元件\n模式 - 元件", "列出元件\n模式 - 元件"},
    {ID_NAVIGATE_NET, "List the nets\nMode - Net", "列出网络\n模式 - 网络", "列出網路\n模式 - 網路"},
    {ID_NAVIGATE_OUTLINE, "List the parts by outline\nMode - Part outline", "按外形列出元件\n模式 - 元件外形",
     "按外形列出元件\n模式 - 元件外形"},
    {ID_NAVIGATE_PROBE, "List the probes\nMode - Probe", "列出探针\n模式 - 探针", "列出探針\n模式 - 探針"},
    {ID_NAVIGATE_NAIL, "List the nails\nMode - Nail", "列出针号\n模式 - 针号", "列出針號\n模式 - 針號"},
    {IDS_LAYER_DELETE_ASK, "Delete Layer %s? (cannot undo)", "删除层 %s？（不能撤消）", "刪除圖層 %s？（無法復原）"},
    {IDS_PART_NO, "No.", "序号", "序號"},
    {IDS_PART_NAME, "Name", "名称", "名稱"},
    {IDS_PART_ANGLE, "Angle", "角度", "角度"},
    {IDS_PART_TYPE, "Type", "类型", "類型"},
    {IDS_PART_LAYER, "Layer", "层", "圖層"},
    {IDS_PART_PIN_COUNT, "Number of Foot", "引脚数", "接腳數"},
    {IDS_PART_VALUE, "Value", "值", "值"},
    {IDS_PART_DESCRIPTION, "Description", "描述", "描述"},
    {IDS_PART_SERIAL, "Serial No.", "序列号", "序號"},
    {IDS_PART_DELETE_ASK, "Delete %d component selected?", "删除选中的 %d 个元件？", "刪除選取的 %d 個元件？"},
    {IDS_PART_RENAME_ASK, "Change name for selected %d components to %s,%s,...?",
     "将选中的 %d 个元件改名为 %s,%s,...？", "將選取的 %d 個元件改名為 %s,%s,...？"},
    {IDS_NAVIGATE_FIND, "Find", "查找", "尋找"},
    {IDS_NAVIGATE_UNDEFINED, "Undefined", "未定义", "未定義"},
    {IDS_HELP_CAPTION, "Articles", "文章", "文章"},
};

}  // namespace

const CResourceModule& StagehandResources() {
  static const CResourceModule& module = []() -> const CResourceModule& {
    static CResourceModule m("Stagehand", kStrings);
    for (const vx::ResourceEntry& e : PaneResources()) m.AddResource(e);
    return m;
  }();
  return module;
}

CString StagehandString(UINT nId) {
  CResourceScope scope(StagehandResources());
  CString s;
  s.LoadString(nId);
  return s;
}
