// MacroShapes: primitives held back until their macro is complete.
#include "MacroShapes.h"

#include <datainput/IImageInput.h>

#include <utility>

// Collects the primitives of one aperture macro and replays them to the image in the order they
// were added. The Add methods pack each primitive into a common record, with its numbers laid out
// as the matching image call takes them, and SendTo unpacks them between one Begin and one End
// call. Changing the order in an Add method therefore means changing SendTo as well.
void MacroShapes::AddCircle(LONG nX, LONG nY, LONG nDiameter, int nExposure) {
  m_shapes.push_back(Shape{Kind::Circle, nExposure, {nX, nY, nDiameter}, 0, 0.0, {}});
}

void MacroShapes::AddRect(LONG nX, LONG nY, LONG nWidth, LONG nHeight, int nExposure) {
  m_shapes.push_back(Shape{Kind::Rect, nExposure, {nX, nY, nWidth, nHeight}, 0, 0.0, {}});
}

void MacroShapes::AddPoly(std::vector<POINT> points, int nExposure) {
  // Counted before the vector is moved from, as its size cannot be relied on afterwards. The sum
  // feeds GetCost.
  m_nPoints += points.size();
  m_shapes.push_back(Shape{Kind::Poly, nExposure, {}, 0, 0.0, std::move(points)});
}

void MacroShapes::AddMoire(LONG nX, LONG nY, LONG nOuter, LONG nThickness, LONG nGap, int nRings, LONG nCrossLength,
                           LONG nCrossThickness, double fRotation, int nExposure) {
  m_shapes.push_back(Shape{Kind::Moire,
                           nExposure,
                           {nX, nY, nOuter, nThickness, nGap, nCrossLength, nCrossThickness},
                           nRings,
                           fRotation,
                           {}});
}

void MacroShapes::AddThermal(LONG nX, LONG nY, LONG nOuter, LONG nInner, LONG nGap, double fRotation, int nExposure) {
  m_shapes.push_back(Shape{Kind::Thermal, nExposure, {nX, nY, nOuter, nInner, nGap}, 0, fRotation, {}});
}

// The list is not emptied here, so a second call would send the same shapes again.
void MacroShapes::SendTo(IImageInput& image, const char* pszName, int nDCode) {
  image.MacroApertureDefine_Begin(pszName, nDCode);
  for (Shape& s : m_shapes) {
    switch (s.kind) {
      case Kind::Circle: image.MacroApertureDefine_Circle(s.n[0], s.n[1], s.n[2], s.nExposure); break;
      case Kind::Rect: image.MacroApertureDefine_Rect(s.n[0], s.n[1], s.n[2], s.n[3], s.nExposure); break;
      case Kind::Poly:
        image.MacroApertureDefine_Poly(s.points.data(), static_cast<int>(s.points.size()), s.nExposure);
        break;
      case Kind::Moire:
        // The ring count is kept apart from the LONG values and goes between n[4], the gap, and
        // n[5], the cross length.
        image.MacroApertureDefine_Moire(s.n[0], s.n[1], s.n[2], s.n[3], s.n[4], s.nRings, s.n[5], s.n[6], s.fRotation,
                                        s.nExposure);
        break;
      case Kind::Thermal:
        image.MacroApertureDefine_Thermal(s.n[0], s.n[1], s.n[2], s.n[3], s.n[4], s.fRotation, s.nExposure);
        break;
    }
  }
  image.MacroApertureDefine_End();
}
