// A layer's name as a value, for the steps that name layers in what they make or report.
#pragma once

#include <base/String.h>
#include <boardkeep/ILayer.h>

/// The name of the layer; empty for no layer.
inline CString LayerNameOf(ILayer* pLayer) {
  CString sName;
  if (pLayer != nullptr) pLayer->GetName(&sName);
  return sName;
}
