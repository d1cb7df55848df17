// Text and part services the netlist programs share: the board title, the parts with their ICs
// first, the local time, the centre and description items of a part, lengths in a unit, and the
// save of a file that names itself in the output pane when it fails.
#pragma once

#include <base/String.h>
#include <testforge/OutputIctStep.h>

#include <ctime>
#include <functional>

#include "vendor/StepText.h"

class IUnitInfo;

namespace netlist {

using vendor::OneLine;
using vendor::OneLineValues;
using vendor::PartName;
using vendor::SaveNamed;

/// The board view's title as one line; empty when the view has none.
CString BoardTitle(IFunctionModuleInfo* pInfo);
/// Every part of class 0 in list order, then every other part in list order, with its index.
void ForEachPartIcsFirst(const CPartArray& parts, const std::function<void(IPart*, int)>& visit);
std::tm LocalNow();
/// "%Y-%m-%d %H:%M:%S".
CString TimeText(const std::tm& when);
/// The middle of the part's bounding rectangle.
POINT PartCentre(IPart* pPart);
/// A length in the unit with the unit's three default decimals, no unit name, zeros kept.
CString LengthText(IUnitInfo* pUnitInfo, long nValue, UINT nUnit);
/// The value texts trimmed (value and tolerances on the left, the type on the right), the type
/// as one line; FALSE, with all empty, for a part without them.
BOOL PartTexts(IPart* pPart, CString* pTexts);
/// The value and both tolerances are empty.
BOOL HasNoValues(const CString* pTexts);

}  // namespace netlist

namespace netlist {

/// The items a part description can hold, in the order of a tester's description bits.
enum class DescItem { Type, Grid, Value, Height, Side, XY, LabelledXY, Unload };

/// The items whose bit is set in the mask, each followed by a blank, trimmed on the right.
CString BuildDescription(COutputIctStep& writer, IPart* pPart, const DescItem* pItems, int nItems, DWORD dwMask,
                         BOOL bNoValues, const CString* pTexts);
/// "Net name:", an empty line and the writer's net-name map, saved as "NetName_Map.txt".
BOOL SaveNetNameMap(COutputIctTest& writer);
/// The writer's output net names as one line each, without double quotes.
void PlainNetNames(COutputIctTest& writer);

}  // namespace netlist

namespace netlist {

/// Entries aligned in 26 columns and a blank, two a line; the last line is written also when
/// it is empty.
class CPairedEntries {
public:
  explicit CPairedEntries(COutputText& file) : m_file(file) {}
  void Add(const CString& sEntry);
  void End();

private:
  COutputText& m_file;
  CString m_sLine;
  int m_nOnLine = 0;
};

}  // namespace netlist
