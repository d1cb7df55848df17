// The application framework library's string table, its print setting dialog and the board
// view's cursor.
#include "StagehandResource.h"

#include <base/ResourceModule.h>
#include <base/ResourceScope.h>
#include <stagehand/PrintSettingDlg.h>

#include <cstdlib>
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
    {IDS_STAGEHAND_PRINT_APPLY, "Apply after close print preview.", "关闭打印预览后生效。", "關閉預覽列印後生效。"},
    {IDS_STAGEHAND_PAGE_SPACE_TOO_LARGE,
     "The page spacing %s leaves no room on the page: it must be less than half the printable width and height.",
     "页间距 %s 使页面没有可打印的空间：它必须小于可打印宽度和高度的一半。",
     "頁間距 %s 使頁面沒有可列印的空間：它必須小於可列印寬度和高度的一半。"},
};

// Scale and page spacing in a group box, colour printing below it, OK and Cancel at the top right.
#define PRINT_SETTING(caption, group, scale, space, color, cancel) \
  "DIALOG 0, 0, 206, 86\n"                                         \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"     \
  "CAPTION \"" caption                                             \
  "\"\n"                                                           \
  "FONT 8, \"MS Shell Dlg\"\n"                                     \
  "BEGIN\n"                                                        \
  "  GROUPBOX \"" group                                            \
  "\", IDC_STATIC, 7, 7, 134, 52\n"                                \
  "  LTEXT \"" scale                                               \
  "\", IDC_STATIC, 14, 22, 64, 8\n"                                \
  "  EDITTEXT 1000, 80, 20, 54, 14, ES_AUTOHSCROLL\n"              \
  "  LTEXT \"" space                                               \
  "\", IDC_STATIC, 14, 40, 64, 8\n"                                \
  "  EDITTEXT 1001, 80, 38, 54, 14, ES_AUTOHSCROLL\n"              \
  "  AUTOCHECKBOX \"" color                                        \
  "\", 1002, 14, 66, 100, 10, WS_TABSTOP\n"                        \
  "  DEFPUSHBUTTON \"OK\", IDOK, 149, 7, 50, 14\n"                 \
  "  PUSHBUTTON \"" cancel                                         \
  "\", IDCANCEL, 149, 25, 50, 14\n"                                \
  "END\n"

const char kPrintSettingEnglish[] =
    PRINT_SETTING("Setting", "Setting", "Scale:", "Page spacing:", "Print color", "Cancel");
const char kPrintSettingSimplified[] = PRINT_SETTING("设置", "设置", "比例：", "页间距：", "彩色打印", "取消");
const char kPrintSettingTraditional[] = PRINT_SETTING("設定", "設定", "比例：", "頁間距：", "彩色列印", "取消");
#undef PRINT_SETTING

// The board view's cursor 153: a thin white cross with a black rim and an open centre, its hot
// spot in the middle, as a 32 x 32 monochrome cursor file.
std::vector<BYTE> ViewCursorFile() {
  constexpr int kSide = 32;
  constexpr int kCentre = 15;
  const auto core = [](int x, int y) {
    const int dx = std::abs(x - kCentre);
    const int dy = std::abs(y - kCentre);
    return (y == kCentre && dx >= 3 && dx <= 11) || (x == kCentre && dy >= 3 && dy <= 11);
  };
  const auto rim = [&core](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (core(x + dx, y + dy)) return true;
    return false;
  };
  std::vector<BYTE> v;
  const auto put16 = [&v](UINT n) { v.insert(v.end(), {static_cast<BYTE>(n), static_cast<BYTE>(n >> 8)}); };
  const auto put32 = [&put16](UINT n) {
    put16(n & 0xFFFF);
    put16(n >> 16);
  };
  constexpr UINT kImageSize = 40 + 2 * 4 + 2 * kSide * 4;
  put16(0);  // the file header: a cursor file of one image
  put16(2);
  put16(1);
  v.insert(v.end(), {kSide, kSide, 0, 0});
  put16(kCentre);  // hot spot
  put16(kCentre);
  put32(kImageSize);
  put32(22);
  put32(40);  // the image: colour rows then mask rows, bottom-up, one bit per pixel
  put32(kSide);
  put32(2 * kSide);
  put16(1);
  put16(1);
  for (int i = 0; i < 6; ++i) put32(0);
  put32(0x000000);  // palette: black, white
  put32(0xFFFFFF);
  const auto rows = [&](auto bitOf) {
    for (int y = kSide - 1; y >= 0; --y) {
      UINT bits = 0;
      for (int x = 0; x < kSide; ++x)
        if (bitOf(x, y)) bits |= 0x80000000u >> x;
      v.insert(v.end(), {static_cast<BYTE>(bits >> 24), static_cast<BYTE>(bits >> 16), static_cast<BYTE>(bits >> 8),
                         static_cast<BYTE>(bits)});
    }
  };
  rows(core);                                         // white where the cross is
  rows([&rim](int x, int y) { return !rim(x, y); });  // transparent beyond its rim
  return v;
}

const std::vector<BYTE> kViewCursor = ViewCursorFile();

const vx::ResourceEntry kResources[] = {
    {RT_CURSOR, IDC_STAGEHAND_VIEW, 0, kViewCursor.data(), kViewCursor.size()},
    {RT_DIALOG, IDD_STAGEHAND_PRINT_SETTING, vx::kLangEnglish, kPrintSettingEnglish, sizeof(kPrintSettingEnglish) - 1},
    {RT_DIALOG, IDD_STAGEHAND_PRINT_SETTING, vx::kLangSimplifiedChinese, kPrintSettingSimplified,
     sizeof(kPrintSettingSimplified) - 1},
    {RT_DIALOG, IDD_STAGEHAND_PRINT_SETTING, vx::kLangTraditionalChinese, kPrintSettingTraditional,
     sizeof(kPrintSettingTraditional) - 1},
};

}  // namespace

const CResourceModule& StagehandResources() {
  static const CResourceModule module("Stagehand", kStrings, kResources);
  return module;
}

CString StagehandString(UINT nId) {
  CResourceScope scope(StagehandResources());
  CString s;
  s.LoadString(nId);
  return s;
}
