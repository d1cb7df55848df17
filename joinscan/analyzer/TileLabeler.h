// CTileLabeler: labels the copper of one tile canvas by scan-line flood fill. Pixels hold 0 for
// no copper, k > 0 for the unlabelled object k, and the complement of the label once labelled
// (label 0 is -1). Labels that meet are merged in the label table; the first label that reaches
// an object becomes the object's first label.
#pragma once

#include <base/WinTypes.h>

#include <cstdint>
#include <vector>

class CLabelTable;

class CTileLabeler {
public:
  CTileLabeler(CLabelTable& labels) : m_labels(labels) {}

  void SetCanvas(LONG* pBits, int nWidth, int nHeight) {
    m_pBits = pBits;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
  }
  /// Takes every pixel with its top bit set for no copper (it would read as a label: it is
  /// outside the contract) and notes the blocks of the canvas that hold anything. Comes before
  /// the seams and the labelling of every tile drawn.
  void Clean();
  /// Puts 0 into the blocks Clean found anything in, when they are fewer than half, and says
  /// whether it did: the whole canvas is 0 then, since labelling only labels or empties pixels.
  bool ClearSparse();
  /// The first-label array of the layer (n + 1 entries); objects above n are not recorded.
  void SetObjects(int* pFirstLabels, int nObjects) {
    m_pFirst = pFirstLabels;
    m_nObjects = nObjects;
  }
  /// With a list given, every object whose first label this labeler sets is appended to it.
  void SetFirstList(std::vector<int>* pTouched) { m_pTouched = pTouched; }
  /// Brings in the labels of the neighbouring tiles over the pixel lines the canvas shares with
  /// them: column 0 is exchanged with pLeft (h entries; null for the first column) and memory
  /// row h - 1 with pTop (w entries; null for the first row), except that a corner labelled from
  /// the left keeps its label and leaves its raw value in pTop[0]. Afterwards the buffers hold
  /// the raw values drawn there.
  void ExchangeSeams(LONG* pLeft, LONG* pTop);
  /// Labels the copper that the seams reach with the seams' labels, then the rest with new ones.
  void LabelTile(const LONG* pLeft, const LONG* pTop);
  /// The label at (x, y), or when that pixel is empty the disc search of radius R around it; -1
  /// for a point outside the canvas or nothing found.
  int LabelAt(POINT pt, int nRadius) const;
  /// Fills the region of the unlabelled pixel (x, y) with a label.
  void Fill(int x, int y, int nLabel);
  /// Every pixel still unlabelled, in memory order, starts a fill with a new label.
  void LabelRest();
  /// The label of the sixth copper pixel read in the disc of radius R around (cx, cy), -1 when
  /// fewer than six are read.
  int DiscSearch(int cx, int cy, int nRadius) const;

  static int LabelOf(LONG v) { return static_cast<int>(~v); }
  static LONG PixelOf(int nLabel) { return ~static_cast<LONG>(nLabel); }

private:
  // A point to fill from, with the run it was found from (row -1: none).
  struct Seed {
    int x, y;
    int nParentY, nParentLeft, nParentRight;
  };
  /// An object pixel met by a fill: the object's first label when it has none yet.
  void NoteObject(LONG v, int nLabel, LONG& nPrevious);
  /// Asks the caches for the rows the seed's run reads next and for the next seed's row.
  void PrefetchAround(const Seed& seed) const;
  /// A pixel that stops a fill: a pixel of another label joins the two labels.
  void MeetBlock(LONG v, int nLabel);
  /// Labels the run of row pRow from x on, rightwards (kStep 1) or leftwards (-1); returns the
  /// column that ended it (-1 or the width at the tile's edge).
  template <int kStep>
  int FillRun(LONG* pRow, int x, int nLabel, LONG& nPrevious);
  /// Pushes the right end of every unblocked stretch of row y over [xl, xr), the run just filled.
  void ScanNeighbourRow(int y, int xl, int xr, int nLabel, const Seed& parent);
  /// The same over [x0, x1), pushing seeds whose parent is the run [xl, xr).
  void ScanStretches(int y, int x0, int x1, int nLabel, int xl, int xr);
  /// Counts the copper pixels of row y over [x0, x1]; returns the label of the sixth.
  int CountSpan(int y, int x0, int x1, int& nCount) const;
  /// Clean for row y.
  void CleanRow(int y);
  /// Calls fn(x) for the first column of every block of row y that Clean found anything in.
  template <class Fn>
  void ForEachOccupied(int y, Fn fn) const;
  /// Every unlabelled pixel of the block from column x of row y starts a fill with a new label.
  void LabelBlock(int y, int x);

  CLabelTable& m_labels;
  LONG* m_pBits = nullptr;
  int m_nWidth = 0;
  int m_nHeight = 0;
  int* m_pFirst = nullptr;
  int m_nObjects = 0;
  std::vector<Seed> m_stack;
  int m_nRunY = -1;  // row of the run being scanned around
  // One bit per block of kBlock pixels, m_nWords words a row: set where Clean found anything.
  std::vector<uint64_t> m_occupied;
  int m_nWords = 0;
  size_t m_nOccupied = 0;
  std::vector<int>* m_pTouched = nullptr;
};
