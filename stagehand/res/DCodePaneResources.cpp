// The D-code pane's strings, toolbar, context menu and tool dialog templates.
#include "DCodePaneResources.h"

#include <gdi/GdiApi.h>
#include <gdi/ImageFiles.h>

#include <functional>
#include <vector>

namespace {

// Holds the texts, toolbar, menu and dialog templates of a D-code pane and hands them out as two
// tables, one of strings and one of typed resources. The menu and dialog templates are resource
// script text joined at compile time by macros that take the captions of one language, so the
// three languages share one layout. The toolbar pictures are drawn in code on the first call of
// DCodePaneResources, encoded as a bitmap and kept in a static vector that the resource table
// points into.
constexpr vx::StringEntry kDCodePaneStrings[] = {
    {IDS_DCODE_COL_DCODE, "D-code", "D码", "D碼"},
    {IDS_DCODE_COL_SHAPE, "Shape", "形状", "形狀"},
    {IDS_DCODE_COL_WIDTH, "Width", "宽度", "寬度"},
    {IDS_DCODE_COL_HEIGHT, "Height", "高度", "高度"},
    {IDS_DCODE_COL_COUNT, "Count", "数量", "數量"},
    {IDS_DCODE_COL_TOOL, "Tool", "刀具", "刀具"},
    {IDS_DCODE_COL_SIZE, "Size", "大小", "大小"},
    {IDS_DCODE_COL_ZSTEP, "Z-step", "Z步距", "Z步距"},
    {IDS_DCODE_COL_Z, "Z", "Z", "Z"},
    {IDS_DCODE_COL_COLOR, "Color", "颜色", "顏色"},
    {IDS_DCODE_UNDEFINED, "Undefined", "未定义", "未定義"},
    {IDS_DCODE_IN_USE, "in use, cannot deleted!", "正在使用，不能删除！", "正在使用，不能刪除！"},
    {IDS_DCODE_DELETE_DCODE, "Delete D-code %d?", "删除 D码 %d？", "刪除 D碼 %d？"},
    {IDS_DCODE_DELETE_TOOL, "Delete tool %d?", "删除刀具 %d？", "刪除刀具 %d？"},
    {IDS_DCODE_REMOVE_UNUSED, "Remove no-used D-code?", "删除未使用的 D码？", "刪除未使用的 D碼？"},
    {IDS_DCODE_REMOVED, "%s total %d be deleted.", "%s 共 %d 个被删除。", "%s 共 %d 個被刪除。"},
    {IDS_DCODE_TOOL_EXISTS, "Tool %d is exist!", "刀具 %d 已存在！", "刀具 %d 已存在！"},
    {IDS_DCODE_FAIL_OPEN, "Fail to open file!", "打开文件失败！", "打開檔案失敗！"},
    {IDS_DCODE_FAIL_WRITE, "Fail to save file!", "保存文件失败！", "儲存檔案失敗！"},
    {IDS_DCODE_OUT_OF_RANGE, "Row %d, %s: %s is out of the board's range.", "第 %d 行, %s: %s 超出电路板的范围。",
     "第 %d 列, %s: %s 超出電路板的範圍。"},
    {IDS_DCODE_TIP_SORT, "Tool sort", "刀具排序", "刀具排序"},
    {IDS_DCODE_TIP_NEW, "New", "新建", "新增"},
    {IDS_DCODE_TIP_REMOVE, "Remove", "删除", "刪除"},
    {IDS_DCODE_TIP_REMOVE_UNUSED, "Remove unused", "删除未使用", "刪除未使用"},
    {IDS_DCODE_TIP_EDIT, "Edit", "编辑", "編輯"},
    {IDS_DCODE_TIP_SAVE, "", "另存", "另存"},
    {IDS_DCODE_APPLY_COLOR, "Apply drill default color", "应用钻孔默认颜色", "套用鑽孔預設顏色"},
    {IDS_DCODE_TEXT_FILTER, "Text Files(*.txt)|*.txt|All files (*.*)|*.*||",
     "文本文件(*.txt)|*.txt|所有文件 (*.*)|*.*||", "文字檔案(*.txt)|*.txt|所有檔案 (*.*)|*.*||"},
};

// The ids are digits inside text, so the compiler cannot check them against the ID_DCODE_
// constants: 34013 is ID_DCODE_SORT_TOOL, 35022 is ID_DCODE_SAVE. The order of the six buttons is
// also the order of the pictures in ToolBarImages; move both together.
const char kToolBar[] =
    "TOOLBAR 16, 15\n"
    "BEGIN\n"
    "  BUTTON 34013\n"
    "  BUTTON 34026\n"
    "  BUTTON 34028\n"
    "  BUTTON 34027\n"
    "  BUTTON 34014\n"
    "  BUTTON 35022\n"
    "END\n";

// The arguments must be string literals, since adjacent literals are what the compiler joins.
// Command 34029 is ID_DCODE_APPLY_COLOR.
#define DCODE_MENU(popup, apply) \
  "MENU\nBEGIN\n  POPUP \"" popup "\"\n  BEGIN\n    MENUITEM \"" apply "\", 34029\n  END\nEND\n"

const char kMenuEnglish[] = DCODE_MENU("DcodeTool", "Apply drill default color");
const char kMenuSimplified[] = DCODE_MENU("DcodeTool", "应用钻孔默认颜色");
const char kMenuTraditional[] = DCODE_MENU("DcodeTool", "套用鑽孔預設顏色");

// Coordinates are dialog units. The grid ends at 7 + 286 = 293 and Cancel at 243 + 50 = 293, which
// leaves the left margin of 7 on the right of the 300 units too. Ids 3001 to 3003 must match
// IDC_TOOL_GRID, IDC_SORT_BY_SIZE and IDC_SHOW_BY_NEW.
#define TOOL_SORT(caption, sortBySize, showByNew, ok, cancel)                       \
  "DIALOG 0, 0, 300, 200\n"                                                         \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                      \
  "CAPTION \"" caption                                                              \
  "\"\n"                                                                            \
  "FONT 8, \"MS Shell Dlg\"\n"                                                      \
  "BEGIN\n"                                                                         \
  "  CONTROL \"\", 3001, \"MFCGridCtrl\", WS_BORDER | WS_TABSTOP, 7, 7, 286, 160\n" \
  "  PUSHBUTTON \"" sortBySize                                                      \
  "\", 3002, 7, 176, 60, 14\n"                                                      \
  "  AUTOCHECKBOX \"" showByNew                                                     \
  "\", 3003, 75, 178, 100, 10\n"                                                    \
  "  DEFPUSHBUTTON \"" ok                                                           \
  "\", IDOK, 186, 176, 50, 14\n"                                                    \
  "  PUSHBUTTON \"" cancel                                                          \
  "\", IDCANCEL, 243, 176, 50, 14\n"                                                \
  "END\n"

#define NEW_TOOL_FIELD(label, id, y) \
  "  LTEXT \"" label "\", IDC_STATIC, 10, " #y ", 40, 8\n  EDITTEXT " #id ", 55, " #y " - 2, 70, 14, ES_AUTOHSCROLL\n"

// Nine rows 18 units apart, the label 2 units below the top of its edit box: 12 and 10 in the
// first row, 156 and 154 in the last. Windows tabs in template order, so 3043 (IDC_NEW_TOOL_XYF)
// follows 3037 in spite of its higher number.
#define NEW_TOOL(caption, tool, size, ok, cancel)              \
  "DIALOG 0, 0, 200, 180\n"                                    \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n" \
  "CAPTION \"" caption                                         \
  "\"\n"                                                       \
  "FONT 8, \"MS Shell Dlg\"\n"                                 \
  "BEGIN\n"                                                    \
  "  LTEXT \"" tool                                            \
  "\", IDC_STATIC, 10, 12, 40, 8\n"                            \
  "  EDITTEXT 3035, 55, 10, 70, 14, ES_AUTOHSCROLL\n"          \
  "  LTEXT \"" size                                            \
  "\", IDC_STATIC, 10, 30, 40, 8\n"                            \
  "  EDITTEXT 3036, 55, 28, 70, 14, ES_AUTOHSCROLL\n"          \
  "  LTEXT \"Z-F:\", IDC_STATIC, 10, 48, 40, 8\n"              \
  "  EDITTEXT 3037, 55, 46, 70, 14, ES_AUTOHSCROLL\n"          \
  "  LTEXT \"XY-F:\", IDC_STATIC, 10, 66, 40, 8\n"             \
  "  EDITTEXT 3043, 55, 64, 70, 14, ES_AUTOHSCROLL\n"          \
  "  LTEXT \"S:\", IDC_STATIC, 10, 84, 40, 8\n"                \
  "  EDITTEXT 3038, 55, 82, 70, 14, ES_AUTOHSCROLL\n"          \
  "  LTEXT \"B:\", IDC_STATIC, 10, 102, 40, 8\n"               \
  "  EDITTEXT 3039, 55, 100, 70, 14, ES_AUTOHSCROLL\n"         \
  "  LTEXT \"H:\", IDC_STATIC, 10, 120, 40, 8\n"               \
  "  EDITTEXT 3040, 55, 118, 70, 14, ES_AUTOHSCROLL\n"         \
  "  LTEXT \"Z:\", IDC_STATIC, 10, 138, 40, 8\n"               \
  "  EDITTEXT 3041, 55, 136, 70, 14, ES_AUTOHSCROLL\n"         \
  "  LTEXT \"Z-step:\", IDC_STATIC, 10, 156, 40, 8\n"          \
  "  EDITTEXT 3042, 55, 154, 70, 14, ES_AUTOHSCROLL\n"         \
  "  DEFPUSHBUTTON \"" ok                                      \
  "\", IDOK, 140, 10, 50, 14\n"                                \
  "  PUSHBUTTON \"" cancel                                     \
  "\", IDCANCEL, 140, 28, 50, 14\n"                            \
  "END\n"

// WS_THICKFRAME gives this dialog a border that can be dragged to resize it. The grid may reuse id
// 3001 of the sort dialog, because a control id has to be unique just within its own dialog.
#define TOOL_EDITOR(caption, ok, cancel)                                            \
  "DIALOG 0, 0, 330, 180\n"                                                         \
  "STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME\n"                      \
  "CAPTION \"" caption                                                              \
  "\"\n"                                                                            \
  "FONT 8, \"MS Shell Dlg\"\n"                                                      \
  "BEGIN\n"                                                                         \
  "  CONTROL \"\", 3001, \"MFCGridCtrl\", WS_BORDER | WS_TABSTOP, 7, 7, 256, 166\n" \
  "  DEFPUSHBUTTON \"" ok                                                           \
  "\", IDOK, 273, 7, 50, 14\n"                                                      \
  "  PUSHBUTTON \"" cancel                                                          \
  "\", IDCANCEL, 273, 27, 50, 14\n"                                                 \
  "END\n"

// These are arrays and not pointers, because Text takes the length from the array type.
const char kSortEnglish[] = TOOL_SORT("Sort Tool", "Sort by size", "Show by new tool no.", "OK", "Cancel");
const char kSortSimplified[] = TOOL_SORT("刀具排序", "按大小排序", "按新刀具号显示", "确定", "取消");
const char kSortTraditional[] = TOOL_SORT("刀具排序", "按大小排序", "按新刀具號顯示", "確定", "取消");
const char kNewEnglish[] = NEW_TOOL("New Tool", "Tool:", "Size:", "OK", "Cancel");
const char kNewSimplified[] = NEW_TOOL("新刀具", "刀具：", "大小：", "确定", "取消");
const char kNewTraditional[] = NEW_TOOL("新刀具", "刀具：", "大小：", "確定", "取消");
const char kEditorEnglish[] = TOOL_EDITOR("Tool editor", "OK", "Cancel");
const char kEditorSimplified[] = TOOL_EDITOR("刀具编辑", "确定", "取消");
const char kEditorTraditional[] = TOOL_EDITOR("刀具編輯", "確定", "取消");

#undef DCODE_MENU
#undef TOOL_SORT
#undef NEW_TOOL_FIELD
#undef NEW_TOOL
#undef TOOL_EDITOR

// The toolbar's images, one 16 x 15 picture a button, on the grey the toolbar shows as clear.
using MaskPainter = std::function<bool(int x, int y)>;

// Draws the six button pictures into one strip of 96 x 15 pixels and returns it as encoded bitmap
// bytes. A painter answers whether a pixel takes the ink, so a picture has one colour on the
// background.
std::vector<BYTE> ToolBarImages() {
  struct Image {
    MaskPainter paint;
    COLORREF crInk;
  };
  const Image images[] = {
      {[](int x, int y) {
         // Three bars of 5, 8 and 12 pixels, and a stem at x 13 in rows 2 to 6. The last term adds
         // two pixels beside the stem, (11, 5) and (12, 6).
         return (y == 3 && x >= 2 && x <= 6) || (y == 7 && x >= 2 && x <= 9) || (y == 11 && x >= 2 && x <= 13) ||
                (x == 13 && y >= 2 && y <= 6) ||
                (y == 5 + (x - 11) && x >= 11 && x <= 15 && x != 13 && y <= 6 && y >= 4);
       },
       RGB(30, 90, 170)},
      {[](int x, int y) { return (x >= 7 && x <= 8 && y >= 2 && y <= 12) || (y >= 6 && y <= 7 && x >= 3 && x <= 12); },
       RGB(30, 140, 50)},
      {[](int x, int y) {
         // Two diagonals, each two pixels wide, which meet in row 7 at x 7 and 8.
         return x >= 3 && x <= 12 && y >= 2 && y <= 12 && (x - y == 1 || x - y == 0 || x + y == 14 || x + y == 15);
       },
       RGB(200, 40, 40)},
      {[](int x, int y) {
         return (x >= 2 && x <= 13 && (y == 2 || y == 12)) || ((x == 2 || x == 13) && y >= 2 && y <= 12) ||
                (y == 7 && x >= 5 && x <= 10);
       },
       RGB(200, 40, 40)},
      {[](int x, int y) { return x + y >= 14 && x + y <= 16 && x >= 3 && x <= 13; }, RGB(150, 90, 30)},
      {[](int x, int y) {
         return (x >= 2 && x <= 13 && y >= 2 && y <= 12) && !(x >= 4 && x <= 11 && y >= 2 && y <= 6);
       },
       RGB(60, 60, 140)},
  };
  const int n = static_cast<int>(std::size(images));
  // Red, green and blue are equal, so this value needs no channel swap as the inks do.
  constexpr DWORD kBack = 0x00C0C0C0u;
  std::vector<DWORD> bits(static_cast<size_t>(16 * n * 15), kBack);
  for (int i = 0; i < n; ++i) {
    const COLORREF c = images[i].crInk;
    // COLORREF has red in its low byte, a 32-bit bitmap pixel has blue there: RGB(30, 90, 170) is
    // 0x00AA5A1E as a COLORREF and becomes 0x001E5AAA.
    const DWORD ink = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    for (int y = 0; y < 15; ++y) {
      for (int x = 0; x < 16; ++x) {
        // The pictures lie side by side, so a row of the strip is 16 * n pixels long. Pixel (3, 2)
        // of picture 2 is at 2 * 96 + 2 * 16 + 3 = 227.
        if (images[i].paint(x, y)) bits[static_cast<size_t>(y * 16 * n + i * 16 + x)] = ink;
      }
    }
  }
  HBITMAP hBitmap = ::CreateBitmap(16 * n, 15, 1, 32, bits.data());
  std::vector<BYTE> data;
  Bmp_Encode(hBitmap, data);
  ::DeleteObject(hBitmap);
  return data;
}

// N counts the closing zero of the literal, so N - 1 is the length of the text alone. The array
// reference makes a call with a plain const char* fail to compile.
template <size_t N>
vx::ResourceEntry Text(UINT type, UINT nId, LANGID lang, const char (&text)[N]) {
  return {type, nId, lang, text, N - 1};
}

}  // namespace

// The table is a compile-time constant with static storage, so the span is valid for the whole
// run, even during static initialization.
std::span<const vx::StringEntry> DCodePaneStrings() {
  return kDCodePaneStrings;
}

// The static locals are set up once, on the first call, in the order written: images must come
// first because entries takes its address and size. The toolbar and its bitmap share IDR_DCODE_BAR
// and are told apart by type; both have language 0, the neutral one.
std::span<const vx::ResourceEntry> DCodePaneResources() {
  static const std::vector<BYTE> images = ToolBarImages();
  static const vx::ResourceEntry entries[] = {
      Text(RT_TOOLBAR, IDR_DCODE_BAR, 0, kToolBar),
      {RT_BITMAP, IDR_DCODE_BAR, 0, images.data(), images.size()},
      Text(RT_MENU, IDR_DCODE_MENU, vx::kLangEnglish, kMenuEnglish),
      Text(RT_MENU, IDR_DCODE_MENU, vx::kLangSimplifiedChinese, kMenuSimplified),
      Text(RT_MENU, IDR_DCODE_MENU, vx::kLangTraditionalChinese, kMenuTraditional),
      Text(RT_DIALOG, IDD_TOOL_SORT, vx::kLangEnglish, kSortEnglish),
      Text(RT_DIALOG, IDD_TOOL_SORT, vx::kLangSimplifiedChinese, kSortSimplified),
      Text(RT_DIALOG, IDD_TOOL_SORT, vx::kLangTraditionalChinese, kSortTraditional),
      Text(RT_DIALOG, IDD_NEW_TOOL, vx::kLangEnglish, kNewEnglish),
      Text(RT_DIALOG, IDD_NEW_TOOL, vx::kLangSimplifiedChinese, kNewSimplified),
      Text(RT_DIALOG, IDD_NEW_TOOL, vx::kLangTraditionalChinese, kNewTraditional),
      Text(RT_DIALOG, IDD_TOOL_EDITOR, vx::kLangEnglish, kEditorEnglish),
      Text(RT_DIALOG, IDD_TOOL_EDITOR, vx::kLangSimplifiedChinese, kEditorSimplified),
      Text(RT_DIALOG, IDD_TOOL_EDITOR, vx::kLangTraditionalChinese, kEditorTraditional),
  };
  return entries;
}
