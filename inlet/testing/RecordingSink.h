// CRecordingImage: a test image that writes every drawing, aperture and transform call as one line
// of text ("pad 100,200 D10 +"), so that tests compare a read with expected lines. Progress calls
// are only counted; errors go to the log of CSinkAnswers.
#pragma once

#include "SinkAnswers.h"

#include <string>
#include <vector>

// Stands in for a real image and keeps a readable trace of what was asked of it, without building
// any geometry. Overrides add their text to m_calls through Add, and aperture definitions also go
// through Define of the base class, so later questions about a D-code get consistent answers.
// Progress steps bypass the trace and raise a counter instead. Macro parts belong between a begin
// and an end call, and a void needs an earlier surface.
class CRecordingImage : public CSinkAnswers {
public:
  int AddPad(POINT* pPos, int nDCode, int nPolarity) override;
  int AddLine(POINT* pFrom, POINT* pTo, int nDCode, int nPolarity) override;
  int AddArc(POINT* pCentre, LONG nRadius, float fStart, float fSweep, int nDCode, int nPolarity) override;
  int AddArc(POINT* pCentre, POINT* pStart, POINT* pEnd, int nDCode, int bClockwise, int nPolarity) override;
  int AddSurface(POINT* pPoints, int nCount, int nReserved, int nPolarity) override;
  // Returns 0 and records nothing until AddSurface has been called once on this image.
  int AddSurfaceVoid(POINT* pPoints, int nCount, int nReserved) override;
  int AddText(const char* pszText, POINT* pPos, LONG nHeight, LONG nWeight, int nAngle, int nReserved, UINT nHAlign,
              UINT nVAlign, int nPolarity) override;
  // Like the other ApertureDefine calls, returns the code used, which differs from nDCode when
  // that is negative.
  int ApertureDefine_Circle(LONG nDiameter, int nDCode) override;
  int ApertureDefine_Donut(LONG nOuter, LONG nInner, int nDCode) override;
  int ApertureDefine_Rect(LONG nWidth, LONG nHeight, int nDCode) override;
  int ApertureDefine_Oblong(LONG nWidth, LONG nHeight, int nDCode) override;
  int ApertureDefine_RoundRect(LONG nWidth, LONG nHeight, LONG nCorner, int nDCode) override;
  void MacroApertureDefine_Begin(const char* pszName, int nDCode) override;
  // Registers the code passed to the begin call, then forgets it.
  void MacroApertureDefine_End() override;
  int MacroApertureDefine_Circle(LONG nX, LONG nY, LONG nDiameter, int nExposure) override;
  int MacroApertureDefine_Rect(LONG nX, LONG nY, LONG nWidth, LONG nHeight, int nExposure) override;
  int MacroApertureDefine_Poly(POINT* pPoints, int nCount, int nExposure) override;
  int MacroApertureDefine_Moire(LONG nX, LONG nY, LONG nOuter, LONG nThickness, LONG nGap, int nRings,
                                LONG nCrossLength, LONG nCrossThickness, double fRotation, int nExposure) override;
  int MacroApertureDefine_Thermal(LONG nX, LONG nY, LONG nOuter, LONG nInner, LONG nGap, double fRotation,
                                  int nExposure) override;
  int MacroApertureDefine_Line(POINT* pStart, POINT* pEnd, LONG nWidth, int nExposure) override;
  int MacroApertureDefine_Arc(POINT* pCentre, POINT* pFrom, POINT* pTo, LONG nWidth, int nExposure) override;
  void MacroApertureDefine_Features(const char* pszName, int nDCode, IImageInput* pSource) override;
  // Counted rather than written, so a change in how often a reader reports progress does not break
  // the expected lines.
  void SetPos(int) override { ++m_nProgressCalls; }
  void StepIt() override { ++m_nProgressCalls; }
  // Unlike the other two progress calls, this one is written to m_calls as "bar TEXT".
  void SetBarText(const char* pszText) override;
  void Offset(POINT* pOffset) override;
  void Mirror(int bMirrorX, int bMirrorY) override;
  void Rotate(int nAngle) override;
  void Scale(double fScaleX, double fScaleY) override;
  int RotateMirrorAperture(int nDCode, float fAngle, bool bMirrorX, bool bMirrorY) override;
  void PadToLines(CByteArray& flags) override;
  void SetDCodeUndefinedSign(int nDCode) override;
  void FillNegative() override;

  /// Every call, one line each, in order.
  std::vector<std::string> m_calls;
  int m_nProgressCalls = 0;

private:
  // Takes the line by value so that the temporaries built by callers are moved into the list, not
  // copied.
  void Add(std::string line) { m_calls.push_back(std::move(line)); }
  // Set by the first surface and kept for the life of the image.
  bool m_bSurface = false;
  // Code of the macro being defined, -1 between macros.
  int m_nMacroCode = -1;
};

/// "x,y".
std::string PointText(const POINT& pt);
/// "+" for dark polarity or exposure, "-" for clear.
const char* PolarityText(int nPolarity);
