// The component display toggles: each flips one flag of the view's drawing engine, which keeps
// the flag; the check mark shows the engine's flag as it is now.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/IDraw.h>
#include <decalwork/ComponentCommands.h>
#include <ui/CmdTarget.h>

namespace {

using Getter = BOOL (IDraw::*)();
using Setter = void (IDraw::*)(BOOL);

// Yields null when the module info, the view or its engine is absent, so callers have a single
// pointer to test before they touch the engine.
IDraw* ViewDraw(IFunctionModuleInfo* pInfo) {
  IGraphicWnd* pView = pInfo != nullptr ? pInfo->GetGraphicWnd() : nullptr;
  return pView != nullptr ? pView->GetDraw() : nullptr;
}

// The two member pointers must name the same flag: the value read through one is inverted and
// written through the other. No state is kept here, so a change made elsewhere is respected by the
// next command.
void Toggle(IFunctionModuleInfo* pInfo, Getter get, Setter set) {
  IDraw* pDraw = ViewDraw(pInfo);
  if (pDraw == nullptr) return;
  (pDraw->*set)((pDraw->*get)() ? FALSE : TRUE);
  // No null test is needed on this path, because an engine was reached through this very view. The
  // repaint comes after the flag is set, so the view draws with the new value.
  pInfo->GetGraphicWnd()->Invalidate(nullptr, TRUE);
}

// Reads the flag without changing it; with no engine the menu item keeps whatever check state it
// had.
void ShowCheck(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI, Getter get) {
  IDraw* pDraw = ViewDraw(pInfo);
  if (pDraw != nullptr && pCmdUI != nullptr) pCmdUI->SetCheck((pDraw->*get)() ? 1 : 0);
}

}  // namespace

void CFunctionD_ShowPart::OnCommand(IFunctionModuleInfo* pInfo) {
  Toggle(pInfo, &IDraw::GetComponentVisible, &IDraw::SetComponentVisible);
}

void CFunctionD_ShowPart::OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) {
  ShowCheck(pInfo, pCmdUI, &IDraw::GetComponentVisible);
}

void CFunctionD_ShowPartFoot::OnCommand(IFunctionModuleInfo* pInfo) {
  Toggle(pInfo, &IDraw::GetPartFootVisible, &IDraw::SetPartFootVisible);
}

void CFunctionD_ShowPartFoot::OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) {
  ShowCheck(pInfo, pCmdUI, &IDraw::GetPartFootVisible);
}

void CFunctionD_ShowPartName::OnCommand(IFunctionModuleInfo* pInfo) {
  Toggle(pInfo, &IDraw::GetPartNameVisible, &IDraw::SetPartNameVisible);
}

void CFunctionD_ShowPartName::OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) {
  ShowCheck(pInfo, pCmdUI, &IDraw::GetPartNameVisible);
}

IFunctionModule* CreateFunctionD_ShowPart() {
  return new CFunctionD_ShowPart;
}

IFunctionModule* CreateFunctionD_ShowPartFoot() {
  return new CFunctionD_ShowPartFoot;
}

IFunctionModule* CreateFunctionD_ShowPartName() {
  return new CFunctionD_ShowPartName;
}
