// The strings and dialog templates of the layer mirror and turn commands and of the step-unit
// order, each in three languages.
#include "StrakelResource.h"

namespace {

// Supplies six message strings and three dialogs (mirror layers, rotate layers, unit order) in
// English, Simplified and Traditional Chinese. Each dialog's layout is held once, as
// resource-script text in a macro, and each language expands that macro with its own wording, so
// ids and positions cannot drift apart between languages. The two functions at the end hand out
// the results: a view of this table and a list of nine templates. The text columns keep the same
// language order in each row, and a %s has to appear in all three. The plural rows add 多 in
// Chinese, which otherwise would read the same as the singular.
constexpr vx::StringEntry kLayerTurnStrings[] = {
    {IDS_MIRROR_LAYER_QUESTION, "Mirror layer %s?", "镜像层 %s？", "鏡像層 %s？"},
    {IDS_ROTATE_LAYER_QUESTION, "Rotate layer %s?", "旋转层 %s？", "旋轉層 %s？"},
    {IDS_ROTATE_LAYERS, "Rotate Layers", "旋转多层", "旋轉多層"},
    {IDS_ROTATE_LAYER, "Rotate layer", "旋转层", "旋轉層"},
    {IDS_MIRROR_LAYERS, "Mirror Layers", "镜像多层", "鏡像多層"},
    {IDS_MIRROR_LAYER, "Mirror layer", "镜像层", "鏡像層"},
};

// Start shared by the mirror and rotate dialogs, down to the layer list. Adjacent string literals
// join at compile time, so both arguments must be literals, and a script line ends only where \n
// is written. BEGIN stays open here and TURN_TAIL supplies the END, so the two must be used as a
// pair. The list box ends at y 21 + 110 = 131, which leaves the row at y 137 for the controls that
// differ. It has no multiple-selection style, so one entry is selected at a time.
#define TURN_HEAD(caption, layers)                             \
  "DIALOG 0, 0, 193, 232\n"                                    \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n" \
  "CAPTION \"" caption                                         \
  "\"\n"                                                       \
  "FONT 8, \"MS Sans Serif\"\n"                                \
  "BEGIN\n"                                                    \
  "  LTEXT \"" layers                                          \
  "\", IDC_STATIC, 7, 9, 100, 8\n"                             \
  "  PUSHBUTTON \"\", 1019, 150, 4, 16, 14\n"                  \
  "  PUSHBUTTON \"\", 1021, 170, 4, 16, 14\n"                  \
  "  LISTBOX 3038, 7, 21, 179, 110, LBS_HASSTRINGS | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP\n"

// Closing part of both dialogs, where the order of the WS_GROUP flags decides which radio buttons
// exclude each other. 3045 opens a group, 3046 joins it and the X: label starts the next, so
// checking one of the two clears the other. The WS_GROUP on the group box ends the group opened by
// the row before it; this keeps the angle buttons of ROTATE_LAYERS apart from the reference point
// choice.
#define TURN_TAIL(reference, layersCenter, setTo, ok, cancel)                  \
  "  GROUPBOX \"" reference                                                    \
  "\", IDC_STATIC, 7, 153, 179, 50, WS_GROUP\n"                                \
  "  AUTORADIOBUTTON \"" layersCenter                                          \
  "\", 3045, 15, 166, 100, 10, WS_GROUP | WS_TABSTOP\n"                        \
  "  AUTORADIOBUTTON \"" setTo                                                 \
  "\", 3046, 15, 184, 50, 10\n"                                                \
  "  LTEXT \"X:\", IDC_STATIC, 68, 185, 10, 8, WS_GROUP\n"                     \
  "  EDITTEXT 3043, 78, 182, 46, 14, ES_AUTOHSCROLL | WS_GROUP | WS_TABSTOP\n" \
  "  LTEXT \"Y:\", IDC_STATIC, 128, 185, 10, 8\n"                              \
  "  EDITTEXT 3044, 138, 182, 44, 14, ES_AUTOHSCROLL | WS_TABSTOP\n"           \
  "  DEFPUSHBUTTON \"" ok                                                      \
  "\", IDOK, 82, 211, 50, 14, WS_GROUP\n"                                      \
  "  PUSHBUTTON \"" cancel                                                     \
  "\", IDCANCEL, 136, 211, 50, 14\n"                                           \
  "END\n"

// The mirror axes are check boxes and not radio buttons, so both, one or neither can be set. The
// literal in front of TURN_TAIL must keep its \n, or the GROUPBOX statement would run on in the
// same script line.
#define MIRROR_LAYERS(caption, layers, x, y, reference, layersCenter, setTo, ok, cancel) \
  TURN_HEAD(caption, layers)                                                             \
  "  AUTOCHECKBOX \"" x                                                                  \
  "\", 3047, 15, 137, 70, 10, WS_GROUP | WS_TABSTOP\n"                                   \
  "  AUTOCHECKBOX \"" y                                                                  \
  "\", 3048, 100, 137, 70, 10, WS_TABSTOP\n" TURN_TAIL(reference, layersCenter, setTo, ok, cancel)

// The three angles form one radio group. Their digits need no translation and so stand in the
// macro, which is why it takes seven arguments where MIRROR_LAYERS takes nine. A control id has to
// be unique only within its own dialog: 3041 is the 180 button here and an edit box in other
// templates.
#define ROTATE_LAYERS(caption, layers, reference, layersCenter, setTo, ok, cancel) \
  TURN_HEAD(caption, layers)                                                       \
  "  AUTORADIOBUTTON \"90\", 3040, 15, 137, 45, 10, WS_GROUP | WS_TABSTOP\n"       \
  "  AUTORADIOBUTTON \"180\", 3041, 72, 137, 45, 10\n"                             \
  "  AUTORADIOBUTTON \"270\", 3042, 129, 137, 45, 10\n" TURN_TAIL(reference, layersCenter, setTo, ok, cancel)

// Complete template that does not use the shared head and tail. Each pair of radio buttons starts
// its own group, so the horizontal and vertical directions are chosen independently; with the
// check box that makes 2 x 2 x 2 = 8 settings.
#define UNIT_ORDER(caption, horizontal, leftRight, rightLeft, vertical, topBottom, bottomTop, rowFirst, ok, cancel) \
  "DIALOG 0, 0, 186, 118\n"                                                                                         \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                                                      \
  "CAPTION \"" caption                                                                                              \
  "\"\n"                                                                                                            \
  "FONT 8, \"MS Sans Serif\"\n"                                                                                     \
  "BEGIN\n"                                                                                                         \
  "  GROUPBOX \"" horizontal                                                                                        \
  "\", IDC_STATIC, 7, 7, 82, 52, WS_GROUP\n"                                                                        \
  "  AUTORADIOBUTTON \"" leftRight                                                                                  \
  "\", 3057, 15, 22, 70, 10, WS_GROUP | WS_TABSTOP\n"                                                               \
  "  AUTORADIOBUTTON \"" rightLeft                                                                                  \
  "\", 3058, 15, 40, 70, 10\n"                                                                                      \
  "  GROUPBOX \"" vertical                                                                                          \
  "\", IDC_STATIC, 97, 7, 82, 52, WS_GROUP\n"                                                                       \
  "  AUTORADIOBUTTON \"" topBottom                                                                                  \
  "\", 3059, 105, 22, 70, 10, WS_GROUP | WS_TABSTOP\n"                                                              \
  "  AUTORADIOBUTTON \"" bottomTop                                                                                  \
  "\", 3060, 105, 40, 70, 10\n"                                                                                     \
  "  AUTOCHECKBOX \"" rowFirst                                                                                      \
  "\", 3061, 7, 70, 120, 10, WS_GROUP | WS_TABSTOP\n"                                                               \
  "  DEFPUSHBUTTON \"" ok                                                                                           \
  "\", IDOK, 75, 97, 50, 14, WS_GROUP\n"                                                                            \
  "  PUSHBUTTON \"" cancel                                                                                          \
  "\", IDCANCEL, 129, 97, 50, 14\n"                                                                                 \
  "END\n"

// Arguments are matched by position alone. Swapping two of them still compiles and merely puts a
// text on the wrong control, so check edits against the parameter list of the macro.
const char kMirrorEnglish[] = MIRROR_LAYERS("Mirror layers", "Layers:", "X mirror", "Y mirror",
                                            "Reference point:", "Layers center", "Set to:", "OK", "Cancel");
// These are narrow literals, so the bytes of the Chinese text depend on the source and execution
// character sets the compiler is run with.
const char kMirrorSimplified[] =
    MIRROR_LAYERS("镜像层", "层：", "X 镜像", "Y 镜像", "参考点：", "层中心", "设为：", "确定", "取消");
const char kMirrorTraditional[] =
    MIRROR_LAYERS("鏡像層", "層：", "X 鏡像", "Y 鏡像", "參考點：", "層中心", "設為：", "確定", "取消");

// An array with static storage, so the text remains valid for the whole run, whatever refers to it
// later.
const char kRotateEnglish[] =
    ROTATE_LAYERS("Rotate layers", "Layers:", "Reference point:", "Layers center", "Set to:", "OK", "Cancel");
const char kRotateSimplified[] = ROTATE_LAYERS("旋转层", "层：", "参考点：", "层中心", "设为：", "确定", "取消");
const char kRotateTraditional[] = ROTATE_LAYERS("旋轉層", "層：", "參考點：", "層中心", "設為：", "確定", "取消");

const char kOrderEnglish[] = UNIT_ORDER("Unit order", "Horizontal", "Left->right", "Right->left", "Vertical",
                                        "Top->bottom", "Bottom->top", "Sort row first", "OK", "Cancel");
const char kOrderSimplified[] =
    UNIT_ORDER("单元顺序", "水平", "左->右", "右->左", "垂直", "上->下", "下->上", "先按行排序", "确定", "取消");
const char kOrderTraditional[] =
    UNIT_ORDER("單元順序", "水平", "左->右", "右->左", "垂直", "上->下", "下->上", "先按行排序", "確定", "取消");

#undef TURN_HEAD
#undef TURN_TAIL
#undef MIRROR_LAYERS
#undef ROTATE_LAYERS
#undef UNIT_ORDER

}  // namespace

// The span takes its length from the array, so a new row is picked up without a count to maintain.
// It owns nothing, but the table has static storage and the view does not expire.
std::span<const vx::StringEntry> LayerTurnStrings() {
  return kLayerTurnStrings;
}

// Builds a new vector on each call: three dialogs times three languages, nine entries.
std::vector<vx::ResourceEntry> LayerTurnResources() {
  // Id, language and text are paired by hand. A rotate text listed under the mirror id would
  // compile, so a new dialog or language needs its own line with all three parts matching.
  return {
      StrakelDialogTemplate(IDD_MIRROR_LAYERS, vx::kLangEnglish, kMirrorEnglish),
      StrakelDialogTemplate(IDD_MIRROR_LAYERS, vx::kLangSimplifiedChinese, kMirrorSimplified),
      StrakelDialogTemplate(IDD_MIRROR_LAYERS, vx::kLangTraditionalChinese, kMirrorTraditional),
      StrakelDialogTemplate(IDD_ROTATE_LAYERS, vx::kLangEnglish, kRotateEnglish),
      StrakelDialogTemplate(IDD_ROTATE_LAYERS, vx::kLangSimplifiedChinese, kRotateSimplified),
      StrakelDialogTemplate(IDD_ROTATE_LAYERS, vx::kLangTraditionalChinese, kRotateTraditional),
      StrakelDialogTemplate(IDD_UNIT_ORDER, vx::kLangEnglish, kOrderEnglish),
      StrakelDialogTemplate(IDD_UNIT_ORDER, vx::kLangSimplifiedChinese, kOrderSimplified),
      StrakelDialogTemplate(IDD_UNIT_ORDER, vx::kLangTraditionalChinese, kOrderTraditional),
  };
}
