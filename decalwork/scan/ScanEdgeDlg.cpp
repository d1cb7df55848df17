// The scan edge dialog: the links text and the token list, the middle components and "Scan".
#include "scan/ScanEdgeDlg.h"

#include <base/Prompt.h>
#include <base/SaveFile.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <decalwork/ScanEdgeEngine.h>
#include <ui/DataExchange.h>
#include <ui/FileDialog.h>

#include <algorithm>

#include "res/DecalworkResource.h"
#include "res/ScanResource.h"
#include "scan/ScanLinkText.h"

namespace {

// Turns typed links into tokens, runs the edge search on them and saves the nets found as text.
// The member token list is the shared state: it fills the edit box at start, and both OK and a
// scan rebuild it from the box before using it. A scan checks the value limits first, then the
// names, then searches, and asks for a file only when there is something to save. Every failure on
// the way leaves the dialog open for correction.
constexpr const char* kTextFilter = "Text Files(*.txt)|*.txt|All files (*.*)|*.*||";
constexpr int kMargin = 10;
constexpr int kNamesPerLine = 9;

void Message(UINT nId) {
  AfxMessageBox(DecalworkString(nId), MB_OK | MB_ICONERROR);
}

// The string nId is itself the format, so it has to take exactly one string argument, the name.
void NameMessage(UINT nId, const CString& sName) {
  CString sText;
  sText.Format(DecalworkString(nId), sName.GetString());
  AfxMessageBox(sText, MB_OK | MB_ICONERROR);
}

}  // namespace

CScanEdgeDlg::CScanEdgeDlg(IPartManager* pParts, IIctGraphicData* pRoot, const CStringArray& tokens)
    : CDialog(IDD_DECALWORK_SCAN_EDGE), m_pParts(pParts), m_pRoot(pRoot) {
  m_tokens.Copy(tokens);
}

void CScanEdgeDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_DECALWORK_SCAN_LINKS, m_sLinks);
  for (int k = 0; k < CScanEdgeEngine::KIND_COUNT; ++k) {
    // Control ids run in pairs from the resistor check box: kind k has its box at + 2k and its
    // value edit at + 2k + 1, so kind 2 uses + 4 and + 5. The order must match the engine's kinds.
    DDX_Check(pDX, IDC_DECALWORK_SCAN_RESISTOR + 2 * k, m_bKinds[k]);
    DDX_Text(pDX, IDC_DECALWORK_SCAN_RESISTOR + 2 * k + 1, m_sValues[k]);
  }
}

BOOL CScanEdgeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  TextFromTokens();
  EnableValueEdits();
  return TRUE;
}

void CScanEdgeDlg::EnableValueEdits() {
  for (int k = 0; k < CScanEdgeEngine::KIND_COUNT; ++k) {
    CWnd* pEdit = GetDlgItem(IDC_DECALWORK_SCAN_RESISTOR + 2 * k + 1);
    if (pEdit != nullptr) pEdit->EnableWindow(m_bKinds[k]);
  }
}

BOOL CScanEdgeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (nId) {
    case IDC_DECALWORK_SCAN_RESISTOR:
    case IDC_DECALWORK_SCAN_CAPACITOR:
    case IDC_DECALWORK_SCAN_INDUCTOR:
      // The check boxes have to be read into m_bKinds first, because the edits are enabled from
      // those members.
      UpdateData(TRUE);
      EnableValueEdits();
      return TRUE;
    case IDC_DECALWORK_SCAN_SCAN: OnScan(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

void CScanEdgeDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  CWnd* pLinks = GetDlgItem(IDC_DECALWORK_SCAN_LINKS);
  if (pLinks == nullptr || pLinks->GetSafeHwnd() == nullptr) return;
  CRect rc;
  pLinks->GetWindowRect(&rc);
  ScreenToClient(&rc);
  // The top left corner stays and the far edges keep the margin: with cx = 400 and rc.left = 12
  // the width is 378. A very small window still gives a size of 1, not a negative one.
  pLinks->MoveWindow(rc.left, rc.top, std::max(cx - kMargin - rc.left, 1), std::max(cy - kMargin - rc.top, 1));
}

void CScanEdgeDlg::OnOK() {
  // The base OnOK is not called, so a bad name keeps the dialog open.
  if (TokensFromText()) EndDialog(IDOK);
}

// The tokens A, B, *, C give "*A B ", a line break and "*C ".
CString CScanEdgeDlg::LinksText(const CStringArray& tokens) {
  CString sText;
  bool bLinkStart = true;
  int nOnLine = 0;
  for (INT_PTR i = 0; i < tokens.GetSize(); ++i) {
    if (tokens[i] == "*") {
      // After exactly nine names the line is already broken and the count is 0, so no empty line
      // appears between two links.
      if (nOnLine > 0) sText += "\n";
      nOnLine = 0;
      bLinkStart = true;
      continue;
    }
    if (bLinkStart) {
      sText += "*";
    } else if (nOnLine == 0) {
      sText += " ";
    }
    bLinkStart = false;
    sText += tokens[i] + " ";
    if (++nOnLine >= kNamesPerLine) {
      sText += "\n";
      nOnLine = 0;
    }
  }
  return sText;
}

void CScanEdgeDlg::TextFromTokens() {
  m_sLinks = LinksText(m_tokens);
  SetDlgItemText(IDC_DECALWORK_SCAN_LINKS, m_sLinks);
}

BOOL CScanEdgeDlg::TokensFromText() {
  UpdateData(TRUE);
  CScanLinkText links(m_pParts);
  const BOOL bOk = links.Convert(m_sLinks);
  // Copied even on failure, so m_tokens may hold just the links before the bad one.
  m_tokens.Copy(links.m_tokens);
  if (!bOk) NameMessage(links.m_nMessage, links.m_sName);
  return bOk;
}

void CScanEdgeDlg::OnScan() {
  UpdateData(TRUE);
  // -1.0 means the kind is not allowed as a middle component; the engine tests for this same
  // value.
  double limits[CScanEdgeEngine::KIND_COUNT] = {-1.0, -1.0, -1.0};
  for (int k = 0; k < CScanEdgeEngine::KIND_COUNT; ++k) {
    if (!m_bKinds[k]) continue;
    limits[k] = CScanEdgeEngine::ParseValue(k, m_sValues[k]);
    // ParseValue also reports unreadable text as -1.0, so it must be caught here or a ticked kind
    // would silently count as not allowed.
    if (limits[k] == -1.0) {
      Message(IDS_DECALWORK_SCAN_VALUE_ERR + static_cast<UINT>(k));
      return;
    }
  }
  if (!TokensFromText()) return;
  CArray<int, int> nets;
  CScanEdgeEngine engine;
  engine.Run(m_pParts, m_tokens, limits[0], limits[1], limits[2], &nets,
             m_pRoot != nullptr ? m_pRoot->GetNetCount() : 0);
  if (nets.IsEmpty()) {
    AfxMessageBox(DecalworkString(IDS_DECALWORK_SCAN_NO_NET), MB_OK | MB_ICONINFORMATION);
    return;
  }
  CFileDialog dlg(FALSE, "txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kTextFilter);
  if (dlg.DoModal() != IDOK) return;
  COutputText out;
  WriteNetList(out, nets);
  if (!SaveFileReplacing(dlg.GetPathName(), out)) Message(IDS_DECALWORK_FAIL_OPEN_FILE);
}

void CScanEdgeDlg::WriteNetList(COutputText& out, const CArray<int, int>& nets) {
  out.FormatLine("Total: %d", static_cast<int>(nets.GetSize()));
  out.EndLine();
  for (INT_PTR i = 0; i < nets.GetSize(); ++i) {
    CString sName;
    if (m_pRoot != nullptr) m_pRoot->GetNetName(&sName, nets[i]);
    // A net without a name, say index 7, is written as "NET7".
    if (sName.IsEmpty()) sName.Format("NET%d", nets[i]);
    out.Line(sName);
  }
}
