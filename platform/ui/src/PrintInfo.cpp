// CPrintInfo: the page range lives in the job's print dialog, which shows it.
#include <ui/PrintDialog.h>
#include <ui/PrintInfo.h>

// Forwards the page limits to a print dialog that this object owns, with m_pPD as a plain pointer
// to it; the from and to pages fall back to those limits unless the dialog's PrintRange() holds.
CPrintInfo::CPrintInfo() : m_pDialog(std::make_unique<CPrintDialog>(FALSE)) {
  m_pPD = m_pDialog.get();
}

CPrintInfo::~CPrintInfo() = default;

void CPrintInfo::SetMinPage(UINT nMinPage) {
  m_pPD->m_nMinPage = nMinPage;
}
void CPrintInfo::SetMaxPage(UINT nMaxPage) {
  m_pPD->m_nMaxPage = nMaxPage;
}
UINT CPrintInfo::GetMinPage() const {
  return m_pPD->m_nMinPage;
}
UINT CPrintInfo::GetMaxPage() const {
  return m_pPD->m_nMaxPage;
}
UINT CPrintInfo::GetFromPage() const {
  return m_pPD->PrintRange() ? m_pPD->m_nFromPage : GetMinPage();
}
UINT CPrintInfo::GetToPage() const {
  return m_pPD->PrintRange() ? m_pPD->m_nToPage : GetMaxPage();
}
