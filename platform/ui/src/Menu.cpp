// CMenu: the menu tree, its resource form and context menus.
#include <ui/Menu.h>

#include <base/Prompt.h>
#include <base/ResourceModule.h>
#include <base/ResourceScope.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace vx::ui {

// Keeps menus as a tree of heap nodes whose addresses serve as HMENU handles, fills such trees
// from calls or from a text resource, and shows them through the prompt service. Live nodes are
// registered in a shared, locked set, so a handle can be checked before it is dereferenced. A node
// leaves that set through ForgetTree before it is deleted, and deleting it frees its submenus too.
// Loading parses text into a fresh root and attaches it only on success. Showing a menu first lets
// the owner window refresh item state, then copies the tree into a prompt and reports the chosen
// command.
struct MenuItemNode {
  UINT nFlags = 0;
  UINT nId = 0;
  CString sText;
  MenuNode* pSub = nullptr;  // owned
};

struct MenuNode {
  std::vector<MenuItemNode> items;
  // Created on demand by FromHandle and destroyed with the node, so pointers to it are good only
  // while the node lives.
  std::unique_ptr<CMenu> wrapper;
  bool bOwnedByParent = false;  // a submenu belongs to the menu it was added to
  // Frees the whole subtree by recursion. Copying a MenuItemNode copies only the pointer, so a
  // submenu must hang from a single item or it would be deleted twice.
  ~MenuNode() {
    for (MenuItemNode& i : items) delete i.pSub;
  }
};

}  // namespace vx::ui

using vx::ui::MenuItemNode;
using vx::ui::MenuNode;

namespace {

// Guards membership of g_menus, not the contents of the nodes. It is not recursive, so it must be
// released before NewNode or ForgetTree is called.
std::mutex g_menuLock;
std::unordered_set<MenuNode*> g_menus;

// A plain cast: null stays null, and nothing here checks that the node is still alive.
MenuNode* NodeOf(HMENU h) { return reinterpret_cast<MenuNode*>(h); }
HMENU HandleOf(MenuNode* n) { return reinterpret_cast<HMENU>(n); }

MenuNode* NewNode() {
  auto* n = new MenuNode;
  std::lock_guard lock(g_menuLock);
  g_menus.insert(n);
  return n;
}

// Unregisters a node and all its submenus without freeing them. It walks the items, so it has to
// run before the delete.
void ForgetTree(MenuNode* n) {
  std::lock_guard lock(g_menuLock);
  std::vector<MenuNode*> stack{n};
  while (!stack.empty()) {
    MenuNode* m = stack.back();
    stack.pop_back();
    g_menus.erase(m);
    for (MenuItemNode& i : m->items)
      if (i.pSub != nullptr) stack.push_back(i.pSub);
  }
}

// Finds an item by position, or by command id anywhere in the tree.
MenuItemNode* FindItem(MenuNode* n, UINT nPos, UINT nFlags) {
  if (n == nullptr) return nullptr;
  // A position counts only within this menu; submenus are not searched.
  if (nFlags & MF_BYPOSITION) return nPos < n->items.size() ? &n->items[nPos] : nullptr;
  for (MenuItemNode& i : n->items) {
    // Popups and separators never match by id, so a separator's default id of 0 is not mistaken
    // for a command.
    if (i.pSub == nullptr && (i.nFlags & MF_SEPARATOR) == 0 && i.nId == nPos) return &i;
    if (MenuItemNode* found = FindItem(i.pSub, nPos, nFlags)) return found;
  }
  return nullptr;
}

// With MF_POPUP, nID carries a submenu handle; otherwise it is the command id.
MenuItemNode MakeItem(UINT nFlags, UINT_PTR nID, LPCTSTR text) {
  MenuItemNode item;
  // MF_BYPOSITION tells a call how to look an item up and is not item state, so it is not stored.
  item.nFlags = nFlags & ~static_cast<UINT>(MF_BYPOSITION);
  if (nFlags & MF_POPUP) {
    item.pSub = NodeOf(reinterpret_cast<HMENU>(nID));
    // From here the parent frees the submenu; a CMenu still holding this handle lets go of it in
    // DestroyMenu without deleting.
    if (item.pSub != nullptr) item.pSub->bOwnedByParent = true;
  } else {
    item.nId = static_cast<UINT>(nID);
  }
  item.sText = text != nullptr ? text : "";
  return item;
}

// The resource form: MENU / BEGIN / POPUP "x" / BEGIN ... END / MENUITEM "x", id[, flags] / END.
class CMenuParser {
public:
  // Keeps references to both arguments, so they must outlive the parser. sError is written only on
  // failure.
  CMenuParser(const std::string& text, CString& sError) : m_text(text), m_sError(sError) {}

  bool Parse(MenuNode& root) {
    std::string line;
    if (!Next(line) || line != "MENU") return Fail("expected MENU, got", line);
    if (!Next(line) || (line != "BEGIN" && line != "{")) return Fail("expected BEGIN, got", line);
    return Body(root);
  }

private:
  // Reads statements up to the matching END, calling itself for each POPUP, so nesting in the text
  // becomes nesting of nodes.
  bool Body(MenuNode& node) {
    std::string line;
    while (Next(line)) {
      if (line == "END" || line == "}") return true;
      if (line.rfind("POPUP", 0) == 0) {
        MenuItemNode item;
        item.nFlags = MF_POPUP;
        if (!Quoted(line.substr(5), item.sText)) return Fail("expected quoted text after", "POPUP");
        item.pSub = NewNode();
        // The submenu is linked into the tree before its body is parsed, so if parsing fails
        // LoadMenu can free everything from the root.
        node.items.push_back(item);
        if (!Next(line) || (line != "BEGIN" && line != "{")) return Fail("expected BEGIN, got", line);
        if (!Body(*item.pSub)) return false;
      } else if (line == "MENUITEM SEPARATOR") {
        MenuItemNode item;
        item.nFlags = MF_SEPARATOR;
        node.items.push_back(item);
      } else if (line.rfind("MENUITEM", 0) == 0) {
        if (!Item(line.substr(8), node)) return false;
      } else {
        return Fail("unknown statement", line);
      }
    }
    return Fail("missing END in", "MENU");
  }

  // Splits the rest of a MENUITEM line. For ' "Open, new", 0x10, GRAYED' the caption ends at the
  // last quote, so its comma does not split; the id becomes 16 and the flag text is ' GRAYED'.
  bool Item(const std::string& rest, MenuNode& node) {
    MenuItemNode item;
    const size_t close = rest.rfind('"');
    // With no quote at all, close is npos and close + 1 wraps to 0, so Quoted gets an empty string
    // and fails.
    if (!Quoted(rest.substr(0, close + 1), item.sText)) return Fail("expected quoted text after", "MENUITEM");
    std::string tail = rest.substr(close + 1);
    const size_t comma = tail.find(',');
    if (comma == std::string::npos) return Fail("missing command id after", item.sText.GetString());
    tail = tail.substr(comma + 1);
    const size_t comma2 = tail.find(',');
    const std::string id = Trim(tail.substr(0, comma2));
    char* end = nullptr;
    // Base 0 accepts decimal, 0x hex and leading-zero octal: "0x10" is 16 and "010" is 8.
    const unsigned long v = std::strtoul(id.c_str(), &end, 0);
    // The empty test is needed because strtoul leaves end at the terminator for "" as well. The
    // limit keeps ids to 16 bits, the width WM_COMMAND has for them.
    if (id.empty() || *end != '\0' || v > 0xFFFF) return Fail("bad command id", id);
    item.nId = static_cast<UINT>(v);
    if (comma2 != std::string::npos) {
      std::string flags = tail.substr(comma2 + 1);
      std::string word;
      // The added "|" closes the last word: "GRAYED|CHECKED" would otherwise end with CHECKED
      // still uncollected. Empty words from adjacent separators are skipped.
      for (char c : flags + "|") {
        if (c != '|' && c != ' ' && c != ',') { word += c; continue; }
        if (word == "CHECKED") item.nFlags |= MF_CHECKED;
        else if (word == "GRAYED") item.nFlags |= MF_GRAYED;
        else if (word == "INACTIVE") item.nFlags |= MF_DISABLED;
        else if (!word.empty()) return Fail("unknown menu option", word);
        word.clear();
      }
    }
    node.items.push_back(item);
    return true;
  }

  // Stripping "\r" lets text with CRLF line ends compare equal to keywords such as END.
  static std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    const size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
  }

  static bool Quoted(const std::string& s, CString& out) {
    const std::string t = Trim(s);
    if (t.size() < 2 || t.front() != '"' || t.back() != '"') return false;
    std::string v;
    for (size_t i = 1; i + 1 < t.size(); ++i) {
      // Turns a backslash followed by t into a real tab. The bound makes sure that the t lies
      // before the closing quote; other backslashes are kept as they are.
      if (t[i] == '\\' && i + 2 < t.size() && t[i + 1] == 't') { v += '\t'; ++i; continue; }
      v += t[i];
    }
    out = v.c_str();
    return true;
  }

  // Gives the next trimmed line that is neither blank nor a // comment, or false at the end of the
  // text.
  bool Next(std::string& line) {
    while (m_pos < m_text.size()) {
      const size_t nl = m_text.find('\n', m_pos);
      line = Trim(m_text.substr(m_pos, nl == std::string::npos ? std::string::npos : nl - m_pos));
      m_pos = nl == std::string::npos ? m_text.size() : nl + 1;
      // Skipped lines count too, so the number in an error matches the line in the resource text.
      ++m_nLine;
      if (!line.empty() && line.rfind("//", 0) != 0) return true;
    }
    return false;
  }

  // Returns false so that callers can report and leave in one statement.
  bool Fail(const char* what, const std::string& word) {
    m_sError.Format("line %d: %s \"%s\"", m_nLine, what, word.c_str());
    return false;
  }

  const std::string& m_text;
  CString& m_sError;
  size_t m_pos = 0;
  int m_nLine = 0;
};

// Applies the owner's update handlers to the items of a menu about to be shown.
class CMenuItemCmdUI : public CCmdUI {
public:
  // Holds a reference into the menu's item vector, so items must not be added or removed while
  // this object is in use.
  explicit CMenuItemCmdUI(MenuItemNode& item) : m_item(item) { m_nID = item.nId; }
  void Enable(BOOL bOn) override {
    CCmdUI::Enable(bOn);
    // Enabling clears both disabling flags; disabling sets only MF_GRAYED.
    m_item.nFlags = bOn ? (m_item.nFlags & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED)) : (m_item.nFlags | MF_GRAYED);
  }
  void SetCheck(int nCheck) override {
    m_item.nFlags = nCheck ? (m_item.nFlags | MF_CHECKED) : (m_item.nFlags & ~static_cast<UINT>(MF_CHECKED));
  }
  void SetText(LPCTSTR lpszText) override { m_item.sText = lpszText != nullptr ? lpszText : ""; }

private:
  MenuItemNode& m_item;
};

// Walks submenus as well, since the whole tree is handed to the prompt at once. Popup items
// themselves and separators get no update.
void UpdateItems(MenuNode* n, CWnd* pOwner) {
  for (MenuItemNode& i : n->items) {
    if (i.pSub != nullptr) { UpdateItems(i.pSub, pOwner); continue; }
    if (i.nFlags & MF_SEPARATOR) continue;
    CMenuItemCmdUI ui(i);
    ui.DoUpdate(pOwner, FALSE);
  }
}

// Makes a deep copy, submenus included, so the prompt's items do not point into the nodes.
std::vector<vx::MenuItem> PromptItems(const MenuNode* n) {
  std::vector<vx::MenuItem> out;
  for (const MenuItemNode& i : n->items) {
    vx::MenuItem m;
    m.nId = i.nId;
    m.sText = i.sText;
    m.bSeparator = (i.nFlags & MF_SEPARATOR) != 0;
    m.bEnabled = (i.nFlags & (MF_GRAYED | MF_DISABLED)) == 0;
    m.bChecked = (i.nFlags & MF_CHECKED) != 0;
    if (i.pSub != nullptr) m.subItems = PromptItems(i.pSub);
    out.push_back(m);
  }
  return out;
}

}  // namespace

CMenu::~CMenu() {
  if (m_bOwned) DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu) {
  MenuNode* n = NodeOf(hMenu);
  {
    std::lock_guard lock(g_menuLock);
    // The set is searched by address alone, so a handle whose node is already gone yields null
    // without being dereferenced.
    if (n == nullptr || g_menus.count(n) == 0) return nullptr;
  }
  if (!n->wrapper) {
    n->wrapper = std::make_unique<CMenu>();
    // Set directly and not through Attach, which would mark the wrapper as owner and make its
    // destructor call DestroyMenu on the node that contains it.
    n->wrapper->m_hMenu = hMenu;
  }
  return n->wrapper.get();
}

BOOL CMenu::CreateMenu() { return Attach(HandleOf(NewNode())); }
BOOL CMenu::CreatePopupMenu() { return CreateMenu(); }

BOOL CMenu::LoadMenu(UINT nIDResource) {
  const CResourceModule* module = AfxGetResourceModule();
  const vx::ResourceEntry* e = module != nullptr ? module->FindResource(RT_MENU, nIDResource, vx::ResourceLanguageOf(GetThreadLocale())) : nullptr;
  if (e == nullptr || e->pData == nullptr) {
    std::fprintf(stderr, "platform_ui: menu %u not found in the resources of %s\n", nIDResource, module != nullptr ? module->GetName() : "(no module)");
    return FALSE;
  }
  // The length comes from the entry, so the resource data needs no terminating zero.
  const std::string text(static_cast<const char*>(e->pData), e->nSize);
  MenuNode* root = NewNode();
  CString sError;
  if (!CMenuParser(text, sError).Parse(*root)) {
    std::fprintf(stderr, "platform_ui: menu %u of %s: %s\n", nIDResource, module->GetName(), sError.GetString());
    ForgetTree(root);
    delete root;
    return FALSE;
  }
  // Attach refuses when this object already holds a menu; the new tree is then freed and the old
  // menu stays in place.
  return Attach(HandleOf(root)) ? TRUE : (ForgetTree(root), delete root, FALSE);
}

BOOL CMenu::DestroyMenu() {
  MenuNode* n = NodeOf(m_hMenu);
  if (n == nullptr) return FALSE;
  // The handle is dropped first, so this object ends up empty on each path below.
  m_hMenu = nullptr;
  m_bOwned = false;
  {
    // A menu destroyed with its parent, or one that a parent now owns, is not freed here.
    std::lock_guard lock(g_menuLock);
    // The order of the tests matters: bOwnedByParent may be read only once the set shows that the
    // node still exists.
    if (g_menus.count(n) == 0 || n->bOwnedByParent) return TRUE;
  }
  ForgetTree(n);
  delete n;
  return TRUE;
}

BOOL CMenu::Attach(HMENU hMenu) {
  if (m_hMenu != nullptr || hMenu == nullptr) return FALSE;
  m_hMenu = hMenu;
  m_bOwned = true;
  return TRUE;
}

// Hands the handle to the caller; this object's destructor will no longer destroy the menu.
HMENU CMenu::Detach() {
  const HMENU h = m_hMenu;
  m_hMenu = nullptr;
  m_bOwned = false;
  return h;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  MenuNode* n = NodeOf(m_hMenu);
  if (n == nullptr) return FALSE;
  n->items.push_back(MakeItem(nFlags, nIDNewItem, lpszNewItem));
  return TRUE;
}

// By position, a value past the end is clamped, so 99 in a menu of three items appends. By
// command, only this menu's own list is searched, not submenus, and no match also appends.
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  MenuNode* n = NodeOf(m_hMenu);
  if (n == nullptr) return FALSE;
  size_t at = n->items.size();
  if (nFlags & MF_BYPOSITION) {
    at = std::min<size_t>(nPosition, n->items.size());
  } else {
    for (size_t i = 0; i < n->items.size(); ++i)
      if (n->items[i].nId == nPosition && n->items[i].pSub == nullptr) { at = i; break; }
  }
  n->items.insert(n->items.begin() + static_cast<std::ptrdiff_t>(at), MakeItem(nFlags, nIDNewItem, lpszNewItem));
  return TRUE;
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  MenuItemNode* item = FindItem(NodeOf(m_hMenu), nPosition, nFlags);
  if (item == nullptr) return FALSE;
  MenuNode* keepSub = item->pSub;
  *item = MakeItem(nFlags, nIDNewItem, lpszNewItem);
  // The replaced submenu is freed, unless the call passed the same one back in to change just its
  // text or flags.
  if (keepSub != nullptr && keepSub != item->pSub) { ForgetTree(keepSub); delete keepSub; }
  return TRUE;
}

// Takes the item out of its list but does not free its submenu; DeleteMenu does that.
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) {
  MenuNode* n = NodeOf(m_hMenu);
  MenuItemNode* item = FindItem(n, nPosition, nFlags);
  if (item == nullptr) return FALSE;
  // The item may sit in a submenu; find its own list.
  std::vector<MenuNode*> stack{n};
  while (!stack.empty()) {
    MenuNode* m = stack.back();
    stack.pop_back();
    for (size_t i = 0; i < m->items.size(); ++i) {
      // Compares addresses, because the same id may occur more than once and FindItem has already
      // picked the item.
      if (&m->items[i] == item) {
        m->items.erase(m->items.begin() + static_cast<std::ptrdiff_t>(i));
        return TRUE;
      }
      if (m->items[i].pSub != nullptr) stack.push_back(m->items[i].pSub);
    }
  }
  return FALSE;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) {
  MenuItemNode* item = FindItem(NodeOf(m_hMenu), nPosition, nFlags);
  if (item == nullptr) return FALSE;
  // Saved first, because the erase in RemoveMenu leaves item no longer pointing at this entry.
  MenuNode* sub = item->pSub;
  if (!RemoveMenu(nPosition, nFlags)) return FALSE;
  if (sub != nullptr) { ForgetTree(sub); delete sub; }
  return TRUE;
}

// nCheck carries both the lookup mode and the new state. Returns the previous MF_CHECKED bit, or
// -1 cast to UINT if there is no such item.
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
  MenuItemNode* item = FindItem(NodeOf(m_hMenu), nIDCheckItem, nCheck);
  if (item == nullptr) return static_cast<UINT>(-1);
  const UINT old = item->nFlags & MF_CHECKED;
  item->nFlags = (item->nFlags & ~static_cast<UINT>(MF_CHECKED)) | (nCheck & MF_CHECKED);
  return old;
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
  MenuItemNode* item = FindItem(NodeOf(m_hMenu), nIDEnableItem, nEnable);
  if (item == nullptr) return static_cast<UINT>(-1);
  const UINT old = item->nFlags & (MF_GRAYED | MF_DISABLED);
  // Both bits are replaced together, so passing neither enables the item.
  item->nFlags = (item->nFlags & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
  return old;
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
  MenuItemNode* item = FindItem(NodeOf(m_hMenu), nID, nFlags);
  return item != nullptr ? item->nFlags : static_cast<UINT>(-1);
}

int CMenu::GetMenuItemCount() const {
  MenuNode* n = NodeOf(m_hMenu);
  return n != nullptr ? static_cast<int>(n->items.size()) : -1;
}

// Returns 0 for a position out of range and -1 cast to UINT for an item that opens a submenu.
UINT CMenu::GetMenuItemID(int nPos) const {
  MenuNode* n = NodeOf(m_hMenu);
  if (n == nullptr || nPos < 0 || static_cast<size_t>(nPos) >= n->items.size()) return 0;
  const MenuItemNode& i = n->items[static_cast<size_t>(nPos)];
  return i.pSub != nullptr ? static_cast<UINT>(-1) : i.nId;
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
  MenuItemNode* item = FindItem(NodeOf(m_hMenu), nIDItem, nFlags);
  rString = item != nullptr ? item->sText : CString();
  return rString.GetLength();
}

// The result belongs to the submenu's node, so the caller must not delete it.
CMenu* CMenu::GetSubMenu(int nPos) const {
  MenuNode* n = NodeOf(m_hMenu);
  if (n == nullptr || nPos < 0 || static_cast<size_t>(nPos) >= n->items.size()) return nullptr;
  MenuNode* sub = n->items[static_cast<size_t>(nPos)].pSub;
  return sub != nullptr ? FromHandle(HandleOf(sub)) : nullptr;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT) {
  MenuNode* n = NodeOf(m_hMenu);
  if (n == nullptr) return FALSE;
  // Must come before PromptItems, which copies the flags and texts that the handlers have just
  // set.
  if (pWnd != nullptr) UpdateItems(n, pWnd);
  vx::MenuPrompt prompt;
  prompt.hWndOwner = pWnd != nullptr ? pWnd->m_hWnd : nullptr;
  prompt.ptScreen = {x, y};
  prompt.items = PromptItems(n);
  const UINT id = vx::GetPromptService().TrackPopupMenu(prompt);
  // The caller gets the id itself and no WM_COMMAND is sent. Otherwise the result only tells
  // whether something was chosen, even when TPM_NONOTIFY holds the message back.
  if (nFlags & TPM_RETURNCMD) return static_cast<BOOL>(id);
  if (id != 0 && pWnd != nullptr && (nFlags & TPM_NONOTIFY) == 0) pWnd->SendMessage(WM_COMMAND, id);
  return id != 0;
}
