// The application framework library's string table, its print setting dialog and the board
// view's cursor.
#include "StagehandResource.h"

#include "PaneResources.h"
#include "DCodePaneResources.h"

#include <base/ResourceModule.h>
#include <base/ResourceScope.h>
#include <stagehand/PrintSettingDlg.h>

#include <cstdlib>
#include <vector>

#include <string>

#include <iterator>
#include <vector>

namespace {

// Gathers the texts, dialog, cursor and menus of the application framework, joins them with the
// tables of the panes, and serves them through one resource module. StagehandResources builds that
// module on its first call: it generates the pane menus for three languages, merges two string
// tables and adds the entries of three resource tables. StagehandString then reads a text from it.
// The cursor file is composed byte by byte while the program starts, and the entries refer to data
// with static storage, which lives as long as the module.
constexpr vx::StringEntry kStagehandStrings[] = {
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
    {IDS_STAGEHAND_PRINT_APPLY, "Apply after close print preview.", "关闭打印预览后生效。", "關閉預覽列印後生效。"},
    {IDS_STAGEHAND_PAGE_SPACE_TOO_LARGE,
     "The page spacing %s leaves no room on the page: it must be less than half the printable width and height.",
     "页间距 %s 使页面没有可打印的空间：它必须小于可打印宽度和高度的一半。",
     "頁間距 %s 使頁面沒有可列印的空間：它必須小於可列印寬度和高度的一半。"},
    {IDS_STAGEHAND_SETTINGS_RESET, "%s holds values the view cannot use; these are back at their defaults: %s.",
     "%s 中有视图无法使用的值；以下设置已恢复为默认值：%s。", "%s 中有檢視無法使用的值；以下設定已恢復為預設值：%s。"},
    {IDS_STAGEHAND_SETTINGS_UNREADABLE,
     "The view settings file %s cannot be read (%s). The view starts with its default settings and the file is "
     "left as it is: settings changed now are not kept in it.",
     "无法读取视图设置文件 %s（%s）。视图以默认设置启动，该文件保持原样：现在更改的设置不会保存到其中。",
     "無法讀取檢視設定檔 %s（%s）。檢視以預設設定啟動，該檔案保持原樣：現在變更的設定不會儲存到其中。"},
    {IDS_STAGEHAND_FILE_DANGLING, "it is a symbolic link to a file that does not exist", "它是指向不存在文件的符号链接",
     "它是指向不存在檔案的符號連結"},
    {IDS_STAGEHAND_FILE_LOOP, "it is a loop of symbolic links", "它是循环的符号链接", "它是循環的符號連結"},
    {IDS_STAGEHAND_FILE_NOT_REGULAR, "it is not a regular file", "它不是普通文件", "它不是一般檔案"},
    {IDS_STAGEHAND_FILE_DENIED, "there is no permission to read it", "没有读取它的权限", "沒有讀取它的權限"},
    {IDS_STAGEHAND_FILE_UNOPENED, "it cannot be opened", "无法打开它", "無法開啟它"},
    {IDS_STAGEHAND_STORE_UNSAVED,
     "The settings file %s cannot be written: settings changed now are lost when the program ends.",
     "无法写入设置文件 %s：现在更改的设置将在程序结束时丢失。",
     "無法寫入設定檔 %s：現在變更的設定將在程式結束時遺失。"},
    {IDS_STAGEHAND_STORE_UNSAVED_WHY,
     "The settings file %s cannot be written (%s): settings changed now are lost when the program ends.",
     "无法写入设置文件 %s（%s）：现在更改的设置将在程序结束时丢失。",
     "無法寫入設定檔 %s（%s）：現在變更的設定將在程式結束時遺失。"},
    {IDS_STAGEHAND_STORE_HELD,
     "The settings file %s cannot be written now: its lock file %s is held by %s. Settings changed now are kept and "
     "written once it lets go; those still unwritten when the program ends are lost.",
     "现在无法写入设置文件 %s：其锁文件 %s 被 %s "
     "占用。现在更改的设置将保留，并在其释放后写入；程序结束时仍未写入的设置将丢失。",
     "現在無法寫入設定檔 %s：其鎖定檔 %s 被 %s "
     "佔用。現在變更的設定將保留，並在其釋放後寫入；程式結束時仍未寫入的設定將遺失。"},
    {IDS_STAGEHAND_HOLDER_UNKNOWN, "another program", "另一个程序", "另一個程式"},
    {IDS_STAGEHAND_STORE_KEPT,
     "The settings file %s cannot be written now: %s (%s). Settings changed now are kept and written at the next "
     "chance; those still unwritten when the program ends are lost.",
     "现在无法写入设置文件 %s：%s（%s）。现在更改的设置将保留，并在下次可能时写入；程序结束时仍未写入的设置将丢失。",
     "現在無法寫入設定檔 %s：%s（%s）。現在變更的設定將保留，並在下次可能時寫入；程式結束時仍未寫入的設定將遺失。"},
    {IDS_STAGEHAND_SETTINGS_HELD,
     "The view settings cannot be saved in %s now: its lock file %s is held by %s. Changes made to them are kept "
     "and saved once it lets go; those still unsaved when the view closes are lost.",
     "现在无法将视图设置保存到 %s：其锁文件 %s 被 %s "
     "占用。对其所做的更改将保留，并在其释放后保存；视图关闭时仍未保存的更改将丢失。",
     "現在無法將檢視設定儲存到 %s：其鎖定檔 %s 被 %s "
     "佔用。對其所做的變更將保留，並在其釋放後儲存；檢視關閉時仍未儲存的變更將遺失。"},
    {IDS_STAGEHAND_SETTINGS_UNSAVED_WHY,
     "The view settings cannot be saved in %s: %s (%s). Changes made to them are kept while the view is open and "
     "saved at the next chance.",
     "无法将视图设置保存到 %s：%s（%s）。视图打开期间对其所做的更改将保留，并在下次可能时保存。",
     "無法將檢視設定儲存到 %s：%s（%s）。檢視開啟期間對其所做的變更將保留，並在下次可能時儲存。"},
    {IDS_STAGEHAND_WHY_FOLDER, "it is a folder", "它是文件夹", "它是資料夾"},
    {IDS_STAGEHAND_WHY_LINK, "it is a symbolic link, which is not followed", "它是符号链接，不会被跟随",
     "它是符號連結，不會被跟隨"},
    {IDS_STAGEHAND_WHY_NOT_TRUSTED, "it belongs to another user, in a folder every user may write to",
     "它属于其他用户，且位于所有用户均可写入的文件夹中", "它屬於其他使用者，且位於所有使用者均可寫入的資料夾中"},
    {IDS_STAGEHAND_WHY_NO_WRITE, "there is no permission to write in it", "没有在其中写入的权限",
     "沒有在其中寫入的權限"},
    {IDS_STAGEHAND_WHY_READ_ONLY, "it is on a read-only file system", "它位于只读文件系统上", "它位於唯讀檔案系統上"},
    {IDS_STAGEHAND_WHY_MISSING, "it does not exist and cannot be made", "它不存在且无法创建", "它不存在且無法建立"},
    {IDS_STAGEHAND_WHY_UNWRITTEN, "it cannot be written", "无法写入它", "無法寫入它"},
    {IDS_STAGEHAND_STORE_LOST,
     "The settings file %s could not be written before the program ended: its lock file %s is still held by %s. "
     "The settings changed while it was held are lost.",
     "程序结束前无法写入设置文件 %s：其锁文件 %s 仍被 %s 占用。在此期间更改的设置已丢失。",
     "程式結束前無法寫入設定檔 %s：其鎖定檔 %s 仍被 %s 佔用。在此期間變更的設定已遺失。"},
    {IDS_STAGEHAND_STORE_LOST_WHY,
     "The settings file %s could not be written before the program ended: %s (%s). The settings changed since it "
     "could not be written are lost.",
     "程序结束前无法写入设置文件 %s：%s（%s）。自无法写入以来更改的设置已丢失。",
     "程式結束前無法寫入設定檔 %s：%s（%s）。自無法寫入以來變更的設定已遺失。"},
    {IDS_STAGEHAND_SETTINGS_LOST,
     "The view settings could not be saved in %s before the view closed: its lock file %s is still held by %s. The "
     "changes made to them are lost.",
     "视图关闭前无法将视图设置保存到 %s：其锁文件 %s 仍被 %s 占用。对其所做的更改已丢失。",
     "檢視關閉前無法將檢視設定儲存到 %s：其鎖定檔 %s 仍被 %s 佔用。對其所做的變更已遺失。"},
    {IDS_STAGEHAND_SETTINGS_LOST_WHY,
     "The view settings could not be saved in %s before the view closed: %s (%s). The changes made to them are "
     "lost.",
     "视图关闭前无法将视图设置保存到 %s：%s（%s）。对其所做的更改已丢失。",
     "檢視關閉前無法將檢視設定儲存到 %s：%s（%s）。對其所做的變更已遺失。"},
    {IDS_STAGEHAND_SETTINGS_UNSAVED,
     "The view settings cannot be saved in %s; changes made to them will be gone the next time the view opens.",
     "无法将视图设置保存到 %s；下次打开视图时，对其所做的更改将不再存在。",
     "無法將檢視設定儲存到 %s；下次開啟檢視時，對其所做的變更將不再存在。"},
    {IDS_STAGEHAND_SETTING_NAME_FIRST, "map line width", "对位线线宽", "對位線線寬"},
    {IDS_STAGEHAND_SETTING_NAME_FIRST + 1, "text leader width", "文字引线线宽", "文字引線線寬"},
    {IDS_STAGEHAND_SETTING_NAME_FIRST + 2, "nail shape width", "针形线宽", "針形線寬"},
    {IDS_STAGEHAND_SETTING_NAME_FIRST + 3, "frame width", "边框线宽", "邊框線寬"},
    {IDS_STAGEHAND_SETTING_NAME_FIRST + 4, "cursor snap grid step", "光标捕捉网格步距", "游標捕捉網格步距"},
    {IDS_STAGEHAND_SETTING_NAME_FIRST + 5, "press-bar check grid step", "压棒检查网格步距", "壓棒檢查網格步距"},
    {IDS_STAGEHAND_SETTING_NAME_FIRST + 6, "backup sign size", "备用点标记尺寸", "備用點標記尺寸"},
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

// The three arrays differ just in their captions, and OK is fixed in the macro. The buttons end at
// 149 + 50 = 199 of the 206 units, the same margin of 7 as at the left. They must remain arrays,
// since the table below measures them with sizeof.
const char kPrintSettingEnglish[] =
    PRINT_SETTING("Setting", "Setting", "Scale:", "Page spacing:", "Print color", "Cancel");
const char kPrintSettingSimplified[] = PRINT_SETTING("设置", "设置", "比例：", "页间距：", "彩色打印", "取消");
const char kPrintSettingTraditional[] = PRINT_SETTING("設定", "設定", "比例：", "頁間距：", "彩色列印", "取消");
#undef PRINT_SETTING

// The board view's cursor 153: a thin white cross with a black rim and an open centre, its hot
// spot in the middle, as a 32 x 32 monochrome cursor file.
std::vector<BYTE> ViewCursorFile() {
  constexpr int kSide = 32;
  // The centre is also the hot spot. With an even side of 32 there is no exact middle pixel, so 15
  // is one of the two nearest.
  constexpr int kCentre = 15;
  const auto core = [](int x, int y) {
    const int dx = std::abs(x - kCentre);
    const int dy = std::abs(y - kCentre);
    // Four arms of 9 pixels, from 3 to 11 away from the centre. On the centre row this is x 4 to
    // 12 and x 18 to 26, which leaves x 13 to 17 open.
    return (y == kCentre && dx >= 3 && dx <= 11) || (x == kCentre && dy >= 3 && dy <= 11);
  };
  // True for a pixel of the cross and for its eight neighbours, so the rim contains the cross
  // itself. It reaches 12 from the centre, x 3 to 27, and stays inside the picture. The 3 x 3
  // pixels around the hot spot are not part of it, so what lies under the pointer can be seen.
  const auto rim = [&core](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (core(x + dx, y + dy)) return true;
    return false;
  };
  std::vector<BYTE> v;
  // The casts keep the low byte of n and then the next one, which gives the little-endian order of
  // the file format.
  const auto put16 = [&v](UINT n) { v.insert(v.end(), {static_cast<BYTE>(n), static_cast<BYTE>(n >> 8)}); };
  const auto put32 = [&put16](UINT n) {
    put16(n & 0xFFFF);
    put16(n >> 16);
  };
  // Header, palette of two colours and two one-bit planes of 32 rows by 4 bytes: 40 + 8 + 256 =
  // 304.
  constexpr UINT kImageSize = 40 + 2 * 4 + 2 * kSide * 4;
  put16(0);  // the file header: a cursor file of one image
  // Type 2 marks a cursor file; an icon file has 1 here.
  put16(2);
  put16(1);
  v.insert(v.end(), {kSide, kSide, 0, 0});
  // In a cursor file these two words hold the hot spot, x and then y, where an icon file has its
  // planes and bit count.
  put16(kCentre);  // hot spot
  put16(kCentre);
  put32(kImageSize);
  // Offset of the image: 6 bytes of file header and one directory entry of 16.
  put32(22);
  put32(40);  // the image: colour rows then mask rows, bottom-up, one bit per pixel
  put32(kSide);
  // The height counts the colour plane and the mask plane together, 64 for a cursor of 32 rows.
  put32(2 * kSide);
  put16(1);
  put16(1);
  // The last six fields of the 40-byte header. A zero count of used colours stands for the full
  // palette, two entries at one bit per pixel.
  for (int i = 0; i < 6; ++i) put32(0);
  // The order matters: a colour bit of 0 picks black and 1 picks white, which is what the colour
  // rows below rely on.
  put32(0x000000);  // palette: black, white
  put32(0xFFFFFF);
  // Writes one plane from a test on a pixel; the colour plane and the mask share it so that both
  // have the same row and bit order.
  const auto rows = [&](auto bitOf) {
    for (int y = kSide - 1; y >= 0; --y) {
      UINT bits = 0;
      // The leftmost pixel is the highest bit: x 0 sets 0x80000000 and x 31 sets 1.
      for (int x = 0; x < kSide; ++x)
        if (bitOf(x, y)) bits |= 0x80000000u >> x;
      // High byte first, unlike put32, because the first byte of a row holds its eight leftmost
      // pixels. A row of 32 pixels fills 4 bytes exactly, so it needs no padding.
      v.insert(v.end(), {static_cast<BYTE>(bits >> 24), static_cast<BYTE>(bits >> 16), static_cast<BYTE>(bits >> 8),
                         static_cast<BYTE>(bits)});
    }
  };
  rows(core);                                         // white where the cross is
  // Where the mask is 1 and the colour 0 the screen shows through; where the mask is 0 the colour
  // is drawn, white for the cross and black for the rest of the rim. Since the rim contains the
  // cross, no pixel has both bits set, which would invert the screen.
  rows([&rim](int x, int y) { return !rim(x, y); });  // transparent beyond its rim
  return v;
}

// Must be defined before kPrintAndCursorResources, which takes its address and size during
// initialization.
const std::vector<BYTE> kViewCursor = ViewCursorFile();

// The cursor has language 0, the neutral one, as it holds no text. The dialog sizes leave out the
// closing zero of the literals.
const vx::ResourceEntry kPrintAndCursorResources[] = {
    {RT_CURSOR, IDC_STAGEHAND_VIEW, 0, kViewCursor.data(), kViewCursor.size()},
    {RT_DIALOG, IDD_STAGEHAND_PRINT_SETTING, vx::kLangEnglish, kPrintSettingEnglish, sizeof(kPrintSettingEnglish) - 1},
    {RT_DIALOG, IDD_STAGEHAND_PRINT_SETTING, vx::kLangSimplifiedChinese, kPrintSettingSimplified,
     sizeof(kPrintSettingSimplified) - 1},
    {RT_DIALOG, IDD_STAGEHAND_PRINT_SETTING, vx::kLangTraditionalChinese, kPrintSettingTraditional,
     sizeof(kPrintSettingTraditional) - 1},
};

// The panes' context menus: the texts of one language, in the order PaneMenu places them.
struct PaneMenuTexts {
  const char* pszOutput;
  // Seven texts for the eight slots of kItems in PaneMenu, because the separator has none.
  const char* pszItems[7];
  // Used twice, at the end of the first popup and as the whole of the second.
  const char* pszOptions[3];
  const char* pszNavigate;
};

// Builds the menu script of one language with two popups, the output one first. The ids and their
// order are fixed here and the texts come from t, so the languages cannot differ in their
// commands. A text must not contain a double quote, as it is put between quotes unchanged.
std::string PaneMenu(const PaneMenuTexts& t) {
  // Zero stands for a separator. The other ids pair in order with pszItems.
  static const UINT kItems[] = {35006, 35023, 35002, 0, 35010, 35011, 35021, 35025};
  static const UINT kOptions[] = {35001, 35012, 35019};
  // Gives one line of the script; "Clear all" with 35006 becomes MENUITEM "Clear all", 35006.
  const auto item = [](const char* pszText, UINT nId) {
    return "    MENUITEM \"" + std::string(pszText) + "\", " + std::to_string(nId) + "\n";
  };
  // Made once and inserted in both popups, so they offer the same three commands.
  std::string options;
  for (int i = 0; i < 3; ++i) options += item(t.pszOptions[i], kOptions[i]);
  std::string menu = "MENU\nBEGIN\n  POPUP \"" + std::string(t.pszOutput) + "\"\n  BEGIN\n";
  // nText advances just when a text is used and falls one behind i after the separator: at i 4 it
  // is 3, which pairs "Mark all" with 35010.
  for (int i = 0, nText = 0; i < 8; ++i)
    menu += kItems[i] == 0 ? "    MENUITEM SEPARATOR\n" : item(t.pszItems[nText++], kItems[i]);
  menu += "    MENUITEM SEPARATOR\n" + options + "  END\n";
  menu += "  POPUP \"" + std::string(t.pszNavigate) + "\"\n  BEGIN\n" + options + "  END\nEND\n";
  return menu;
}

// The texts are matched to commands by position, so the three languages must list them in the same
// order. A text left out at the end would be a null pointer, which std::string cannot take.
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

// Returns the one module, built on the first call and kept until the program ends. The static
// locals are initialized in the order written, and each step uses those before it: the menu texts,
// the entries that point at them, the joined strings, then the module.
const CResourceModule& StagehandResources() {
  static const std::string sMenuEnglish = PaneMenu(kPaneMenuEnglish);
  static const std::string sMenuSimplified = PaneMenu(kPaneMenuSimplified);
  static const std::string sMenuTraditional = PaneMenu(kPaneMenuTraditional);
  // The menus are std::string, whose size() does not count a closing zero, so nothing is
  // subtracted here as it is for the literals.
  static const vx::ResourceEntry kResources[] = {
      {RT_MENU, IDR_STAGEHAND_PANE_MENU, vx::kLangEnglish, sMenuEnglish.data(), sMenuEnglish.size()},
      {RT_MENU, IDR_STAGEHAND_PANE_MENU, vx::kLangSimplifiedChinese, sMenuSimplified.data(), sMenuSimplified.size()},
      {RT_MENU, IDR_STAGEHAND_PANE_MENU, vx::kLangTraditionalChinese, sMenuTraditional.data(), sMenuTraditional.size()},
  };
  // The module's constructor is given one string list, so the framework's table and that of the
  // D-code pane are copied into one vector, in that order. It is static so that it outlives the
  // call, like the module that receives it.
  static const std::vector<vx::StringEntry> strings = [] {
    std::vector<vx::StringEntry> all(std::begin(kStagehandStrings), std::end(kStagehandStrings));
    const std::span<const vx::StringEntry> dcode = DCodePaneStrings();
    all.insert(all.end(), dcode.begin(), dcode.end());
    return all;
  }();
  // Building inside the initializer of a static makes the AddResource calls run once, before a
  // caller can get the reference. A later call returns the same module and adds nothing.
  static const CResourceModule& module = []() -> const CResourceModule& {
    static CResourceModule m("Stagehand", strings, kResources);
    for (const vx::ResourceEntry& e : kPrintAndCursorResources) m.AddResource(e);
    for (const vx::ResourceEntry& e : PaneResources()) m.AddResource(e);
    for (const vx::ResourceEntry& e : DCodePaneResources()) m.AddResource(e);
    return m;
  }();
  return module;
}

// Loads the text with this library's module in scope. The scope object needs its name: a temporary
// would end at the semicolon, before LoadString runs. The result of LoadString is not passed on,
// so a caller does not learn of an id without a text.
CString StagehandString(UINT nId) {
  CResourceScope scope(StagehandResources());
  CString s;
  s.LoadString(nId);
  return s;
}
