// The ICT command host's string table and dialog templates.
#include "FixturedeskResource.h"

#include <base/Language.h>
#include <base/Resource.h>
#include <base/ResourceScope.h>

#include <iterator>

namespace {

constexpr vx::StringEntry kStrings[] = {
    {IDS_COMPONENT, "Component", "元件", "元件"},
    {IDS_GUIDE_PIN, "Guide pin", "导向针", "導向針"},
    {IDS_ASSISTANT_HOLE, "Assistant hole", "辅助孔", "輔助孔"},
    {IDS_TEST_PROBE, "Test probe", "测试针", "測試針"},
    {IDS_MAP_LINE, "Map line", "布线", "佈線"},
    {IDS_BACKUP_TP, "Backup TP", "备用测试点", "備用測試點"},
    {IDS_PROBE, "Probe", "探针", "探針"},
    {IDS_BACKUP_PROBE, "Bakup probe", "备用探针", "備用探針"},
    {IDS_GRID, "Grid", "网格", "網格"},
    {IDS_FIXTURE_HOLES, "Fixture around holes", "治具周边孔", "治具周邊孔"},
    {IDS_PRESS_BAR_SPACE, "Press-bar space", "压棒间距", "壓棒間距"},
    {IDS_PROBE_SPACE, "Probe space", "探针间距", "探針間距"},
};

#define HEAD(width, height, caption)                           \
  "DIALOG 0, 0, " #width ", " #height                          \
  "\n"                                                         \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n" \
  "CAPTION \"" caption                                         \
  "\"\n"                                                       \
  "FONT 8, \"MS Sans Serif\"\n"                                \
  "BEGIN\n"

#define CHECK(text, id, x, y) "  AUTOCHECKBOX \"" text "\", " #id ", " #x ", " #y ", 80, 10\n"

#define MAP_SHOW(caption, nailLine, assist, other, editable, showRange, pressSpace, pressExtra, lineText, textText,   \
                 ok, cancel)                                                                                          \
  HEAD(300, 250, caption)                                                                                             \
  "  LTEXT \"" nailLine                                                                                               \
  "\", IDC_STATIC, 7, 7, 180, 8\n" CHECK("Test-Nail", 10310, 12, 20) CHECK("Test-Line", 10311, 97, 20) CHECK(         \
      "EC-Nail", 10357, 12, 33) CHECK("EC-Line", 10358, 97, 33) CHECK("Press-Nail", 10314, 12, 46)                    \
      CHECK("Press-Line", 10315, 97, 46) CHECK("Trans-Nail", 10316, 12, 59) CHECK("Trans-Line", 10317, 97, 59) CHECK( \
          "SW-Nail", 10321, 12, 72) CHECK("SW-Line", 10322, 97, 72) CHECK("TJET-Nail", 10323, 12, 85)                 \
          CHECK("TJET-Line", 10324, 97, 85) CHECK("Assistant map-Line", 10456, 12, 98) CHECK(                         \
              "Second map-Line", 10320, 97,                                                                           \
              98) "  LTEXT \"" assist                                                                                 \
                  "\", IDC_STATIC, 190, 7, 100, 8\n"                                                                  \
                  "  LISTBOX 10318, 190, 20, 103, 88, LBS_HASSTRINGS | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | "        \
                  "WS_TABSTOP\n"                                                                                      \
                  "  LTEXT \"" other                                                                                  \
                  "\", IDC_STATIC, 7, 115, 180, 8\n" CHECK(                                                           \
                      "Nail text", 10319, 12, 128) CHECK("Guide Pin", 10116, 97, 128)                                 \
                      CHECK("Backup TP", 10213, 182,                                                                  \
                            128) "  AUTOCHECKBOX \"" showRange                                                        \
                                 "\", 10342, 12, 145, 55, 10\n"                                                       \
                                 "  EDITTEXT 10343, 70, 143, 40, 14, ES_AUTOHSCROLL\n"                                \
                                 "  EDITTEXT 10344, 115, 143, 40, 14, ES_AUTOHSCROLL\n"                               \
                                 "  COMBOBOX 10465, 160, 143, 80, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"  \
                                 "  AUTOCHECKBOX \"" pressSpace                                                       \
                                 "\", 10350, 12, 163, 150, 10\n"                                                      \
                                 "  AUTOCHECKBOX \"" pressExtra                                                       \
                                 "\", 10355, 12, 178, 150, 10\n"                                                      \
                                 "  EDITTEXT 10356, 170, 176, 60, 14, ES_AUTOHSCROLL\n"                               \
                                 "  LTEXT \"" editable                                                                \
                                 "\", IDC_STATIC, 7, 196, 60, 8\n"                                                    \
                                 "  AUTOCHECKBOX \"" lineText                                                         \
                                 "\", 10376, 70, 195, 50, 10\n"                                                       \
                                 "  AUTOCHECKBOX \"" textText                                                         \
                                 "\", 10377, 125, 195, 50, 10\n"                                                      \
                                 "  DEFPUSHBUTTON \"" ok                                                              \
                                 "\", IDOK, 188, 229, 50, 14\n"                                                       \
                                 "  PUSHBUTTON \"" cancel                                                             \
                                 "\", IDCANCEL, 243, 229, 50, 14\n"                                                   \
                                 "END\n"

#define VIEW_SHOW(caption, graphic, spacing, type, other, ok, cancel)                                                  \
  HEAD(280, 200, caption)                                                                                              \
  "  AUTOCHECKBOX \"" graphic "\", 10423, 7, 7, 80, 10\n" CHECK("Line", 10406, 17, 20) CHECK(                          \
      "Pad", 10408, 17, 33) CHECK("Component", 10126, 17, 46) CHECK("Probe", 10130, 100, 7)                            \
      CHECK("SMD probe", 10428, 110, 20) CHECK("Hole probe", 10429, 110, 33) CHECK("Guide pin", 10116, 110, 46) CHECK( \
          "Assistant pin", 10117, 110, 59) CHECK("Second-TP", 10417, 110, 72)                                          \
          CHECK("Spare-TP", 10213, 110, 85) "  GROUPBOX \"" spacing "\", IDC_STATIC, 105, 100, 90, 40\n" CHECK(        \
              "Test-probe spacing", 10413, 110, 112)                                                                   \
              CHECK("Extra press-bar spacing", 10415, 110,                                                             \
                    125) "  GROUPBOX \"" type "\", IDC_STATIC, 195, 4, 80, 85\n" CHECK("Press-bar", 10432, 200, 20)    \
                  CHECK("Sw-probe", 10433, 200, 33) CHECK("Ec-probe", 10434, 200, 46)                                  \
                      CHECK("Transition-probe", 10435, 200,                                                            \
                            59) "  GROUPBOX \"" other                                                                  \
                                "\", IDC_STATIC, 195, 92, 80, 25\n" CHECK("Other", 10436, 200, 102)                    \
                                    CHECK("Map", 10420, 7, 100) CHECK("Map Line", 10421, 17, 113)                      \
                                        CHECK("Map Tip", 10319, 17, 126) "  DEFPUSHBUTTON \"" ok                       \
                                                                         "\", IDOK, 168, 179, 50, 14\n"                \
                                                                         "  PUSHBUTTON \"" cancel                      \
                                                                         "\", IDCANCEL, 223, 179, 50, 14\n"            \
                                                                         "END\n"

const char kMapEnglish[] = MAP_SHOW("Show", "Nail and Map-Line---------", "Assistant Hole(Not map)",
                                    "Other------------", "Editable:", "Show range", "Press-Bar safty distance",
                                    "Press-bar extra safty distance", "Line", "Text", "OK", "Cancel");
const char kMapSimplified[] = MAP_SHOW("显示", "针与布线---------", "辅助孔(未布线)", "其他------------", "可编辑：",
                                       "显示范围", "压棒安全距离", "压棒额外安全距离", "线", "文字", "确定", "取消");
const char kMapTraditional[] = MAP_SHOW("顯示", "針與佈線---------", "輔助孔(未佈線)", "其他------------", "可編輯：",
                                        "顯示範圍", "壓棒安全距離", "壓棒額外安全距離", "線", "文字", "確定", "取消");
const char kViewEnglish[] = VIEW_SHOW("Show", "Graphic", "Spacing", "Type", "Other", "OK", "Cancel");
const char kViewSimplified[] = VIEW_SHOW("显示", "图形", "间距", "类型", "其他", "确定", "取消");
const char kViewTraditional[] = VIEW_SHOW("顯示", "圖形", "間距", "類型", "其他", "確定", "取消");

#undef HEAD
#undef CHECK
#undef MAP_SHOW
#undef VIEW_SHOW

template <size_t N>
constexpr vx::ResourceEntry Template(UINT nId, LANGID lang, const char (&text)[N]) {
  return {RT_DIALOG, nId, lang, text, N - 1};
}

const vx::ResourceEntry kResources[] = {
    Template(IDD_MAP_SHOW, vx::kLangEnglish, kMapEnglish),
    Template(IDD_MAP_SHOW, vx::kLangSimplifiedChinese, kMapSimplified),
    Template(IDD_MAP_SHOW, vx::kLangTraditionalChinese, kMapTraditional),
    Template(IDD_VIEW_SHOW, vx::kLangEnglish, kViewEnglish),
    Template(IDD_VIEW_SHOW, vx::kLangSimplifiedChinese, kViewSimplified),
    Template(IDD_VIEW_SHOW, vx::kLangTraditionalChinese, kViewTraditional),
};

}  // namespace

const CResourceModule& FixturedeskResources() {
  static const CResourceModule module("Fixturedesk", kStrings, kResources);
  return module;
}

CString FixturedeskString(UINT nId) {
  CResourceScope scope(FixturedeskResources());
  CString s;
  s.LoadString(nId);
  return s;
}
