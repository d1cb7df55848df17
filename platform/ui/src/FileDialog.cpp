// CFileDialog: requests to the prompt service.
#include <ui/FileDialog.h>

#include <cstring>

namespace {

HWND OwnerOf(CWnd* p) { return p != nullptr ? p->m_hWnd : nullptr; }

CString FileNameOf(const CString& path) {
  const int slash = path.ReverseFind('/');
  return slash < 0 ? path : path.Mid(slash + 1);
}

// "Name\0*.ext\0...\0\0" as "Name|*.ext|...||".
CString BarFilterOf(LPCTSTR p) {
  // The list ends at an empty string, so the input needs its double zero. "Text\0*.txt\0\0"
  // becomes "Text|*.txt||"; a null or empty filter stays empty, without a lone bar.
  CString out;
  while (p != nullptr && *p != '\0') {
    out += p;
    out += "|";
    p += std::strlen(p) + 1;
  }
  if (!out.IsEmpty())
    out += "|";
  return out;
}

}  // namespace

// The strings are copied into members and only the flags go into m_ofn, so its other fields stay
// free for the caller to set before DoModal.
CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpen(bOpenFileDialog),
      m_sDefExt(lpszDefExt != nullptr ? lpszDefExt : ""),
      m_sFileName(lpszFileName != nullptr ? lpszFileName : ""),
      m_sFilter(lpszFilter != nullptr ? lpszFilter : ""),
      m_pParent(pParentWnd) {
  m_ofn.Flags = dwFlags;
}

// Each text field the caller has set in m_ofn wins over the constructor's value.
INT_PTR CFileDialog::DoModal() {
  vx::FilePrompt prompt;
  prompt.hWndOwner = OwnerOf(m_pParent);
  prompt.bOpen = m_bOpen;
  prompt.sTitle = m_ofn.lpstrTitle != nullptr ? m_ofn.lpstrTitle : "";
  prompt.sFilter = m_ofn.lpstrFilter != nullptr ? BarFilterOf(m_ofn.lpstrFilter) : m_sFilter;
  prompt.sDefaultExt = m_ofn.lpstrDefExt != nullptr ? CString(m_ofn.lpstrDefExt) : m_sDefExt;
  prompt.sInitialFolder = m_ofn.lpstrInitialDir != nullptr ? m_ofn.lpstrInitialDir : "";
  prompt.sFileName = m_ofn.lpstrFile != nullptr ? CString(m_ofn.lpstrFile) : m_sFileName;
  prompt.dwFlags = m_ofn.Flags;
  const vx::FileAnswer answer = vx::GetPromptService().ShowFileDialog(prompt);
  // Cleared before the answer is checked, so after a cancel the getters return empty strings and
  // not an earlier choice.
  m_paths.clear();
  if (!answer.bOk || answer.paths.empty())
    return IDCANCEL;
  for (const CString& p : answer.paths)
    m_paths.push_back(m_bOpen ? p : vx::ApplyDefaultExtension(prompt, p));
  if (m_ofn.lpstrFile != nullptr && m_ofn.nMaxFile > 0) {
    // The caller's buffer gets the first path only, cut to fit and always terminated: with
    // nMaxFile 5, "/a/b.c" arrives as "/a/b".
    std::strncpy(m_ofn.lpstrFile, m_paths.front().GetString(), m_ofn.nMaxFile - 1);
    m_ofn.lpstrFile[m_ofn.nMaxFile - 1] = '\0';
  }
  return IDOK;
}

CString CFileDialog::GetPathName() const { return m_paths.empty() ? CString() : m_paths.front(); }
CString CFileDialog::GetFileName() const { return FileNameOf(GetPathName()); }

// The dot is looked for in the name alone, so one in a folder does not count. "a.tar.gz" has the
// extension "gz" and the title "a.tar".
CString CFileDialog::GetFileExt() const {
  const CString name = GetFileName();
  const int dot = name.ReverseFind('.');
  return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
  const CString name = GetFileName();
  const int dot = name.ReverseFind('.');
  return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const {
  const CString path = GetPathName();
  const int slash = path.ReverseFind('/');
  return slash < 0 ? CString() : path.Left(slash);
}

// A position is the index plus one, since index 0 would otherwise look like the null that ends the
// walk.
POSITION CFileDialog::GetStartPosition() const {
  return m_paths.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<intptr_t>(1));
}

CString CFileDialog::GetNextPathName(POSITION& pos) const {
  // With two paths, position 1 gives index 0 and moves on to 2; position 2 gives index 1 and
  // becomes null. For a null position the subtraction wraps round, but the check below catches it
  // before i is used.
  const size_t i = static_cast<size_t>(reinterpret_cast<intptr_t>(pos)) - 1;
  if (pos == nullptr || i >= m_paths.size()) {
    pos = nullptr;
    return CString();
  }
  pos = i + 1 < m_paths.size() ? reinterpret_cast<POSITION>(static_cast<intptr_t>(i + 2)) : nullptr;
  return m_paths[i];
}
