// ExtentProbe: the image a reader's identification parses into. It draws nothing; it records the
// extent of the coordinates, the D-codes defined, the range of circle sizes and the number format
// the parser sets, from which the reader judges the file.
#pragma once

#include <datainput/IImageInput.h>

#include <climits>
#include <vector>

class IProgressBar;

/// The board a file is expected to cover, in inches, and the size the closer unit reading is
/// measured against.
constexpr double kLowestBoardInch = 2.5;
constexpr double kHighestBoardInch = 25.0;
constexpr double kTypicalBoardInch = 7.0;

class ExtentProbe : public IImageInput {
public:
  explicit ExtentProbe(IProgressBar* pProgress);

  /// Restores the start format, the pending macro code, the extent and the size range; the
  /// defined D-codes stay.
  void Reset();
  /// No coordinate was seen.
  bool IsEmpty() const { return m_nMinX > m_nMaxX || m_nMinY > m_nMaxY; }

  int AddPad(POINT* pPos, int nDCode, int nPolarity) override;
  int AddLine(POINT* pFrom, POINT* pTo, int nDCode, int nPolarity) override;
  int AddArc(POINT* pCentre, LONG nRadius, float fStart, float fSweep, int nDCode, int nPolarity) override;
  int AddArc(POINT* pCentre, POINT* pStart, POINT* pEnd, int nDCode, int bClockwise, int nPolarity) override;
  int AddSurface(POINT* pPoints, int nCount, int nReserved, int nPolarity) override;
  int AddSurfaceVoid(POINT*, int, int) override { return 1; }
  int AddText(const char*, POINT*, LONG, LONG, int, int, UINT, UINT, int) override { return 1; }
  int ApertureDefine_Circle(LONG nDiameter, int nDCode) override;
  int ApertureDefine_Donut(LONG, LONG, int nDCode) override { return MarkDefined(nDCode); }
  int ApertureDefine_Rect(LONG, LONG, int nDCode) override { return MarkDefined(nDCode); }
  int ApertureDefine_Oblong(LONG, LONG, int nDCode) override { return MarkDefined(nDCode); }
  int ApertureDefine_RoundRect(LONG, LONG, LONG, int nDCode) override { return MarkDefined(nDCode); }
  void MacroApertureDefine_Begin(const char*, int nDCode) override { m_nPendingMacro = nDCode; }
  void MacroApertureDefine_End() override;
  int MacroApertureDefine_Circle(LONG, LONG, LONG, int) override { return 0; }
  int MacroApertureDefine_Rect(LONG, LONG, LONG, LONG, int) override { return 0; }
  int MacroApertureDefine_Poly(POINT*, int, int) override { return 0; }
  int MacroApertureDefine_Moire(LONG, LONG, LONG, LONG, LONG, int, LONG, LONG, double, int) override { return 0; }
  int MacroApertureDefine_Thermal(LONG, LONG, LONG, LONG, LONG, double, int) override { return 0; }
  int MacroApertureDefine_Line(POINT*, POINT*, LONG, int) override { return 0; }
  int MacroApertureDefine_Arc(POINT*, POINT*, POINT*, LONG, int) override { return 0; }
  void MacroApertureDefine_Features(const char*, int nDCode, IImageInput*) override;
  int IsApertureDefined(int nDCode) override;
  int IsCircleDCode(int) override { return 0; }
  void SetPos(int nPos) override;
  void StepIt() override;
  void SetBarText(const char* pszText) override;
  void Offset(POINT*) override {}
  void Mirror(int, int) override {}
  void Rotate(int) override {}
  void Scale(double, double) override {}
  LONG FormatValue(double fValue, UINT nUnit) override;
  void InputErrorLog(const char*) override {}
  void GetFileFormat(_FILE_FORMAT_INFO* pFormat) override { *pFormat = m_format; }
  void SetFileFormat(_FILE_FORMAT_INFO* pFormat) override { m_format = *pFormat; }
  int RotateMirrorAperture(int nDCode, float, bool, bool) override { return nDCode; }
  void PadToLines(CByteArray&) override {}
  void SetDCodeUndefinedSign(int) override {}
  void FillNegative() override {}

  _FILE_FORMAT_INFO m_format;
  int m_nPendingMacro = -1;
  std::vector<unsigned char> m_defined;
  IProgressBar* m_pProgress;
  int m_nMinX = INT_MAX;
  int m_nMinY = INT_MAX;
  int m_nMaxX = -INT_MAX;
  int m_nMaxY = -INT_MAX;
  int m_nMinSize = INT_MAX;
  int m_nMaxSize = -INT_MAX;

private:
  void Extend(const POINT& pt);
  int MarkDefined(int nDCode);
};
