// CShapeEdit: the turns, mirrors and moves that components and packages apply to their outline
// surfaces and to the pad layers of package templates. Angles are degrees, counter-clockwise.
#pragma once

#include <base/WinTypes.h>

class IPhysicLayer;
class ISurface;

class CShapeEdit {
public:
  /// Turns outline and voids about the centre.
  static void RotateSurface(ISurface* pSurface, double fAngle, const POINT& ptCentre);
  /// Negates x about the centre.
  static void MirrorSurfaceX(ISurface* pSurface, const POINT& ptCentre);
  static void MoveSurface(ISurface* pSurface, int dx, int dy);
  /// Turns every pad of the layer about the origin; the apertures are turned with them.
  static void RotatePadLayer(IPhysicLayer* pLayer, double fAngle);
  /// Mirrors every pad of the layer in x about the origin, apertures included.
  static void MirrorPadLayerX(IPhysicLayer* pLayer);
};
