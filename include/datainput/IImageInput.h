// IImageInput: one image being read by a photoplot reader. Coordinates and sizes are board units
// (1/100000 inch); polarity 1 adds material and 0 clears it. The slot order is fixed: readers
// built apart from the sink call it through this table.
#pragma once

#include <base/Array.h>
#include <base/WinTypes.h>
#include <datainput/FileFormatInfo.h>

class IImageInput {
public:
  /// A flash of the D-code at the position; returns 1.
  virtual int AddPad(POINT* pPos, int nDCode, int nPolarity) = 0;
  /// A stroke drawn with the D-code; returns 1.
  virtual int AddLine(POINT* pFrom, POINT* pTo, int nDCode, int nPolarity) = 0;
  /// An arc by centre, radius, start angle and sweep in degrees (negative sweep is clockwise).
  virtual int AddArc(POINT* pCentre, LONG nRadius, float fStart, float fSweep, int nDCode, int nPolarity) = 0;
  /// An arc about the centre from start to end; a start equal to the end is a full circle.
  virtual int AddArc(POINT* pCentre, POINT* pStart, POINT* pEnd, int nDCode, int bClockwise, int nPolarity) = 0;
  /// A filled surface bounded by the closed outline; it becomes the surface later voids cut.
  virtual int AddSurface(POINT* pPoints, int nCount, int nReserved, int nPolarity) = 0;
  /// A hole in the current surface; 0 when there is none.
  virtual int AddSurfaceVoid(POINT* pPoints, int nCount, int nReserved) = 0;
  virtual int AddText(const char* pszText, POINT* pPos, LONG nHeight, LONG nWeight, int nAngle, int nReserved,
                      UINT nHAlign, UINT nVAlign, int nPolarity) = 0;

  /// Standard apertures; a D-code of -1 reuses an equal one or takes the next free number.
  /// Each returns the D-code used.
  virtual int ApertureDefine_Circle(LONG nDiameter, int nDCode) = 0;
  virtual int ApertureDefine_Donut(LONG nOuter, LONG nInner, int nDCode) = 0;
  virtual int ApertureDefine_Rect(LONG nWidth, LONG nHeight, int nDCode) = 0;
  virtual int ApertureDefine_Oblong(LONG nWidth, LONG nHeight, int nDCode) = 0;
  virtual int ApertureDefine_RoundRect(LONG nWidth, LONG nHeight, LONG nCorner, int nDCode) = 0;

  /// A macro aperture: Begin, its primitives, then End defines it under the kept D-code.
  virtual void MacroApertureDefine_Begin(const char* pszName, int nDCode) = 0;
  virtual void MacroApertureDefine_End() = 0;
  virtual int MacroApertureDefine_Circle(LONG nX, LONG nY, LONG nDiameter, int nExposure) = 0;
  virtual int MacroApertureDefine_Rect(LONG nX, LONG nY, LONG nWidth, LONG nHeight, int nExposure) = 0;
  virtual int MacroApertureDefine_Poly(POINT* pPoints, int nCount, int nExposure) = 0;
  virtual int MacroApertureDefine_Moire(LONG nX, LONG nY, LONG nOuter, LONG nThickness, LONG nGap, int nRings,
                                        LONG nCrossLength, LONG nCrossThickness, double fRotation, int nExposure) = 0;
  virtual int MacroApertureDefine_Thermal(LONG nX, LONG nY, LONG nOuter, LONG nInner, LONG nGap, double fRotation,
                                          int nExposure) = 0;
  virtual int MacroApertureDefine_Line(POINT* pStart, POINT* pEnd, LONG nWidth, int nExposure) = 0;
  /// An arc primitive running counterclockwise from its second point to its third.
  virtual int MacroApertureDefine_Arc(POINT* pCentre, POINT* pFrom, POINT* pTo, LONG nWidth, int nExposure) = 0;
  /// Defines the D-code as a macro aperture made of the features of the source image.
  virtual void MacroApertureDefine_Features(const char* pszName, int nDCode, IImageInput* pSource) = 0;

  virtual int IsApertureDefined(int nDCode) = 0;
  virtual int IsCircleDCode(int nDCode) = 0;

  virtual void SetPos(int nPos) = 0;
  virtual void StepIt() = 0;
  virtual void SetBarText(const char* pszText) = 0;

  virtual void Offset(POINT* pOffset) = 0;
  virtual void Mirror(int bMirrorX, int bMirrorY) = 0;
  virtual void Rotate(int nAngle) = 0;
  virtual void Scale(double fScaleX, double fScaleY) = 0;

  /// The value in board units, rounded: unit 0 inch, 1 mm, 2 mil, any other as it is.
  virtual LONG FormatValue(double fValue, UINT nUnit) = 0;
  /// Appends a text to the image's error log (100 texts, then "... ...").
  virtual void InputErrorLog(const char* pszText) = 0;
  virtual void GetFileFormat(_FILE_FORMAT_INFO* pFormat) = 0;
  virtual void SetFileFormat(_FILE_FORMAT_INFO* pFormat) = 0;
  /// The D-code of a turned and mirrored copy of the aperture.
  virtual int RotateMirrorAperture(int nDCode, float fAngle, bool bMirrorX, bool bMirrorY) = 0;
  /// Turns the pads whose D-code is flagged into strokes.
  virtual void PadToLines(CByteArray& flags) = 0;
  /// Marks the aperture as the stand-in for one the file never defined.
  virtual void SetDCodeUndefinedSign(int nDCode) = 0;

  virtual ~IImageInput() = default;

  /// Makes the image negative once everything is drawn: the extent of what was drawn is filled
  /// dark beneath it, so that the objects, which the reader drew in turned polarity, clear it.
  virtual void FillNegative() = 0;
};
