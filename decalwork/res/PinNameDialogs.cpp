// The templates of the pin tools' and the name commands' dialogs in English, simplified and
// traditional Chinese.
#include <string>
#include <vector>

#include "res/PinNameResource.h"
#include "res/TemplateText.h"

namespace {

using namespace decalres;

// The words of one language for AddPinDialog, set by position in the lists below. The members are
// all plain strings, so a swapped pair still compiles and shows up only as wrong labels.
// pszButtons holds OK first, then Cancel.
struct AddPinTexts {
  const char* pszCaption;
  const char* pszTarget;
  const char* pszBefore;
  const char* pszButtons[2];
};

std::string AddPinDialog(const AddPinTexts& t) {
  std::string s = Header(220, 92, t.pszCaption);
  s += Label(t.pszTarget, 7, 7, 206);
  // Read-only, so the target can be selected and copied but not typed over. Both edits span 206
  // units, the width of 220 less a margin of 7 on either side.
  s += Bare("EDITTEXT", IDC_DECALWORK_ADD_PIN_TARGET, 7, 18, 206, 14, "ES_AUTOHSCROLL | ES_READONLY");
  s += Label(t.pszBefore, 7, 39, 206);
  s += Bare("EDITTEXT", IDC_DECALWORK_ADD_PIN_BEFORE, 7, 50, 206, 14, "ES_AUTOHSCROLL");
  return s + OkCancel(t.pszButtons, 220, 71);
}

const std::string kAddPin[3] = {
    AddPinDialog({"Add part pin", "Add part pin to:", "Insert before pin no.(-1 mean add to last)", {"OK", "Cancel"}}),
    AddPinDialog({"添加元件引脚", "添加引脚到：", "插入到引脚号之前（-1 表示加到最后）", {"确定", "取消"}}),
    AddPinDialog({"新增元件接腳", "新增接腳到：", "插入到接腳號之前（-1 表示加到最後）", {"確定", "取消"}}),
};

struct ListTexts {
  const char* pszCaption;
  const char* pszList;
  const char* pszButtons[2];
};

std::string ListDialog(const ListTexts& t, int nList, int cy) {
  std::string s = Header(200, cy, t.pszCaption);
  s += Label(t.pszList, 7, 7, 186);
  // List and buttons hang on cy: for 180 the list runs from 18 to 153 and the buttons stand at
  // 159; for 160 they are at 133 and 139, again 6 apart. LBS_NOINTEGRALHEIGHT keeps the height
  // exact, where Windows would otherwise trim the box to whole rows. cy has to stay above 45.
  s += Bare("LISTBOX", nList, 7, 18, 186, cy - 45, "LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP");
  return s + OkCancel(t.pszButtons, 200, cy - 21);
}

const std::string kDeletePin[3] = {
    ListDialog({"Delete part pin", "Delete listed part pin:", {"OK", "Cancel"}}, IDC_DECALWORK_DELETE_PIN_LIST, 180),
    ListDialog({"删除元件引脚", "删除所列元件引脚：", {"确定", "取消"}}, IDC_DECALWORK_DELETE_PIN_LIST, 180),
    ListDialog({"刪除元件接腳", "刪除所列元件接腳：", {"確定", "取消"}}, IDC_DECALWORK_DELETE_PIN_LIST, 180),
};

const std::string kReference[3] = {
    ListDialog({"Component name reference", "Reference layer:", {"OK", "Cancel"}}, IDC_DECALWORK_REFERENCE_LAYER, 160),
    ListDialog({"元件名参照", "参照层：", {"确定", "取消"}}, IDC_DECALWORK_REFERENCE_LAYER, 160),
    ListDialog({"元件名參照", "參照層：", {"確定", "取消"}}, IDC_DECALWORK_REFERENCE_LAYER, 160),
};

// No OK or Cancel: the close box and Escape end it, every change having taken effect.
std::string RenameDialog(const char* pszCaption) {
  std::string s = Header(170, 34, pszCaption);
  s += Bare("EDITTEXT", IDC_DECALWORK_RENAME_NAME, 7, 10, 96, 14, "ES_AUTOHSCROLL");
  s += Item("PUSHBUTTON", "<<", IDC_DECALWORK_RENAME_PREVIOUS, 108, 10, 26, 14);
  s += Item("DEFPUSHBUTTON", ">>", IDC_DECALWORK_RENAME_NEXT, 137, 10, 26, 14);
  // The templates that finish with OkCancel add no END; this one has no such row and closes
  // itself.
  return s + "END\n";
}

// Both Chinese wordings are equal, yet each language keeps its own slot, as in the other tables.
const std::string kRename[3] = {
    RenameDialog("Change component name"),
    RenameDialog("修改元件名"),
    RenameDialog("修改元件名"),
};

}  // namespace

std::vector<vx::ResourceEntry> PinNameDialogResources() {
  std::vector<vx::ResourceEntry> entries;
  AddDialog(&entries, IDD_DECALWORK_ADD_PART_PIN, kAddPin);
  AddDialog(&entries, IDD_DECALWORK_DELETE_PART_PIN, kDeletePin);
  AddDialog(&entries, IDD_DECALWORK_NAME_REFERENCE, kReference);
  AddDialog(&entries, IDD_DECALWORK_CHANGE_PART_NAME, kRename);
  return entries;
}
