// The jumper-line removal.
#include "jumper/DisjoinJumperNet.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUndoWnd.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <strakel/UndoAddOrDeleteFeature.h>
#include <ui/DataExchange.h>

#include "res/FixturedeskResource.h"

namespace {

// Deletes one line for each part of this class that the user leaves checked in a dialog. The
// dialog hands over plain part pointers, and the command looks for a line at each part's first
// pin, marks it deleted and gathers it in a single undo entry.
constexpr int kJumperClass = 9;

// Filter for the hit test below, so that a pad or other object at the same point is not picked.
BOOL IsLine(IFeature* pFeature, void*) {
  return pFeature->GetTypeCode() == OBJ_LINE;
}

}  // namespace

void CFunction_DisjoinJumperNet::OnCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(FixturedeskResources());
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  IPartManager* pParts = pRoot != nullptr ? pRoot->GetPartManager() : nullptr;
  if (pParts == nullptr) return;
  CDisjoinJumperNetDlg dlg(pParts);
  if (dlg.DoModal() != IDOK) return;
  Disjoin(pInfo, dlg.m_parts);
}

// Returns the number of lines deleted. A part is skipped when its first pin is missing or no pad,
// or when no line is hit at that pin's centre on the pin's layer. Without a draw object nothing is
// searched and the count stays 0.
int CFunction_DisjoinJumperNet::Disjoin(IFunctionModuleInfo* pInfo, const CPtrArray& parts) {
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  const CQvRef<IDraw> draw(pFactory != nullptr ? pFactory->CreateDraw() : nullptr);
  CQvRef<CUndoAddOrDeleteFeature> undo(new CUndoAddOrDeleteFeature(false));
  int nDeleted = 0;
  if (draw) {
    draw->SetPadVisible(FALSE);
    draw->SetLineVisible(TRUE);
    for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
      auto* pPart = static_cast<IPart*>(parts[i]);
      auto* pPin = pPart->GetPinCount() > 0 ? dynamic_cast<IPad*>(pPart->GetPin(0, nullptr)) : nullptr;
      if (pPin == nullptr) continue;
      POINT pt;
      pPin->GetCenter(&pt);
      IDraw::PT_OBJ_INFO info;
      info.pfnFilter = IsLine;
      info.bAllPolarity = 0;
      if (!draw->PtInLayer(pPart->GetPinLayer(0), nullptr, &pt, &info) || info.pObject == nullptr) continue;
      // The line is only marked as deleted and stays in existence, so the undo entry can refer to
      // it.
      info.pObject->SetDeleted(TRUE);
      undo->PushFeature(info.pObject);
      ++nDeleted;
    }
  }
  CString sMessage;
  sMessage.Format(FixturedeskString(IDS_DELETE_LINE_COUNT), nDeleted);
  AfxMessageBox(sMessage, MB_OK | MB_ICONINFORMATION);
  // The message with a count of 0 has been shown by now; leaving here avoids an empty undo entry
  // and a needless modified flag.
  if (nDeleted == 0) return 0;
  // Detach gives the entry up to the undo window. Without such a window the reference keeps it and
  // lets go of it on return.
  if (IUndoWnd* pUndoWnd = pInfo->GetUndoWnd(); pUndoWnd != nullptr) pUndoWnd->Add(undo.Detach());
  if (IGraphicWnd* pView = pInfo->GetGraphicWnd(); pView != nullptr) {
    pView->SetModifiedFlag(TRUE);
    pView->Invalidate(nullptr, TRUE);
  }
  return nDeleted;
}

CDisjoinJumperNetDlg::CDisjoinJumperNetDlg(IPartManager* pParts)
    : CFixturedeskDialog(IDD_DISJOIN_JUMPER), m_pParts(pParts) {}

void CDisjoinJumperNetDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_JUMPER_LIST, m_list);
}

BOOL CDisjoinJumperNetDlg::OnInitDialog() {
  CFixturedeskDialog::OnInitDialog();
  CCheckListBox* pList = &m_list;
  for (int i = 0; i < m_pParts->GetPartCount(); ++i) {
    IPart* pPart = m_pParts->GetPart(i);
    if (pPart->IsDeleted() || pPart->GetPartClass() != kJumperClass) continue;
    CString sName;
    const int nItem = pList->AddString(*pPart->GetName(&sName));
    // Stores the part's index with the row, so OnOK can find the part again without relying on the
    // row's position, which differs because other parts are left out.
    pList->SetItemData(nItem, static_cast<DWORD_PTR>(i));
    pList->SetCheck(nItem, 1);
  }
  return TRUE;
}

void CDisjoinJumperNetDlg::OnOK() {
  CCheckListBox* pList = &m_list;
  // OK can be pressed again after a refused attempt, so the list is rebuilt from nothing each
  // time.
  m_parts.RemoveAll();
  for (int i = 0; i < pList->GetCount(); ++i)
    if (pList->GetCheck(i) == 1) m_parts.Add(m_pParts->GetPart(static_cast<int>(pList->GetItemData(i))));
  // With nothing checked the dialog stays open, so Disjoin receives at least one part from it.
  if (m_parts.IsEmpty()) return;
  CFixturedeskDialog::OnOK();
}
