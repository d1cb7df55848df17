// The dialogs of the name commands.
#include "names/NameDialogs.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPhysicLayer.h>
#include <ui/DataExchange.h>
#include <ui/Edit.h>

// ---- "Component name reference"

BOOL CPartNameReferenceDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Adds one entry per layer in layer order. OnOK takes the list position as the layer index, so
  // the entries must not be sorted or filtered.
  for (int i = 0; i < m_pLayers->GetLayerCount(); ++i) {
    CString sName;
    m_pLayers->GetLayer(i)->GetName(&sName);
    m_list.AddString(sName);
  }
  return TRUE;
}

void CPartNameReferenceDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_DECALWORK_REFERENCE_LAYER, m_list);
}

// A double click on a layer goes through OnOK and so meets the same conditions as the button.
BOOL CPartNameReferenceDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_DECALWORK_REFERENCE_LAYER && HIWORD(wParam) == LBN_DBLCLK) {
    OnOK();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CPartNameReferenceDlg::OnOK() {
  const int nSelected = m_list.GetCurSel();
  // Without a selection, or with the current layer selected, the dialog stays open and m_nSelected
  // keeps its value.
  if (nSelected < 0 || nSelected == m_pLayers->GetCurrentLayerIndex()) return;
  m_nSelected = nSelected;
  EndDialog(IDOK);
}

// ---- "Change component name"

BOOL CChangePartNameDlg::OnInitDialog() {
  // Needs at least one component, because ShowPart reads the entry at the current position without
  // a check.
  CDialog::OnInitDialog();
  PlaceInViewCorner();
  for (IPart* pPart : m_parts) m_held.push_back(CQvRef<IPart>::Share(pPart));
  ShowPart();
  SetButtons();
  return TRUE;
}

// Moves the dialog so that its lower right corner meets that of the view window: with the view's
// right edge at 1200 and a width of 300 it starts at 900. Without a view it stays where it is.
void CChangePartNameDlg::PlaceInViewCorner() {
  IGraphicWnd* pView = m_pInfo != nullptr ? m_pInfo->GetGraphicWnd() : nullptr;
  CWnd* pWnd = pView != nullptr ? pView->GetWnd() : nullptr;
  if (pWnd == nullptr) return;
  CRect rcView, rcSelf;
  pWnd->GetWindowRect(&rcView);
  GetWindowRect(&rcSelf);
  MoveWindow(rcView.right - rcSelf.Width(), rcView.bottom - rcSelf.Height(), rcSelf.Width(), rcSelf.Height());
}

void CChangePartNameDlg::ShowPart() {
  IPart* pPart = m_parts[static_cast<size_t>(m_nPosition)];
  CString sName;
  pPart->GetName(&sName);
  auto* pEdit = static_cast<CEdit*>(GetDlgItem(IDC_DECALWORK_RENAME_NAME));
  // Setting the text raises EN_CHANGE like typing does. OnNameChanged then finds the text equal to
  // the name and returns, so merely showing a component does not mark the document as modified.
  pEdit->SetWindowText(sName);
  // Selects the whole name, so that typing replaces it.
  pEdit->SetSel(0, -1);
  IGraphicWnd* pView = m_pInfo != nullptr ? m_pInfo->GetGraphicWnd() : nullptr;
  IOutputWnd* pOutput = m_pInfo != nullptr ? m_pInfo->GetOutputWnd() : nullptr;
  IGraphicData* pRoot = m_pInfo != nullptr ? m_pInfo->GetGraphicData() : nullptr;
  if (pOutput == nullptr || pRoot == nullptr) return;
  // The first pin supplies the layer for the move; a component without pins passes none.
  ILayer* pLayer = pPart->GetPinCount() > 0 ? pPart->GetPinLayer(0) : nullptr;
  pOutput->MoveToFeature(pRoot->GetLayerList(), -1, pView, pLayer, pPart, -1, -1);
}

void CChangePartNameDlg::SetButtons() {
  GetDlgItem(IDC_DECALWORK_RENAME_PREVIOUS)->EnableWindow(m_nPosition > 0);
  // The size is converted to int before 1 is taken off, as an unsigned 0 would wrap around to a
  // huge number.
  GetDlgItem(IDC_DECALWORK_RENAME_NEXT)->EnableWindow(m_nPosition < static_cast<int>(m_parts.size()) - 1);
}

// Moves by nBy and ignores a step beyond either end. The position has to change before ShowPart,
// which raises a text change that is applied to the component at m_nPosition.
void CChangePartNameDlg::Step(int nBy) {
  const int nNext = m_nPosition + nBy;
  if (nNext < 0 || nNext >= static_cast<int>(m_parts.size())) return;
  m_nPosition = nNext;
  ShowPart();
  SetButtons();
}

// Writes the text to the component at each change, so there is nothing left to apply when the
// dialog closes, and leaving it does not bring the old name back.
void CChangePartNameDlg::OnNameChanged() {
  if (m_parts.empty()) return;
  IPart* pPart = m_parts[static_cast<size_t>(m_nPosition)];
  CString sText, sName;
  GetDlgItemText(IDC_DECALWORK_RENAME_NAME, sText);
  pPart->GetName(&sName);
  if (sText == sName) return;
  pPart->SetName(sText);
  IGraphicWnd* pView = m_pInfo != nullptr ? m_pInfo->GetGraphicWnd() : nullptr;
  if (pView == nullptr) return;
  RECT rect;
  // The rectangle is read after the renaming, so it is that of the component with its new name.
  pPart->GetRect(&rect, nullptr);
  pView->Invalidate(&rect, TRUE);
  pView->SetModifiedFlag(TRUE);
}

// Handles typing and the two step buttons itself and leaves all other commands, such as closing,
// to the base class.
BOOL CChangePartNameDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  const int nCode = HIWORD(wParam);
  if (nId == IDC_DECALWORK_RENAME_NAME && nCode == EN_CHANGE) {
    OnNameChanged();
    return TRUE;
  }
  if (nCode == BN_CLICKED && (nId == IDC_DECALWORK_RENAME_NEXT || nId == IDC_DECALWORK_RENAME_PREVIOUS)) {
    Step(nId == IDC_DECALWORK_RENAME_NEXT ? 1 : -1);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}
