// The pads of one component and the part made of them.
#include "framework/PartPins.h"

#include "framework/PinNumbering.h"

#include <boardfeed/IBoardImportSink.h>

void CPartPins::Add(IFeature* pPad, int nLayer, const CString& sName) {
  m_pads.push_back(pPad);
  m_layers.push_back(nLayer);
  m_names.Add(sName);
}

IPart* CPartPins::AddPart(IBoardImportSink* pSink, const CString& sName, POINT pos, int nAngle, int nHeight) {
  std::vector<int> numbers(m_pads.size());
  const BOOL bNumbered = SortPinNames(&m_names, numbers.data());
  return pSink->AddPart(sName, &pos, m_pads.data(), m_layers.data(), bNumbered ? numbers.data() : nullptr, &m_names,
                        static_cast<int>(m_pads.size()), nAngle, nHeight);
}
