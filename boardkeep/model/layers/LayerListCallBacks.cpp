// CLayerListCallBacks: the listener array of a layer list.
#include "model/layers/LayerListCallBacks.h"

#include <boardkeep/ILayerListCallBack.h>

// Keeps bare listener pointers in the order they were added and calls them in that order, except
// the one the notifier names; a pointer added twice is called twice.
void CLayerListCallBacks::AddCallBack(ILayerListCallBack* pCallBack) { m_aCallBacks.Add(pCallBack); }

int CLayerListCallBacks::RemoveCallBack(ILayerListCallBack* pCallBack) {
  for (INT_PTR i = 0; i < m_aCallBacks.GetSize(); ++i) {
    if (m_aCallBacks[i] == pCallBack) {
      // Takes out the first match alone, so a listener added twice needs two removals.
      m_aCallBacks.RemoveAt(i);
      break;
    }
  }
  return static_cast<int>(m_aCallBacks.GetSize());
}

void CLayerListCallBacks::NotifyCallBacks(ILayerListCallBack* pExcept) {
  for (INT_PTR i = 0; i < m_aCallBacks.GetSize(); ++i) {
    if (m_aCallBacks[i] != pExcept) m_aCallBacks[i]->OnLayerListChange(this);
  }
}
