// The recording test image.
#include "RecordingSink.h"

#include <cstdio>

namespace {

// Each call on the image is turned into text by the small helpers here and appended through Add,
// so the order of the lines is the order of the calls. Drawing calls and macro parts answer 1 when
// recorded, while the aperture definitions answer the D-code that Define of the base class settled
// on. Two pieces of state link calls: a surface must come before a void is accepted, and the code
// given at the start of a macro is held until its end registers it.
std::string Num(long long n) {
  return std::to_string(n);
}

std::string Real(double f) {
  char text[32];
  // %g keeps six significant digits and drops trailing zeros: 45.0 gives "45" and 1000000 gives
  // "1e+06". Values that differ only beyond the sixth digit write the same text. The longest
  // result fits well within 32 bytes.
  std::snprintf(text, sizeof text, "%g", f);
  return text;
}

std::string Points(const POINT* pPoints, int nCount) {
  std::string s;
  // A space leads each point, so callers append the result straight after their keyword: two
  // points give " 0,0 10,5". A count of zero or less gives an empty string and pPoints is not
  // read.
  for (int i = 0; i < nCount; ++i) s += " " + PointText(pPoints[i]);
  return s;
}

}  // namespace

std::string PointText(const POINT& pt) {
  return Num(pt.x) + "," + Num(pt.y);
}

const char* PolarityText(int nPolarity) {
  return nPolarity ? "+" : "-";
}

int CRecordingImage::AddPad(POINT* pPos, int nDCode, int nPolarity) {
  Add("pad " + PointText(*pPos) + " D" + Num(nDCode) + " " + PolarityText(nPolarity));
  return 1;
}

int CRecordingImage::AddLine(POINT* pFrom, POINT* pTo, int nDCode, int nPolarity) {
  Add("line " + PointText(*pFrom) + " " + PointText(*pTo) + " D" + Num(nDCode) + " " + PolarityText(nPolarity));
  return 1;
}

int CRecordingImage::AddArc(POINT* pCentre, LONG nRadius, float fStart, float fSweep, int nDCode, int nPolarity) {
  // The plus sign only separates start from sweep, so a start of 90 with a sweep of -180 reads
  // "90+-180".
  Add("arc " + PointText(*pCentre) + " r" + Num(nRadius) + " " + Real(fStart) + "+" + Real(fSweep) + " D" +
      Num(nDCode) + " " + PolarityText(nPolarity));
  return 1;
}

int CRecordingImage::AddArc(POINT* pCentre, POINT* pStart, POINT* pEnd, int nDCode, int bClockwise, int nPolarity) {
  Add("arc " + PointText(*pCentre) + " " + PointText(*pStart) + " " + PointText(*pEnd) + " D" + Num(nDCode) +
      (bClockwise ? " cw " : " ccw ") + PolarityText(nPolarity));
  return 1;
}

int CRecordingImage::AddSurface(POINT* pPoints, int nCount, int, int nPolarity) {
  // Nothing clears this flag, so other calls may stand between a surface and its voids.
  m_bSurface = true;
  Add("surface" + Points(pPoints, nCount) + " " + PolarityText(nPolarity));
  return 1;
}

int CRecordingImage::AddSurfaceVoid(POINT* pPoints, int nCount, int) {
  // A refused void leaves no line; only the 0 returned shows it.
  if (!m_bSurface) return 0;
  Add("void" + Points(pPoints, nCount));
  return 1;
}

int CRecordingImage::AddText(const char* pszText, POINT* pPos, LONG nHeight, LONG, int, int, UINT, UINT,
                             int nPolarity) {
  // Weight, angle and alignment are not written, so texts that differ only in those give equal
  // lines.
  Add(std::string("text ") + pszText + " " + PointText(*pPos) + " h" + Num(nHeight) + " " + PolarityText(nPolarity));
  return 1;
}

int CRecordingImage::ApertureDefine_Circle(LONG nDiameter, int nDCode) {
  // Define runs first because it replaces a negative code. Both the line and the answer must carry
  // the code really used: -1 on a fresh image gives "circle D10" and returns 10.
  nDCode = Define(nDCode, true);
  Add("circle D" + Num(nDCode) + " " + Num(nDiameter));
  return nDCode;
}

int CRecordingImage::ApertureDefine_Donut(LONG nOuter, LONG nInner, int nDCode) {
  // Passing false marks the code as defined but not as a plain circle, so IsCircleDCode answers 0
  // for it.
  nDCode = Define(nDCode, false);
  Add("donut D" + Num(nDCode) + " " + Num(nOuter) + " " + Num(nInner));
  return nDCode;
}

int CRecordingImage::ApertureDefine_Rect(LONG nWidth, LONG nHeight, int nDCode) {
  nDCode = Define(nDCode, false);
  Add("rect D" + Num(nDCode) + " " + Num(nWidth) + "x" + Num(nHeight));
  return nDCode;
}

int CRecordingImage::ApertureDefine_Oblong(LONG nWidth, LONG nHeight, int nDCode) {
  nDCode = Define(nDCode, false);
  Add("oblong D" + Num(nDCode) + " " + Num(nWidth) + "x" + Num(nHeight));
  return nDCode;
}

int CRecordingImage::ApertureDefine_RoundRect(LONG nWidth, LONG nHeight, LONG nCorner, int nDCode) {
  nDCode = Define(nDCode, false);
  Add("roundrect D" + Num(nDCode) + " " + Num(nWidth) + "x" + Num(nHeight) + " r" + Num(nCorner));
  return nDCode;
}

void CRecordingImage::MacroApertureDefine_Begin(const char* pszName, int nDCode) {
  // Held here because the end call gets no code of its own.
  m_nMacroCode = nDCode;
  Add(std::string("macro ") + pszName + " D" + Num(nDCode));
}

void CRecordingImage::MacroApertureDefine_End() {
  // The code is registered only now, so while the parts are being added IsApertureDefined does not
  // yet count this macro.
  Define(m_nMacroCode, false);
  m_nMacroCode = -1;
  Add("end");
}

int CRecordingImage::MacroApertureDefine_Circle(LONG nX, LONG nY, LONG nDiameter, int nExposure) {
  // The leading space sets a macro part apart from a whole aperture of the same word, such as
  // "circle D10 500". Expected lines in tests must include it.
  Add(" circle " + Num(nX) + "," + Num(nY) + " " + Num(nDiameter) + " " + PolarityText(nExposure));
  return 1;
}

int CRecordingImage::MacroApertureDefine_Rect(LONG nX, LONG nY, LONG nWidth, LONG nHeight, int nExposure) {
  Add(" rect " + Num(nX) + "," + Num(nY) + " " + Num(nWidth) + "x" + Num(nHeight) + " " + PolarityText(nExposure));
  return 1;
}

int CRecordingImage::MacroApertureDefine_Poly(POINT* pPoints, int nCount, int nExposure) {
  Add(" poly" + Points(pPoints, nCount) + " " + PolarityText(nExposure));
  return 1;
}

int CRecordingImage::MacroApertureDefine_Moire(LONG nX, LONG nY, LONG nOuter, LONG nThickness, LONG nGap, int nRings,
                                               LONG nCrossLength, LONG nCrossThickness, double fRotation,
                                               int nExposure) {
  // The ring count is led by "n" and the rotation by "@", which keeps them apart from the plain
  // lengths around them.
  Add(" moire " + Num(nX) + "," + Num(nY) + " " + Num(nOuter) + " " + Num(nThickness) + " " + Num(nGap) + " n" +
      Num(nRings) + " " + Num(nCrossLength) + " " + Num(nCrossThickness) + " @" + Real(fRotation) + " " +
      PolarityText(nExposure));
  return 1;
}

int CRecordingImage::MacroApertureDefine_Thermal(LONG nX, LONG nY, LONG nOuter, LONG nInner, LONG nGap,
                                                 double fRotation, int nExposure) {
  Add(" thermal " + Num(nX) + "," + Num(nY) + " " + Num(nOuter) + " " + Num(nInner) + " " + Num(nGap) + " @" +
      Real(fRotation) + " " + PolarityText(nExposure));
  return 1;
}

int CRecordingImage::MacroApertureDefine_Line(POINT* pStart, POINT* pEnd, LONG nWidth, int nExposure) {
  Add(" line " + PointText(*pStart) + " " + PointText(*pEnd) + " w" + Num(nWidth) + " " + PolarityText(nExposure));
  return 1;
}

int CRecordingImage::MacroApertureDefine_Arc(POINT* pCentre, POINT* pFrom, POINT* pTo, LONG nWidth, int nExposure) {
  Add(" arc " + PointText(*pCentre) + " " + PointText(*pFrom) + " " + PointText(*pTo) + " w" + Num(nWidth) + " " +
      PolarityText(nExposure));
  return 1;
}

void CRecordingImage::MacroApertureDefine_Features(const char* pszName, int nDCode, IImageInput*) {
  // The source image is ignored: the code is registered and the line holds only name and code, so
  // it cannot tell two sources apart.
  nDCode = Define(nDCode, false);
  Add(std::string("features ") + pszName + " D" + Num(nDCode));
}

void CRecordingImage::SetBarText(const char* pszText) {
  Add(std::string("bar ") + pszText);
}

void CRecordingImage::Offset(POINT* pOffset) {
  Add("offset " + PointText(*pOffset));
}

void CRecordingImage::Mirror(int bMirrorX, int bMirrorY) {
  Add("mirror " + Num(bMirrorX) + "," + Num(bMirrorY));
}

void CRecordingImage::Rotate(int nAngle) {
  Add("rotate " + Num(nAngle));
}

void CRecordingImage::Scale(double fScaleX, double fScaleY) {
  Add("scale " + Real(fScaleX) + "," + Real(fScaleY));
}

int CRecordingImage::RotateMirrorAperture(int nDCode, float fAngle, bool bMirrorX, bool bMirrorY) {
  // The same code is returned and nothing is defined, so a caller goes on drawing with the
  // unturned aperture's code.
  Add("turn D" + Num(nDCode) + " @" + Real(fAngle) + " " + Num(bMirrorX) + "," + Num(bMirrorY));
  return nDCode;
}

void CRecordingImage::PadToLines(CByteArray& flags) {
  // Only the number of flags is written; their values are neither read nor changed.
  Add("padtolines " + Num(flags.GetSize()));
}

void CRecordingImage::SetDCodeUndefinedSign(int nDCode) {
  Add("undefined D" + Num(nDCode));
}

void CRecordingImage::FillNegative() {
  Add("negative");
}
