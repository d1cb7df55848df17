// CHpglImport: the pen-plotter reader. Plotter units become mils over the scale divisors, pen
// strokes become lines with the pen's round aperture, circles and arcs become arcs, filled
// rectangles surfaces and labels texts. Run into an ExtentProbe, the same parser tells whether
// a file is HP-GL.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>
#include <common/QvUnknown.h>
#include <inlet/IImportHPGL.h>

#include <vector>

class CFile;
class CBlockFileReader;

class CHpglImport : public IQvUnknownImpl<IImportHPGL> {
public:
  int Import(const char* pszFileName, IImageInput* pImage) override;
  int Import2(const char* pszFileName, IImageInput* pImage) override { return Import(pszFileName, pImage); }
  BOOL Identify(const char* pszFileName, int* pUnused, IProgressBar* pProgress) override;

  /// Reads the file: 0 read (or, probing, HP-GL), 1 cannot be opened, 2 not HP-GL (probing).
  int ReadFile(const char* pszFileName, bool bProbing, IImageInput* pImage);
  /// Runs one command with its parameter text; false when it is unknown or cannot use them.
  bool Execute(const CString& mnemonic, CString parameters);

  /// The pen and plotter state a read starts with.
  void Reset();

  IImageInput* m_pImage = nullptr;
  POINT m_pos{0, 0};
  int m_nPenCode = 10;
  CString m_sFileName;
  char m_cTerminator = 0x03;
  bool m_bPenDown = false;
  /// Set by PR, cleared by PA: PU and PD read their points in the mode the last of them set.
  bool m_bRelative = false;
  double m_fDivisorX = 1.016;
  double m_fDivisorY = 1.016;
  double m_fScRangeX = 0.0;
  double m_fScRangeY = 0.0;
  double m_fIpRangeX = 0.0;
  double m_fIpRangeY = 0.0;
  LONG m_nCharWidth = 2000;
  LONG m_nCharHeight = 5000;
  int m_nLabelAngle = 0;

private:
  /// Skips the device-control sequences at the start; true when there was at least one.
  static bool SkipDeviceControl(CFile& file);
  int ReadCommands(CBlockFileReader& reader, ULONGLONG nChunk, bool bProbing);
  /// Skips to the next command's first letter, passing over escape sequences inside the file
  /// (ESC "." and a letter, ESC "%" digits and a letter, as printer drivers switch modes).
  static bool ReadToMnemonic(CBlockFileReader& reader, CString& skipped);
  static bool EndsInEscape(const CString& skipped);
  bool ReadParameters(CBlockFileReader& reader, const CString& mnemonic, CString& parameters);
  /// Refuses a file whose text was cut at the reader's bound, naming the line of the cut.
  int RefuseCutFile(const CBlockFileReader& reader, bool bProbing);

  /// A coordinate in board units; false when it leaves the 32-bit range.
  bool CoordX(double fValue, LONG& nBoard);
  bool CoordY(double fValue, LONG& nBoard);
  bool Coord(double fValue, double fDivisor, LONG& nBoard);
  /// A size in cm or mm in board units; false off the range or below 0.
  bool Size(double fValue, UINT nUnit, LONG& nBoard);
  /// The point list of the numbers; an empty list is the current position. False for an odd
  /// count, a value off the range or, relative, a sum off the range.
  bool PointList(const CString& text, bool bRelative, std::vector<POINT>& points);
  /// The first two numbers; false when there are fewer.
  static bool NumberPair(const CString& text, double& fFirst, double& fSecond);

  bool Plot(const CString& text, bool bRelative);
  bool Circle(const CString& text);
  bool Arc(const CString& text, bool bRelative);
  bool Rectangle(const CString& text, bool bRelative, bool bFilled);
  bool SelectPen(const CString& text);
  /// Defines the pen's round aperture and selects the code the image took.
  bool DefinePen(LONG nWidth, int nDCode);
  bool PenWidth(const CString& text);
  bool DefineTerminator(const CString& text);
  bool Direction(const CString& text);
  bool CharacterSize(const CString& text);
  bool ScaleRanges(const CString& text, double& fRangeX, double& fRangeY, bool bPairs);
  /// False, divisors kept, when the ranges give no usable divisor.
  bool RecomputeDivisors();
};
