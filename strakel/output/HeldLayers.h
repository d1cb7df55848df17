// CHeldLayers: the layers handed to one output, each held by a reference until the output is
// done, with the plain list the writers take. Copies made for the output are adopted; the
// board's own layers are shared.
#pragma once

#include <base/Collections.h>
#include <boardkeep/ILayer.h>
#include <common/QvRef.h>

#include <utility>
#include <vector>

class CHeldLayers {
public:
  /// Takes over the reference the layer carries (a copy made for the output); null is skipped.
  void Adopt(ILayer* pLayer) { Hold(CQvRef<ILayer>(pLayer)); }
  /// Takes a reference of its own on the layer; null is skipped.
  void Share(ILayer* pLayer) { Hold(CQvRef<ILayer>::Share(pLayer)); }
  /// Adopts every layer of the list (each a new reference).
  void AdoptAll(const CPtrArray& layers) {
    for (INT_PTR i = 0; i < layers.GetSize(); ++i) Adopt(static_cast<ILayer*>(layers[i]));
  }
  /// The layers in the order they came, as the writers take them.
  CPtrArray& List() { return m_list; }

private:
  void Hold(CQvRef<ILayer> layer) {
    if (!layer) return;
    m_list.Add(layer.Get());
    m_held.push_back(std::move(layer));
  }

  std::vector<CQvRef<ILayer>> m_held;
  CPtrArray m_list;
};
