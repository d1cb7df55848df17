// MacroShapes: the primitives of one aperture-macro instantiation in board units. They are kept
// until every statement of the macro was understood, so that a macro that fails leaves nothing
// begun in the image, and then sent as one definition.
#pragma once

#include <base/WinTypes.h>

#include <cstddef>
#include <vector>

class IImageInput;

class MacroShapes {
public:
  void AddCircle(LONG nX, LONG nY, LONG nDiameter, int nExposure);
  void AddRect(LONG nX, LONG nY, LONG nWidth, LONG nHeight, int nExposure);
  void AddPoly(std::vector<POINT> points, int nExposure);
  void AddMoire(LONG nX, LONG nY, LONG nOuter, LONG nThickness, LONG nGap, int nRings, LONG nCrossLength,
                LONG nCrossThickness, double fRotation, int nExposure);
  void AddThermal(LONG nX, LONG nY, LONG nOuter, LONG nInner, LONG nGap, double fRotation, int nExposure);

  /// Shapes and polygon points held so far.
  size_t GetCost() const { return m_shapes.size() + m_nPoints; }
  /// MacroApertureDefine_Begin with the name and D-code, every shape in order, then _End.
  void SendTo(IImageInput& image, const char* pszName, int nDCode);

private:
  enum class Kind { Circle, Rect, Poly, Moire, Thermal };
  struct Shape {
    Kind kind = Kind::Circle;
    int nExposure = 1;
    LONG n[7] = {};  ///< the sizes and centre in the order of the image call
    int nRings = 0;
    double fRotation = 0.0;
    std::vector<POINT> points;
  };

  std::vector<Shape> m_shapes;
  size_t m_nPoints = 0;
};
