// CNoPaintDib: zero-filled heap pixel memory; painting is a no-op.
#include "NoPaintDib.h"

#include <cstdlib>
#include <new>

IDib* CreateINoPaintDib() { return new (std::nothrow) CNoPaintDib(); }

CNoPaintDib::~CNoPaintDib() { Destroy(); }

CDC* CNoPaintDib::GetDC(DWORD /*dwFill*/, BOOL /*bFill*/) { return nullptr; }
void CNoPaintDib::ReleaseDC() {}
void CNoPaintDib::Draw(CDC* /*pDC*/, const RECT* /*pTarget*/, int /*x*/, int /*y*/, DWORD /*dwRop*/) {}
void CNoPaintDib::DrawTransparent(CDC* /*pDC*/, const RECT* /*pTarget*/, int /*x*/, int /*y*/) {}
void CNoPaintDib::StretchDraw(CDC* /*pDC*/, const RECT* /*pTarget*/, const RECT* /*pSource*/, DWORD /*dwRop*/) {}

BOOL CNoPaintDib::CreateBitmap() {
  FreeBitmap();
  m_pBits = static_cast<BYTE*>(std::calloc(static_cast<size_t>(m_nImageSize), 1));
  return m_pBits != nullptr;
}

void CNoPaintDib::FreeBitmap() {
  std::free(m_pBits);
  m_pBits = nullptr;
}
