// The layer pane's view of the property pane's edits.
#include "LayerPropertyObjView.h"

#include <stagehand/LayerBar.h>

void CLayerPropertyObjView::OnPropertyChanged() {
  m_pBar->OnLayerPropertyChanged(m_nRow);
}
