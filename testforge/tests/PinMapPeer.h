// Comparing a written Gerber pin map with gerbv: the map layer built, turned and mirrored as the
// command does before it writes, gerbv's render of the written file at that layer's window, and
// the drawing engine's picture of the built layer at the same window.
#pragma once

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <strakel/MirrorRotateLayer.h>
#include <testforge/OutputMap.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "GerbvCompare.h"

namespace pmpeer {

namespace fs = std::filesystem;

inline constexpr int kWidth = 2000;
inline constexpr int kHeight = 1500;

/// One written map: the side, the mirror flags and the turn the command takes.
struct MAP_CASE {
  const char* pszName;
  bool bTop;
  BOOL bMirrorX;
  BOOL bMirrorY;
  int nRotation;
};

/// The four cases of a two-sided map: plain, mirrored in x, mirrored in y and turned by 90,
/// mirrored both ways and turned by 270.
inline constexpr MAP_CASE kCases[] = {{"top", true, FALSE, FALSE, 0},
                                      {"bottom-x", false, TRUE, FALSE, 0},
                                      {"top-y-90", true, FALSE, TRUE, 90},
                                      {"bottom-xy-270", false, TRUE, TRUE, 270}};

/// The layer the command builds from the source, turned and mirrored as it does before writing.
inline CQvRef<IPhysicLayer> BuiltLayer(CFunction_OutputMap& module, IFunctionModuleInfo* pInfo, ILayer* pSource,
                                       const MAP_CASE& c) {
  CQvRef<IPhysicLayer> layer(GetICreateGraphicObj()->CreatePhysicLayer());
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  CString sTitle = pWnd != nullptr ? pWnd->GetTitle() : CString();
  module.BuildMapLayers(pInfo->GetGraphicData(), pSource, layer.Get(), nullptr, FALSE, nullptr, sTitle,
                        (c.bMirrorX != 0) != (c.bMirrorY != 0));
  RECT rc = {};
  layer->GetRect(&rc, 0, nullptr, 1, 1);
  CPoint centre((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  if (c.nRotation != 0) CFunction_RotateLayer(c.nRotation).RotateLayer(pInfo, layer.Get(), centre);
  if (c.bMirrorX || c.bMirrorY)
    CFunction_MirrorLayer(c.bMirrorX && c.bMirrorY ? 2 : (c.bMirrorX ? 0 : 1)).MirrorLayer(pInfo, layer.Get(), centre);
  return layer;
}

/// gerbv's render of the file at the window, as a mask.
inline bool Render(const fs::path& input, const gerbvcmp::WINDOW& window, const fs::path& png, gerbvcmp::MASK& mask) {
  std::ostringstream command;
  command << "gerbv -x png -w " << kWidth << "x" << kHeight << " " << gerbvcmp::WindowOptions(window) << " -o '"
          << png.string() << "' '" << input.string() << "' >/dev/null 2>&1";
  return std::system(command.str().c_str()) == 0 && gerbvcmp::LoadGoldenMask(png, mask);
}

/// Writes the source's map for the case into the folder and compares gerbv's render of it with
/// the drawing of the built layer; both pictures stay in the folder.
inline gerbvcmp::COMPARISON CompareWithGerbv(CFunction_OutputMap& module, IFunctionModuleInfo* pInfo, ILayer* pSource,
                                             const MAP_CASE& c, const fs::path& dir) {
  const fs::path written = dir / (std::string(c.pszName) + ".gbx");
  gerbvcmp::COMPARISON failed;
  failed.nFar = -1;
  if (!module.OutputMapLayer(written.c_str(), pSource, pInfo, c.bMirrorX, c.bMirrorY, c.nRotation, FALSE))
    return failed;
  CQvRef<IPhysicLayer> built = BuiltLayer(module, pInfo, pSource, c);
  const gerbvcmp::WINDOW window = gerbvcmp::WindowOf(built.Get(), kWidth, kHeight);
  gerbvcmp::MASK rendered;
  if (!Render(written, window, dir / (std::string(c.pszName) + ".png"), rendered)) return failed;
  const gerbvcmp::MASK drawn =
      gerbvcmp::DrawLayerAt(built.Get(), kWidth, kHeight, window, dir / (std::string(c.pszName) + ".drawn.png"));
  return gerbvcmp::Compare(rendered, drawn);
}

inline bool HaveGerbv() {
  return std::system("gerbv --version >/dev/null 2>&1") == 0;
}

}  // namespace pmpeer
