// CBCGPToolbarButton: command, text and image of a bar's button.
#include <ui/BCGPToolbarButton.h>

#include <gdi/GdiTypes.h>

// Holds the plain data of a toolbar button: command, style, text, image and flags. Derived buttons
// build on its copy and parent-change methods.
IMPLEMENT_SERIAL(CBCGPToolbarButton, CObject, 1)

CBCGPToolbarButton::CBCGPToolbarButton() = default;

CBCGPToolbarButton::CBCGPToolbarButton(UINT uiID, int iImage, LPCTSTR lpszText, BOOL bUserButton, BOOL bLocked)
    : m_nID(uiID), m_strText(lpszText != nullptr ? lpszText : ""), m_bUserButton(bUserButton), m_bLocked(bLocked), m_iImage(iImage) {
  // Text shows at first just when there is some and no image: "Save" with image -1 sets it, "Save"
  // with image 3 does not.
  m_bText = !m_strText.IsEmpty() && iImage < 0;
}

CBCGPToolbarButton::~CBCGPToolbarButton() = default;

// The parent window is left out, so the target keeps its own.
void CBCGPToolbarButton::CopyFrom(const CBCGPToolbarButton& src) {
  m_nID = src.m_nID;
  m_nStyle = src.m_nStyle;
  m_strText = src.m_strText;
  m_bText = src.m_bText;
  m_bImage = src.m_bImage;
  m_bUserButton = src.m_bUserButton;
  m_bLocked = src.m_bLocked;
  m_iImage = src.m_iImage;
}

void CBCGPToolbarButton::OnChangeParentWnd(CWnd* pWndParent) { m_pWndParent = pWndParent; }

COLORREF CBCGPToolbarButton::GetColor() const { return CLR_DEFAULT; }
