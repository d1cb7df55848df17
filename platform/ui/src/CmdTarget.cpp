// Message-map lookup and command routing of CCmdTarget, and the base CCmdUI.
#include <ui/CmdTarget.h>

#include "UiThread.h"

namespace {

// Passed as pExtra to ask whether a command has a handler without running it.
int g_nQueryHandler = 0;

// Tests one map entry by its kind, then the notification code, then the ID range with both ends
// included: an entry from 100 to 105 takes 105 but not 106. Message entries do not match here,
// because DispatchMapMessage finds them by message number.
bool Matches(const vx::MsgMapEntry& e, UINT nID, int nCode, void* pExtra) {
  using vx::MapKind;
  const bool inRange = nID >= e.nID && nID <= e.nLastID;
  switch (e.kind) {
    case MapKind::Command:
    case MapKind::CommandRange:
      return nCode == CN_COMMAND && inRange;
    case MapKind::Control:
    case MapKind::ControlRange:
      // The two routing codes are shut out first, so a control entry cannot take such a request
      // even if its stored code were equal.
      return nCode != CN_UPDATE_COMMAND_UI && nCode != CN_NOTIFY_WM && e.nCode == nCode && inRange;
    case MapKind::UpdateUI:
    case MapKind::UpdateUIRange:
      return nCode == CN_UPDATE_COMMAND_UI && inRange;
    case MapKind::Notify:
    case MapKind::NotifyRange:
      return nCode == CN_NOTIFY_WM && inRange && pExtra != nullptr &&
             static_cast<UINT>(e.nCode) == static_cast<vx::NotifyArgs*>(pExtra)->pNMHDR->code;
    case MapKind::Message:
      return false;
  }
  return false;
}

}  // namespace

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace vx {
// The address alone is the tag; OnCmdMsg compares it and does not read the integer.
void* QueryHandlerTag() { return &g_nQueryHandler; }
}  // namespace vx

const vx::MsgMap* CCmdTarget::GetThisMessageMap() {
  // No entries and no base map: this is where the walks up the chain end.
  static const vx::MsgMap map = {nullptr, nullptr, 0};
  return &map;
}

const vx::MsgMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// Searches the object's own map first and then each base map, so a derived entry hides an equal
// one in its base. The first match ends the search with the handler's own result, even FALSE; only
// an update handler can ask to go on.
BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
  for (const vx::MsgMap* map = GetMessageMap(); map != nullptr;
       map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (size_t i = 0; i < map->nEntries; ++i) {
      const vx::MsgMapEntry& e = map->pEntries[i];
      if (!e.call || !Matches(e, nID, nCode, pExtra))
        continue;
      if (pExtra == &g_nQueryHandler)
        return TRUE;
      if (nCode == CN_UPDATE_COMMAND_UI) {
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        // Cleared first, so that a flag found set afterwards was set during this handler's call.
        pCmdUI->m_bContinueRouting = FALSE;
        e.call(this, nID, pExtra);
        if (pCmdUI->m_bContinueRouting)
          continue;
        return TRUE;
      }
      return e.call(this, nID, pExtra);
    }
  }
  return FALSE;
}

BOOL CCmdTarget::DispatchMapMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  for (const vx::MsgMap* map = GetMessageMap(); map != nullptr;
       map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (size_t i = 0; i < map->nEntries; ++i) {
      const vx::MsgMapEntry& e = map->pEntries[i];
      if (e.kind != vx::MapKind::Message || !e.call || e.nMessage != message)
        continue;
      vx::MessageArgs args{wParam, lParam, pResult};
      return e.call(this, 0, &args);
    }
  }
  return FALSE;
}

void CCmdTarget::BeginWaitCursor() { vx::ui::WaitCursor(+1); }
void CCmdTarget::EndWaitCursor() { vx::ui::WaitCursor(-1); }
void CCmdTarget::RestoreWaitCursor() { vx::ui::WaitCursor(0); }

// Records only that the state was decided. DoUpdate reads the flag to see whether its own enabling
// is still needed.
void CCmdUI::Enable(BOOL) { m_bEnableChanged = TRUE; }
void CCmdUI::SetCheck(int) {}
void CCmdUI::SetRadio(BOOL bOn) { SetCheck(bOn ? 1 : 0); }
void CCmdUI::SetText(LPCTSTR) {}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  if (pTarget == nullptr || m_nID == 0)
    return TRUE;
  m_bEnableChanged = FALSE;
  const BOOL bResult = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this);
  if (bResult || !bDisableIfNoHndler || m_bEnableChanged)
    return bResult;
  // The tag makes OnCmdMsg report a command handler without running it, so the item is enabled
  // exactly when one is found.
  Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, vx::QueryHandlerTag()));
  return TRUE;
}
