// CDibBase: canvas geometry, fills, palettes, morphology, BMP and raw files, archive and JPEG
// storage. Sizes read from files and archives are checked against the data that is really there
// before any pixel memory is allocated.
#include "DibBase.h"

#include "JpegFile.h"

#include <corekit/ICorekit.h>
#include <corekit/IMath.h>
#include <corekit/NumberScan.h>
#include <corekit/RegularFile.h>
#include <corekit/TextLineFile.h>
#include <IProgressBar.h>

#include <base/Archive.h>
#include <base/SaveFile.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <sys/stat.h>

namespace {

// Keeps a canvas as one block of rows padded to 4 bytes and does the work on it that needs no
// device context. Create and the loaders set the geometry first, then call CreateBitmap, which
// supplies m_pBits; Destroy takes both back but leaves the palette. The neighbourhood operations
// (erosion, dilation, thinning, edges) use one work buffer of the canvas's size, so that no pixel
// is judged by neighbours already changed in the same pass. The loaders compare the stated sizes
// with the data before they allocate, and raw and BMP files are written in one replacing save.
constexpr int kPaletteEntries = 256;
constexpr int kBmpFileHeader = 14;
constexpr int kBmpInfoHeader = 40;
constexpr int kRawHeader = 13;
constexpr UINT kArchiveVersion = 1;
constexpr UINT kJpegVersion = 0;

struct CFileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using CFilePtr = std::unique_ptr<std::FILE, CFileCloser>;

/// An image file opened through the one open of input files: a FIFO, device or folder is
/// refused without being opened.
CFilePtr OpenImageFile(const CString& sPath) {
  BOOL bNotRegular = FALSE;
  return CFilePtr(OpenRegularFile(sPath, bNotRegular));
}

// Returns -1 when the size can't be read; that is below any size the loaders ask for, so they
// refuse the file.
long long FileSize(std::FILE* pFile) {
  struct stat st {};
  return ::fstat(::fileno(pFile), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// Lowest byte first whatever the host's own order: 0x4D42 in two bytes becomes 42 4D, the letters
// BM that open a BMP file.
void PutLE(BYTE* p, DWORD v, int nBytes) {
  for (int i = 0; i < nBytes; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}

DWORD GetLE(const BYTE* p, int nBytes) {
  DWORD v = 0;
  for (int i = 0; i < nBytes; ++i) v |= static_cast<DWORD>(p[i]) << (8 * i);
  return v;
}

// COLORREF (0x00BBGGRR) to the RGBQUAD order of BMP colour tables and back: red and blue swap.
DWORD SwapRedBlue(DWORD c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// Writes a whole file in one save, so a failed write leaves the old file as it was.
BOOL WriteWholeFile(const char* pszPath, const std::vector<BYTE>& header, const BYTE* pData, size_t nData) {
  return SaveFileReplacing(pszPath, [&](CFile& file) {
    file.Write(header.data(), static_cast<UINT>(header.size()));
    if (nData) file.Write(pData, static_cast<UINT>(nData));
    return TRUE;
  });
}

}  // namespace

// The derived part is gone by now, so a call to FreeBitmap would no longer reach it; a derived
// class has to call Destroy in its own destructor, as CDib does.
CDibBase::~CDibBase() {
  delete[] m_pWork;
  delete[] m_pPalette;
}

// Bytes in a row, rounded up to whole 32-bit words: 10 pixels of 24 bits are 240 bits, (240 + 31)
// / 32 = 8 words, so 32 bytes. The product is taken in 64 bits, and -1 marks a width or depth out
// of range.
long long CDibBase::RowSize(int nWidth, int nBitCount) {
  if (nWidth <= 0 || nBitCount < 1 || nBitCount > 32) return -1;
  return (static_cast<long long>(nWidth) * nBitCount + 31) / 32 * 4;
}

// Nothing is stored unless all three values pass, so a refusal leaves the members as they were.
// The size limit also lets the image size fit the int member.
BOOL CDibBase::SetGeometry(int nWidth, int nHeight, int nBitCount) {
  const long long nRow = RowSize(nWidth, nBitCount);
  if (nRow < 0 || nHeight <= 0 || nRow * nHeight > kMaxImageSize) return FALSE;
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  m_nBitCount = nBitCount;
  m_nImageSize = static_cast<int>(nRow * nHeight);
  return TRUE;
}

// The old canvas goes first, so a failure leaves an empty one. The geometry must be set before
// CreateBitmap, which takes its sizes from the members.
BOOL CDibBase::Create(int nWidth, int nHeight, int nBitCount) {
  Destroy();
  if (!SetGeometry(nWidth, nHeight, nBitCount)) return FALSE;
  if (CreateBitmap()) return TRUE;
  Destroy();
  return FALSE;
}

CSize CDibBase::GetSize() { return CSize(m_nWidth, m_nHeight); }

BYTE* CDibBase::GetBits(DWORD* pSize) {
  if (pSize) *pSize = static_cast<DWORD>(m_nImageSize);
  return m_pBits;
}

int CDibBase::GetBitCount() { return m_nBitCount; }

// The work buffer is sized for the current image and must go with it, or a later, larger canvas
// would overrun it. The palette is kept, so one set before Create still counts.
void CDibBase::Destroy() {
  FreeBitmap();
  m_pBits = nullptr;
  delete[] m_pWork;
  m_pWork = nullptr;
  m_nImageSize = m_nBitCount = m_nWidth = m_nHeight = 0;
}

void CDibBase::Fill(DWORD dwValue) {
  if (!m_pBits) return;
  // These two values have the same byte throughout, so a memset does for every depth.
  if (dwValue == 0 || dwValue == 0xFFFFFFFF) {
    std::memset(m_pBits, dwValue ? 0xFF : 0, static_cast<size_t>(m_nImageSize));
    return;
  }
  DWORD dwPattern = dwValue;
  // Repeats the pixel value across a word: 0x05 at 8 bits becomes 0x05050505. The value has to fit
  // the depth, since higher bits would be OR-ed into the neighbouring pixels.
  for (int nShift = m_nBitCount; nShift < 32; nShift += m_nBitCount) dwPattern |= dwValue << nShift;
  DWORD* p = reinterpret_cast<DWORD*>(m_pBits);
  const size_t nWords = static_cast<size_t>(m_nImageSize) / 4;
  // A first stretch is written word by word and copied on in large pieces, as fast as a memset.
  constexpr size_t kStretch = 1024;
  const size_t nFirst = std::min(nWords, kStretch);
  for (size_t i = 0; i < nFirst; ++i) p[i] = dwPattern;
  // Each piece is copied from the start and is no longer than the stretch already written, so
  // source and target never overlap: 2500 words take 1024 by hand, then copies of 1024 and 452.
  for (size_t i = nFirst; i < nWords; i += nFirst) std::memcpy(p + i, p, std::min(nFirst, nWords - i) * sizeof(DWORD));
}

// Made on first use with all entries black. Once it exists ColorTable stops using the default
// colours, so setting a single entry turns the others black until they are set too.
COLORREF* CDibBase::Palette() {
  if (!m_pPalette) m_pPalette = new COLORREF[kPaletteEntries]();
  return m_pPalette;
}

// Without a palette this gives 0, not the default colour the index is shown in.
DWORD CDibBase::GetPaletteEntry(int nIndex) {
  if (!m_pPalette || nIndex < 0 || nIndex >= kPaletteEntries) return 0;
  return m_pPalette[nIndex];
}

void CDibBase::SetPaletteEntry(int nIndex, COLORREF cr) {
  COLORREF* pPalette = Palette();
  if (nIndex >= 0 && nIndex < kPaletteEntries) pPalette[nIndex] = cr;
}

COLORREF CDibBase::DefaultColor(int nIndex) {
  static const COLORREF s_defaults[] = {0x000000, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x0000FF,
                                        0x000080, 0x00FF00, 0x008000, 0xFF0000, 0x800000};
  if (nIndex >= 0 && nIndex < static_cast<int>(std::size(s_defaults))) return s_defaults[nIndex];
  return 0;
}

// Empty above 8 bits, where pixels hold colours themselves. The loop starts at 1, so index 0 stays
// black whatever the palette holds there.
std::vector<COLORREF> CDibBase::ColorTable() const {
  if (m_nBitCount > 8) return {};
  std::vector<COLORREF> table(static_cast<size_t>(1) << m_nBitCount);
  for (size_t i = 1; i < table.size(); ++i)
    table[i] = m_pPalette ? m_pPalette[i] : DefaultColor(static_cast<int>(i));
  return table;
}

// Up to eight layers each own one bit of the index; every combination of bits that no colour
// claims shows the average of its layers' colours.
void CDibBase::SetLayerPalette(const COLORREF* pColors, int nCount) {
  COLORREF* pPalette = Palette();
  std::memset(pPalette, 0, sizeof(COLORREF) * kPaletteEntries);
  if (!pColors || nCount <= 0) return;
  // More layers than index bits can't be combined, so here layer i simply gets index i + 1, up to
  // index 255.
  if (nCount > 8) {
    for (int i = 0; i < nCount && i < kPaletteEntries - 1; ++i) pPalette[i + 1] = pColors[i];
    return;
  }
  for (int i = 0; i < nCount; ++i) pPalette[1 << i] = pColors[i];
  // Starts at 3, the first index with two bits set. Index 5 belongs to layers 0 and 2: reds of 200
  // and 100 give it a red of 150.
  for (int v = 3; v < (1 << nCount); ++v) {
    // Keeps the single-layer entries just written. A black layer looks unclaimed, but the average
    // over its one bit is black again.
    if (pPalette[v]) continue;
    double r = 0, g = 0, b = 0;
    int nLayers = 0;
    for (int i = 0; i < nCount; ++i) {
      if (!(v & (1 << i))) continue;
      r += GetRValue(pColors[i]);
      g += GetGValue(pColors[i]);
      b += GetBValue(pColors[i]);
      ++nLayers;
    }
    pPalette[v] = RGB(static_cast<BYTE>(IMath::Long(r / nLayers)), static_cast<BYTE>(IMath::Long(g / nLayers)),
                      static_cast<BYTE>(IMath::Long(b / nLayers)));
  }
}

// Swaps rows from the outside in through one spare row; with an odd height, such as 5, two pairs
// change places and the middle row stays. Other depths are left unchanged without notice.
void CDibBase::FlipVertical(int /*nUnused*/, BOOL bFlip) {
  if (!bFlip || !m_pBits || m_nHeight < 2) return;
  if (m_nBitCount != 32 && m_nBitCount != 24 && m_nBitCount != 8) return;
  const size_t nRow = static_cast<size_t>(RowBytes());
  std::vector<BYTE> tmp(nRow);
  for (int i = 0; i < m_nHeight / 2; ++i) {
    BYTE* a = m_pBits + nRow * i;
    BYTE* b = m_pBits + nRow * (m_nHeight - 1 - i);
    std::memcpy(tmp.data(), a, nRow);
    std::memcpy(a, b, nRow);
    std::memcpy(b, tmp.data(), nRow);
  }
}

// Allocated once per canvas and cleared at each call, because the erosion, dilation and thinning
// loops write only the set pixels and rely on zeros elsewhere. Null when memory runs out.
BYTE* CDibBase::WorkBuffer() {
  if (!m_pWork) m_pWork = new (std::nothrow) BYTE[static_cast<size_t>(m_nImageSize)];
  if (m_pWork) std::memset(m_pWork, 0, static_cast<size_t>(m_nImageSize));
  return m_pWork;
}

// ---------------------------------------------------------------------------------------------
// Morphology. A pixel counts as set when it is non-zero; results are 0 and 1.

namespace {

// The element's non-zero entries as pixel offsets from the centre, in element order.
template <typename T>
std::vector<ptrdiff_t> ElementOffsets(const BYTE* pMask, int n, ptrdiff_t nStride) {
  // Offsets count pixels, not bytes, so the stride must be in pixels too: for n = 3 and a stride
  // of 640 the corners are -641, -639, 639 and 641.
  const int h = n / 2;
  std::vector<ptrdiff_t> offsets;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      if (pMask[j * n + i]) offsets.push_back((j - h) * nStride + (i - h));
  return offsets;
}

// Sets an output pixel to 1 when the input pixel and all those under the element are set. It never
// writes a 0, so the output must be cleared beforehand.
template <typename T>
void ErodeT(const BYTE* pInBytes, BYTE* pOutBytes, int nWidth, int nHeight, int nRowBytes,
            const BYTE* pMask, int n, IProgressBar* pProgress) {
  const T* pIn = reinterpret_cast<const T*>(pInBytes);
  T* pOut = reinterpret_cast<T*>(pOutBytes);
  const ptrdiff_t nStride = nRowBytes / static_cast<ptrdiff_t>(sizeof(T));
  const std::vector<ptrdiff_t> offsets = ElementOffsets<T>(pMask, n, nStride);
  const int h = n / 2;
  const int h2 = h / 2;
  // The quick nine-point test of 8-bit canvases rejects most pixels before the element is tried.
  const bool bQuick = sizeof(T) == 1;
  // The ends and midpoints of the horizontal and vertical arms; for n = 7 they lie 3 and 1 pixels
  // out. On 8-bit canvases these points must be set even where the element has a zero.
  const ptrdiff_t quick[8] = {-h, h, -h * nStride, h * nStride, -h2, h2, -h2 * nStride, h2 * nStride};
  const int nRows = nHeight - 2 * h;
  // Keeps the steps below 100: 474 rows give 4, so the bar moves after every fifth row, 94 times;
  // under 100 rows it moves after each.
  const int nRowsPerStep = nRows / 100;
  int nSinceStep = 0;
  if (bQuick && pProgress) pProgress->SetPos(0);
  // Staying h pixels away from each side keeps every offset inside the canvas without a test per
  // pixel; the band left out is not written.
  for (int y = h; y < nHeight - h; ++y) {
    const T* pRow = pIn + y * nStride;
    T* pOutRow = pOut + y * nStride;
    for (int x = h; x < nWidth - h; ++x) {
      const T* p = pRow + x;
      // The centre must be set even if the element has a zero there.
      if (!*p) continue;
      bool bSet = true;
      if (bQuick)
        for (ptrdiff_t d : quick)
          if (!p[d]) { bSet = false; break; }
      if (bSet)
        for (ptrdiff_t d : offsets)
          if (!p[d]) { bSet = false; break; }
      if (bSet) pOutRow[x] = 1;
    }
    if (bQuick && pProgress && ++nSinceStep > nRowsPerStep) {
      pProgress->StepIt();
      nSinceStep = 0;
    }
  }
}

// Sets a pixel to 1 as soon as one pixel under the element is set. As in ErodeT, the output must
// start cleared and a band of n / 2 pixels along the sides is not written.
void DilateT(const BYTE* pInBytes, BYTE* pOutBytes, int nWidth, int nHeight, int nRowBytes,
             const BYTE* pMask, int n) {
  const DWORD* pIn = reinterpret_cast<const DWORD*>(pInBytes);
  DWORD* pOut = reinterpret_cast<DWORD*>(pOutBytes);
  const ptrdiff_t nStride = nRowBytes / 4;
  const std::vector<ptrdiff_t> offsets = ElementOffsets<DWORD>(pMask, n, nStride);
  const int h = n / 2;
  for (int y = h; y < nHeight - h; ++y) {
    const DWORD* pRow = pIn + y * nStride;
    DWORD* pOutRow = pOut + y * nStride;
    for (int x = h; x < nWidth - h; ++x) {
      const DWORD* p = pRow + x;
      for (ptrdiff_t d : offsets)
        if (p[d]) { pOutRow[x] = 1; break; }
    }
  }
}

}  // namespace

// Only erosion has a loop for 8-bit pixels; DilateT reads 32-bit ones, so everything that dilates
// has to pass false here.
BOOL CDibBase::CheckMorph(const BYTE* pMask, int n, bool bAllowByte) const {
  if (!m_pBits || !pMask || n <= 0) return FALSE;
  return m_nBitCount == 32 || (bAllowByte && m_nBitCount == 8);
}

void CDibBase::ErodeRows(const BYTE* pIn, BYTE* pOut, const BYTE* pMask, int n, IProgressBar* pProgress) const {
  if (m_nBitCount == 8)
    ErodeT<BYTE>(pIn, pOut, m_nWidth, m_nHeight, RowBytes(), pMask, n, pProgress);
  else
    ErodeT<DWORD>(pIn, pOut, m_nWidth, m_nHeight, RowBytes(), pMask, n, nullptr);
}

void CDibBase::DilateRows(const BYTE* pIn, BYTE* pOut, const BYTE* pMask, int n) const {
  DilateT(pIn, pOut, m_nWidth, m_nHeight, RowBytes(), pMask, n);
}

BOOL CDibBase::Erode(const BYTE* pMask, int n, BYTE* pOutput, IProgressBar* pProgress) {
  if (!CheckMorph(pMask, n, true)) return FALSE;
  // With a buffer from the caller the canvas itself stays unchanged. The buffer needs the canvas's
  // row layout and size, and has to be cleared, as only ones are written to it.
  if (pOutput) {
    ErodeRows(m_pBits, pOutput, pMask, n, pProgress);
    return TRUE;
  }
  BYTE* pWork = WorkBuffer();
  if (!pWork) return FALSE;
  ErodeRows(m_pBits, pWork, pMask, n, pProgress);
  // The whole buffer replaces the canvas, so the untouched band along the sides becomes 0 and set
  // pixels become 1.
  std::memcpy(m_pBits, pWork, static_cast<size_t>(m_nImageSize));
  return TRUE;
}

BOOL CDibBase::Dilate(const BYTE* pMask, int n) {
  if (!CheckMorph(pMask, n, false)) return FALSE;
  BYTE* pWork = WorkBuffer();
  if (!pWork) return FALSE;
  DilateRows(m_pBits, pWork, pMask, n);
  std::memcpy(m_pBits, pWork, static_cast<size_t>(m_nImageSize));
  return TRUE;
}

BOOL CDibBase::MorphOpen(const BYTE* pMask, int n) {
  if (!CheckMorph(pMask, n, false)) return FALSE;
  BYTE* pWork = WorkBuffer();
  if (!pWork) return FALSE;
  ErodeRows(m_pBits, pWork, pMask, n, nullptr);
  // The eroded image is now in the work buffer, so the canvas can take the second step directly.
  // It must be cleared first, or old pixels would remain among the dilated ones.
  std::memset(m_pBits, 0, static_cast<size_t>(m_nImageSize));
  DilateRows(pWork, m_pBits, pMask, n);
  return TRUE;
}

// Dilates into the work buffer, then erodes back into the cleared canvas. The dilated image has an
// empty band along its sides, so pixels whose element reaches into that band are lost.
BOOL CDibBase::MorphClose(const BYTE* pMask, int n) {
  if (!CheckMorph(pMask, n, false)) return FALSE;
  BYTE* pWork = WorkBuffer();
  if (!pWork) return FALSE;
  DilateRows(m_pBits, pWork, pMask, n);
  std::memset(m_pBits, 0, static_cast<size_t>(m_nImageSize));
  ErodeRows(pWork, m_pBits, pMask, n, nullptr);
  return TRUE;
}

namespace {

// Transitions from 0 to 1 once around the eight neighbours of W[r][c].
int Transitions(const DWORD W[4][4], int r, int c) {
  // The neighbours counter-clockwise from the one above, which is repeated at the end to close the
  // circle. The pixels must be exactly 0 or 1, and r and c must be 1 or 2 to stay inside the
  // window.
  const DWORD ring[9] = {W[r - 1][c], W[r - 1][c - 1], W[r][c - 1], W[r + 1][c - 1], W[r + 1][c],
                         W[r + 1][c + 1], W[r][c + 1], W[r - 1][c + 1], W[r - 1][c]};
  int nCount = 0;
  for (int i = 0; i < 8; ++i)
    if (ring[i] == 0 && ring[i + 1] == 1) ++nCount;
  return nCount;
}

// Decides on the centre pixel W[2][2] from its eight neighbours and from the surroundings of the
// pixels above it and to its left.
bool Deletable(const DWORD W[4][4]) {
  const DWORD nSum = W[1][1] + W[1][2] + W[1][3] + W[2][1] + W[2][3] + W[3][1] + W[3][2] + W[3][3];
  // With fewer than two set neighbours the pixel is a line end or a lone dot, with more than six
  // it lies inside a shape; both stay.
  if (nSum < 2 || nSum > 6) return false;
  // One transition means the set neighbours form a single run, so taking the pixel out doesn't
  // break a connection.
  if (Transitions(W, 2, 2) != 1) return false;
  // Keeps one row of a horizontal line two pixels thick. The lower pixel has set ones above, left
  // and right, and the one above has a single transition, so it stays while the upper row goes.
  // Without this both rows would vanish in one pass.
  if (W[1][2] * W[2][1] * W[2][3] != 0 && Transitions(W, 1, 2) == 1) return false;
  // The same guard for vertical lines, looking at the pixel to the left.
  return W[1][2] * W[2][1] * W[3][2] == 0 || Transitions(W, 2, 1) != 1;
}

}  // namespace

// One thinning pass over the band two pixels in from the left and top and three from the right
// and bottom; returns the number of pixels deleted.
int CDibBase::ThinPass(const BYTE* pInBytes, BYTE* pOutBytes) const {
  const DWORD* pIn = reinterpret_cast<const DWORD*>(pInBytes);
  DWORD* pOut = reinterpret_cast<DWORD*>(pOutBytes);
  const ptrdiff_t nStride = RowBytes() / 4;
  int nDeleted = 0;
  for (int y = 2; y <= m_nHeight - 3; ++y) {
    for (int x = 2; x <= m_nWidth - 3; ++x) {
      if (pIn[y * nStride + x] != 1) continue;
      DWORD W[4][4];
      // The window reaches two pixels up and left but one down and right, since Deletable also
      // looks around the pixels above and to the left of the centre.
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) W[r][c] = pIn[(y - 2 + r) * nStride + (x - 2 + c)];
      if (Deletable(W)) {
        ++nDeleted;
      } else {
        pOut[y * nStride + x] = 1;
      }
    }
  }
  return nDeleted;
}

// Repeats passes between canvas and work buffer until one deletes nothing. The passes write only
// inside the inner band, so set pixels along the sides are lost, and a canvas under 5 pixels
// either way comes out empty.
BOOL CDibBase::Thin() {
  if (!m_pBits || m_nBitCount != 32) return FALSE;
  BYTE* pWork = WorkBuffer();
  if (!pWork) return FALSE;
  DWORD* pPixels = reinterpret_cast<DWORD*>(m_pBits);
  const size_t nWords = static_cast<size_t>(m_nImageSize) / 4;
  // Deletable adds up the pixels and Transitions compares them with 1, so any other non-zero value
  // would break both.
  for (size_t i = 0; i < nWords; ++i)
    if (pPixels[i]) pPixels[i] = 1;
  int nPasses = 0;
  for (;;) {
    const bool bFromBits = nPasses % 2 == 0;
    BYTE* pIn = bFromBits ? m_pBits : pWork;
    BYTE* pOut = bFromBits ? pWork : m_pBits;
    // The first output is the work buffer, which WorkBuffer has just cleared; later outputs still
    // hold the image from two passes back.
    if (nPasses > 0) std::memset(pOut, 0, static_cast<size_t>(m_nImageSize));
    ++nPasses;
    if (ThinPass(pIn, pOut) == 0) break;
  }
  // After an odd number of passes the last output is the work buffer: three passes go canvas to
  // buffer, back, and to buffer again.
  if (nPasses % 2 == 1) std::memcpy(m_pBits, pWork, static_cast<size_t>(m_nImageSize));
  // The result is 0 and 255, unlike erosion and dilation, which leave 0 and 1.
  for (size_t i = 0; i < nWords; ++i)
    if (pPixels[i]) pPixels[i] = 255;
  return TRUE;
}

// Clears the pixels whose left, right, upper and lower neighbours are all set, so a solid 5 by 5
// block keeps its ring of 16. Tests read the copy and clears go to the canvas, so one clear can't
// affect the next test. Pixels on the canvas's own border are never cleared.
template <typename Pixel>
void CDibBase::ClearInnerPixels(const BYTE* pWork) {
  // There is no inner pixel, and a row one pixel wide has no second one to read below.
  if (m_nWidth < 3) return;
  const ptrdiff_t nRow = RowBytes();
  for (int y = 1; y <= m_nHeight - 2; ++y) {
    const auto* pAbove = reinterpret_cast<const Pixel*>(pWork + (y - 1) * nRow);
    const auto* pIn = reinterpret_cast<const Pixel*>(pWork + y * nRow);
    const auto* pBelow = reinterpret_cast<const Pixel*>(pWork + (y + 1) * nRow);
    auto* pOut = reinterpret_cast<Pixel*>(m_pBits + y * nRow);
    // The row's three pixels around x slide along it, each read once; the pixels above and
    // below are read only under three set ones.
    Pixel left = pIn[0];
    Pixel here = pIn[1];
    for (int x = 1; x <= m_nWidth - 2; ++x) {
      const Pixel right = pIn[x + 1];
      if (left != 0 && here != 0 && right != 0 && pAbove[x] != 0 && pBelow[x] != 0) pOut[x] = 0;
      left = here;
      here = right;
    }
  }
}

BOOL CDibBase::ExtractEdge() {
  if (!m_pBits || (m_nBitCount != 8 && m_nBitCount != 16 && m_nBitCount != 32)) return FALSE;
  BYTE* pWork = WorkBuffer();
  if (!pWork) return FALSE;
  // The copy replaces the zeros of WorkBuffer. Remaining edge pixels keep their own values, as the
  // canvas is only cleared in places.
  std::memcpy(pWork, m_pBits, static_cast<size_t>(m_nImageSize));
  if (m_nBitCount == 8) ClearInnerPixels<std::uint8_t>(pWork);
  if (m_nBitCount == 16) ClearInnerPixels<std::uint16_t>(pWork);
  if (m_nBitCount == 32) ClearInnerPixels<std::uint32_t>(pWork);
  return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Raw canvas files: width, height (int32), bit count (byte), image size (int32), pixel memory.

BOOL CDibBase::SaveRawFile(const char* pszPath) {
  // An empty canvas is not written. Otherwise the file is the 13-byte header plus the pixels: 100
  // by 50 at 8 bits makes 5013 bytes.
  if (!pszPath || m_nImageSize == 0 || !m_pBits) return FALSE;
  std::vector<BYTE> header(kRawHeader);
  PutLE(&header[0], static_cast<DWORD>(m_nWidth), 4);
  PutLE(&header[4], static_cast<DWORD>(m_nHeight), 4);
  header[8] = static_cast<BYTE>(m_nBitCount);
  PutLE(&header[9], static_cast<DWORD>(m_nImageSize), 4);
  return WriteWholeFile(pszPath, header, m_pBits, static_cast<size_t>(m_nImageSize));
}

BOOL CDibBase::LoadRawFile(const char* pszPath) {
  if (!pszPath) return FALSE;
  CFilePtr f = OpenImageFile(pszPath);
  if (!f) return FALSE;
  BYTE header[kRawHeader];
  if (std::fread(header, 1, kRawHeader, f.get()) != kRawHeader) return FALSE;
  const int nWidth = static_cast<int>(GetLE(&header[0], 4));
  const int nHeight = static_cast<int>(GetLE(&header[4], 4));
  const int nBitCount = header[8];
  const int nImageSize = static_cast<int>(GetLE(&header[9], 4));
  if (nWidth <= 0 || nHeight <= 0 || nImageSize <= 0 || nBitCount < 1 || nBitCount > 32) return FALSE;
  const long long nRow = RowSize(nWidth, nBitCount);
  // The stored size has to be exactly the one the padded rows give, so 10 by 2 pixels at 24 bits
  // must state 64, not 60.
  if (nRow * nHeight != nImageSize) return FALSE;
  // The pixel memory must really be there before the canvas is made for it.
  if (FileSize(f.get()) < kRawHeader + static_cast<long long>(nImageSize)) return FALSE;
  // The first step that touches the canvas; every refusal above leaves the old image in place.
  if (!Create(nWidth, nHeight, nBitCount)) return FALSE;
  return std::fread(m_pBits, 1, static_cast<size_t>(nImageSize), f.get()) == static_cast<size_t>(nImageSize);
}

// ---------------------------------------------------------------------------------------------
// BMP files.

BOOL CDibBase::LoadBmpFile(const CString& sPath) {
  // Unlike LoadRawFile this drops the old image at once, so a file that is refused leaves an empty
  // canvas.
  Destroy();
  CFilePtr f = OpenImageFile(sPath);
  if (!f) return FALSE;
  BYTE fileHeader[kBmpFileHeader];
  if (std::fread(fileHeader, 1, kBmpFileHeader, f.get()) != kBmpFileHeader) return FALSE;
  if (GetLE(fileHeader, 2) != 0x4D42) return FALSE;
  // Room for the info header, 256 colours and one more word. A short read is fine for small images
  // as long as the 40 header bytes are there; the rest stays zero.
  BYTE info[kBmpInfoHeader + 4 * kPaletteEntries + 4] = {};
  const size_t nInfo = std::fread(info, 1, sizeof(info), f.get());
  if (nInfo < kBmpInfoHeader) return FALSE;
  const int nWidth = static_cast<int>(GetLE(&info[4], 4));
  // Held in 64 bits so that the lowest 32-bit value can be negated; it is refused below. The sign
  // is dropped and the rows are read in file order.
  const long long nSignedHeight = static_cast<int>(GetLE(&info[8], 4));
  const int nHeight = static_cast<int>(nSignedHeight < 0 ? -nSignedHeight : nSignedHeight);
  const int nBitCount = static_cast<int>(GetLE(&info[14], 2));
  const DWORD dwCompression = GetLE(&info[16], 4);
  const DWORD dwClrUsed = GetLE(&info[32], 4);
  if (nSignedHeight == INT32_MIN || !SetGeometry(nWidth, nHeight, nBitCount)) return FALSE;

  long long nColors = dwClrUsed;
  // Zero used colours stands for a full table: 256 entries at 8 bits put the pixels at 14 + 40 +
  // 1024 = 1078.
  if (nBitCount <= 8 && dwClrUsed == 0) nColors = 1LL << nBitCount;
  // Compression 3 stores three colour masks of 4 bytes after the header, which moves the pixels
  // from 54 to 66 when no colours are listed.
  if (nBitCount > 8 && dwCompression == 3) nColors += 3;
  const long long nOffset = kBmpFileHeader + kBmpInfoHeader + 4 * nColors;
  // A file that ends before its pixels do is refused before the canvas is made for it.
  if (FileSize(f.get()) < nOffset + m_nImageSize) {
    Destroy();
    return FALSE;
  }
  if (nBitCount == 8) {
    COLORREF* pPalette = Palette();
    for (int i = 0; i < kPaletteEntries; ++i)
      pPalette[i] = SwapRedBlue(GetLE(&info[kBmpInfoHeader + 4 * i], 4));
  }
  // Comes after the palette is filled, because CDib copies the colours into the section when it
  // makes it.
  if (!CreateBitmap()) {
    Destroy();
    return FALSE;
  }
  if (std::fseek(f.get(), static_cast<long>(nOffset), SEEK_SET) != 0 ||
      std::fread(m_pBits, 1, static_cast<size_t>(m_nImageSize), f.get()) != static_cast<size_t>(m_nImageSize)) {
    Destroy();
    return FALSE;
  }
  return TRUE;
}

BOOL CDibBase::SaveBmpFile(const CString& sPath) {
  if (!m_pBits) return FALSE;
  const bool bPalette = m_nBitCount == 8;
  const DWORD dwHeaderBytes = kBmpInfoHeader + (bPalette ? 4 * kPaletteEntries : 0);
  // The vector starts zeroed, so fields not written below, compression among them, are 0, meaning
  // plain pixels.
  std::vector<BYTE> header(kBmpFileHeader + dwHeaderBytes);
  BYTE* p = header.data();
  PutLE(p, 0x4D42, 2);
  PutLE(p + 2, kBmpFileHeader + dwHeaderBytes + static_cast<DWORD>(m_nImageSize), 4);
  PutLE(p + 10, kBmpFileHeader + dwHeaderBytes, 4);
  BYTE* pInfo = p + kBmpFileHeader;
  PutLE(pInfo, kBmpInfoHeader, 4);
  PutLE(pInfo + 4, static_cast<DWORD>(m_nWidth), 4);
  PutLE(pInfo + 8, static_cast<DWORD>(m_nHeight), 4);
  PutLE(pInfo + 12, 1, 2);
  PutLE(pInfo + 14, static_cast<DWORD>(m_nBitCount), 2);
  PutLE(pInfo + 20, static_cast<DWORD>(m_nImageSize), 4);
  PutLE(pInfo + 32, bPalette ? kPaletteEntries : 0, 4);
  if (bPalette) {
    // Without a palette of its own the canvas is written with the colours it shows on screen.
    const std::vector<COLORREF> table = ColorTable();
    for (int i = 0; i < kPaletteEntries; ++i)
      PutLE(pInfo + kBmpInfoHeader + 4 * i, SwapRedBlue(m_pPalette ? m_pPalette[i] : table[static_cast<size_t>(i)]), 4);
  }
  return WriteWholeFile(sPath, header, m_pBits, static_cast<size_t>(m_nImageSize));
}

// ---------------------------------------------------------------------------------------------
// Archives. The pixel memory is allocated only once the archive is known to hold it.

BOOL CDibBase::Serialize(CArchive& ar) {
  UINT nVersion = kArchiveVersion;
  if (!ICorekit::Serialize_Version(ar, kArchiveVersion, nVersion)) return FALSE;
  if (ar.IsLoading()) return LoadRecord(ar, nVersion);
  // The flag tells LoadRecord whether 256 colours follow; a canvas that shows default colours
  // stores none.
  const BYTE bPalette = m_nBitCount == 8 && m_pPalette ? 1 : 0;
  // LoadRecord reads these fields in the same order and widths, so a change here needs a new
  // version there. An empty canvas writes zeros and no pixels.
  ar << m_nWidth << m_nHeight << static_cast<DWORD>(m_nBitCount) << static_cast<DWORD>(m_nImageSize) << bPalette;
  if (bPalette) ar.Write(m_pPalette, sizeof(COLORREF) * kPaletteEntries);
  if (m_nWidth > 0 && m_nHeight > 0) ar.Write(m_pBits, static_cast<UINT>(m_nImageSize));
  return TRUE;
}

BOOL CDibBase::LoadRecord(CArchive& ar, UINT nVersion) {
  Destroy();
  int nWidth = 0;
  int nHeight = 0;
  DWORD dwBitCount = 0;
  DWORD dwImageSize = 0;
  ar >> nWidth >> nHeight >> dwBitCount >> dwImageSize;
  // Version 0 records have no palette flag; reading one would take the first pixel byte for it.
  if (nVersion >= 1) {
    BYTE bPalette = 0;
    ar >> bPalette;
    if (bPalette) {
      // Read into a local array first, so a record that ends early can't leave the palette half
      // replaced.
      COLORREF palette[kPaletteEntries];
      if (ar.Read(palette, sizeof(palette)) != sizeof(palette)) return FALSE;
      std::memcpy(Palette(), palette, sizeof(palette));
    }
  }
  // A record of an empty canvas is valid and loads as one.
  if (nWidth <= 0 || nHeight <= 0) return TRUE;
  if (dwBitCount < 1 || dwBitCount > 32) return FALSE;
  // The order matters: SetGeometry works out the image size that is compared with the stored one,
  // and CanHold has to agree before CreateBitmap allocates.
  if (!SetGeometry(nWidth, nHeight, static_cast<int>(dwBitCount)) || static_cast<DWORD>(m_nImageSize) != dwImageSize ||
      !ar.CanHold(dwImageSize, 1) || !CreateBitmap()) {
    Destroy();
    return FALSE;
  }
  if (ar.Read(m_pBits, dwImageSize) == dwImageSize) return TRUE;
  Destroy();
  return FALSE;
}

// Takes the first line of the settings file at each call. A missing file, text that isn't a number
// or a value outside 1 to 100 gives 85.
int CDibBase::GetJpegQuality() {
  constexpr int kDefaultQuality = 85;
  CTextLineFile file;
  CString sLine;
  if (!file.Open(ICorekit::GetAppPath() + "/jpgquality") || !file.ReadLine(sLine)) return kDefaultQuality;
  int nQuality = 0;
  if (CNumberScan::Int(sLine.GetString(), nQuality, 1, 100) != NUMBER_OK) return kDefaultQuality;
  return nQuality;
}

// The JPEG data lies in the archive's file itself, between the size word and whatever the
// archive writes next: the archive is flushed so that the file stands right behind the size.
BOOL CDibBase::SerializeJpeg(CArchive& ar) {
  UINT nVersion = kJpegVersion;
  if (!ICorekit::Serialize_Version(ar, kJpegVersion, nVersion)) return FALSE;
  if (ar.IsStoring()) {
    const int nQuality = GetJpegQuality();
    int nSize = 0;
    // This first run has no file and only finds the size, which must stand before the data. The
    // second run uses the same quality, so that it writes the same number of bytes.
    if (!Jpeg_SaveToFile(nullptr, this, nQuality, &nSize)) return FALSE;
    ar << static_cast<DWORD>(nSize);
    ar.Flush();
    return Jpeg_SaveToFile(ar.GetFile(), this, nQuality, nullptr) != 0;
  }
  DWORD dwSize = 0;
  ar >> dwSize;
  // Compared while still unsigned, so a huge size can't turn negative in the cast to int below.
  if (dwSize > static_cast<DWORD>(kMaxImageSize) || !ar.CanHold(dwSize, 1)) return FALSE;
  ar.Flush();
  return Jpeg_ReadFromFile(ar.GetFile(), static_cast<int>(dwSize), this) != 0;
}
