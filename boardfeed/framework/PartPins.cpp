// The pads of one component and the part made of them.
#include "framework/PartPins.h"

#include "framework/PinNumbering.h"

#include <boardfeed/IBoardImportSink.h>

// The three arrays run in parallel: entry i of each describes the same pin, and AddPart passes one
// count for them all.
void CPartPins::Add(IFeature* pPad, int nLayer, const CString& sName) {
  m_pads.push_back(pPad);
  m_layers.push_back(nLayer);
  m_names.Add(sName);
}

void CPartPins::Clear() {
  m_pads.clear();
  m_layers.clear();
  m_names.SetSize(0);
}

IPart* CPartPins::AddPart(IBoardImportSink* pSink, const CString& sName, POINT pos, int nAngle, int nHeight) {
  // Sized before the call, because SortPinNames writes one number per name through the bare
  // pointer.
  m_numbers.assign(m_pads.size(), 0);
  const BOOL bNumbered = SortPinNames(&m_names, m_numbers.data());
  return pSink->AddPart(sName, &pos, m_pads.data(), m_layers.data(), bNumbered ? m_numbers.data() : nullptr, &m_names,
                        static_cast<int>(m_pads.size()), nAngle, nHeight);
}
