// CUnidatReader: the record sections of a board or panel block (components, pins, vias,
// fiducials, needles, drillings, panel placements) and the sections of graphic blocks (pads,
// packages, tracks, drawings, outlines).
#include "unidat/UnidatReader.h"

#include <datainput/InputBudget.h>

#include <utility>

namespace {

/// The value of a "KEY=value" line, when the line splits into exactly that key and one value.
BOOL KeyValue(const CString& sLine, const char* pszKey, CString& sValue) {
  // A second "=" in the line, as in "PAD=A=B", gives three fields and so no match, if SplitFields
  // parts at each "=".
  CStringArray fields;
  if (CUnidatReader::SplitFields(sLine, fields, "=") != 2 || fields[0] != pszKey) return FALSE;
  // Written on a match alone: ReadPads passes its running name here and relies on a %GRAFITEM line
  // leaving it as it was.
  sValue = fields[1];
  return TRUE;
}

}  // namespace

// Reads two neighbouring fields, the shape's name and then its angle: with nShape 6 those are
// fields 6 and 7. The shape is already interned when the angle fails, so callers drop the record
// on FALSE.
BOOL CUnidatReader::PadSide(const CStringArray& fields, int nShape, int& nShapeName, int& nAngle) {
  nShapeName = m_names.Intern(fields[nShape]);
  return Angle(std::string_view(fields[nShape + 1].str()), nAngle);
}

void CUnidatReader::ReadComponents(UNIDAT_BLOCK_DATA& data) {
  CString sLine;
  while (NextSectionLine(sLine)) {
    // The lines of a local part are no records of this section, so they are read past with
    // ReadLine up to %ENDLOCAL, or until there are no more lines.
    if (sLine == "%LOCAL") {
      while (ReadLine(sLine, FALSE) && sLine != "%ENDLOCAL") {
      }
      continue;
    }
    CStringArray& fields = m_fields;
    // Twelve covers fields 0 to 11, which are read below without a check; field 18 is optional and
    // has its own.
    if (!RecordFields(sLine, 12, fields)) continue;
    UNIDAT_COMPONENT component;
    component.sName = fields[0];
    component.sPackage = fields[5];
    component.bTop = fields[9] == m_sTopLayer;
    component.bIgnore = fields.GetSize() > 18 && fields[18] == "ignore";
    // The side names the top or the bottom layer; any other name is no side.
    const BOOL bSide = component.bTop || fields[9] == m_sBottomLayer;
    if (!bSide) ReportError(fields[9], CAD_ERR_SYNTAX, nullptr);
    // With no valid side the angle and position are not even parsed and keep their zeros, which is
    // why the record may go on as an ignored one.
    if (!bSide || !Angle(fields[8], component.nAngle) || !Point(fields[10], fields[11], component.pos)) {
      // Kept as ignored, so that its pins do not come in as a part of their own.
      component.bIgnore = TRUE;
      ReportErrorAtLine(component.sName, CAD_ERR_COMPONENT_IGNORED);
    }
    // A new name starts as false, and one placed line turns it true for good: lines ignored,
    // placed, ignored give false, true, true. ChargePin asks this map whether the name's pins cost
    // anything.
    data.componentPlaced[component.sName.GetString()] |= !component.bIgnore;
    // The drawing of its package and its part.
    if (!component.bIgnore) m_budgetSink.Prepay(PackageItems(component, data) + kRecordItems);
    data.components.push_back(std::move(component));
  }
}

void CUnidatReader::ReadComponentPins(UNIDAT_BLOCK_DATA& data) {
  // The longest section of a board: its lines and fields are read as views into the file's
  // buffer.
  std::string_view sLine;
  std::vector<std::string_view>& fields = m_fieldViews;
  // Holds a group index between lines; it is looked at just when pinGroups has entries, so the
  // starting 0 is never used on an empty list.
  size_t nLastGroup = 0;
  // The names the pin before gave: successive pins mostly share their shapes, often their net.
  UNIDAT_PAD_INSTANCE last;
  while (NextSectionLine(sLine)) {
    if (SplitFieldViews(sLine, fields, m_sDelimiters) < 14) {
      ReportError(CString(sLine), CAD_ERR_SYNTAX, nullptr);
      continue;
    }
    UNIDAT_PIN pin;
    UNIDAT_PAD_INSTANCE& pad = pin.pad;
    pin.nName = m_names.Intern(fields[2]);
    // The ids in last are a lookup shortcut and no pin data, so it does no harm that a line
    // dropped further down has already changed them.
    pad.nNet = m_names.InternRepeated(fields[3], last.nNet);
    pad.nDrillShape = m_names.InternRepeated(fields[12], last.nDrillShape);
    // A line that fails to parse leaves here or at the checks below, before any group is made or
    // counted for it.
    if (!Integer(fields[1], pin.nNumber) || !Point(fields[4], fields[5], pad.pos)) continue;
    pad.nTopShape = m_names.InternRepeated(fields[6], last.nTopShape);
    if (!Angle(fields[7], pad.nTopAngle)) continue;
    pad.nBottomShape = m_names.InternRepeated(fields[9], last.nBottomShape);
    if (!Angle(fields[10], pad.nBottomAngle)) continue;
    // The hole size is optional for a pin: with 14 fields it stays 0.
    if (fields.size() > 14 && !ToBoard(fields[14], pin.pad.nHoleSize)) continue;
    // The pins of a component mostly follow one another: the last group is tried first.
    const BOOL bLastGroup = !data.pinGroups.empty() && data.pinGroups[nLastGroup].sComponent.str() == fields[0];
    // For pins of R1, R1, C1, R1 on a fresh block, the first makes group 0, the second matches it
    // directly, C1 makes group 1, and the last R1 misses group 1 and finds 0 through the index.
    int nGroup = bLastGroup ? static_cast<int>(nLastGroup) : data.pinGroupIndex.Find(fields[0]);
    if (nGroup < 0) {
      const CString sComponent(fields[0]);
      // The index is the size before the push, so it is the place the new group takes;
      // pinGroupIndex must be given the same number.
      nGroup = static_cast<int>(data.pinGroups.size());
      data.pinGroups.push_back({sComponent, 0, 0, FALSE});
      data.pinGroupIndex.Add(sComponent, nGroup);
    }
    nLastGroup = static_cast<size_t>(nGroup);
    // Counted after the last check that can drop the line, so that nCount agrees with the pins
    // pushed for this group.
    ++data.pinGroups[nLastGroup].nCount;
    pin.nGroup = nGroup;
    // Needs pin.nGroup set, since the component's name is taken from that group.
    ChargePin(pin, data);
    data.pins.push_back(std::move(pin));
  }
}

void CUnidatReader::ChargePin(const UNIDAT_PIN& pin, const UNIDAT_BLOCK_DATA& data) {
  // A name with no component line at all is charged like a placed one; pins are free just where
  // the name was read and all its lines so far were ignored.
  const auto placed = data.componentPlaced.find(data.pinGroups[static_cast<size_t>(pin.nGroup)].sComponent.GetString());
  if (placed == data.componentPlaced.end() || placed->second) {
    // Its pads and its place in the part.
    m_budgetSink.Prepay(PadInstanceItems(pin.pad, TRUE, data) + kRecordItems);
    ChargeNamedNet(pin.pad.nNet);
  }
}

void CUnidatReader::ReadVias(UNIDAT_BLOCK_DATA& data) {
  CString sLine;
  while (NextSectionLine(sLine)) {
    CStringArray& fields = m_fields;
    // Unlike a pin, a via must give its hole size in field 14, hence fifteen fields.
    if (!RecordFields(sLine, 15, fields)) continue;
    UNIDAT_VIA via;
    via.pad.nNet = m_names.Intern(fields[1]);
    via.sFromLayer = fields[4];
    via.sToLayer = fields[5];
    via.pad.nDrillShape = m_names.Intern(fields[12]);
    // Any field that fails drops the via before the budget is charged for it.
    if (!Point(fields[2], fields[3], via.pad.pos) || !PadSide(fields, 6, via.pad.nTopShape, via.pad.nTopAngle) ||
        !PadSide(fields, 9, via.pad.nBottomShape, via.pad.nBottomAngle) || !ToBoard(fields[14], via.pad.nHoleSize))
      continue;
    m_budgetSink.Prepay(PadInstanceItems(via.pad, FALSE, data));
    ChargeNamedNet(via.pad.nNet);
    data.vias.push_back(std::move(via));
  }
}

// Fiducials are stored as vias with a pad on one side. The other side's shape, the net and the
// drill shape keep id 0, the empty name, and the hole size stays 0.
void CUnidatReader::ReadFiducials(UNIDAT_BLOCK_DATA& data) {
  CString sLine;
  while (NextSectionLine(sLine)) {
    CStringArray& fields = m_fields;
    if (!RecordFields(sLine, 10, fields)) continue;
    // The side is the word top or bottom in any case, not a layer name as in the component
    // section.
    const BOOL bTop = fields[7].CompareNoCase("top") == 0;
    if (!bTop && fields[7].CompareNoCase("bottom") != 0) {
      ReportError(sLine, CAD_ERR_SYNTAX, nullptr);
      continue;
    }
    UNIDAT_VIA via;
    int nAngle = 0;
    // The angle goes to a local first, because the side it belongs to is chosen afterwards.
    if (!Point(fields[5], fields[6], via.pad.pos) || !Angle(fields[9], nAngle)) continue;
    (bTop ? via.pad.nTopShape : via.pad.nBottomShape) = m_names.Intern(fields[8]);
    (bTop ? via.pad.nTopAngle : via.pad.nBottomAngle) = nAngle;
    // Both ends name the same layer, so the via spans no other.
    via.sFromLayer = via.sToLayer = bTop ? m_sTopLayer : m_sBottomLayer;
    m_budgetSink.Prepay(PadInstanceItems(via.pad, FALSE, data));
    data.vias.push_back(std::move(via));
  }
}

void CUnidatReader::ReadNeedles(UNIDAT_BLOCK_DATA& data) {
  CString sLine;
  while (NextSectionLine(sLine)) {
    CStringArray& fields = m_fields;
    if (!RecordFields(sLine, 11, fields)) continue;
    UNIDAT_NEEDLE needle;
    needle.sName = fields[0];
    needle.pad.nNet = m_names.Intern(fields[3]);
    if (!Point(fields[4], fields[5], needle.pad.pos) ||
        !PadSide(fields, 6, needle.pad.nTopShape, needle.pad.nTopAngle) ||
        !PadSide(fields, 9, needle.pad.nBottomShape, needle.pad.nBottomAngle))
      continue;
    // A needle with a pad is a part of one pin.
    const size_t nPads = PadInstanceItems(needle.pad, TRUE, data);
    const bool bPad = PadShapeItems(needle.pad.nTopShape, data) + PadShapeItems(needle.pad.nBottomShape, data) > 0;
    // The pads' items are charged either way; the two further records are added when the shape of
    // at least one side has items.
    m_budgetSink.Prepay(bPad ? nPads + 2 * kRecordItems : nPads);
    ChargeNamedNet(needle.pad.nNet);
    data.needles.push_back(std::move(needle));
  }
}

void CUnidatReader::ReadDrillings(UNIDAT_BLOCK_DATA& data) {
  CString sLine;
  while (NextSectionLine(sLine)) {
    CStringArray& fields = m_fields;
    // Field 12, the size, is the last one needed, hence thirteen fields.
    if (!RecordFields(sLine, 13, fields)) continue;
    UNIDAT_DRILLING drilling;
    drilling.sDrillShape = fields[10];
    if (!Point(fields[2], fields[3], drilling.pos) || !ToBoard(fields[12], drilling.nSize)) continue;
    data.drillings.push_back(std::move(drilling));
  }
}

void CUnidatReader::ReadPanelStructure(UNIDAT_BLOCK_DATA& data) {
  CString sLine;
  while (NextSectionLine(sLine)) {
    if (sLine.Left(1) == "%") continue;
    CStringArray& fields = m_fields;
    if (!RecordFields(sLine, 4, fields)) continue;
    UNIDAT_PLACEMENT placement;
    // Keeps what follows the last slash: "lib/B1" has it at 3, so Mid(4) gives "B1". Without a
    // slash ReverseFind gives -1 and Mid(0) keeps the whole name.
    placement.sBoard = fields[0].Mid(fields[0].ReverseFind('/') + 1);
    if (!Point(fields[1], fields[2], placement.pos) || !Angle(fields[3], placement.nAngle)) continue;
    data.placements.push_back(std::move(placement));
  }
}

void CUnidatReader::ReadPads(UNIDAT_BLOCK_DATA& data) {
  CString sLine;
  CString sName;
  while (NextSectionLine(sLine)) {
    // The name waits here for the graphic block that follows it.
    if (KeyValue(sLine, "PAD", sName)) continue;
    if (sLine != "%GRAFITEM") {
      ReportError(sLine, CAD_ERR_SYNTAX, nullptr);
      continue;
    }
    UNIDAT_PAD_SHAPE shape;
    ReadGraphicBlock(shape.block);
    if (!shape.block.IsEmpty()) {
      shape.sName = sName;
      // Added before the push, while the size is still the new shape's index. Where a name comes
      // twice both shapes are stored, but the index answers the first.
      data.padShapeIndex.Add(sName, static_cast<int>(data.padShapes.size()));
      data.padShapes.push_back(std::move(shape));
    }
    // A name serves one block, even an empty one, so it cannot pass to a later block that has no
    // PAD line of its own.
    sName.Empty();
  }
}

// Works as a small state machine: pPackage is the package being filled and list is which of its
// two lists takes the next block. A PACKAGE line changes both, a heading changes list.
void CUnidatReader::ReadPackages(UNIDAT_BLOCK_DATA& data) {
  enum { kNone, kOutline, kDimension } list = kNone;
  UNIDAT_PACKAGE* pPackage = nullptr;
  CString sLine;
  while (NextSectionLine(sLine)) {
    CString sName;
    if (KeyValue(sLine, "PACKAGE", sName)) {
      data.packageIndex.Add(sName, static_cast<int>(data.packages.size()));
      data.packages.push_back({sName, {}, {}, {}, 0, FALSE});
      // Taken anew after each push, since growing the vector may move the packages and leave the
      // old pointer dangling.
      pPackage = &data.packages.back();
      // Every package becomes a package shape: its outline charged with each block, and the shape.
      m_budgetSink.Prepay(1);
      // A new package takes no graphics until its own outline or dimension heading comes.
      list = kNone;
    } else if (sLine.Left(1) != "%") {
      ReportError(sLine, CAD_ERR_SYNTAX, nullptr);
    } else if (sLine == "%GRAFITEM") {
      UNIDAT_GRAPHIC_BLOCK block;
      // Read even when the block is then dropped, so that its lines are not taken for lines of
      // this section.
      ReadGraphicBlock(block);
      if (pPackage == nullptr || list == kNone || block.IsEmpty()) continue;
      m_budgetSink.Prepay(BlockItems(block));
      (list == kOutline ? pPackage->outlines : pPackage->dimensions).push_back(std::move(block));
    } else if (sLine == "%PINLIST") {
      while (NextSectionLine(sLine)) {
        // The line that ends the pin list belongs to the outer loop, so it is pushed back;
        // otherwise the next package or heading would be lost.
        if (sLine.Left(1) == "%" || sLine.Left(7) == "PACKAGE") {
          PushBackLine(sLine);
          break;
        }
      }
    } else {
      // Any other heading selects no list, and the blocks under it are read and dropped. %PINLIST
      // does not come here and leaves list as it was.
      list = sLine == "%PACKAGEOUTLINE" ? kOutline : sLine == "%PACKAGEDIMENSION" ? kDimension : kNone;
    }
  }
}

void CUnidatReader::ReadNetGraphics(UNIDAT_BLOCK_DATA& data, BOOL bNets) {
  // Stays in force for all blocks up to the next NET line; -1 means no net.
  int nNet = -1;
  CString sLine;
  while (NextSectionLine(sLine)) {
    if (sLine == "%GRAFITEM") {
      UNIDAT_NET_GRAPHIC graphic;
      graphic.nNet = nNet;
      ReadGraphicBlock(graphic.block);
      if (!graphic.block.IsEmpty()) data.netGraphics.push_back(std::move(graphic));
      continue;
    }
    // Split at the first "=" and not with KeyValue, so a net name may itself hold one: "NET=A=B"
    // gives "A=B".
    const int nEqual = sLine.Find('=');
    // Without bNets a NET line is an error too, so all graphics of such a section keep net -1.
    if (!bNets || nEqual < 0 || sLine.Left(nEqual) != "NET") {
      ReportError(sLine, CAD_ERR_SYNTAX, nullptr);
      continue;
    }
    CString sNet = sLine.Mid(nEqual + 1);
    sNet.Trim();
    nNet = sNet.IsEmpty() ? -1 : m_nets.GetNetIndex(sNet);
  }
}

void CUnidatReader::ReadOutlines(UNIDAT_BLOCK_DATA& data) {
  CString sLine;
  while (NextSectionLine(sLine)) {
    if (sLine != "%GRAFITEM") {
      ReportError(sLine, CAD_ERR_SYNTAX, nullptr);
      continue;
    }
    UNIDAT_GRAPHIC_BLOCK block;
    ReadGraphicBlock(block);
    // Empty blocks are left out, so each stored outline has something to draw.
    if (!block.IsEmpty()) data.outlines.push_back(std::move(block));
  }
}
