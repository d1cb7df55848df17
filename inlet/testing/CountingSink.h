// CCountingImage: a test image that only counts what it receives, so that large or hostile files
// can be read with flat memory. It answers queries as the recording image does.
#pragma once

#include "SinkAnswers.h"

#include <cstddef>

// Turns each drawing call into an increment of a counter and drops the coordinates, so memory use
// doesn't grow with the input. Drawing and primitive calls go through Count, which reports success
// with 1. Aperture definitions go through DefineCounted, which also passes the code to the base
// class, whose answer is returned. A macro stays open from its Begin to its End call, and becomes
// an aperture only at the end. Progress and transform calls have no effect.
class CCountingImage : public CSinkAnswers {
public:
  int AddPad(POINT*, int, int) override { return Count(m_nPads); }
  int AddLine(POINT*, POINT*, int, int) override { return Count(m_nLines); }
  int AddArc(POINT*, LONG, float, float, int, int) override { return Count(m_nArcs); }
  int AddArc(POINT*, POINT*, POINT*, int, int, int) override { return Count(m_nArcs); }
  int AddSurface(POINT*, int nCount, int, int) override;
  // A void needs a surface to cut: before the first AddSurface it is refused with 0 and not
  // counted.
  int AddSurfaceVoid(POINT*, int, int) override { return m_nSurfaces ? Count(m_nVoids) : 0; }
  int AddText(const char*, POINT*, LONG, LONG, int, int, UINT, UINT, int) override { return Count(m_nTexts); }
  // Only this definition passes true for a circle; the others, donuts included, pass false.
  int ApertureDefine_Circle(LONG, int nDCode) override { return DefineCounted(nDCode, true); }
  int ApertureDefine_Donut(LONG, LONG, int nDCode) override { return DefineCounted(nDCode, false); }
  int ApertureDefine_Rect(LONG, LONG, int nDCode) override { return DefineCounted(nDCode, false); }
  int ApertureDefine_Oblong(LONG, LONG, int nDCode) override { return DefineCounted(nDCode, false); }
  int ApertureDefine_RoundRect(LONG, LONG, LONG, int nDCode) override { return DefineCounted(nDCode, false); }
  void MacroApertureDefine_Begin(const char*, int nDCode) override;
  void MacroApertureDefine_End() override;
  int MacroApertureDefine_Circle(LONG, LONG, LONG, int) override { return Count(m_nPrimitives); }
  int MacroApertureDefine_Rect(LONG, LONG, LONG, LONG, int) override { return Count(m_nPrimitives); }
  int MacroApertureDefine_Poly(POINT*, int, int) override { return Count(m_nPrimitives); }
  int MacroApertureDefine_Moire(LONG, LONG, LONG, LONG, LONG, int, LONG, LONG, double, int) override {
    return Count(m_nPrimitives);
  }
  int MacroApertureDefine_Thermal(LONG, LONG, LONG, LONG, LONG, double, int) override { return Count(m_nPrimitives); }
  int MacroApertureDefine_Line(POINT*, POINT*, LONG, int) override { return Count(m_nPrimitives); }
  int MacroApertureDefine_Arc(POINT*, POINT*, POINT*, LONG, int) override { return Count(m_nPrimitives); }
  // Counts as a whole aperture in one call, without Begin and End, and ignores the given image.
  void MacroApertureDefine_Features(const char*, int nDCode, IImageInput*) override { DefineCounted(nDCode, false); }
  void SetPos(int) override {}
  void StepIt() override {}
  void SetBarText(const char*) override {}
  void Offset(POINT*) override {}
  void Mirror(int, int) override {}
  void Rotate(int) override {}
  void Scale(double, double) override {}
  // Hands back the same code, so no turned or mirrored aperture is made or counted.
  int RotateMirrorAperture(int nDCode, float, bool, bool) override { return nDCode; }
  void PadToLines(CByteArray&) override {}
  void SetDCodeUndefinedSign(int) override {}
  void FillNegative() override {}

  /// Features of every kind.
  size_t Features() const { return m_nPads + m_nLines + m_nArcs + m_nSurfaces + m_nVoids + m_nTexts; }

  size_t m_nPads = 0;
  size_t m_nLines = 0;
  size_t m_nArcs = 0;
  size_t m_nSurfaces = 0;
  size_t m_nSurfacePoints = 0;
  size_t m_nVoids = 0;
  size_t m_nTexts = 0;
  size_t m_nApertures = 0;
  size_t m_nPrimitives = 0;
  /// Macro definitions begun and not ended.
  int m_nOpenMacros = 0;

private:
  static int Count(size_t& nCounter) {
    ++nCounter;
    return 1;
  }
  // Counts calls, not distinct codes: defining the same code twice adds 2.
  int DefineCounted(int nDCode, bool bCircle) {
    ++m_nApertures;
    return Define(nDCode, bCircle);
  }
  // The code given at Begin, held for End; -1 while no macro has been started or after one has
  // ended.
  int m_nMacroCode = -1;
};
