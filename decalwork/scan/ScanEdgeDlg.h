// CScanEdgeDlg: "Scan edge": the scan links typed as text ("*" before each link, names split by
// blanks or commas), the middle components allowed with their largest values, and "Scan", which
// runs the search and saves the nets it finds as a text file.
#pragma once

#include <base/Array.h>
#include <base/Collections.h>
#include <base/String.h>
#include <ui/Dialog.h>

class COutputText;
class IIctGraphicData;
class IPartManager;

class CScanEdgeDlg : public CDialog {
public:
  CScanEdgeDlg(IPartManager* pParts, IIctGraphicData* pRoot, const CStringArray& tokens);

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnOK() override;

  /// The token list as the links text: "*" before each link's first name, a blank before the
  /// first name of a continued line, each name followed by a blank, nine names a line.
  static CString LinksText(const CStringArray& tokens);
  /// Shows the token list in the links text.
  void TextFromTokens();
  /// The token list from the links text; FALSE, after its message, at a name that is not a
  /// component or is used twice, the list then as far as it was filled.
  BOOL TokensFromText();
  void OnScan();
  /// "Total: %d", a blank line, then each net's name or "NET%d".
  void WriteNetList(COutputText& out, const CArray<int, int>& nets);

  CStringArray m_tokens;
  CString m_sLinks;
  BOOL m_bKinds[3] = {FALSE, FALSE, FALSE};
  CString m_sValues[3];

private:
  void EnableValueEdits();

  IPartManager* m_pParts;
  IIctGraphicData* m_pRoot;
};
