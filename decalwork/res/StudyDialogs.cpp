// The templates of the component study dialogs in English, simplified and traditional Chinese.
#include <string>
#include <vector>

#include "res/DecalworkResource.h"

namespace {

// The text goes in unescaped, so a label with a double quote in it would end the quoted string
// early. s must not be null.
std::string Quoted(const char* s) {
  return std::string("\"") + s + "\"";
}

// The labels of "Component study checking" in one language.
struct CheckStudyTexts {
  const char* pszCaption;
  const char* pszNote;
  const char* pszName;
  const char* pszUnmask;
  const char* pszOk;
  const char* pszCancel;
};

// The name edit is 14000 and the check box 12070, written as numbers, while IDC_STATIC, IDOK,
// IDCANCEL and the styles stay as names that the reader of the text has to resolve. The note gets
// a height of 20 so that it can wrap onto a second line. Cancel ends at 233, 7 short of the width
// of 240.
std::string CheckStudyDialog(const CheckStudyTexts& t) {
  return "DIALOG 0, 0, 240, 96\n"
         "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
         "CAPTION " +
         Quoted(t.pszCaption) +
         "\n"
         "BEGIN\n"
         "  LTEXT " +
         Quoted(t.pszNote) +
         ", IDC_STATIC, 7, 7, 226, 20\n"
         "  LTEXT " +
         Quoted(t.pszName) +
         ", IDC_STATIC, 7, 33, 70, 10\n"
         "  EDITTEXT 14000, 80, 31, 153, 14, ES_AUTOHSCROLL\n"
         "  AUTOCHECKBOX " +
         Quoted(t.pszUnmask) +
         ", 12070, 7, 53, 226, 10\n"
         "  DEFPUSHBUTTON " +
         Quoted(t.pszOk) +
         ", IDOK, 129, 75, 50, 14\n"
         "  PUSHBUTTON " +
         Quoted(t.pszCancel) +
         ", IDCANCEL, 183, 75, 50, 14\n"
         "END\n";
}

const std::string kCheckStudy[3] = {
    CheckStudyDialog({"Component study checking",
                      "Refer to Layer mask, Find part pin that not studied, Copy them to one new layer:",
                      "New layer name:", "Include unmask PAD", "OK", "Cancel"}),
    CheckStudyDialog({"元件学习检查", "参照层阻焊，找出未学习的元件引脚，复制到一个新层：", "新层名：",
                      "包括无阻焊焊盘", "确定", "取消"}),
    CheckStudyDialog({"元件學習檢查", "參照層防焊，找出未學習的元件接腳，複製到一個新層：", "新層名：",
                      "包括無防焊焊墊", "確定", "取消"}),
};

// Writes one control statement: the kind, the quoted text, then sRest, which starts with the id
// and goes on with position, size and optional styles. EDITTEXT and COMBOBOX have no text field in
// the resource syntax, so the dialogs below write those lines out by hand.
std::string Line(const char* pszKind, const char* pszText, const std::string& sRest) {
  return std::string("  ") + pszKind + " " + Quoted(pszText) + ", " + sRest + "\n";
}

// Leaves the BEGIN block open: the controls are appended next, and Buttons closes it. Sizes are in
// dialog units, which scale with the dialog's font.
std::string Header(int nWidth, int nHeight, const char* pszCaption) {
  return "DIALOG 0, 0, " + std::to_string(nWidth) + ", " + std::to_string(nHeight) +
         "\nSTYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\nCAPTION " + Quoted(pszCaption) + "\nBEGIN\n";
}

// Has to come last, since it also writes END. Cancel starts 54 units after OK, a gap of 4. For a
// margin of 7 at the right and bottom, nX is the dialog's width less 111 and nY its height less
// 21: the 310 by 220 dialog passes 199 and 199.
std::string Buttons(const char* pszOk, const char* pszCancel, int nX, int nY) {
  return Line("DEFPUSHBUTTON", pszOk, "IDOK, " + std::to_string(nX) + ", " + std::to_string(nY) + ", 50, 14") +
         Line("PUSHBUTTON", pszCancel,
              "IDCANCEL, " + std::to_string(nX + 54) + ", " + std::to_string(nY) + ", 50, 14") +
         "END\n";
}

// The labels of "Custom package" in one language; the texts of the picture buttons (four-row
// orders, start corners, ways between the rows) become their tooltips.
struct CustomTexts {
  const char* pszCaption;
  const char* pszOneTwo;
  const char* pszFour;
  const char* pszCustomOrder;
  // Bottom-left, bottom-right, top-left, top-right: an odd index is a right corner, and 2 or more
  // a top one. CornerPicture numbers its corners the same way, so text, button id and picture go
  // by one index.
  const char* pszCorners[4];
  // Alternating, row after row, second row reversed, in the order of OrientPicture.
  const char* pszOrients[3];
  // Only the word; the number and the colon are added when the rows are laid out, giving "Row 1:"
  // to "Row 4:".
  const char* pszRow;
  const char* pszOk;
  const char* pszCancel;
};

std::string CustomDialog(const CustomTexts& t) {
  std::string s = Header(310, 220, t.pszCaption);
  // This button and the one for four rows each open a group with WS_GROUP, and other groups follow
  // them. The automatic clearing of radio buttons works only within a group, so checking one of
  // the two does not by itself clear the other.
  s += Line("AUTORADIOBUTTON", t.pszOneTwo, "12067, 7, 9, 60, 10, WS_GROUP | WS_TABSTOP");
  // Ids 10241 to 10244 at x 70, 126, 182 and 238. Only the first opens a group, so the four
  // exclude one another. BS_PUSHLIKE already fills the style field, hence the " | " before
  // WS_GROUP.
  for (int i = 0; i < 4; ++i)
    s += Line("AUTORADIOBUTTON", t.pszCorners[i],
              std::to_string(10241 + i) + ", " + std::to_string(70 + i * 56) + ", 7, 54, 14, BS_PUSHLIKE" +
                  (i == 0 ? " | WS_GROUP" : ""));
  // Ids 10245 to 10247, right after the corners and in the same columns. Their first button needs
  // its own WS_GROUP, or picking a way between the rows would clear the chosen corner.
  for (int i = 0; i < 3; ++i)
    s += Line("AUTORADIOBUTTON", t.pszOrients[i],
              std::to_string(10245 + i) + ", " + std::to_string(70 + i * 56) + ", 29, 54, 14, BS_PUSHLIKE" +
                  (i == 0 ? " | WS_GROUP" : ""));
  s += Line("AUTORADIOBUTTON", t.pszFour, "12068, 7, 57, 60, 10, WS_GROUP");
  // The six preset orders, labelled 1 to 6, with ids 10225 to 10230. The last starts at x 265 and
  // ends at 299, within the right margin at 303.
  for (int i = 0; i < 6; ++i) {
    const std::string sNumber = std::to_string(i + 1);
    s += Line("AUTORADIOBUTTON", sNumber.c_str(),
              std::to_string(10225 + i) + ", " + std::to_string(70 + i * 39) + ", 55, 34, 14, BS_PUSHLIKE" +
                  (i == 0 ? " | WS_GROUP" : ""));
  }
  // No WS_GROUP here, so the custom order belongs to the presets' group and picking it clears
  // them. Its id, 10232, does not follow directly on the last preset's 10230.
  s += Line("AUTORADIOBUTTON", t.pszCustomOrder, "10232, 70, 81, 70, 14, BS_PUSHLIKE");
  // Each row has a left and a right button, with ids 12059 + 2r and 12060 + 2r, at y 103 + 20r.
  // Row 3 gets 12065 and 12066 at y 163. The next id, 12067, is the 1/2 row button, so a fifth row
  // would need other ids.
  for (int r = 0; r < 4; ++r) {
    const std::string sRow = std::string(t.pszRow) + " " + std::to_string(r + 1) + ":";
    const std::string sY = std::to_string(103 + r * 20);
    s += Line("LTEXT", sRow.c_str(), "IDC_STATIC, 70, " + sY + ", 40, 10");
    // Without a style before it, WS_GROUP follows a comma here. It ends the group of the order
    // buttons above.
    s += Line("PUSHBUTTON", "",
              std::to_string(12059 + 2 * r) + ", 114, " + sY + ", 40, 14" + (r == 0 ? ", WS_GROUP" : ""));
    s += Line("PUSHBUTTON", "", std::to_string(12060 + 2 * r) + ", 214, " + sY + ", 40, 14");
  }
  return s + Buttons(t.pszOk, t.pszCancel, 199, 199);
}

const std::string kCustom[3] = {
    CustomDialog({"Custom package",
                  "1/2 row:",
                  "4 row:",
                  "Custom order",
                  {"Bottom-left", "Bottom-right", "Top-left", "Top-right"},
                  {"Zigzag", "Row by row", "U-turn"},
                  "Row",
                  "OK",
                  "Cancel"}),
    CustomDialog({"自定义封装",
                  "1/2 排：",
                  "4 排：",
                  "自定义顺序",
                  {"左下", "右下", "左上", "右上"},
                  {"交替", "逐排", "回折"},
                  "排",
                  "确定",
                  "取消"}),
    CustomDialog({"自訂封裝",
                  "1/2 排：",
                  "4 排：",
                  "自訂順序",
                  {"左下", "右下", "左上", "右上"},
                  {"交替", "逐排", "回折"},
                  "排",
                  "確定",
                  "取消"}),
};

// The labels of "Change component property" in one language.
struct PropertyTexts {
  const char* pszCaption;
  const char* pszName;
  const char* pszAngle;
  const char* pszPackage;
  const char* pszSetPinNo;
  const char* pszNormal;
  const char* pszOuter;
  const char* pszHorizontal;
  const char* pszClockwise;
  const char* pszAAAfterA;
  const char* pszContinuous;
  // The label of control 10224, which has an id of its own and not IDC_STATIC, so code can address
  // it.
  const char* pszRow1;
  const char* pszCustom;
  const char* pszOk;
  const char* pszCancel;
};

// Statements stand in tab order, left to right and then down. Control ids need to be unique only
// within one dialog: 10225 is the Custom button here but the first preset order in the custom
// package dialog, and 14000 is the name edit in several templates.
std::string PropertyDialog(const PropertyTexts& t) {
  std::string s = Header(250, 176, t.pszCaption);
  s += Line("LTEXT", t.pszName, "IDC_STATIC, 7, 9, 50, 10");
  s += "  EDITTEXT 14000, 60, 7, 183, 14, ES_AUTOHSCROLL\n";
  s += Line("LTEXT", t.pszAngle, "IDC_STATIC, 7, 27, 50, 10");
  // For a drop-down combo the height of 120 covers the opened list as well; closed, it shows one
  // line, which is why the next combo can start 18 units lower. The template gives it no entries.
  s += "  COMBOBOX 14027, 60, 25, 70, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n";
  s += Line("LTEXT", t.pszPackage, "IDC_STATIC, 7, 45, 50, 10");
  s += "  COMBOBOX 14028, 60, 43, 70, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n";
  s += Line("AUTOCHECKBOX", t.pszSetPinNo, "10095, 7, 65, 100, 10");
  // The group of two numbering ways ends at the WS_GROUP of the check box after them. The second
  // has the id 10152 here, whereas the study dialog counts on from 10115 and gives it 10116, so
  // code shared by both cannot assume one id.
  s += Line("AUTORADIOBUTTON", t.pszNormal, "10115, 20, 81, 80, 10, WS_GROUP | WS_TABSTOP");
  s += Line("AUTORADIOBUTTON", t.pszOuter, "10152, 110, 81, 100, 10");
  s += Line("AUTOCHECKBOX", t.pszHorizontal, "10151, 20, 97, 80, 10, WS_GROUP");
  s += Line("AUTOCHECKBOX", t.pszAAAfterA, "12001, 110, 97, 100, 10");
  s += Line("AUTOCHECKBOX", t.pszClockwise, "10067, 20, 113, 80, 10");
  s += Line("AUTOCHECKBOX", t.pszContinuous, "12137, 110, 113, 133, 10");
  s += Line("LTEXT", t.pszRow1, "10224, 20, 133, 80, 10");
  s += Line("PUSHBUTTON", t.pszCustom, "10225, 110, 131, 50, 14");
  return s + Buttons(t.pszOk, t.pszCancel, 139, 155);
}

const std::string kProperty[3] = {
    PropertyDialog({"Change component property", "Name:", "Angle:", "Package:", "Set pin no", "Normal", "Outer->inner",
                    "Horizontal", "Clockwise", "AA after A", "pin no. must be continue", "row 1", "Custom", "OK",
                    "Cancel"}),
    PropertyDialog({"修改元件属性", "名称：", "角度：", "封装：", "设置引脚号", "常规", "外->内", "水平", "顺时针",
                    "A 后接 AA", "引脚号必须连续", "第 1 排", "自定义", "确定", "取消"}),
    PropertyDialog({"修改元件屬性", "名稱：", "角度：", "封裝：", "設定接腳號", "一般", "外->內", "水平", "順時針",
                    "A 後接 AA", "接腳號必須連續", "第 1 排", "自訂", "確定", "取消"}),
};

// The labels of "Study component" in one language.
struct StudyTexts {
  const char* pszCaption;
  const char* pszName;
  const char* pszType;
  const char* pszAngle;
  const char* pszSames;
  // Normal, outer to inner and irregular numbering, given ids 10115 to 10117 by index.
  const char* pszNumbering[3];
  const char* pszHorizontal;
  const char* pszClockwise;
  const char* pszAAAfterA;
  const char* pszContinuous;
  const char* pszTolerance;
  const char* pszReferToDB;
  const char* pszCreateNew;
  const char* pszUseExist;
  const char* pszRow1;
  // Used twice: as the sixth component type and as the caption of the push button beside the row
  // label.
  const char* pszCustom;
  const char* pszOk;
  const char* pszCancel;
};

std::string StudyDialog(const StudyTexts& t) {
  const char* const types[6] = {"SOT23", "SOIC", "QFP", "PLCC", "BGA", "Custom"};
  std::string s = Header(345, 232, t.pszCaption);
  s += Line("LTEXT", t.pszName, "IDC_STATIC, 7, 9, 50, 10");
  s += "  EDITTEXT 14000, 60, 7, 120, 14, ES_AUTOHSCROLL\n";
  s += Line("AUTOCHECKBOX", t.pszSames, "10066, 190, 9, 133, 10");
  s += Line("LTEXT", t.pszType, "IDC_STATIC, 7, 29, 50, 10");
  // Package names read the same in each language, so they come from types; only the sixth label is
  // a word to translate and comes from t. The ids run from 10060 to 10065, and 10066 is already
  // the check box above, which leaves no room for a seventh type.
  for (int i = 0; i < 6; ++i)
    s += Line("AUTORADIOBUTTON", i == 5 ? t.pszCustom : types[i],
              std::to_string(10060 + i) + ", " + std::to_string(60 + i * 46) + ", 29, 44, 10" +
                  (i == 0 ? ", WS_GROUP | WS_TABSTOP" : ""));
  s += Line("LTEXT", t.pszAngle, "IDC_STATIC, 7, 45, 50, 10");
  // The label is worked out from the index, so angle and id stay in step: i = 3 gives "135" with
  // id 12161, and the last, i = 7, gives "315" with 12165.
  for (int i = 0; i < 8; ++i) {
    const std::string sAngle = std::to_string(i * 45);
    s += Line("AUTORADIOBUTTON", sAngle.c_str(),
              std::to_string(12158 + i) + ", " + std::to_string(60 + i * 33) + ", 45, 31, 10" +
                  (i == 0 ? ", WS_GROUP | WS_TABSTOP" : ""));
  }
  for (int i = 0; i < 3; ++i)
    s += Line("AUTORADIOBUTTON", t.pszNumbering[i],
              std::to_string(10115 + i) + ", " + std::to_string(7 + i * 80) + ", 65, 78, 10" +
                  (i == 0 ? ", WS_GROUP | WS_TABSTOP" : ""));
  // WS_GROUP closes the numbering group, so the arrow keys do not run on from the radio buttons
  // into the check boxes.
  s += Line("AUTOCHECKBOX", t.pszHorizontal, "10151, 7, 81, 78, 10, WS_GROUP");
  s += Line("AUTOCHECKBOX", t.pszAAAfterA, "12001, 87, 81, 78, 10");
  s += Line("AUTOCHECKBOX", t.pszContinuous, "12137, 167, 81, 156, 10");
  s += Line("LTEXT", t.pszTolerance, "IDC_STATIC, 7, 99, 50, 10");
  s += "  EDITTEXT 12073, 60, 97, 60, 14, ES_AUTOHSCROLL\n";
  s += Line("AUTOCHECKBOX", t.pszClockwise, "10067, 167, 99, 156, 10");
  s += Line("AUTOCHECKBOX", t.pszReferToDB, "12090, 7, 121, 70, 10");
  s += "  COMBOBOX 10179, 80, 119, 140, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n";
  // 20 units high, so that the longer English text can wrap within the width of 70. The edit
  // beside it is read-only, unlike the one for a new name below.
  s += Line("LTEXT", t.pszUseExist, "IDC_STATIC, 7, 139, 70, 20");
  s += "  EDITTEXT 12006, 80, 141, 140, 14, ES_AUTOHSCROLL | ES_READONLY\n";
  s += Line("AUTOCHECKBOX", t.pszCreateNew, "12007, 7, 163, 70, 10");
  s += "  EDITTEXT 12008, 80, 161, 140, 14, ES_AUTOHSCROLL\n";
  s += Line("LTEXT", t.pszRow1, "10224, 7, 185, 70, 10");
  s += Line("PUSHBUTTON", t.pszCustom, "10225, 80, 183, 50, 14");
  return s + Buttons(t.pszOk, t.pszCancel, 234, 211);
}

const std::string kStudy[3] = {
    StudyDialog({"Study component",
                 "Name:",
                 "Type:",
                 "Angle:",
                 "Stduy sames",
                 {"Normal", "Outer->inner", "Unregular"},
                 "Horizontal",
                 "Sort pin no. clockwise",
                 "AA after A",
                 "pin no. must be continue",
                 "Tolerance:",
                 "Refer to DB:",
                 "Create new:",
                 "Use exist in database",
                 "row 1",
                 "Custom",
                 "OK",
                 "Cancel"}),
    StudyDialog({"学习元件",
                 "名称：",
                 "类型：",
                 "角度：",
                 "学习相同",
                 {"常规", "外->内", "不规则"},
                 "水平",
                 "引脚号顺时针排序",
                 "A 后接 AA",
                 "引脚号必须连续",
                 "公差：",
                 "参照库：",
                 "新建：",
                 "使用库中已有",
                 "第 1 排",
                 "自定义",
                 "确定",
                 "取消"}),
    StudyDialog({"學習元件",
                 "名稱：",
                 "類型：",
                 "角度：",
                 "學習相同",
                 {"一般", "外->內", "不規則"},
                 "水平",
                 "接腳號順時針排序",
                 "A 後接 AA",
                 "接腳號必須連續",
                 "公差：",
                 "參照庫：",
                 "新建：",
                 "使用庫中已有",
                 "第 1 排",
                 "自訂",
                 "確定",
                 "取消"}),
};

// Runs parallel to the template tables: index 0 English, 1 simplified, 2 traditional Chinese.
// Reordering either side alone would file texts under the wrong language.
const LANGID kLanguages[3] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};

// The entries receive pointers into the strings, so templates must outlive them; the tables passed
// in are constants at namespace scope and last until the program ends. The size leaves out the
// terminating zero. Taking the array by reference makes a table of any length but three fail to
// compile.
void AddDialog(std::vector<vx::ResourceEntry>* pEntries, UINT nId, const std::string (&templates)[3]) {
  for (int i = 0; i < 3; ++i)
    pEntries->push_back({RT_DIALOG, nId, kLanguages[i], templates[i].data(), templates[i].size()});
}

}  // namespace

// Gives twelve entries, three languages for each of four dialogs. The tables are filled during
// static initialization, so this must not be called from the initializer of a global in another
// source file, which may run before them.
std::vector<vx::ResourceEntry> StudyDialogResources() {
  std::vector<vx::ResourceEntry> entries;
  AddDialog(&entries, IDD_DECALWORK_CHECK_STUDY, kCheckStudy);
  AddDialog(&entries, IDD_DECALWORK_CUSTOM_PACKAGE, kCustom);
  AddDialog(&entries, IDD_DECALWORK_PART_PROPERTY, kProperty);
  AddDialog(&entries, IDD_DECALWORK_STUDY_PART, kStudy);
  return entries;
}
