// The Fire 9xxx side of the Gerber reader object: its interface and the element of a Fire
// aperture description.
#pragma once

#include "GerberImport.h"

#include <inlet/IImportFire9XXX.h>

#include <vector>

/// One element line of a Fire aperture description, in inches.
struct FireElement {
  enum Kind { kCircle = 1, kRect = 2, kObround = 3, kLine = 7, kBand = 8, kPolygon = 9 };
  int nKind = kCircle;
  std::vector<double> values;  ///< sizes, then points as x, y pairs
  double fPlaceX = 0.0;
  double fPlaceY = 0.0;
};

/// The Fire 9xxx interface of the reader object.
class CGerberImport::CFire9XXX final : public IImportFire9XXX {
public:
  explicit CFire9XXX(CGerberImport& owner) : m_owner(owner) {}
  void Release() override { m_owner.Release(); }
  int Import(const char* pszFileName, IImageInput* pImage) override {
    return m_owner.ReadFireFile(pszFileName, false, pImage);
  }
  int Identify(const char* pszFileName, int, _FILE_FORMAT_INFO* pFormat, IProgressBar* pProgress) override {
    return m_owner.IdentifyFire(pszFileName, pFormat, pProgress);
  }

private:
  CGerberImport& m_owner;
};
