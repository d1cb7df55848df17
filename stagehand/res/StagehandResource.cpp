// The application framework library's string table.
#include "StagehandResource.h"

#include <base/ResourceModule.h>
#include <base/ResourceScope.h>

#include <string>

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
    // The docking panes: the output, property and preview panes.
    {IDS_STAGEHAND_FIND_TO_END, "Find to the end.", "已查找到末尾。", "已搜尋到結尾。"},
    {IDS_STAGEHAND_FAIL_OPEN_FILE, "Fail to open file!", "打开文件失败！", "開啟檔案失敗！"},
    {IDS_STAGEHAND_TEXT_FILTER, "Text Files(*.txt)|*.txt|All files (*.*)|*.*||",
     "文本文件(*.txt)|*.txt|所有文件 (*.*)|*.*||", "文字檔(*.txt)|*.txt|所有檔案 (*.*)|*.*||"},
    {IDS_STAGEHAND_FAIL_CHANGE, "Fail to change!", "修改失败！", "修改失敗！"},
    {IDS_STAGEHAND_PROPERTY, "Property", "属性", "屬性"},
    {IDS_STAGEHAND_OTHER_COLOR, "Other...", "其他...", "其他..."},
};

// The panes' context menus: the texts of one language, in the order PaneMenu places them.
struct PaneMenuTexts {
  const char* pszOutput;
  const char* pszItems[7];
  const char* pszOptions[3];
  const char* pszNavigate;
};

std::string PaneMenu(const PaneMenuTexts& t) {
  static const UINT kItems[] = {35006, 35023, 35002, 0, 35010, 35011, 35021, 35025};
  static const UINT kOptions[] = {35001, 35012, 35019};
  const auto item = [](const char* pszText, UINT nId) {
    return "    MENUITEM \"" + std::string(pszText) + "\", " + std::to_string(nId) + "\n";
  };
  std::string options;
  for (int i = 0; i < 3; ++i) options += item(t.pszOptions[i], kOptions[i]);
  std::string menu = "MENU\nBEGIN\n  POPUP \"" + std::string(t.pszOutput) + "\"\n  BEGIN\n";
  for (int i = 0, nText = 0; i < 8; ++i)
    menu += kItems[i] == 0 ? "    MENUITEM SEPARATOR\n" : item(t.pszItems[nText++], kItems[i]);
  menu += "    MENUITEM SEPARATOR\n" + options + "  END\n";
  menu += "  POPUP \"" + std::string(t.pszNavigate) + "\"\n  BEGIN\n" + options + "  END\nEND\n";
  return menu;
}

constexpr PaneMenuTexts kPaneMenuEnglish = {
    "Output",
    {"Clear all", "Clear one row", "Save as...", "Mark all", "Cancel mark all", "High-light all",
     "Cancel high-light all"},
    {"Close unused layer when browsing", "High-light feature when browsing", "Pan only when browsing"},
    "Navigate"};
constexpr PaneMenuTexts kPaneMenuSimplified = {
    "输出",
    {"全部清除", "清除一行", "另存为...", "全部标记", "取消全部标记", "全部高亮", "取消全部高亮"},
    {"浏览时关闭无关层", "浏览时高亮图素", "浏览时只平移"},
    "导航"};
constexpr PaneMenuTexts kPaneMenuTraditional = {
    "輸出",
    {"全部清除", "清除一列", "另存新檔...", "全部標記", "取消全部標記", "全部醒目", "取消全部醒目"},
    {"瀏覽時關閉無關圖層", "瀏覽時醒目圖素", "瀏覽時只平移"},
    "導覽"};

}  // namespace

const CResourceModule& StagehandResources() {
  static const std::string sMenuEnglish = PaneMenu(kPaneMenuEnglish);
  static const std::string sMenuSimplified = PaneMenu(kPaneMenuSimplified);
  static const std::string sMenuTraditional = PaneMenu(kPaneMenuTraditional);
  static const vx::ResourceEntry kResources[] = {
      {RT_MENU, IDR_STAGEHAND_PANE_MENU, vx::kLangEnglish, sMenuEnglish.data(), sMenuEnglish.size()},
      {RT_MENU, IDR_STAGEHAND_PANE_MENU, vx::kLangSimplifiedChinese, sMenuSimplified.data(), sMenuSimplified.size()},
      {RT_MENU, IDR_STAGEHAND_PANE_MENU, vx::kLangTraditionalChinese, sMenuTraditional.data(), sMenuTraditional.size()},
  };
  static const CResourceModule module("Stagehand", kStrings, kResources);
  return module;
}

CString StagehandString(UINT nId) {
  CResourceScope scope(StagehandResources());
  CString s;
  s.LoadString(nId);
  return s;
}
