// The templates of the tool editor, the text viewer, the text-import setup and the open and save
// dialogs of one file type, each in three languages, and the tool editor's button images.
#include <gdi/GdiApi.h>
#include <gdi/ImageFiles.h>

#include <functional>

#include "StrakelResource.h"

namespace {

// The arguments must be string literals, because the preprocessor joins them to the neighbouring
// literals to make one resource-script text; a const char* variable would not compile here. Each
// statement has to end in \n to keep its own line. Positions are in dialog units with a margin of
// 7: the grid ends at 7 + 285 = 292, the right-hand buttons run from 299 to 358, and 358 + 7 gives
// the width of 365. The six small buttons have empty captions, so the template itself puts no text
// on them.
#define TOOL_EDITOR(caption, loadSys, saveSys, ok, cancel)                           \
  "DIALOG 0, 0, 365, 200\n"                                                          \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                       \
  "CAPTION \"" caption                                                               \
  "\"\n"                                                                             \
  "FONT 8, \"MS Shell Dlg\"\n"                                                       \
  "BEGIN\n"                                                                          \
  "  PUSHBUTTON \"\", 14063, 7, 7, 16, 14\n"                                         \
  "  PUSHBUTTON \"\", 14064, 26, 7, 16, 14\n"                                        \
  "  PUSHBUTTON \"\", 14059, 52, 7, 16, 14\n"                                        \
  "  PUSHBUTTON \"\", 14060, 71, 7, 16, 14\n"                                        \
  "  PUSHBUTTON \"\", 14061, 97, 7, 16, 14\n"                                        \
  "  PUSHBUTTON \"\", 14062, 116, 7, 16, 14\n"                                       \
  "  CONTROL \"\", 3001, \"MFCGridCtrl\", WS_BORDER | WS_TABSTOP, 7, 26, 285, 167\n" \
  "  PUSHBUTTON \"" loadSys                                                          \
  "\", 14067, 299, 26, 59, 14\n"                                                     \
  "  PUSHBUTTON \"" saveSys                                                          \
  "\", 14066, 299, 45, 59, 14\n"                                                     \
  "  DEFPUSHBUTTON \"" ok                                                            \
  "\", IDOK, 299, 160, 59, 14\n"                                                     \
  "  PUSHBUTTON \"" cancel                                                           \
  "\", IDCANCEL, 299, 179, 59, 14\n"                                                 \
  "END\n"

// Windows creates a dialog only if the window class of every control is registered, so the library
// that provides RichEdit20A has to be loaded before this template is used. The CONTROL statement
// is split over two literals with no \n between them, so it still reads as one line. WS_THICKFRAME
// lets the user resize the window, but the coordinates here are fixed, so moving the controls
// along with it is up to the dialog's code.
#define TEXT_VIEWER(caption, saveAs, close)                                                                         \
  "DIALOG 0, 0, 300, 200\n"                                                                                         \
  "STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME\n"                                                      \
  "CAPTION \"" caption                                                                                              \
  "\"\n"                                                                                                            \
  "FONT 8, \"MS Shell Dlg\"\n"                                                                                      \
  "BEGIN\n"                                                                                                         \
  "  CONTROL \"\", 10024, \"RichEdit20A\", ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_BORDER | WS_VSCROLL | " \
  "WS_TABSTOP, 7, 7, 230, 186\n"                                                                                    \
  "  PUSHBUTTON \"" saveAs                                                                                          \
  "\", 10025, 243, 7, 50, 14\n"                                                                                     \
  "  DEFPUSHBUTTON \"" close                                                                                        \
  "\", IDOK, 243, 25, 50, 14\n"                                                                                     \
  "END\n"

// The path and both row fields are ES_READONLY, so their text has to be set by code and cannot be
// typed. For the two CBS_DROPDOWNLIST boxes the heights of 60 and 80 include the opened list, not
// just the closed field; cutting them to one line would leave no room for the choices. Control
// 14003 is a static with SS_ETCHEDFRAME, so it draws a frame from x 185 to 393, level with the
// right edge of the list box and of the Cancel button.
#define TEXT_IMPORT(caption, path, browse, begin, end, unit, ok, cancel)                                  \
  "DIALOG 0, 0, 400, 250\n"                                                                               \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                                            \
  "CAPTION \"" caption                                                                                    \
  "\"\n"                                                                                                  \
  "FONT 8, \"MS Shell Dlg\"\n"                                                                            \
  "BEGIN\n"                                                                                               \
  "  LTEXT \"" path                                                                                       \
  "\", IDC_STATIC, 7, 9, 45, 8\n"                                                                         \
  "  EDITTEXT 1154, 55, 7, 285, 14, ES_AUTOHSCROLL | ES_READONLY\n"                                       \
  "  PUSHBUTTON \"" browse                                                                                \
  "\", 1156, 345, 7, 48, 14\n"                                                                            \
  "  LISTBOX 14022, 7, 26, 386, 118, LBS_NOTIFY | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | " \
  "WS_HSCROLL | WS_BORDER | WS_TABSTOP\n"                                                                 \
  "  PUSHBUTTON \"" begin                                                                                 \
  "\", 14024, 7, 150, 50, 14\n"                                                                           \
  "  EDITTEXT 14025, 60, 150, 40, 14, ES_AUTOHSCROLL | ES_READONLY\n"                                     \
  "  PUSHBUTTON \"" end                                                                                   \
  "\", 10056, 7, 168, 50, 14\n"                                                                           \
  "  EDITTEXT 14026, 60, 168, 40, 14, ES_AUTOHSCROLL | ES_READONLY\n"                                     \
  "  LTEXT \"" unit                                                                                       \
  "\", 10058, 7, 190, 30, 8\n"                                                                            \
  "  COMBOBOX 10057, 40, 188, 60, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"                       \
  "  COMBOBOX 3019, 110, 188, 60, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"                       \
  "  LTEXT \"\", 14003, 185, 150, 208, 72, SS_ETCHEDFRAME\n"                                              \
  "  DEFPUSHBUTTON \"" ok                                                                                 \
  "\", IDOK, 285, 229, 50, 14\n"                                                                          \
  "  PUSHBUTTON \"" cancel                                                                                \
  "\", IDCANCEL, 343, 229, 50, 14\n"                                                                      \
  "END\n"

// Both height and name are pasted in as script text: height is a quoted number, and name is either
// "" or whole statements that end in \n, since END must start on a line of its own. The height has
// to fit what name adds. The list ends at 49 + 110 = 159, so 166 leaves a margin of 7 without a
// name row. Tab order follows the order of the statements, so whatever name adds comes after
// Cancel.
#define ONE_TYPE_FILE(caption, height, folder, browse, files, other, ok, cancel, name)  \
  "DIALOG 0, 0, 260, " height                                                           \
  "\n"                                                                                  \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                          \
  "CAPTION \"" caption                                                                  \
  "\"\n"                                                                                \
  "FONT 8, \"MS Shell Dlg\"\n"                                                          \
  "BEGIN\n"                                                                             \
  "  LTEXT \"" folder                                                                   \
  "\", 3053, 7, 7, 180, 8\n"                                                            \
  "  EDITTEXT 1154, 7, 18, 190, 14, ES_AUTOHSCROLL\n"                                   \
  "  PUSHBUTTON \"" browse                                                              \
  "\", 1156, 203, 18, 50, 14\n"                                                         \
  "  LTEXT \"" files                                                                    \
  "\", IDC_STATIC, 7, 38, 180, 8\n"                                                     \
  "  LISTBOX 3051, 7, 49, 190, 110, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP\n" \
  "  PUSHBUTTON \"" other                                                               \
  "\", 3052, 203, 49, 50, 14\n"                                                         \
  "  DEFPUSHBUTTON \"" ok                                                               \
  "\", IDOK, 203, 127, 50, 14\n"                                                        \
  "  PUSHBUTTON \"" cancel "\", IDCANCEL, 203, 145, 50, 14\n" name "END\n"

// Meant for the name argument of ONE_TYPE_FILE. The field ends at 165 + 14 = 179, which with the
// margin of 7 needs a dialog height of 186. Its right edge, 40 + 157 = 197, lines up with the list
// box above.
#define SAVE_NAME(label)            \
  "  LTEXT \"" label                \
  "\", IDC_STATIC, 7, 167, 30, 8\n" \
  "  EDITTEXT 14000, 40, 165, 157, 14, ES_AUTOHSCROLL\n"

// These templates are arrays rather than pointers because ADD_DIALOG takes their length with
// sizeof. Their names must end in English, Simplified and Traditional after a common prefix, as
// that macro builds them by token pasting. Being at namespace scope, they stay at the same address
// for the whole run of the program.
const char kToolEnglish[] = TOOL_EDITOR("Tool editor", "Load from sys", "Save to sys", "OK", "Cancel");
const char kToolSimplified[] = TOOL_EDITOR("刀具编辑", "从系统读取", "保存到系统", "确定", "取消");
const char kToolTraditional[] = TOOL_EDITOR("刀具編輯", "從系統讀取", "儲存到系統", "確定", "取消");

const char kTextEnglish[] = TEXT_VIEWER("Texts", "Save as", "Close");
const char kTextSimplified[] = TEXT_VIEWER("文本", "另存为", "关闭");
const char kTextTraditional[] = TEXT_VIEWER("文字", "另存新檔", "關閉");

const char kImportEnglish[] =
    TEXT_IMPORT("Text import", "File path:", "Browse...", "Begin row", "End row", "Unit:", "OK", "Cancel");
const char kImportSimplified[] =
    TEXT_IMPORT("文本导入", "文件路径：", "浏览...", "起始行", "结束行", "单位：", "确定", "取消");
// The row labels use 列 where the Simplified text uses 行. Both mean a row in their own region, so
// converting one text to the other character by character would give the wrong word.
const char kImportTraditional[] =
    TEXT_IMPORT("文字匯入", "檔案路徑：", "瀏覽...", "起始列", "結束列", "單位：", "確定", "取消");

// The empty last argument leaves out the name row, so END follows the Cancel button directly and
// the height stays at 166.
const char kOpenEnglish[] =
    ONE_TYPE_FILE("Input File", "166", "System directory:", "Browse...", "File list:", "Other", "OK", "Cancel", "");
const char kOpenSimplified[] =
    ONE_TYPE_FILE("输入文件", "166", "系统目录：", "浏览...", "文件列表：", "其他", "确定", "取消", "");
const char kOpenTraditional[] =
    ONE_TYPE_FILE("輸入檔案", "166", "系統目錄：", "瀏覽...", "檔案清單：", "其他", "確定", "取消", "");
// The height is 20 more than in the open dialog to make room for the row from SAVE_NAME. The two
// arguments have to change together, in all three languages.
const char kSaveEnglish[] = ONE_TYPE_FILE("Save file", "186", "System directory:", "Browse...", "File list:", "Other",
                                          "OK", "Cancel", SAVE_NAME("Name:"));
const char kSaveSimplified[] = ONE_TYPE_FILE("保存文件", "186", "系统目录：", "浏览...", "文件列表：", "其他", "确定",
                                             "取消", SAVE_NAME("名称："));
const char kSaveTraditional[] = ONE_TYPE_FILE("儲存檔案", "186", "系統目錄：", "瀏覽...", "檔案清單：", "其他", "確定",
                                              "取消", SAVE_NAME("名稱："));

#undef TOOL_EDITOR
#undef TEXT_VIEWER
#undef TEXT_IMPORT
#undef ONE_TYPE_FILE
#undef SAVE_NAME

// 16 x 15 button images on the light grey that buttons show as transparent.
constexpr int kImageWidth = 16;
constexpr int kImageHeight = 15;
// All three colour bytes are equal, so the value is the same grey whether it is read as
// red-green-blue or in the reverse order. That does not hold for the drawing colours passed to
// ButtonImage.
constexpr DWORD kTransparent = 0x00C0C0C0u;

// Asks the predicate about each of the 16 x 15 pixels and returns the encoded image. Pixels it
// rejects keep the transparent grey they were filled with. The colour is laid out as 0x00RRGGBB,
// as 32-bit bitmap pixels are, not as a COLORREF, which has red in the low byte.
std::vector<BYTE> ButtonImage(DWORD colour, const std::function<bool(int x, int y)>& on) {
  std::vector<DWORD> bits(kImageWidth * kImageHeight, kTransparent);
  for (int y = 0; y < kImageHeight; ++y) {
    for (int x = 0; x < kImageWidth; ++x) {
      // Rows are stored one after another from the top, so the folder's pixel at x = 2, y = 3 goes
      // to index 3 * 16 + 2 = 50.
      if (on(x, y)) bits[static_cast<size_t>(y * kImageWidth + x)] = colour;
    }
  }
  // At 32 bits a pixel each row takes 64 bytes, which already meets the word alignment
  // CreateBitmap expects, so the vector can be passed without padding.
  HBITMAP hBitmap = ::CreateBitmap(kImageWidth, kImageHeight, 1, 32, bits.data());
  std::vector<BYTE> data;
  // The encoder reads from the bitmap handle, so this has to come before DeleteObject.
  Bmp_Encode(hBitmap, data);
  ::DeleteObject(hBitmap);
  return data;
}

/// An open folder outline.
bool Folder(int x, int y) {
  // The tab is a five-pixel line in row 3, resting directly on the top edge of the body in row 4.
  const bool bTab = y == 3 && x >= 2 && x <= 6;
  const bool bBody = y >= 4 && y <= 12 && x >= 1 && x <= 14;
  const bool bEdge = y == 4 || y == 12 || x == 1 || x == 14;
  // The edge test alone would also match pixels outside the body, such as x = 0 in row 4, so it
  // counts only together with bBody. The tab lies above the body and therefore has to be added
  // separately.
  return bTab || (bBody && bEdge);
}

/// A floppy disk: an outline with a label and a shutter.
bool Disk(int x, int y) {
  const bool bBody = y >= 1 && y <= 13 && x >= 1 && x <= 14;
  const bool bEdge = y == 1 || y == 13 || x == 1 || x == 14;
  // The shutter is a solid block of 8 x 4 pixels that touches the disk's top edge in row 1.
  const bool bShutter = y >= 2 && y <= 5 && x >= 4 && x <= 11;
  // The label is drawn as a top line and two sides only. Its sides stop at row 12, where the
  // disk's own bottom edge in row 13 closes the shape.
  const bool bLabel = y >= 9 && y <= 12 && x >= 4 && x <= 11 && (y == 9 || x == 4 || x == 11);
  return bBody && (bEdge || bShutter || bLabel);
}

// Adds three entries that share one type and id and differ only in language and text. The lengths
// are passed in because the arrays have become plain pointers by the time they arrive here.
void AddDialog(std::vector<vx::ResourceEntry>& all, UINT nId, const char* english, size_t nEnglish,
               const char* simplified, size_t nSimplified, const char* traditional, size_t nTraditional) {
  all.push_back({RT_DIALOG, nId, vx::kLangEnglish, english, nEnglish});
  all.push_back({RT_DIALOG, nId, vx::kLangSimplifiedChinese, simplified, nSimplified});
  all.push_back({RT_DIALOG, nId, vx::kLangTraditionalChinese, traditional, nTraditional});
}

// This has to be a macro: sizeof gives the text length only while the array type is visible, and
// the names are pasted together, so kTool becomes kToolEnglish and so on. The length is in bytes,
// not characters, which matters for the Chinese texts, and the - 1 leaves out the terminating
// null.
#define ADD_DIALOG(all, id, prefix)                                                                                    \
  AddDialog(all, id, prefix##English, sizeof(prefix##English) - 1, prefix##Simplified, sizeof(prefix##Simplified) - 1, \
            prefix##Traditional, sizeof(prefix##Traditional) - 1)

}  // namespace

std::vector<vx::ResourceEntry> StrakelSharedDialogResources() {
  // The images are static, so they are drawn and encoded once, on the first call, and their
  // buffers outlive the function. The bitmap entries below are given pointers into these buffers,
  // which local vectors would free on return. They must not be modified afterwards, as that could
  // move the data.
  static const std::vector<BYTE> load = ButtonImage(0x00B07820u, Folder);
  static const std::vector<BYTE> save = ButtonImage(0x00304080u, Disk);
  std::vector<vx::ResourceEntry> all;
  // Each line adds three entries, one for each language, so the five dialogs give 15 and the two
  // bitmaps bring the list to 17. A new dialog needs its three arrays and one more line here.
  ADD_DIALOG(all, IDD_TOOL_EDITOR, kTool);
  ADD_DIALOG(all, IDD_TEXT_VIEWER, kText);
  ADD_DIALOG(all, IDD_TEXT_IMPORT, kImport);
  ADD_DIALOG(all, IDD_OPEN_ONE_TYPE, kOpen);
  ADD_DIALOG(all, IDD_SAVE_ONE_TYPE, kSave);
  // The images contain no text, so a single entry with language 0, the neutral language, takes the
  // place of the three that a dialog has.
  all.push_back({RT_BITMAP, IDB_TOOL_LOAD, 0, load.data(), load.size()});
  all.push_back({RT_BITMAP, IDB_TOOL_SAVE, 0, save.data(), save.size()});
  return all;
}

#undef ADD_DIALOG
