// CColorDialog: a request to the prompt service.
#include <ui/ColorDialog.h>

// Asks the prompt service for a colour, offering the stored one as the start, and replaces the
// stored colour only on an OK answer, so cancelling leaves it unchanged.
CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd)
    : m_crColor(clrInit), m_dwFlags(dwFlags), m_pParent(pParentWnd) {}

INT_PTR CColorDialog::DoModal() {
  vx::ColorPrompt prompt;
  prompt.hWndOwner = m_pParent != nullptr ? m_pParent->m_hWnd : nullptr;
  prompt.crInitial = m_crColor;
  prompt.dwFlags = m_dwFlags;
  const vx::ColorAnswer answer = vx::GetPromptService().ChooseColor(prompt);
  if (!answer.bOk)
    return IDCANCEL;
  m_crColor = answer.crColor;
  return IDOK;
}

