// CRecentFileList: the list and its profile entries.
#include <ui/RecentFileList.h>
#include <ui/WinApp.h>

CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize)
    : m_nStart(nStart),
      m_strSectionName(lpszSection),
      m_strEntryFormat(lpszEntryFormat),
      m_nSize(nSize < 0 ? 0 : nSize) {}

void CRecentFileList::Add(LPCTSTR lpszPathName) {
  if (lpszPathName == nullptr || *lpszPathName == '\0' || m_nSize == 0) return;
  RemovePath(lpszPathName);
  m_files.InsertAt(0, lpszPathName);
  while (m_files.GetSize() > m_nSize) m_files.RemoveAt(m_files.GetSize() - 1);
}

void CRecentFileList::Remove(int nIndex) {
  if (nIndex >= 0 && nIndex < m_files.GetSize()) m_files.RemoveAt(nIndex);
}

void CRecentFileList::RemovePath(LPCTSTR lpszPathName) {
  for (INT_PTR i = 0; i < m_files.GetSize(); ++i) {
    if (m_files[i] == lpszPathName) {
      m_files.RemoveAt(i);
      return;
    }
  }
}

void CRecentFileList::AddStored(LPCTSTR lpszPathName) {
  ChangeStored([this, lpszPathName] { Add(lpszPathName); });
}

void CRecentFileList::RemoveStored(LPCTSTR lpszPathName) {
  const CString sPath(lpszPathName);
  ChangeStored([this, &sPath] { RemovePath(sPath); });
}

// Another program on the same profile may have changed the list since it was read: the change
// goes on the list as stored now. A profile that keeps nothing leaves this program its own list.
void CRecentFileList::ChangeStored(const std::function<void()>& change) {
  const CStringArray own = m_files;
  if (StoreChange(change)) return;
  m_files.Copy(own);
  change();
}

// The list is read, changed and written in one hold of the store, so that no other program's
// change comes between the reading and the writing of its entries.
BOOL CRecentFileList::StoreChange(const std::function<void()>& change) {
  CWinApp* pApp = AfxGetApp();
  if (pApp == nullptr) return FALSE;
  const CProfileHold hold(*pApp);
  ReadList();
  change();
  return WriteList();
}

void CRecentFileList::ReadList() {
  m_files.RemoveAll();
  CWinApp* pApp = AfxGetApp();
  if (pApp == nullptr) return;
  for (int i = 1; i <= m_nSize; ++i) {
    CString entry;
    entry.Format(m_strEntryFormat, i);
    const CString path = pApp->GetProfileString(m_strSectionName, entry, "");
    if (!path.IsEmpty()) m_files.Add(path);
  }
}

BOOL CRecentFileList::WriteList() {
  CWinApp* pApp = AfxGetApp();
  if (pApp == nullptr) return FALSE;
  BOOL bWritten = TRUE;
  for (int i = 1; i <= m_nSize; ++i) {
    CString entry;
    entry.Format(m_strEntryFormat, i);
    if (!pApp->WriteProfileString(m_strSectionName, entry,
                                  i <= m_files.GetSize() ? m_files[i - 1].GetString() : nullptr))
      bWritten = FALSE;
  }
  return bWritten;
}

CString CRecentFileList::GetMenuText(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_files.GetSize()) return CString();
  CString text;
  text.Format("&%d %s", nIndex + 1, m_files[nIndex].GetString());
  return text;
}
