// The help pane.
#include <stagehand/DynamicHelpViewBar.h>

#include "HelpIndex.h"
#include "PaneFrame.h"
#include "PaneHelpers.h"
#include "res/StagehandResource.h"

#include <IFunctionModuleInfo.h>
#include <IHelpView.h>
#include <base/ResourceScope.h>
#include <corekit/ICorekit.h>
#include <gdi/Bitmap.h>
#include <stagehand/PaneNotify.h>
#include <ui/BCGPToolBar.h>
#include <ui/CmdTarget.h>
#include <ui/ImageList.h>
#include <ui/PaintDC.h>
#include <ui/TreeCtrl.h>

namespace {

// Shows the help topics as a tree under a toolbar and opens the topic the user selects. OnCreate
// builds the controls, and FillHelp turns the entries of the help index into tree items. An item's
// data is its position in m_files, or -1 when it opens nothing. A selection change comes in
// through OnNotify, and OnSelectTree follows that position to a file for the help view.
constexpr UINT kTreeId = 1;

}  // namespace

BEGIN_MESSAGE_MAP(CDynamicHelpViewBar, CBCGPDockingControlBar)
ON_COMMAND(ID_HELP_BUTTON1, OnDhelp1)
ON_COMMAND(ID_HELP_BUTTON2, OnDhelp2)
ON_COMMAND(ID_HELP_BUTTON3, OnDhelp3)
ON_UPDATE_COMMAND_UI_RANGE(ID_HELP_BUTTON1, ID_HELP_BUTTON3, OnUpdateDhelp)
END_MESSAGE_MAP()

CDynamicHelpViewBar::CDynamicHelpViewBar()
    : m_pToolBar(std::make_unique<CBCGPToolBar>()),
      m_pTree(std::make_unique<CTreeCtrl>()),
      m_pImages(std::make_unique<CImageList>()),
      m_sHelpFolder(ICorekit::GetAppPath() + "/Help/") {}

// Defined where the headers give the complete control types, which unique_ptr needs to delete
// them.
CDynamicHelpViewBar::~CDynamicHelpViewBar() = default;

int CDynamicHelpViewBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CBCGPDockingControlBar::OnCreate(lpCreateStruct) == -1) return -1;
  CResourceScope scope(StagehandResources());
  SetWindowText(StagehandString(IDS_HELP_CAPTION));
  const DWORD dwStyle = WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT;
  if (!m_pTree->Create(dwStyle, CRect(0, 0, 0, 0), this, kTreeId)) return -1;
  CBitmap images;
  // The pictures are optional: if they cannot be made or loaded, the tree goes without them. Red
  // is the mask colour.
  if (m_pImages->Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 1) && images.LoadBitmap(IDB_HELP_TREE)) {
    m_pImages->Add(&images, RGB(255, 0, 0));
    m_pTree->SetImageList(m_pImages.get(), TVSIL_NORMAL);
  }
  pane::CreateToolBar(*m_pToolBar, this, IDR_HELP_BAR);
  FillHelp();
  CRect rc;
  GetClientRect(&rc);
  // The tree was created with an empty rectangle, so it is laid out here once at the pane's
  // present size.
  OnSize(0, rc.Width(), rc.Height());
  return 0;
}

void CDynamicHelpViewBar::OnSize(UINT nType, int cx, int cy) {
  CBCGPDockingControlBar::OnSize(nType, cx, cy);
  // A size message can come before the tree has a window.
  if (m_pTree->m_hWnd == nullptr) return;
  const int h = m_pToolBar->m_hWnd != nullptr ? pane::ToolBarHeight(*m_pToolBar) : 0;
  if (m_pToolBar->m_hWnd != nullptr) m_pToolBar->SetWindowPos(nullptr, 0, 0, cx, h, SWP_NOZORDER);
  // One pixel is left free on each side of the tree. For a pane of 200 by 300 with a toolbar 26
  // high, the tree starts at (1, 27) and measures 198 by 272.
  m_pTree->SetWindowPos(nullptr, 1, h + 1, cx - 2, cy - h - 2, SWP_NOZORDER);
}

void CDynamicHelpViewBar::OnPaint() {
  CPaintDC dc(this);
  DrawPaneFrame(dc, this, m_pTree.get());
}

// The pane passes the focus on, so the keyboard works in the tree.
void CDynamicHelpViewBar::OnSetFocus(CWnd*) {
  if (m_pTree->m_hWnd != nullptr) m_pTree->SetFocus();
}

void CDynamicHelpViewBar::FillHelp() {
  CString sProblem;
  const std::vector<HELP_ENTRY> entries = help::ReadIndex(m_sHelpFolder + "index.txt", sProblem);
  std::vector<HTREEITEM> items;
  items.reserve(entries.size());
  for (const HELP_ENTRY& e : entries) {
    const int nImage = e.sFlag == "B" ? 1 : 0;
    // The items run parallel to the entries. A parent comes before its children, so its item
    // already exists when it is looked up.
    HTREEITEM hParent = e.nParent >= 0 ? items[static_cast<size_t>(e.nParent)] : TVI_ROOT;
    HTREEITEM hItem = m_pTree->InsertItem(e.sTitle, nImage, nImage, hParent, TVI_LAST);
    items.push_back(hItem);
    // A topic with no file, or with one outside the help folder, is still shown and can still be a
    // parent, but opens nothing.
    if (e.sFile.IsEmpty() || !help::IsInsideFolder(e.sFile)) {
      m_pTree->SetItemData(hItem, static_cast<DWORD_PTR>(-1));
      continue;
    }
    // The size before the push is the index the file is about to get.
    m_pTree->SetItemData(hItem, m_files.size());
    m_files.push_back(e.sFile);
  }
  // What stopped the reading shows as the last topic, one that opens nothing.
  if (!sProblem.IsEmpty())
    m_pTree->SetItemData(m_pTree->InsertItem(sProblem, 0, 0, TVI_ROOT, TVI_LAST), static_cast<DWORD_PTR>(-1));
  // No topic is selected at the start, so none opens until the user picks one.
  m_pTree->SelectItem(nullptr);
}

BOOL CDynamicHelpViewBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
  if (pHdr->idFrom != kTreeId || pHdr->code != TVN_SELCHANGED)
    return CBCGPDockingControlBar::OnNotify(wParam, lParam, pResult);
  OnSelectTree();
  *pResult = 0;
  return TRUE;
}

void CDynamicHelpViewBar::OnSelectTree() {
  HTREEITEM hItem = m_pTree->GetSelectedItem();
  if (hItem == nullptr) return;
  // Read as a signed number, so that the -1 of an item without a file fails the range check.
  const auto nIndex = static_cast<INT_PTR>(m_pTree->GetItemData(hItem));
  if (nIndex < 0 || nIndex >= static_cast<INT_PTR>(m_files.size())) return;
  if (IHelpView* pView = m_pInfo != nullptr ? m_pInfo->GetHelpView() : nullptr)
    pView->ShowHelpFile(m_sHelpFolder + m_files[static_cast<size_t>(nIndex)]);
  // The owner is told even when there is no help view to show the file.
  pane::NotifyOwner(this, PANE_NOTIFY_SHOW);
}

void CDynamicHelpViewBar::OnUpdateDhelp(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
}
