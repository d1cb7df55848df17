// CGdiObject and the MFC-style drawing classes' out-of-line members, with the wrappers kept for
// handles that FromHandle was asked about.
#include <gdi/DC.h>

#include "GdiObjects.h"
#include "LiveHandles.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

namespace {

// The wrappers of one stripe of handles. Painters on several threads attach and detach pens
// and brushes of their own feature after feature; spread over stripes by handle, they seldom
// meet on one lock.
struct alignas(64) WrapperTables {
  // Guards the four maps of this stripe. It is not recursive, so a wrapper destroyed under it must
  // have had its handle cleared first.
  std::mutex lock;
  // The permanent maps point at wrappers entered by Attach and do not own them; the temporary ones
  // own what FromHandle made with new.
  std::map<const void*, CGdiObject*> permanent;
  std::map<const void*, CGdiObject*> temporary;
  std::map<const void*, CDC*> permanentDc;
  std::map<const void*, CDC*> temporaryDc;
};

constexpr size_t kStripes = 64;

WrapperTables& Tables(const void* handle) {
  // Allocated once and not freed, so wrappers destroyed during process exit can still reach their
  // stripe.
  static auto* t = new WrapperTables[kStripes];
  return t[gdi::HashHandle(handle) % kStripes];
}

// Moves on (under a stripe's lock) whenever the wrapper of a stock object changes: the
// wrappers a thread found last for stock objects stay the answer while the count stands.
std::atomic<unsigned> g_nStockWrapperChanges{0};

// The stock objects' wrappers a thread found most recently. Every painter selects its pens and
// brushes in place of the same stock ones and gets those back call after call; other handles
// come and go too often to be worth remembering.
struct FoundWrappers {
  static constexpr int kSize = 4;
  std::pair<const void*, CGdiObject*> found[kSize] = {};
  unsigned nChanges = 0;
  int nNext = 0;
  // Needs no lock, since the cache belongs to one thread. When the count has moved on, the whole
  // cache is dropped, because the count does not tell which wrapper changed; the caller then goes
  // to the tables.
  CGdiObject* Find(const void* h, unsigned nNow) {
    if (nNow != nChanges) {
      std::fill(std::begin(found), std::end(found), std::pair<const void*, CGdiObject*>{});
      nChanges = nNow;
      return nullptr;
    }
    for (const auto& [handle, wrapper] : found)
      if (handle == h) return wrapper;
    return nullptr;
  }
  // Overwrites the slots in turn, so a fifth handle replaces the first. FromHandle adds only after
  // Find has missed, which rules out duplicates and has set nChanges to the count the entry
  // belongs to.
  void Add(const void* h, CGdiObject* w) {
    found[nNext] = {h, w};
    nNext = (nNext + 1) % kSize;
  }
};

thread_local FoundWrappers t_found;

// Call with the stripe's lock held. Only stock handles count, because only they are kept in
// t_found; the release order pairs with the acquire load in FromHandle.
void CountChange(const void* h) {
  if (gdi::IsStockHandle(h)) g_nStockWrapperChanges.fetch_add(1, std::memory_order_release);
}

CGdiObject* NewWrapper(HGDIOBJ h) {
  switch (GetObjectType(h)) {
    case OBJ_PEN:
    case OBJ_EXTPEN: return new CPen;
    case OBJ_BRUSH: return new CBrush;
    case OBJ_FONT: return new CFont;
    case OBJ_BITMAP: return new CBitmap;
    case OBJ_REGION: return new CRgn;
    case OBJ_PAL: return new CPalette;
  }
  return nullptr;
}

}  // namespace

// gdi::DeleteGdiObject calls this before the object's memory goes, so that a later object at the
// same address does not inherit the wrapper. Permanent wrappers are left to their owners.
void gdi::ForgetHandleWrappers(const void* handle) {
  WrapperTables& t = Tables(handle);
  CGdiObject* obj = nullptr;
  CDC* dc = nullptr;
  {
    std::lock_guard<std::mutex> lock(t.lock);
    auto it = t.temporary.find(handle);
    if (it != t.temporary.end()) {
      obj = it->second;
      t.temporary.erase(it);
      CountChange(handle);
    }
    auto jt = t.temporaryDc.find(handle);
    if (jt != t.temporaryDc.end()) { dc = jt->second; t.temporaryDc.erase(jt); }
  }
  // The handle is cleared first, since the destructor would otherwise try to delete the object
  // again.
  if (obj) { obj->m_hObject = nullptr; delete obj; }
  if (dc) { dc->m_hDC = dc->m_hAttribDC = nullptr; delete dc; }
}

CGdiObject::~CGdiObject() { DeleteObject(); }

namespace {

// Permanent wrappers win over temporary ones, so code that attached an object gets its own wrapper
// back. The lock is held from search to insertion, so two threads asking for one handle cannot
// each make a wrapper.
CGdiObject* FindOrMakeWrapper(HGDIOBJ hObject) {
  WrapperTables& t = Tables(hObject);
  std::lock_guard<std::mutex> lock(t.lock);
  auto it = t.permanent.find(hObject);
  if (it != t.permanent.end()) return it->second;
  it = t.temporary.find(hObject);
  if (it != t.temporary.end() && it->second->GetObjectType() != 0) return it->second;
  CGdiObject* w = NewWrapper(hObject);
  if (!w) return nullptr;
  w->m_hObject = hObject;
  if (it != t.temporary.end()) {
    // The handle's address was reused for another object: the old wrapper is stale.
    it->second->m_hObject = nullptr;
    // With its handle cleared the destructor returns at once; otherwise it would go through Detach
    // and wait for the lock held here.
    delete it->second;
    CountChange(hObject);
  }
  t.temporary[hObject] = w;
  return w;
}

}  // namespace

// The result is borrowed: a temporary wrapper is deleted together with its handle, so callers must
// neither delete it nor keep it beyond that.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) {
  if (!hObject) return nullptr;
  if (!gdi::IsStockHandle(hObject)) return FindOrMakeWrapper(hObject);
  // Read before the tables. If a wrapper changes in between, the count moves past nNow and the
  // next Find drops what is stored here.
  const unsigned nNow = g_nStockWrapperChanges.load(std::memory_order_acquire);
  if (CGdiObject* w = t_found.Find(hObject, nNow)) return w;
  CGdiObject* w = FindOrMakeWrapper(hObject);
  if (w) t_found.Add(hObject, w);
  return w;
}

// Takes ownership: the destructor will delete the handle. A wrapper that already holds one
// refuses, so nothing is lost by overwriting.
BOOL CGdiObject::Attach(HGDIOBJ hObject) {
  if (!hObject || m_hObject) return FALSE;
  m_hObject = hObject;
  WrapperTables& t = Tables(hObject);
  std::lock_guard<std::mutex> lock(t.lock);
  t.permanent[hObject] = this;
  // A wrapper kept for the handle before gives way to this one.
  CountChange(hObject);
  return TRUE;
}

// Gives the handle up without deleting it. The entry is erased only if it points at this wrapper,
// since a later Attach may have put another there and CreateStockObject makes no entry.
HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  if (h) {
    WrapperTables& t = Tables(h);
    std::lock_guard<std::mutex> lock(t.lock);
    auto it = t.permanent.find(h);
    if (it != t.permanent.end() && it->second == this) {
      t.permanent.erase(it);
      CountChange(h);
    }
  }
  m_hObject = nullptr;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  // Detach has released the stripe's lock by the time ::DeleteObject takes it again through
  // ForgetHandleWrappers.
  return ::DeleteObject(Detach());
}

// Does not enter the wrapper as permanent, so FromHandle does not find this object by the stock
// handle. The destructor leaves the stock object alone, because gdi::DeleteGdiObject refuses it.
BOOL CGdiObject::CreateStockObject(int nIndex) {
  HGDIOBJ h = ::GetStockObject(nIndex);
  if (!h || m_hObject) return FALSE;
  m_hObject = h;
  return TRUE;
}

BOOL CFont::CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC) {
  LOGFONT lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfHeight = nPointSize;
  if (lpszFaceName) std::strncpy(lf.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
  return CreatePointFontIndirect(&lf, pDC);
}

// Works on a copy, so the caller's LOGFONT stays as passed. A height of 120 gives 120 * 96 / 720 =
// 16 and is stored as -16; the sign of the input is dropped.
BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC*) {
  if (!lpLogFont) return FALSE;
  LOGFONT lf = *lpLogFont;
  // Tenths of a point to pixels at 96 pixels per inch, as a cell height.
  lf.lfHeight = -LONG(std::lround(std::fabs(lf.lfHeight) * 96.0 / 720.0));
  return CreateFontIndirect(&lf);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
  return pDC ? AttachNew(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight)) : FALSE;
}

CDC::~CDC() {
  if (m_hDC) ::DeleteDC(Detach());
}

CDC* CDC::FromHandle(HDC hDC) {
  if (!hDC) return nullptr;
  WrapperTables& t = Tables(hDC);
  std::lock_guard<std::mutex> lock(t.lock);
  auto it = t.permanentDc.find(hDC);
  if (it != t.permanentDc.end()) return it->second;
  it = t.temporaryDc.find(hDC);
  if (it != t.temporaryDc.end()) return it->second;
  CDC* dc = new CDC;
  dc->m_hDC = dc->m_hAttribDC = hDC;
  t.temporaryDc[hDC] = dc;
  return dc;
}

BOOL CDC::Attach(HDC hDC) {
  if (!hDC || m_hDC) return FALSE;
  m_hDC = m_hAttribDC = hDC;
  WrapperTables& t = Tables(hDC);
  std::lock_guard<std::mutex> lock(t.lock);
  t.permanentDc[hDC] = this;
  return TRUE;
}

HDC CDC::Detach() {
  HDC h = m_hDC;
  if (h) {
    WrapperTables& t = Tables(h);
    std::lock_guard<std::mutex> lock(t.lock);
    auto it = t.permanentDc.find(h);
    if (it != t.permanentDc.end() && it->second == this) t.permanentDc.erase(it);
  }
  m_hDC = m_hAttribDC = nullptr;
  return h;
}

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  return ::DeleteDC(Detach());
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) {
  HDC h = ::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr);
  return h ? Attach(h) : FALSE;
}

BOOL CDC::AttachSurface(HBITMAP hBitmap) {
  HDC h = ::CreateSurfaceDC(hBitmap);
  return h ? Attach(h) : FALSE;
}

// Returns the wrapper of the object selected before, so the caller can put it back later. Null
// selects nothing.
CPen* CDC::SelectObject(CPen* pPen) {
  return pPen ? CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pPen->m_hObject))) : nullptr;
}
CBrush* CDC::SelectObject(CBrush* pBrush) {
  return pBrush ? CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, pBrush->m_hObject))) : nullptr;
}
CFont* CDC::SelectObject(CFont* pFont) {
  return pFont ? CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, pFont->m_hObject))) : nullptr;
}
CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
  return pBitmap ? CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, pBitmap->m_hObject))) : nullptr;
}
CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
  return pObject ? CGdiObject::FromHandle(::SelectObject(m_hDC, pObject->m_hObject)) : nullptr;
}
int CDC::SelectObject(CRgn* pRgn) { return pRgn ? ::SelectClipRgn(m_hDC, *pRgn) : ERROR; }

CGdiObject* CDC::SelectStockObject(int nIndex) {
  HGDIOBJ h = ::GetStockObject(nIndex);
  return h ? CGdiObject::FromHandle(::SelectObject(m_hDC, h)) : nullptr;
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground) {
  return pPalette ? CPalette::FromHandle(::SelectPalette(m_hDC, *pPalette, bForceBackground)) : nullptr;
}

CPoint CDC::SetBrushOrg(int x, int y) {
  // Preset so that a call which fails without writing it yields (0, 0); the origin and extent
  // methods below do the same.
  POINT old{0, 0};
  ::SetBrushOrgEx(m_hDC, x, y, &old);
  return old;
}

CPoint CDC::SetViewportOrg(int x, int y) {
  POINT old{0, 0};
  ::SetViewportOrgEx(m_hDC, x, y, &old);
  return old;
}
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
  POINT old{0, 0};
  ::OffsetViewportOrgEx(m_hDC, dx, dy, &old);
  return old;
}
CPoint CDC::GetViewportOrg() const {
  POINT p{0, 0};
  ::GetViewportOrgEx(m_hDC, &p);
  return p;
}
CPoint CDC::SetWindowOrg(int x, int y) {
  POINT old{0, 0};
  ::SetWindowOrgEx(m_hDC, x, y, &old);
  return old;
}
CPoint CDC::OffsetWindowOrg(int dx, int dy) {
  POINT old{0, 0};
  ::OffsetWindowOrgEx(m_hDC, dx, dy, &old);
  return old;
}
CPoint CDC::GetWindowOrg() const {
  POINT p{0, 0};
  ::GetWindowOrgEx(m_hDC, &p);
  return p;
}
CSize CDC::SetViewportExt(int cx, int cy) {
  SIZE old{0, 0};
  ::SetViewportExtEx(m_hDC, cx, cy, &old);
  return old;
}
CSize CDC::GetViewportExt() const {
  SIZE s{0, 0};
  ::GetViewportExtEx(m_hDC, &s);
  return s;
}
CSize CDC::SetWindowExt(int cx, int cy) {
  SIZE old{0, 0};
  ::SetWindowExtEx(m_hDC, cx, cy, &old);
  return old;
}
CSize CDC::GetWindowExt() const {
  SIZE s{0, 0};
  ::GetWindowExtEx(m_hDC, &s);
  return s;
}

void CDC::LPtoDP(LPSIZE lpSize) const {
  // The origin is converted along with the size and subtracted, which cancels any offset: if (0,
  // 0) maps to (5, 5) and (10, 20) to (25, 45), the size is 20 by 40.
  POINT p[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
  ::LPtoDP(m_hDC, p, 2);
  lpSize->cx = p[1].x - p[0].x;
  lpSize->cy = p[1].y - p[0].y;
}

void CDC::DPtoLP(LPSIZE lpSize) const {
  POINT p[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
  ::DPtoLP(m_hDC, p, 2);
  lpSize->cx = p[1].x - p[0].x;
  lpSize->cy = p[1].y - p[0].y;
}

CPoint CDC::MoveTo(int x, int y) {
  POINT old{0, 0};
  ::MoveToEx(m_hDC, x, y, &old);
  return old;
}

CPoint CDC::GetCurrentPosition() const {
  POINT p{0, 0};
  ::GetCurrentPositionEx(m_hDC, &p);
  return p;
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
  // Opaque text output without characters paints just the rectangle in the background colour, so
  // no brush is needed; the DC's own colour is put back afterwards.
  const COLORREF old = ::SetBkColor(m_hDC, clr);
  ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
  ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
  const RECT r{x, y, x + cx, y + cy};
  FillSolidRect(&r, clr);
}

void CDC::Draw3dRect(LPCRECT r, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, clrTopLeft, clrBottomRight);
}

// The right and bottom edges run the full length and the other two stop one pixel short, so the
// top right and bottom left corners take clrBottomRight. In a 10 by 10 frame at (0, 0) the top
// edge covers x 0 to 8.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
  FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
  FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
  FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

CSize CDC::GetTextExtent(LPCSTR lpszString, int nCount) const {
  SIZE s{0, 0};
  ::GetTextExtentPoint32(m_hDC, lpszString, nCount, &s);
  return s;
}

int CDC::GetTextFace(CString& rString) const {
  char buf[256] = {};
  const int n = ::GetTextFace(m_hDC, int(sizeof(buf)), buf);
  rString = buf;
  return n;
}
