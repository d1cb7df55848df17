// The templates of the component height and outline dialogs in English, simplified and
// traditional Chinese.
#include <string>
#include <vector>

#include "res/DecalworkResource.h"
#include "res/TemplateText.h"

namespace {

using namespace decalres;

// pszModes is in the order class, package, BOM value, description, which HeightDialog pairs by
// index with its radio ids and, by row, with the four combos.
struct HeightTexts {
  const char* pszCaption;
  const char* pszModes[4];
  const char* pszAll;
  const char* pszHeight;
  const char* pszButtons[2];
};

// Lays out four rows, each with a radio at the left and the combo it refers to at the right, then
// one line with the check box and the height edit.
std::string HeightDialog(const HeightTexts& t) {
  std::string s = Header(240, 132, t.pszCaption);
  // The radios come first so that they form one group; the combos follow in their rows.
  for (int i = 0; i < 4; ++i) {
    // Entry i belongs to pszModes[i] and to the combo in row i. Reordering one of them alone would
    // put a radio beside the wrong list.
    const int nIds[4] = {IDC_DECALWORK_HEIGHT_BY_CLASS, IDC_DECALWORK_HEIGHT_BY_PACKAGE, IDC_DECALWORK_HEIGHT_BY_VALUE,
                         IDC_DECALWORK_HEIGHT_BY_DESCRIPTION};
    // The radios stand at y 9, 27, 45 and 63, each 2 units below the top of its combo at 7, 25, 43
    // and 61. Only the first one opens a group; WS_GROUP on a later one would split the set and
    // allow two choices at once.
    s += Item("AUTORADIOBUTTON", t.pszModes[i], nIds[i], 7, 9 + 18 * i, 80, 10,
              i == 0 ? "WS_GROUP | WS_TABSTOP" : nullptr);
  }
  // The style is spelled out here because this combo also needs WS_GROUP, which closes the radio
  // group above. The combos after it belong to the new group and can use kDropList.
  s += Bare("COMBOBOX", IDC_DECALWORK_HEIGHT_CLASS, 90, 7, 143, 160,
            "CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP");
  s += Bare("COMBOBOX", IDC_DECALWORK_HEIGHT_PACKAGE, 90, 25, 143, 120, kDropList);
  s += Bare("COMBOBOX", IDC_DECALWORK_HEIGHT_VALUE, 90, 43, 143, 160, kDropList);
  s += Bare("COMBOBOX", IDC_DECALWORK_HEIGHT_DESCRIPTION, 90, 61, 143, 160, kDropList);
  // Starts another group, so the arrow keys do not move between this check box and the combos.
  s += Item("AUTOCHECKBOX", t.pszAll, IDC_DECALWORK_HEIGHT_ALL, 7, 83, 80, 10, "WS_GROUP | WS_TABSTOP");
  s += Label(t.pszHeight, 90, 84, 40);
  // Ends at x 233, the right edge of the combos above, which leaves the margin of 7 units in a
  // dialog 240 wide.
  s += Bare("EDITTEXT", IDC_DECALWORK_HEIGHT, 133, 82, 100, 14, "ES_AUTOHSCROLL");
  return s + OkCancel(t.pszButtons, 240, 111);
}

const std::string kHeight[3] = {
    HeightDialog({"Component height",
                  {"By class:", "By package:", "By BOM value:", "By description:"},
                  "All",
                  "Height:",
                  {"OK", "Cancel"}}),
    HeightDialog({"元件高度", {"按类别：", "按封装：", "按 BOM 值：", "按描述："}, "全部", "高度：", {"确定", "取消"}}),
    HeightDialog({"元件高度", {"依類別：", "依封裝：", "依 BOM 值：", "依描述："}, "全部", "高度：", {"確定", "取消"}}),
};

struct SetHeightTexts {
  const char* pszCaption;
  const char* pszOutline;
  const char* pszComponents;
  const char* pszNewHeight;
  const char* pszButtons[2];
};

// Shows which outline is concerned and which components are listed for it, with a single edit for
// the new height below.
std::string SetHeightDialog(const SetHeightTexts& t) {
  std::string s = Header(220, 180, t.pszCaption);
  s += Label(t.pszOutline, 7, 9, 60);
  // Read-only, not disabled: the name cannot be typed over, but it can still be selected and
  // copied.
  s += Bare("EDITTEXT", IDC_DECALWORK_SET_HEIGHT_OUTLINE, 70, 7, 143, 14, "ES_AUTOHSCROLL | ES_READONLY");
  s += Label(t.pszComponents, 7, 27, 100);
  // LBS_SORT orders the entries by text, so an entry's index is not its order of insertion;
  // identify an entry by its text or item data. There is no LBS_NOTIFY, so the dialog gets no
  // message when the selection changes.
  s += Bare("LISTBOX", IDC_DECALWORK_SET_HEIGHT_PARTS, 7, 39, 206, 96, "LBS_SORT | WS_VSCROLL | WS_TABSTOP");
  s += Label(t.pszNewHeight, 7, 143, 60);
  s += Bare("EDITTEXT", IDC_DECALWORK_SET_HEIGHT_NEW, 70, 141, 80, 14, "ES_AUTOHSCROLL");
  return s + OkCancel(t.pszButtons, 220, 159);
}

const std::string kSetHeight[3] = {
    SetHeightDialog({"Set component height", "Outline name:", "Components:", "New height:", {"OK", "Cancel"}}),
    SetHeightDialog({"设置元件高度", "外形名：", "元件：", "新高度：", {"确定", "取消"}}),
    SetHeightDialog({"設定元件高度", "外形名稱：", "元件：", "新高度：", {"確定", "取消"}}),
};

struct CreateTexts {
  const char* pszCaption;
  const char* pszClassBy;
  const char* pszValue;
  const char* pszDescription;
  const char* pszButtons[2];
};

// The two check boxes are indented by 10 units under the "Class by:" label. They are check boxes
// and not radios, so both, one or neither can be ticked, and code that reads them has to handle
// all four cases.
std::string CreateDialog(const CreateTexts& t) {
  std::string s = Header(180, 74, t.pszCaption);
  s += Label(t.pszClassBy, 7, 9, 166);
  s += Item("AUTOCHECKBOX", t.pszValue, IDC_DECALWORK_CREATE_BY_VALUE, 17, 23, 156, 10);
  s += Item("AUTOCHECKBOX", t.pszDescription, IDC_DECALWORK_CREATE_BY_DESCRIPTION, 17, 37, 156, 10);
  return s + OkCancel(t.pszButtons, 180, 53);
}

const std::string kCreate[3] = {
    CreateDialog({"Create component outline", "Class by:", "BOM value", "BOM description", {"OK", "Cancel"}}),
    CreateDialog({"创建元件外形", "分类依据：", "BOM 值", "BOM 描述", {"确定", "取消"}}),
    CreateDialog({"建立元件外形", "分類依據：", "BOM 值", "BOM 描述", {"確定", "取消"}}),
};

struct AdvancedTexts {
  const char* pszCaption;
  const char* pszSet;
  const char* pszButtons[2];
};

// The check box and the two edits are independent as far as the template goes: both edits start
// enabled whether or not the box is ticked.
std::string AdvancedDialog(const AdvancedTexts& t) {
  std::string s = Header(220, 74, t.pszCaption);
  s += Item("AUTOCHECKBOX", t.pszSet, IDC_DECALWORK_ADVANCED_SET, 7, 9, 206, 10);
  // One label stands for both edits, X first and Y second. It is a literal because it reads the
  // same in the three languages.
  s += Label("XY:", 7, 29, 20);
  s += Bare("EDITTEXT", IDC_DECALWORK_ADVANCED_X, 30, 27, 80, 14, "ES_AUTOHSCROLL");
  s += Bare("EDITTEXT", IDC_DECALWORK_ADVANCED_Y, 115, 27, 80, 14, "ES_AUTOHSCROLL");
  return s + OkCancel(t.pszButtons, 220, 53);
}

const std::string kAdvanced[3] = {
    AdvancedDialog({"Advanced[part outline]", "Set switch-probe reference position.", {"OK", "Cancel"}}),
    AdvancedDialog({"高级[元件外形]", "设置开关探针参考位置。", {"确定", "取消"}}),
    AdvancedDialog({"進階[元件外形]", "設定開關探針參考位置。", {"確定", "取消"}}),
};

struct ComposeTexts {
  const char* pszCaption;
  const char* pszName;
  const char* pszDelete;
  const char* pszButtons[2];
};

// A single choice from a list and one option; the name cannot be typed, only picked.
std::string ComposeDialog(const ComposeTexts& t) {
  std::string s = Header(200, 88, t.pszCaption);
  s += Label(t.pszName, 7, 7, 186);
  // The opened list may reach y 179 although the dialog is only 88 high: it drops down in a window
  // of its own and is not cut off by the dialog.
  s += Bare("COMBOBOX", IDC_DECALWORK_COMPOSE_NAME, 7, 19, 186, 160, kSortedDropList);
  s += Item("AUTOCHECKBOX", t.pszDelete, IDC_DECALWORK_COMPOSE_DELETE, 7, 45, 186, 10);
  return s + OkCancel(t.pszButtons, 200, 67);
}

const std::string kCompose[3] = {
    ComposeDialog({"Compose component outline", "Outline name:", "Delete after composed", {"OK", "Cancel"}}),
    ComposeDialog({"合并元件外形", "外形名：", "合并后删除", {"确定", "取消"}}),
    ComposeDialog({"合併元件外形", "外形名稱：", "合併後刪除", {"確定", "取消"}}),
};

struct DiscomposeTexts {
  const char* pszCaption;
  const char* pszNew;
  const char* pszList;
  const char* pszButtons[2];
};

// Offers an edit for the name of the outline to create above the list to work from.
std::string DiscomposeDialog(const DiscomposeTexts& t) {
  std::string s = Header(200, 190, t.pszCaption);
  s += Label(t.pszNew, 7, 9, 80);
  s += Bare("EDITTEXT", IDC_DECALWORK_DISCOMPOSE_NAME, 90, 7, 103, 14, "ES_AUTOHSCROLL");
  s += Label(t.pszList, 7, 29, 186);
  // Unlike the list in SetHeightDialog this one has LBS_NOTIFY, so the dialog is told of selection
  // changes and double clicks. Without a multiple-selection style, one entry at a time can be
  // selected.
  s += Bare("LISTBOX", IDC_DECALWORK_DISCOMPOSE_LIST, 7, 41, 186, 120,
            "LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP");
  return s + OkCancel(t.pszButtons, 200, 169);
}

const std::string kDiscompose[3] = {
    DiscomposeDialog({"Discompose outline", "Create new outline:", "Discompose component outline:", {"OK", "Cancel"}}),
    DiscomposeDialog({"拆分外形", "新建外形：", "拆分元件外形：", {"确定", "取消"}}),
    DiscomposeDialog({"拆分外形", "建立新外形：", "拆分元件外形：", {"確定", "取消"}}),
};

struct ChangeTexts {
  const char* pszCaption;
  const char* pszFocus;
  const char* pszNew;
  const char* pszExist;
  const char* pszButtons[2];
};

// The two radios choose between typing a new name and picking an existing one; each has its input
// field in the same row.
std::string ChangeDialog(const ChangeTexts& t) {
  std::string s = Header(240, 96, t.pszCaption);
  s += Label(t.pszFocus, 7, 9, 95);
  s += Bare("EDITTEXT", IDC_DECALWORK_CHANGE_FOCUS, 105, 7, 128, 14, "ES_AUTOHSCROLL | ES_READONLY");
  // The two radios are written one after the other, before their input fields, so that nothing
  // comes between them in the group. The rows are made by the coordinates: 29 goes with the edit
  // at 27, 49 with the combo at 47.
  s += Item("AUTORADIOBUTTON", t.pszNew, IDC_DECALWORK_CHANGE_NEW, 7, 29, 95, 10, "WS_GROUP | WS_TABSTOP");
  s += Item("AUTORADIOBUTTON", t.pszExist, IDC_DECALWORK_CHANGE_EXIST, 7, 49, 95, 10);
  // WS_GROUP here closes the radio group. Dropping it would make the edit and the combo part of
  // the radios' group for arrow-key movement.
  s += Bare("EDITTEXT", IDC_DECALWORK_CHANGE_NEW_NAME, 105, 27, 128, 14, "ES_AUTOHSCROLL | WS_GROUP");
  s += Bare("COMBOBOX", IDC_DECALWORK_CHANGE_EXIST_LIST, 105, 47, 128, 160, kSortedDropList);
  return s + OkCancel(t.pszButtons, 240, 75);
}

const std::string kChange[3] = {
    ChangeDialog({"Change outline", "Focus component:", "Create new outline:", "Exist outline:", {"OK", "Cancel"}}),
    ChangeDialog({"更改外形", "当前元件：", "新建外形：", "已有外形：", {"确定", "取消"}}),
    ChangeDialog({"變更外形", "目前元件：", "建立新外形：", "已有外形：", {"確定", "取消"}}),
};

struct NewTexts {
  const char* pszCaption;
  const char* pszInput;
  const char* pszName;
  const char* pszButtons[2];
};

// A frame with one labelled edit. The box spans y 4 to 44, and the buttons start at 51.
std::string NewDialog(const NewTexts& t) {
  std::string s = Header(200, 72, t.pszCaption);
  s += Item("GROUPBOX", t.pszInput, -1, 7, 4, 186, 40);
  s += Label(t.pszName, 15, 21, 60);
  s += Bare("EDITTEXT", IDC_DECALWORK_NEW_DECAL_NAME, 78, 19, 107, 14, "ES_AUTOHSCROLL");
  return s + OkCancel(t.pszButtons, 200, 51);
}

const std::string kNew[3] = {
    NewDialog({"Create new outline", "Input", "Outline name:", {"OK", "Cancel"}}),
    NewDialog({"新建外形", "输入", "外形名：", {"确定", "取消"}}),
    NewDialog({"建立新外形", "輸入", "外形名稱：", {"確定", "取消"}}),
};

// These are 19 plain pointers in a row, filled by position. A text inserted or left out in the
// middle shifts all later captions by one without a compile error, so change the struct and the
// three lists of kEditor together. There are no button texts because the editor has no OK and
// Cancel.
struct EditorTexts {
  const char* pszCaption;
  const char* pszOutline;
  const char* pszClearUnused;
  const char* pszComponent;
  const char* pszFind;
  const char* pszReferDatabase;
  const char* pszOutput;
  const char* pszHeight;
  const char* pszSetHeight;
  const char* pszMillInflate;
  const char* pszApplyToAll;
  const char* pszDiscompose;
  const char* pszCompose;
  const char* pszAdvanced;
  const char* pszShowOff;
  const char* pszShowSilkscreen;
  const char* pszShowMill;
  const char* pszInflate;
  const char* pszMessage;
};

// An auto radio button that looks like a push button and stays down while chosen. Buttons exclude
// each other from one with bGroup set up to the next control with WS_GROUP. The y of 79 is fixed,
// so all of them stand in one row.
std::string ToolButton(int nId, int x, bool bGroup) {
  // The caption is empty because BS_BITMAP makes the button show a picture, which has to be set at
  // run time with BM_SETIMAGE; the template does not supply one.
  return Item("AUTORADIOBUTTON", "", nId, x, 79, 22, 16,
              bGroup ? "BS_PUSHLIKE | BS_BITMAP | WS_GROUP" : "BS_PUSHLIKE | BS_BITMAP");
}

// Writes the whole template itself: three rows of outline, component and command controls, a row
// of view options, the tool row, the preview and a status line at the bottom. The order of the
// lines is also the tab order.
std::string EditorDialog(const EditorTexts& t) {
  // The style line is written out to get a sizing frame and a maximize box. The coordinates are
  // therefore only the starting layout, and the template itself does not move anything when the
  // window grows.
  std::string s =
      "DIALOG 0, 0, 440, 320\nSTYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX\n"
      "CAPTION " +
      Quoted(t.pszCaption) + "\nBEGIN\n";
  s += Label(t.pszOutline, 7, 9, 34);
  s += Bare("COMBOBOX", IDC_DECALWORK_EDITOR_OUTLINES, 42, 7, 120, 200, kSortedDropList);
  s += Item("PUSHBUTTON", "<<", IDC_DECALWORK_EDITOR_PREVIOUS, 165, 7, 20, 14);
  s += Item("PUSHBUTTON", ">>", IDC_DECALWORK_EDITOR_NEXT, 187, 7, 20, 14);
  s += Item("PUSHBUTTON", t.pszClearUnused, IDC_DECALWORK_EDITOR_CLEAR_UNUSED, 211, 7, 62, 14);
  s += Label(t.pszComponent, 280, 9, 50);
  s += Bare("COMBOBOX", IDC_DECALWORK_EDITOR_PARTS, 332, 7, 101, 200, kSortedDropList);
  s += Bare("EDITTEXT", IDC_DECALWORK_EDITOR_FIND_TEXT, 7, 25, 80, 14, "ES_AUTOHSCROLL");
  // The default button, so Enter typed in the find edit before it triggers the search. As no
  // control has the id IDOK or IDCANCEL, closing the window by its system menu still arrives as
  // IDCANCEL.
  s += Item("DEFPUSHBUTTON", t.pszFind, IDC_DECALWORK_EDITOR_FIND, 90, 25, 50, 14);
  s += Item("PUSHBUTTON", t.pszReferDatabase, IDC_DECALWORK_EDITOR_REFER_DB, 144, 25, 65, 14);
  s += Item("PUSHBUTTON", t.pszOutput, IDC_DECALWORK_EDITOR_OUTPUT, 211, 25, 62, 14);
  s += Label(t.pszHeight, 280, 27, 44);
  // Read-only: it displays the height, while the button after it is the template's control for
  // setting one.
  s += Bare("EDITTEXT", IDC_DECALWORK_EDITOR_HEIGHT, 326, 25, 60, 14, "ES_AUTOHSCROLL | ES_READONLY");
  s += Item("PUSHBUTTON", t.pszSetHeight, IDC_DECALWORK_EDITOR_SET_HEIGHT, 389, 25, 44, 14);
  s += Label(t.pszMillInflate, 7, 45, 50);
  s += Bare("EDITTEXT", IDC_DECALWORK_EDITOR_MILL_INFLATE, 60, 43, 50, 14, "ES_AUTOHSCROLL");
  s += Item("PUSHBUTTON", t.pszApplyToAll, IDC_DECALWORK_EDITOR_APPLY_ALL, 113, 43, 60, 14);
  s += Item("PUSHBUTTON", t.pszDiscompose, IDC_DECALWORK_EDITOR_DISCOMPOSE, 180, 43, 60, 14);
  s += Item("PUSHBUTTON", t.pszCompose, IDC_DECALWORK_EDITOR_COMPOSE, 243, 43, 60, 14);
  s += Item("PUSHBUTTON", t.pszAdvanced, IDC_DECALWORK_EDITOR_ADVANCED, 306, 43, 60, 14);
  s += Item("AUTOCHECKBOX", t.pszShowOff, IDC_DECALWORK_EDITOR_SHOW_OFF, 7, 63, 60, 10);
  s += Item("AUTOCHECKBOX", t.pszShowSilkscreen, IDC_DECALWORK_EDITOR_SHOW_SILK, 70, 63, 90, 10);
  s += Item("AUTOCHECKBOX", t.pszShowMill, IDC_DECALWORK_EDITOR_SHOW_MILL, 163, 63, 70, 10);
  s += Item("PUSHBUTTON", t.pszInflate, IDC_DECALWORK_EDITOR_INFLATE, 243, 61, 60, 14);
  s += Bare("EDITTEXT", IDC_DECALWORK_EDITOR_INFLATE_AMOUNT, 306, 61, 60, 14, "ES_AUTOHSCROLL");
  // The tools are in the order of pictures 0 to 4 of OutlineButtonBitmap; the two selection modes,
  // undo, redo and corner blocks after them follow as 5 to 9. Keep the two orders alike if
  // pictures are assigned by position.
  const int nTools[5] = {IDC_DECALWORK_EDITOR_TOOL_ZOOM, IDC_DECALWORK_EDITOR_TOOL_MOVE_NODE,
                         IDC_DECALWORK_EDITOR_TOOL_DELETE_NODE, IDC_DECALWORK_EDITOR_TOOL_RECT,
                         IDC_DECALWORK_EDITOR_TOOL_ROUND};
  // Buttons 22 wide at a step of 24 leave a gap of 2: x is 7, 31, 55, 79 and 103. Only the first
  // one opens the group of tools.
  for (int i = 0; i < 5; ++i) s += ToolButton(nTools[i], 7 + 24 * i, i == 0);
  // Opens a second radio group, so a selection mode stays chosen independently of the tool.
  s += ToolButton(IDC_DECALWORK_EDITOR_SELECT_POINT, 136, true);
  s += ToolButton(IDC_DECALWORK_EDITOR_SELECT_RECT, 160, false);
  // Ordinary push buttons that do not stay down. WS_GROUP ends the group of selection modes.
  s += Item("PUSHBUTTON", "", IDC_DECALWORK_EDITOR_UNDO, 192, 79, 22, 16, "BS_BITMAP | WS_GROUP");
  s += Item("PUSHBUTTON", "", IDC_DECALWORK_EDITOR_REDO, 216, 79, 22, 16, "BS_BITMAP");
  s += Item("PUSHBUTTON", "", IDC_DECALWORK_EDITOR_CORNER_BLOCKS, 240, 79, 22, 16, "BS_BITMAP");
  // A framed static as the drawing area. SS_NOTIFY is needed for it to take part in mouse
  // handling, since a static without it lets clicks pass through to the dialog.
  s += "  CONTROL \"\", " + std::to_string(IDC_DECALWORK_EDITOR_PREVIEW) + ", \"Static\", SS_BLACKFRAME | SS_NOTIFY, " +
       Rect(7, 99, 426, 196) + "\n";
  // Written with Item and not Label because each of these texts needs an id to be replaced at run
  // time. The letters are only initial contents.
  s += Item("LTEXT", "x", IDC_DECALWORK_EDITOR_X, 7, 300, 70, 10);
  s += Item("LTEXT", "y", IDC_DECALWORK_EDITOR_Y, 80, 300, 70, 10);
  s += Item("LTEXT", "w", IDC_DECALWORK_EDITOR_W, 153, 300, 70, 10);
  s += Item("LTEXT", "h", IDC_DECALWORK_EDITOR_H, 226, 300, 70, 10);
  s += Item("LTEXT", t.pszMessage, IDC_DECALWORK_EDITOR_MESSAGE, 299, 300, 134, 10);
  // The END line closes the BEGIN written at the top; the dialogs built with OkCancel do not add
  // it here themselves.
  return s + "END\n";
}

const std::string kEditor[3] = {
    EditorDialog({"Component outline editor", "Outline:", "Clear unused", "Component", "Find...", "Refer database",
                  "Output", "Height:", "Set height", "Mill inflate:", "Apply to all", "Discompose", "Compose",
                  "Advanced", "Show off", "Show silkscreen", "Show mill", "Inflate", "Message"}),
    EditorDialog({"元件外形编辑器", "外形：", "清除未用", "元件", "查找...", "参照数据库", "输出", "高度：", "设置高度",
                  "铣外扩：", "应用到全部", "拆分", "合并", "高级", "显示细线", "显示丝印", "显示铣边", "外扩",
                  "信息"}),
    EditorDialog({"元件外形編輯器", "外形：", "清除未用", "元件", "尋找...", "參照資料庫", "輸出", "高度：", "設定高度",
                  "銑外擴：", "套用到全部", "拆分", "合併", "進階", "顯示細線", "顯示絲印", "顯示銑邊", "外擴",
                  "訊息"}),
};

}  // namespace

// Pairs each dialog id with its array of language versions. The id and the array must belong
// together: nothing in the types would catch the texts of one dialog registered under another's
// id.
std::vector<vx::ResourceEntry> OutlineDialogResources() {
  std::vector<vx::ResourceEntry> entries;
  AddDialog(&entries, IDD_DECALWORK_PART_HEIGHT, kHeight);
  AddDialog(&entries, IDD_DECALWORK_SET_PART_HEIGHT, kSetHeight);
  AddDialog(&entries, IDD_DECALWORK_CREATE_DECAL, kCreate);
  AddDialog(&entries, IDD_DECALWORK_DECAL_ADVANCED, kAdvanced);
  AddDialog(&entries, IDD_DECALWORK_COMPOSE_DECAL, kCompose);
  AddDialog(&entries, IDD_DECALWORK_DISCOMPOSE_DECAL, kDiscompose);
  AddDialog(&entries, IDD_DECALWORK_CHANGE_DECAL, kChange);
  AddDialog(&entries, IDD_DECALWORK_NEW_DECAL, kNew);
  AddDialog(&entries, IDD_DECALWORK_DECAL_EDITOR, kEditor);
  return entries;
}
