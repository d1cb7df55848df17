// CPartPins: the pads of one component gathered pin by pin, and the part made of them, its pins
// numbered from their names when a numbering rule applies.
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <vector>

class IBoardImportSink;
class IFeature;
class IPart;

class CPartPins {
public:
  void Add(IFeature* pPad, int nLayer, const CString& sName);
  /// Forgets the pads gathered; their storage serves the next part.
  void Clear();
  bool IsEmpty() const { return m_pads.empty(); }
  /// The part of the pads gathered (AddPart of the sink), with the pin numbers SortPinNames
  /// gives, or none when it finds no rule; the names are always passed.
  IPart* AddPart(IBoardImportSink* pSink, const CString& sName, POINT pos, int nAngle, int nHeight);

private:
  std::vector<IFeature*> m_pads;
  std::vector<int> m_layers;
  CStringArray m_names;
  std::vector<int> m_numbers;
};
