// The order in which the index painter paints the features of a logic layer: its lines, arcs,
// surfaces, texts and then its pads, each kind in the layer's order. A raster that numbers the
// features itself follows it, so that the feature painted last on a pixel is the one named there.
#pragma once

#include <boardkeep/IArc.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>

namespace paintingorder {

/// Calls fn with every feature of the logic layer, deleted ones included, in painting order.
template <class Fn>
void ForEachFeature(ILogicLayer* pLogic, Fn fn) {
  for (int k = 0; k < pLogic->GetLineCount(); ++k) fn(pLogic->GetLine(k));
  for (int k = 0; k < pLogic->GetArcCount(); ++k) fn(pLogic->GetArc(k));
  for (int k = 0; k < pLogic->GetSurfaceCount(); ++k) fn(pLogic->GetSurface(k));
  for (int k = 0; k < pLogic->GetTextCount(); ++k) fn(pLogic->GetText(k));
  for (int k = 0; k < pLogic->GetPadCount(); ++k) fn(pLogic->GetPad(k));
}

}  // namespace paintingorder
