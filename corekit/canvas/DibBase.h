// CDibBase: the pixel bookkeeping of a canvas and every operation that works on its pixel memory
// (fills, palettes, morphology, files and archives); the subclasses only allocate the memory.
#pragma once

#include <common/QvUnknown.h>
#include <corekit/IDib.h>

#include <vector>

class CDibBase : public IQvUnknownImpl<IDib> {
public:
  CDibBase() = default;
  ~CDibBase() override;

  BOOL Create(int nWidth, int nHeight, int nBitCount) override;
  CSize GetSize() override;
  BYTE* GetBits(DWORD* pSize) override;
  BOOL SaveRawFile(const char* pszPath) override;
  void Fill(DWORD dwValue) override;
  void Destroy() override;
  BOOL Erode(const BYTE* pMask, int n, BYTE* pOutput, IProgressBar* pProgress) override;
  BOOL Dilate(const BYTE* pMask, int n) override;
  BOOL MorphOpen(const BYTE* pMask, int n) override;
  BOOL MorphClose(const BYTE* pMask, int n) override;
  BOOL Thin() override;
  BOOL ExtractEdge() override;
  BOOL LoadRawFile(const char* pszPath) override;
  int GetBitCount() override;
  BOOL LoadBmpFile(const CString& sPath) override;
  BOOL SaveBmpFile(const CString& sPath) override;
  void FlipVertical(int nUnused, BOOL bFlip) override;
  BOOL Serialize(CArchive& ar) override;
  DWORD GetPaletteEntry(int nIndex) override;
  void SetLayerPalette(const COLORREF* pColors, int nCount) override;
  BOOL SerializeJpeg(CArchive& ar) override;
  void SetPaletteEntry(int nIndex, COLORREF cr) override;

  /// Bytes per row for a width and depth: whole 32-bit words; -1 when out of range.
  static long long RowSize(int nWidth, int nBitCount);
  /// The colour a painted canvas shows for an index when it has no palette.
  static COLORREF DefaultColor(int nIndex);
  /// The colour table a bitmap of the current depth gets: entry 0 black, then the palette or the
  /// default colours; empty above 8 bits.
  std::vector<COLORREF> ColorTable() const;
  /// The JPEG quality of SerializeJpeg: the first line of "jpgquality" in the program folder
  /// when it holds 1 to 100, else 85.
  static int GetJpegQuality();

  /// The largest image a canvas takes, in bytes: sizes are kept in 32-bit signed integers.
  static constexpr long long kMaxImageSize = 0x7FFFFFFF;

protected:
  /// Allocates the pixel memory for the recorded width, height, depth and image size.
  virtual BOOL CreateBitmap() = 0;
  /// Frees the pixel memory (and anything that owns it) and nulls the bits.
  virtual void FreeBitmap() = 0;

  /// Records the geometry; FALSE when it is out of range or too large.
  BOOL SetGeometry(int nWidth, int nHeight, int nBitCount);
  COLORREF* Palette();
  BYTE* WorkBuffer();
  int RowBytes() const { return m_nHeight > 0 ? m_nImageSize / m_nHeight : 0; }

  BYTE* m_pBits = nullptr;
  int m_nImageSize = 0;
  int m_nBitCount = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;

private:
  BOOL CheckMorph(const BYTE* pMask, int n, bool bAllowByte) const;
  void ErodeRows(const BYTE* pIn, BYTE* pOut, const BYTE* pMask, int n, IProgressBar* pProgress) const;
  void DilateRows(const BYTE* pIn, BYTE* pOut, const BYTE* pMask, int n) const;
  int ThinPass(const BYTE* pIn, BYTE* pOut) const;
  /// Clears every set pixel whose four neighbours (read from pWork, the pixels as they were)
  /// are all set: only the edges are left.
  template <typename Pixel>
  void ClearInnerPixels(const BYTE* pWork);
  BOOL LoadRecord(CArchive& ar, UINT nVersion);

  BYTE* m_pWork = nullptr;
  COLORREF* m_pPalette = nullptr;
};
