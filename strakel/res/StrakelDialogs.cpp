// The templates of the value and text-template dialogs, each in three languages, and the
// images of the text-template buttons.
#include <gdi/GdiApi.h>
#include <gdi/ImageFiles.h>

#include "StrakelResource.h"

namespace {

// Asks for one value, in field 3189, framed by a group box that runs from 7 to 143 and from 5 to
// 41. The macro's arguments are string literals that the compiler joins with the fixed text, which
// is why each quote mark is closed at the start of the following literal. Control numbers are
// typed into the text, so the code that reads the dialog has to use the same ones.
#define INPUT_RADIO(caption, group, radius, ok, cancel)        \
  "DIALOG 0, 0, 150, 70\n"                                     \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n" \
  "CAPTION \"" caption                                         \
  "\"\n"                                                       \
  "FONT 8, \"MS Shell Dlg\"\n"                                 \
  "BEGIN\n"                                                    \
  "  GROUPBOX \"" group                                        \
  "\", IDC_STATIC, 7, 5, 136, 36\n"                            \
  "  LTEXT \"" radius                                          \
  "\", IDC_STATIC, 15, 21, 38, 8\n"                            \
  "  EDITTEXT 3189, 55, 19, 80, 14, ES_AUTOHSCROLL\n"          \
  "  DEFPUSHBUTTON \"" ok                                      \
  "\", IDOK, 23, 49, 50, 14\n"                                 \
  "  PUSHBUTTON \"" cancel                                     \
  "\", IDCANCEL, 80, 49, 50, 14\n"                             \
  "END\n"

// Four rows, 18 units apart, with the fields at 19, 37, 55 and 73 and each label 2 units lower to
// line up with its field's text. The ids do not follow the rows: 3116, 14040, 3117, 14041 from top
// to bottom, so code must not step through them by counting up. The shape list's height of 60
// includes its dropped-down part; closed, it takes up about one row.
#define INPUT_SIZE(caption, group, width, height, shape, ring, ok, cancel)        \
  "DIALOG 0, 0, 170, 124\n"                                                       \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                    \
  "CAPTION \"" caption                                                            \
  "\"\n"                                                                          \
  "FONT 8, \"MS Shell Dlg\"\n"                                                    \
  "BEGIN\n"                                                                       \
  "  GROUPBOX \"" group                                                           \
  "\", IDC_STATIC, 7, 5, 156, 92\n"                                               \
  "  LTEXT \"" width                                                              \
  "\", IDC_STATIC, 15, 21, 52, 8\n"                                               \
  "  EDITTEXT 3116, 70, 19, 85, 14, ES_AUTOHSCROLL\n"                             \
  "  LTEXT \"" height                                                             \
  "\", IDC_STATIC, 15, 39, 52, 8\n"                                               \
  "  EDITTEXT 14040, 70, 37, 85, 14, ES_AUTOHSCROLL\n"                            \
  "  LTEXT \"" shape                                                              \
  "\", IDC_STATIC, 15, 57, 52, 8\n"                                               \
  "  COMBOBOX 3117, 70, 55, 85, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n" \
  "  LTEXT \"" ring                                                               \
  "\", IDC_STATIC, 15, 75, 52, 8\n"                                               \
  "  EDITTEXT 14041, 70, 73, 85, 14, ES_AUTOHSCROLL\n"                            \
  "  DEFPUSHBUTTON \"" ok                                                         \
  "\", IDOK, 30, 104, 50, 14\n"                                                   \
  "  PUSHBUTTON \"" cancel                                                        \
  "\", IDCANCEL, 90, 104, 50, 14\n"                                               \
  "END\n"

// Only the column field, 3122, has ES_NUMBER: it takes digits but neither sign nor decimal point,
// while the measurements beside it stay free text. The style filters typing and checks no range,
// so zero, an empty field or a huge number can still arrive. Ids again differ from the visible
// order: 3119, 3120, 3122, 3118, 3121 below the units list 10057. A new row needs 18 more units of
// dialog height, and the buttons moved down by the same amount.
#define INPUT_PARAMETER(caption, units, blockWidth, blockHeight, column, rowHeight, textSpace, ok, cancel) \
  "DIALOG 0, 0, 180, 146\n"                                                                                \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                                             \
  "CAPTION \"" caption                                                                                     \
  "\"\n"                                                                                                   \
  "FONT 8, \"MS Shell Dlg\"\n"                                                                             \
  "BEGIN\n"                                                                                                \
  "  LTEXT \"" units                                                                                       \
  "\", IDC_STATIC, 10, 10, 60, 8\n"                                                                        \
  "  COMBOBOX 10057, 75, 8, 95, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"                          \
  "  LTEXT \"" blockWidth                                                                                  \
  "\", IDC_STATIC, 10, 28, 60, 8\n"                                                                        \
  "  EDITTEXT 3119, 75, 26, 95, 14, ES_AUTOHSCROLL\n"                                                      \
  "  LTEXT \"" blockHeight                                                                                 \
  "\", IDC_STATIC, 10, 46, 60, 8\n"                                                                        \
  "  EDITTEXT 3120, 75, 44, 95, 14, ES_AUTOHSCROLL\n"                                                      \
  "  LTEXT \"" column                                                                                      \
  "\", IDC_STATIC, 10, 64, 60, 8\n"                                                                        \
  "  EDITTEXT 3122, 75, 62, 95, 14, ES_AUTOHSCROLL | ES_NUMBER\n"                                          \
  "  LTEXT \"" rowHeight                                                                                   \
  "\", IDC_STATIC, 10, 82, 60, 8\n"                                                                        \
  "  EDITTEXT 3118, 75, 80, 95, 14, ES_AUTOHSCROLL\n"                                                      \
  "  LTEXT \"" textSpace                                                                                   \
  "\", IDC_STATIC, 10, 100, 60, 8\n"                                                                       \
  "  EDITTEXT 3121, 75, 98, 95, 14, ES_AUTOHSCROLL\n"                                                      \
  "  DEFPUSHBUTTON \"" ok                                                                                  \
  "\", IDOK, 35, 124, 50, 14\n"                                                                            \
  "  PUSHBUTTON \"" cancel                                                                                 \
  "\", IDCANCEL, 95, 124, 50, 14\n"                                                                        \
  "END\n"

// The content field is a RichEdit20A control, a class that exists only once Riched20.dll is
// loaded; before that, creating the dialog fails. ES_WANTRETURN lets Enter start a new line there
// instead of pressing the default button OK. The list box has no LBS_SORT, so names stay in the
// order they are inserted. Buttons 14059 and 14060 have no caption; the images for the template
// buttons are built further down. The style text is split over two literals without a line break,
// because the CONTROL statement must stay on one line.
#define TEXT_TEMPLATE(caption, name, content, import, exportText, ok, cancel)                                         \
  "DIALOG 0, 0, 300, 190\n"                                                                                           \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                                                        \
  "CAPTION \"" caption                                                                                                \
  "\"\n"                                                                                                              \
  "FONT 8, \"MS Shell Dlg\"\n"                                                                                        \
  "BEGIN\n"                                                                                                           \
  "  LTEXT \"" name                                                                                                   \
  "\", IDC_STATIC, 7, 9, 40, 8\n"                                                                                     \
  "  EDITTEXT 14000, 48, 7, 59, 14, ES_AUTOHSCROLL\n"                                                                 \
  "  PUSHBUTTON \"\", 14059, 111, 7, 16, 14\n"                                                                        \
  "  PUSHBUTTON \"\", 14060, 130, 7, 16, 14\n"                                                                        \
  "  LISTBOX 3067, 7, 26, 139, 137, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP\n"                               \
  "  LTEXT \"" content                                                                                                \
  "\", IDC_STATIC, 153, 9, 80, 8\n"                                                                                   \
  "  CONTROL \"\", 10024, \"RichEdit20A\", ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_BORDER | WS_VSCROLL | " \
  "WS_TABSTOP, 153, 26, 140, 137\n"                                                                                   \
  "  PUSHBUTTON \"" import                                                                                            \
  "\", 3229, 7, 169, 50, 14\n"                                                                                        \
  "  PUSHBUTTON \"" exportText                                                                                        \
  "\", 3230, 62, 169, 50, 14\n"                                                                                       \
  "  DEFPUSHBUTTON \"" ok                                                                                             \
  "\", IDOK, 188, 169, 50, 14\n"                                                                                      \
  "  PUSHBUTTON \"" cancel                                                                                            \
  "\", IDCANCEL, 243, 169, 50, 14\n"                                                                                  \
  "END\n"

// Field 3140 takes the width; 3141 is a button without a caption for the colour. Both span 66 to
// 145, inside the group box that ends at 153.
#define ADD_LINE(caption, group, width, color, ok, cancel)     \
  "DIALOG 0, 0, 160, 88\n"                                     \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n" \
  "CAPTION \"" caption                                         \
  "\"\n"                                                       \
  "FONT 8, \"MS Shell Dlg\"\n"                                 \
  "BEGIN\n"                                                    \
  "  GROUPBOX \"" group                                        \
  "\", IDC_STATIC, 7, 5, 146, 54\n"                            \
  "  LTEXT \"" width                                           \
  "\", IDC_STATIC, 15, 21, 48, 8\n"                            \
  "  EDITTEXT 3140, 66, 19, 79, 14, ES_AUTOHSCROLL\n"          \
  "  LTEXT \"" color                                           \
  "\", IDC_STATIC, 15, 39, 48, 8\n"                            \
  "  PUSHBUTTON \"\", 3141, 66, 37, 79, 14\n"                  \
  "  DEFPUSHBUTTON \"" ok                                      \
  "\", IDOK, 25, 67, 50, 14\n"                                 \
  "  PUSHBUTTON \"" cancel                                     \
  "\", IDCANCEL, 85, 67, 50, 14\n"                             \
  "END\n"

// The second text titles the group box and the third and fourth label the width field and the
// colour button.
const char kAddLineEnglish[] = ADD_LINE("Add Line", "Line parameter", "Line Width:", "Color:", "OK", "Cancel");
const char kAddLineSimplified[] = ADD_LINE("增加线", "线参数", "线宽：", "颜色：", "确定", "取消");
const char kAddLineTraditional[] = ADD_LINE("增加線", "線參數", "線寬：", "顏色：", "確定", "取消");

// Text entry on the left, settings on the right. The group box, 24 to 86, frames height, weight
// and angle, whose fields are 16 units apart; the step from 68 to 92 before the font clears its
// lower edge. Ids 3150 to 3161 run in template order, which is also tab order. Some of them also
// occur in the panel result dialog for other controls, so an id means something only together with
// its dialog. ES_WANTRETURN keeps Enter inside the text as a line break.
#define TEXT_OPTION(caption, content, tmpl, tmplButton, param, height, weight, angle, font, mirror, horz, vert, color, \
                    rowSpace, ok, cancel)                                                                              \
  "DIALOG 0, 0, 330, 196\n"                                                                                            \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                                                         \
  "CAPTION \"" caption                                                                                                 \
  "\"\n"                                                                                                               \
  "FONT 8, \"MS Shell Dlg\"\n"                                                                                         \
  "BEGIN\n"                                                                                                            \
  "  LTEXT \"" content                                                                                                 \
  "\", IDC_STATIC, 7, 7, 120, 8\n"                                                                                     \
  "  CONTROL \"\", 3150, \"RichEdit20A\", ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_BORDER | WS_VSCROLL | "   \
  "WS_TABSTOP, 7, 18, 160, 150\n"                                                                                      \
  "  LTEXT \"" tmpl                                                                                                    \
  "\", IDC_STATIC, 175, 9, 40, 8\n"                                                                                    \
  "  COMBOBOX 3151, 215, 7, 60, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"                                      \
  "  PUSHBUTTON \"" tmplButton                                                                                         \
  "\", 3152, 280, 6, 43, 14\n"                                                                                         \
  "  GROUPBOX \"" param                                                                                                \
  "\", IDC_STATIC, 175, 24, 148, 62\n"                                                                                 \
  "  LTEXT \"" height                                                                                                  \
  "\", IDC_STATIC, 182, 38, 50, 8\n"                                                                                   \
  "  EDITTEXT 3153, 235, 36, 80, 14, ES_AUTOHSCROLL\n"                                                                 \
  "  LTEXT \"" weight                                                                                                  \
  "\", IDC_STATIC, 182, 54, 50, 8\n"                                                                                   \
  "  EDITTEXT 3154, 235, 52, 80, 14, ES_AUTOHSCROLL\n"                                                                 \
  "  LTEXT \"" angle                                                                                                   \
  "\", IDC_STATIC, 182, 70, 50, 8\n"                                                                                   \
  "  COMBOBOX 3155, 235, 68, 80, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"                                     \
  "  LTEXT \"" font                                                                                                    \
  "\", IDC_STATIC, 182, 94, 50, 8\n"                                                                                   \
  "  COMBOBOX 3156, 235, 92, 80, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"                                     \
  "  AUTOCHECKBOX \"" mirror                                                                                           \
  "\", 3157, 182, 108, 80, 10\n"                                                                                       \
  "  LTEXT \"" horz                                                                                                    \
  "\", IDC_STATIC, 182, 124, 50, 8\n"                                                                                  \
  "  COMBOBOX 3158, 235, 122, 80, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"                                    \
  "  LTEXT \"" vert                                                                                                    \
  "\", IDC_STATIC, 182, 140, 50, 8\n"                                                                                  \
  "  COMBOBOX 3159, 235, 138, 80, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"                                    \
  "  LTEXT \"" color                                                                                                   \
  "\", IDC_STATIC, 182, 156, 50, 8\n"                                                                                  \
  "  PUSHBUTTON \"\", 3160, 235, 154, 80, 14\n"                                                                        \
  "  LTEXT \"" rowSpace                                                                                                \
  "\", IDC_STATIC, 7, 176, 50, 8\n"                                                                                    \
  "  EDITTEXT 3161, 60, 174, 80, 14, ES_AUTOHSCROLL\n"                                                                 \
  "  DEFPUSHBUTTON \"" ok                                                                                              \
  "\", IDOK, 210, 175, 50, 14\n"                                                                                       \
  "  PUSHBUTTON \"" cancel                                                                                             \
  "\", IDCANCEL, 270, 175, 50, 14\n"                                                                                   \
  "END\n"

// Sixteen texts matched by position. The third and fourth look alike but differ in role:
// "Template:" labels the list 3151, "Template" is the face of button 3152.
const char kTextOptionEnglish[] = TEXT_OPTION("Text option", "Text content:", "Template:", "Template", "Parameter",
                                              "Height:", "Weight:", "Angle:", "Font:", "Mirror",
                                              "Horiz-align:", "Vert-align:", "Color:", "Row space:", "OK", "Cancel");
// The seventh text reads "line width" in both Chinese versions, so the weight field is presented
// as the stroke's thickness.
const char kTextOptionSimplified[] =
    TEXT_OPTION("文字选项", "文字内容：", "模板：", "模板", "参数", "高度：", "线宽：", "角度：", "字体：", "镜像",
                "水平对齐：", "垂直对齐：", "颜色：", "行距：", "确定", "取消");
// Template is 範本 and font 字型 here, against 模板 and 字体 in Simplified Chinese: the wording is
// separate, not converted, and has to be maintained separately.
const char kTextOptionTraditional[] =
    TEXT_OPTION("文字選項", "文字內容：", "範本：", "範本", "參數", "高度：", "線寬：", "角度：", "字型：", "鏡像",
                "水平對齊：", "垂直對齊：", "顏色：", "行距：", "確定", "取消");

const char kRadioEnglish[] = INPUT_RADIO("Input radio", "Parameter", "Radio:", "OK", "Cancel");
// Caption and label speak of a radius, as the macro's parameter name does.
const char kRadioSimplified[] = INPUT_RADIO("输入半径", "参数", "半径：", "确定", "取消");
const char kRadioTraditional[] = INPUT_RADIO("輸入半徑", "參數", "半徑：", "確定", "取消");

// Width, height, shape and ring width must stay in this order, because each label is tied to the
// field at the same height in the macro.
const char kSizeEnglish[] =
    INPUT_SIZE("Input size", "Parameter", "Width:", "Height:", "Shape:", "Ring width:", "OK", "Cancel");
const char kSizeSimplified[] = INPUT_SIZE("输入尺寸", "参数", "宽度：", "高度：", "形状：", "环宽：", "确定", "取消");
const char kSizeTraditional[] = INPUT_SIZE("輸入尺寸", "參數", "寬度：", "高度：", "形狀：", "環寬：", "確定", "取消");

const char kParameterEnglish[] =
    INPUT_PARAMETER("Input parameter",
                    "Units:", "Block width:", "Block height:", "Column:", "Row height:", "Text space:", "OK", "Cancel");
// The column label reads "number of columns" in Chinese, which fits the digits-only field beside
// it.
const char kParameterSimplified[] =
    INPUT_PARAMETER("输入参数", "单位：", "块宽：", "块高：", "列数：", "行高：", "字距：", "确定", "取消");
const char kParameterTraditional[] =
    INPUT_PARAMETER("輸入參數", "單位：", "塊寬：", "塊高：", "列數：", "行高：", "字距：", "確定", "取消");

// The import and export texts become the faces of buttons 3229 and 3230, which are 50 units wide
// in each language.
const char kTemplateEnglish[] =
    TEXT_TEMPLATE("Text template", "Template:", "Content:", "Import", "Export", "OK", "Cancel");
const char kTemplateSimplified[] = TEXT_TEMPLATE("文字模板", "模板：", "内容：", "导入", "导出", "确定", "取消");
const char kTemplateTraditional[] = TEXT_TEMPLATE("文字範本", "範本：", "內容：", "匯入", "匯出", "確定", "取消");

#undef ADD_LINE
#undef TEXT_OPTION
#undef INPUT_RADIO
#undef INPUT_SIZE
#undef INPUT_PARAMETER
#undef TEXT_TEMPLATE

// A 16 x 15 button image on the light grey that the button shows as transparent: a green plus
// for "New", a red cross for "Delete".
constexpr int kImageWidth = 16;
// Together with the width this gives 16 * 15 = 240 pixels. The drawing limits in ButtonImage are
// fixed numbers, so a new size needs new limits there as well.
constexpr int kImageHeight = 15;
// Grey has equal red, green and blue parts, so the value reads the same in either byte order. It
// has to equal the colour that the button treats as transparent, or a grey square would show
// around the mark.
constexpr DWORD kTransparent = 0x00C0C0C0u;

// Draws the image in memory and returns it as the bytes of an encoded bitmap: fill with grey, set
// the mark's pixels, wrap them in a temporary GDI bitmap, encode that, and delete it. No GDI
// handle outlives the call, so the result can be kept as plain data.
std::vector<BYTE> ButtonImage(bool bCross) {
  // Each pixel starts out as background, so the loops below need to touch only those of the mark.
  std::vector<DWORD> bits(kImageWidth * kImageHeight, kTransparent);
  // Pixels of a 32-bit bitmap read 0x00RRGGBB, the reverse of COLORREF. The cross is thus red 200,
  // green 40, blue 40, and the plus 32, 144, 32; a value written in COLORREF order would turn the
  // cross blue.
  const DWORD colour = bCross ? 0x00C82828u : 0x00209020u;
  // Rows 3 to 11 and columns 3 to 12 are visited, a field 10 wide and 9 high that leaves a margin
  // of 3 pixels on each side of the 16 x 15 image.
  for (int y = 3; y < 12; ++y) {
    for (int x = 3; x < 13; ++x) {
      const int dx = x - 3, dy = y - 3;
      // With dx 0 to 9 and dy 0 to 8, the cross is two diagonals three pixels wide: dx - dy within
      // 1 of 0 falls to the right, dx + dy within 1 of 9 rises. In the top row, dy = 0, that sets
      // dx 0, 1, 8 and 9; at dy = 4 the two meet in dx 3 to 6. The plus uses image coordinates:
      // rows 6 to 8 give the full-width bar, columns 7 to 9 the upright, so row 4 has 3 pixels set
      // and row 7 has 10.
      const bool bOn = bCross ? (dx - dy >= -1 && dx - dy <= 1) || (dx + dy >= 8 && dx + dy <= 10)
                              : (y >= 6 && y <= 8) || (x >= 7 && x <= 9);
      // Pixels lie row by row from the top, so x = 8, y = 7 is index 7 * 16 + 8 = 120. The largest
      // index reached is 11 * 16 + 12 = 188, inside the 240 elements.
      if (bOn) bits[static_cast<size_t>(y * kImageWidth + x)] = colour;
    }
  }
  // One plane at 32 bits per pixel makes each row 64 bytes, so no padding is needed between rows.
  // CreateBitmap copies the pixels; the vector is not tied to the bitmap afterwards.
  HBITMAP hBitmap = ::CreateBitmap(kImageWidth, kImageHeight, 1, 32, bits.data());
  std::vector<BYTE> data;
  // Encoding has to come before DeleteObject, since it reads from the handle; afterwards only the
  // bytes in data are needed.
  Bmp_Encode(hBitmap, data);
  ::DeleteObject(hBitmap);
  return data;
}

// Takes the text as a reference to an array so that N, its size, is deduced at compile time; a
// const char pointer would not match. This is why the templates are declared as arrays.
template <size_t N>
vx::ResourceEntry Dialog(UINT nId, LANGID lang, const char (&text)[N]) {
  // N counts the terminating zero, which is left out of the size. The size is in bytes, not
  // characters, so a Chinese text counts more than it shows.
  return {RT_DIALOG, nId, lang, text, N - 1};
}

}  // namespace

// Yields 20 entries: six dialogs in three languages and two images. The images are drawn on the
// first call, not at program start, and reused afterwards, while the vector itself is rebuilt for
// each caller.
std::vector<vx::ResourceEntry> StrakelDialogResources() {
  // Static because the entries below take data() from these vectors: as ordinary locals they would
  // be destroyed on return and leave the pointers dangling. Being const, they also cannot
  // reallocate and move their bytes. Initialization runs once, even with several threads calling.
  static const std::vector<BYTE> newImage = ButtonImage(false);
  static const std::vector<BYTE> deleteImage = ButtonImage(true);
  // Dialogs carry a language, but the two bitmaps at the end use 0, the neutral language, because
  // a plus and a cross need no translation. Their sizes come from the encoded data, which makes
  // them follow any change to the drawing.
  return {
      Dialog(IDD_ADD_LINE, vx::kLangEnglish, kAddLineEnglish),
      Dialog(IDD_ADD_LINE, vx::kLangSimplifiedChinese, kAddLineSimplified),
      Dialog(IDD_ADD_LINE, vx::kLangTraditionalChinese, kAddLineTraditional),
      Dialog(IDD_TEXT_OPTION, vx::kLangEnglish, kTextOptionEnglish),
      Dialog(IDD_TEXT_OPTION, vx::kLangSimplifiedChinese, kTextOptionSimplified),
      Dialog(IDD_TEXT_OPTION, vx::kLangTraditionalChinese, kTextOptionTraditional),
      Dialog(IDD_INPUT_RADIO, vx::kLangEnglish, kRadioEnglish),
      Dialog(IDD_INPUT_RADIO, vx::kLangSimplifiedChinese, kRadioSimplified),
      Dialog(IDD_INPUT_RADIO, vx::kLangTraditionalChinese, kRadioTraditional),
      Dialog(IDD_INPUT_SIZE, vx::kLangEnglish, kSizeEnglish),
      Dialog(IDD_INPUT_SIZE, vx::kLangSimplifiedChinese, kSizeSimplified),
      Dialog(IDD_INPUT_SIZE, vx::kLangTraditionalChinese, kSizeTraditional),
      Dialog(IDD_INPUT_PARAMETER, vx::kLangEnglish, kParameterEnglish),
      Dialog(IDD_INPUT_PARAMETER, vx::kLangSimplifiedChinese, kParameterSimplified),
      Dialog(IDD_INPUT_PARAMETER, vx::kLangTraditionalChinese, kParameterTraditional),
      Dialog(IDD_TEXT_TEMPLATE, vx::kLangEnglish, kTemplateEnglish),
      Dialog(IDD_TEXT_TEMPLATE, vx::kLangSimplifiedChinese, kTemplateSimplified),
      Dialog(IDD_TEXT_TEMPLATE, vx::kLangTraditionalChinese, kTemplateTraditional),
      {RT_BITMAP, IDB_TEMPLATE_NEW, 0, newImage.data(), newImage.size()},
      {RT_BITMAP, IDB_TEMPLATE_DELETE, 0, deleteImage.data(), deleteImage.size()},
  };
}
