// The walk of an ACCEL ASCII file: every list is walked the same way (the keyword and plain
// arguments of each item, the known keywords handled, the rest of each item skipped), and every
// value is checked before it is kept.
#include "accel/AccelParser.h"

#include "accel/AccelBuilder.h"
#include "accel/AccelValues.h"
#include "framework/CadReader.h"
#include "framework/ListLexer.h"
#include "res/BoardfeedResource.h"

#include <common/BoardUnits.h>
#include <common/Saturate.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

/// Pattern graphics may nest pattern graphics; real files nest once. Deeper nesting is taken as
/// a damaged file rather than followed down the stack.
constexpr int kMaxGraphicsDepth = 16;

/// The largest pad number a component definition maps to a pin name.
constexpr int kMaxPadNumber = 10000;

/// The text that tells two patterns' pads apart: the same original name and the same pads (per
/// multilayer section the same number of pads, each at the same point with the same number,
/// rotation and style) give the same text.
std::string LayoutKey(const AccelPattern& pattern) {
  // Only pads enter the text; vias and graphics do not, so patterns that differ only in those
  // share one text.
  std::string key;
  // Every field ends with a NUL, which no atom holds.
  const auto field = [&key](const std::string& sField) {
    key += sField;
    key += '\0';
  };
  field(pattern.sOriginalName.str());
  // The counts keep the section borders in the text: sections of two and one pads give a different
  // text from sections of one and two, even with the same pads in the same order.
  field(std::to_string(pattern.multilayers.size()));
  for (const AccelMultilayer& section : pattern.multilayers) {
    field(std::to_string(section.pads.size()));
    for (const AccelPadInstance& pad : section.pads) {
      // The two zeros compare equal but differ in their sign bit, so without this step a pad at -0
      // and one at 0 would get different texts.
      const double dRotation = pad.dRotation == 0.0 ? 0.0 : pad.dRotation;  // -0 equals 0
      uint64_t nRotationBits = 0;
      // The exact bits are compared because std::to_string prints a double with six decimals,
      // which would make 0.0000001 and 0 look the same.
      std::memcpy(&nRotationBits, &dRotation, sizeof nRotationBits);
      // The commas keep neighbouring numbers apart: x 1 with y 23 gives "1,23", x 12 with y 3
      // gives "12,3".
      field(std::to_string(pad.pt.x) + ',' + std::to_string(pad.pt.y) + ',' + std::to_string(pad.nPadNum) + ',' +
            std::to_string(nRotationBits));
      field(pad.sStyle.str());
    }
  }
  return key;
}

}  // namespace

// The parser keeps references only, so the lexer, reader, design and builder must outlive it.
// Until a header names a known unit, a length without a unit counts as mils.
CAccelParser::CAccelParser(CListLexer& lexer, CCadReader& reader, AccelDesign& design, CAccelBuilder& builder)
    : m_lexer(lexer), m_reader(reader), m_design(design), m_builder(builder), m_dDefaultFactor(UNITS_PER_MIL) {}

// Walks the items of the list just entered, up to (not including) its close bracket: each list
// item goes to fnList with its keyword and plain arguments, then the rest of it is skipped and
// it is left. Atoms between the items are passed over.
template <class F>
bool CAccelParser::WalkItems(F&& fnList) {
  // Walks nest: fnList may call WalkItems again on the item it was given. The inner walk stops
  // before that item's close bracket, and the outer one then closes it, so fnList must never leave
  // the list itself. A false from any depth passes up through every walk and ends the reading.
  int nIsList = 0;
  while (m_lexer.PeekList(nIsList)) {
    CString sKey;
    CStringArray args;
    // For a list the result is not tested, so a handler has to check the number of arguments
    // before it uses args[0].
    const BOOL bAtoms = m_lexer.ReadAtoms(sKey, args);
    if (!nIsList) {
      if (!bAtoms) return false;  // an atom the lexer could not read
      continue;
    }
    if (!fnList(sKey, args)) return false;
    // Whatever the handler did not read is passed over here, which is why a handler only has to
    // return true for a keyword it does not know.
    if (!m_lexer.SkipRest() || !m_lexer.LeaveList()) return false;
  }
  return true;
}

// The top level has its own loop because it differs from a list: its first item must carry the
// accel_ascii keyword, and it must end without a close bracket.
bool CAccelParser::ReadFile() {
  int nIsList = 0;
  bool bFirst = true;
  while (m_lexer.PeekList(nIsList)) {
    CString sKey;
    CStringArray args;
    const BOOL bAtoms = m_lexer.ReadAtoms(sKey, args);
    if (bFirst && sKey != "accel_ascii") return false;
    if (!nIsList && !bAtoms) return false;
    // The first item is only the file's mark and is not dispatched, and neither are loose atoms;
    // the remaining lists go to ReadTopItem.
    const bool bHandled = bFirst || !nIsList || ReadTopItem(sKey);
    bFirst = false;
    if (!bHandled) return false;
    if (nIsList && (!m_lexer.SkipRest() || !m_lexer.LeaveList())) return false;
  }
  // An empty file has no first item; a close bracket here closes no list.
  return !bFirst && !m_lexer.LeaveList();
}

// Sections are taken in file order and nothing is read twice. Header units therefore affect only
// the lengths after them, and the design's sections are handed on with whatever library and
// netlist records have been stored by then.
bool CAccelParser::ReadTopItem(const CString& sKey) {
  if (sKey == "asciiheader") return ReadHeader();
  if (sKey == "library") return ReadLibrary();
  if (sKey == "netlist") return ReadNetlist();
  if (sKey == "pcbdesign") {
    // The flag is set before the list's close bracket is taken. If that bracket is missing,
    // ReadFile returns false, so HasDesign means a closed list only once ReadFile has returned
    // true.
    m_bDesign = ReadDesign();
    return m_bDesign;
  }
  return true;
}

bool CAccelParser::ReadHeader() {
  return WalkItems([&](const CString& sKey, const CStringArray& args) {
    if (sKey != "fileunits" || args.GetSize() == 0) return true;
    const double dFactor = AccelUnitFactor(args[0].str());
    // A factor of 0 marks an unknown unit. It is reported and the factor in force stays, so later
    // lengths are not all scaled to nothing.
    if (dFactor != 0.0)
      m_dDefaultFactor = dFactor;
    else
      m_reader.ReportMessageOnce(args[0], BoardfeedString(IDS_UNKNOWN_UNIT), TRUE, m_unknownUnits);
    return true;
  });
}

bool CAccelParser::ReadLibrary() {
  return WalkItems([&](const CString& sKey, const CStringArray& args) {
    // Pad and via styles have the same form and share one reader, but go to separate lists, so a
    // pad style and a via style may bear the same name.
    if (sKey == "padstyledef") return ReadPadStyle(args, m_design.padStyles);
    if (sKey == "viastyledef") return ReadPadStyle(args, m_design.viaStyles);
    if (sKey == "textstyledef") return ReadTextStyle();
    if (sKey == "patterndef" || sKey == "patterndefextended") return ReadPattern(args);
    if (sKey == "compdef") return ReadCompDef(args);
    return true;
  });
}

// The style's name is its first plain argument. A style without one is still walked, so that its
// values are checked and the lexer moves on, but it is not kept.
bool CAccelParser::ReadPadStyle(const CStringArray& args, AccelNamedList<AccelPadStyle>& styles) {
  AccelPadStyle style;
  const bool bRead = WalkItems([&](const CString& sKey, const CStringArray& itemArgs) {
    if (sKey == "padshape" || sKey == "viashape") {
      style.shapes.emplace_back();
      return ReadShape(style.shapes.back());
    }
    if (sKey == "holediam") TakeLength(sKey, itemArgs, style.nHole);
    if (sKey == "startrange") TakeInt(sKey, itemArgs, style.nStartRange);
    if (sKey == "endrange") TakeInt(sKey, itemArgs, style.nEndRange);
    return true;
  });
  if (!bRead) return false;
  if (args.GetSize() > 0) {
    // The name has to be set before Add, which indexes the record by it. When a name comes twice
    // both records are stored, but Find returns the first.
    style.sName = args[0];
    styles.Add(std::move(style));
  }
  return true;
}

bool CAccelParser::ReadShape(AccelShape& shape) {
  return WalkItems([&](const CString& sKey, const CStringArray& args) {
    if (sKey == "shapeoutline") {
      // A second outline replaces the first instead of adding its points to it, since ReadOutline
      // only appends.
      shape.outline.clear();
      return ReadOutline(shape.outline);
    }
    // This test must stay below the outline branch: an outline holds its points as nested lists
    // and may have no plain arguments, while the keywords below need args[0].
    if (args.GetSize() == 0) return true;
    if (sKey == "layernumref") TakeInt(sKey, args, shape.nLayer);
    if (sKey == "padshapetype" || sKey == "viashapetype") shape.nType = ShapeType(args[0]);
    if (sKey == "layertype") shape.nLayerType = LayerType(args[0]);
    if (sKey == "shapewidth") TakeLength(sKey, args, shape.nWidth);
    if (sKey == "shapeheight") TakeLength(sKey, args, shape.nHeight);
    if (sKey == "outsidediam") TakeLength(sKey, args, shape.nOutside);
    if (sKey == "insidediam") TakeLength(sKey, args, shape.nInside);
    if (sKey == "spokewidth") TakeLength(sKey, args, shape.nSpoke);
    if (sKey == "rotation") TakeDecimal(sKey, args, shape.dRotation);
    return true;
  });
}

// Text styles are read for their values' sake only: the reader imports no texts.
bool CAccelParser::ReadTextStyle() {
  return WalkItems([&](const CString& sKey, const CStringArray&) {
    if (sKey != "font") return true;
    return WalkItems([&](const CString& sFontKey, const CStringArray& args) {
      LONG nValue = 0;
      // The value is thrown away; the call is made for the reports it gives on a damaged number or
      // an unknown unit.
      if (sFontKey == "fontheight" || sFontKey == "strokewidth") TakeLength(sFontKey, args, nValue);
      return true;
    });
  });
}

bool CAccelParser::ReadPattern(const CStringArray& args) {
  AccelPattern pattern;
  // The items are read before the name is looked at, because KeepPattern needs the complete pads
  // to compare layouts.
  if (!ReadPatternItems(pattern, 0)) return false;
  if (args.GetSize() > 0) {
    pattern.sName = args[0];
    KeepPattern(std::move(pattern));
  }
  return true;
}

bool CAccelParser::ReadPatternItems(AccelPattern& pattern, int nDepth) {
  // The outermost pattern has depth 0, so sixteen levels of nested graphics are followed and a
  // seventeenth fails the whole read.
  if (nDepth > kMaxGraphicsDepth) return false;
  return WalkItems([&](const CString& sKey, const CStringArray& args) {
    if (sKey == "multilayer") {
      pattern.multilayers.emplace_back();
      return ReadMultilayer(pattern.multilayers.back(), false);
    }
    if (sKey == "layercontents") {
      pattern.contents.emplace_back();
      return ReadContents(pattern.contents.back());
    }
    if (sKey == "originalname" && args.GetSize() > 0) pattern.sOriginalName = args[0];
    // The nested graphics fill the same pattern record, so nesting is flattened: their sections
    // follow those already read, and an original name given inside replaces an earlier one.
    if (sKey == "patterngraphicsdef") return ReadPatternItems(pattern, nDepth + 1);
    return true;
  });
}

// The first earlier pattern with the same original name and pads becomes the alias, found by
// the layout text in one lookup.
void CAccelParser::KeepPattern(AccelPattern&& pattern) {
  // The emplace leaves an existing entry alone, so aliases do not form chains: if A, B and C share
  // a layout, both B and C get A as their alias. The key and name are taken here, before the
  // pattern is moved into the list.
  const auto [it, bNew] = m_design.layouts.emplace(LayoutKey(pattern), pattern.sName);
  if (!bNew) pattern.sAlias = it->second;
  m_design.patterns.Add(std::move(pattern));
}

bool CAccelParser::ReadCompDef(const CStringArray& args) {
  AccelCompDef def;
  // The last pad number is held outside the maps, so a pin name goes to the padnum read most
  // recently, even when that stood in an earlier padpinmap of the same definition.
  int nLastPad = -1;
  const bool bRead = WalkItems([&](const CString& sKey, const CStringArray&) {
    if (sKey != "attachedpattern") return true;
    return WalkItems([&](const CString& sMapKey, const CStringArray&) {
      return sMapKey != "padpinmap" || ReadPadPinMap(def, nLastPad);
    });
  });
  if (!bRead) return false;
  if (args.GetSize() > 0) {
    def.sName = args[0];
    m_design.compDefs.Add(std::move(def));
  }
  return true;
}

bool CAccelParser::ReadPadPinMap(AccelCompDef& def, int& nLastPad) {
  return WalkItems([&](const CString& sKey, const CStringArray& args) {
    if (args.GetSize() == 0) return true;
    if (sKey == "padnum") {
      nLastPad = -1;  // a damaged number maps no name
      TakeInt(sKey, args, nLastPad);
    }
    // A pin name counts only after a usable pad number. The upper bound keeps a damaged number
    // such as 2000000000 from growing the table to that size.
    if (sKey == "comppinref" && nLastPad >= 0 && nLastPad < kMaxPadNumber) {
      const size_t nPad = static_cast<size_t>(nLastPad);
      // The table grows to fit the pad and leaves gaps empty: pad 3 as the first entry makes four
      // names, of which 0 to 2 are empty.
      if (def.pinNames.size() <= nPad) def.pinNames.resize(nPad + 1);
      def.pinNames[nPad] = args[0];
    }
    return true;
  });
}

bool CAccelParser::ReadNetlist() {
  return WalkItems([&](const CString& sKey, const CStringArray& args) {
    if (sKey == "compinst") return ReadCompInst(args);
    if (sKey == "net") return ReadNet(args);
    return true;
  });
}

// The instance's name is the first plain argument, its definition and value come from the items;
// an instance without a name is read and dropped.
bool CAccelParser::ReadCompInst(const CStringArray& args) {
  AccelCompInst inst;
  const bool bRead = WalkItems([&](const CString& sKey, const CStringArray& itemArgs) {
    if (itemArgs.GetSize() == 0) return true;
    if (sKey == "compref") inst.sCompDef = itemArgs[0];
    if (sKey == "compvalue") inst.sValue = itemArgs[0];
    return true;
  });
  if (!bRead) return false;
  if (args.GetSize() > 0) {
    inst.sName = args[0];
    m_design.compInsts.Add(std::move(inst));
  }
  return true;
}

bool CAccelParser::ReadNet(const CStringArray& args) {
  // A net without a name gets -1. Its nodes are still walked but not stored.
  const int nNet = args.GetSize() > 0 ? m_design.nets.GetNetIndex(args[0]) : -1;
  return WalkItems([&](const CString& sKey, const CStringArray& itemArgs) {
    // A node needs exactly two arguments, component and pin: "u1" and "3" give the key "u1.3".
    // Nodes with another number of arguments are passed over.
    if (sKey == "node" && itemArgs.GetSize() == 2 && nNet >= 0)
      m_design.nodes.SetIndex(itemArgs[0] + "." + itemArgs[1], nNet);
    return true;
  });
}

bool CAccelParser::ReadDesign() {
  return WalkItems([&](const CString& sKey, const CStringArray& args) {
    if (sKey == "layerdef") return ReadLayerDef(args);
    if (sKey == "multilayer") {
      // The section lives only for this call, so the parser holds one design section at a time,
      // unlike the library's patterns, which stay in the design.
      AccelMultilayer section;
      if (!ReadMultilayer(section, true)) return false;
      // Past the budget nothing more reaches the board: its parts would only be told ignored.
      if (!m_reader.IsStopped()) m_builder.BuildMultilayer(section);
      return true;
    }
    if (sKey == "layercontents") {
      AccelLayerContents contents;
      // The section is read to its end before it is built, because its layer number may stand
      // after the graphics it applies to.
      if (!ReadContents(contents)) return false;
      m_builder.BuildContents(contents, nullptr);
      return true;
    }
    if (sKey == "pcbdesignheader") {
      return WalkItems([&](const CString& sHeaderKey, const CStringArray& headerArgs) {
        LONG nSwell = 0;
        if (sHeaderKey == "solderswell" && headerArgs.GetSize() > 0) {
          TakeLength(sHeaderKey, headerArgs, nSwell);
          // The swell is passed on even when its text was damaged and reported; nSwell starts at 0
          // for that case.
          m_builder.SetSolderSwell(nSwell);
        }
        return true;
      });
    }
    return true;
  });
}

bool CAccelParser::ReadLayerDef(const CStringArray& args) {
  int nLayer = -1;
  bool bNumbered = false;
  bool bSignal = false;
  const bool bRead = WalkItems([&](const CString& sKey, const CStringArray& itemArgs) {
    if (itemArgs.GetSize() == 0) return true;
    if (sKey == "layernum") {
      // Clearing the number first keeps an earlier layernum from standing in for a later damaged
      // one. As -1 means "none", a layer numbered -1 in the file is not declared either.
      nLayer = -1;
      TakeInt(sKey, itemArgs, nLayer);
      bNumbered = nLayer != -1;
    }
    if (sKey == "layertype") bSignal = itemArgs[0] == "signal";
    return true;
  });
  if (!bRead) return false;
  // The layer is declared after the walk because its number and type may come in either order.
  // Without a name or a number it is left out, and that is no structure error.
  if (args.GetSize() > 0 && bNumbered) m_builder.DeclareLayer(args[0], nLayer, bSignal);
  return true;
}

bool CAccelParser::ReadMultilayer(AccelMultilayer& section, bool bDesign) {
  return WalkItems([&](const CString& sKey, const CStringArray&) {
    if (sKey == "pad") {
      section.pads.emplace_back();
      return ReadPadInstance(section.pads.back());
    }
    if (sKey == "via") {
      section.vias.emplace_back();
      return ReadPadInstance(section.vias.back());
    }
    if (sKey == "pattern") {
      section.placements.emplace_back();
      bool bRefused = false;
      // The two results are independent: bRefused drops this one placement and lets the section go
      // on, while a false bRead is a structure error that ends the file.
      const bool bRead = ReadPlacement(section.placements.back(), bRefused);
      if (bRefused) {
        section.placements.pop_back();
      } else if (bDesign) {
        // The charge is made placement by placement, not per section, so a very long section can
        // use up the budget while it is still being read.
        m_builder.ChargePlacement(section.placements.back());
      }
      return bRead;
    }
    return true;
  });
}

bool CAccelParser::ReadPadInstance(AccelPadInstance& pad) {
  return WalkItems([&](const CString& sKey, const CStringArray& args) {
    // Every keyword below takes a plain argument, so this one test guards each args[0]. A keyword
    // without a value leaves the field at its default.
    if (args.GetSize() == 0) return true;
    if (sKey == "padstyleref" || sKey == "viastyleref") pad.sStyle = args[0];
    if (sKey == "pt") TakePoint(sKey, args, pad.pt);
    if (sKey == "netnameref") TakeNet(args, pad.nNet);
    if (sKey == "rotation") TakeDecimal(sKey, args, pad.dRotation);
    if (sKey == "padnum") TakeInt(sKey, args, pad.nPadNum);
    if (sKey == "isflipped") pad.bFlipped = args[0] == "true";
    return true;
  });
}

bool CAccelParser::ReadPlacement(AccelPlacement& placement, bool& bRefused) {
  bool bPlaced = false;
  const bool bRead = WalkItems([&](const CString& sKey, const CStringArray& args) {
    if (args.GetSize() == 0) return true;
    if (sKey == "patternref") placement.sPattern = args[0];
    if (sKey == "refdesref") placement.sRefDes = args[0];
    // The last pt decides whether the component is placed, but a refusal sticks: a damaged point
    // followed by a good one still refuses the component.
    if (sKey == "pt") bPlaced = TakePoint(sKey, args, placement.pt, &bRefused);
    // A placement's rotation is read as a whole number, unlike a pad's, which may be a decimal. A
    // rotation keyword without a value does not get here and leaves 0.
    if (sKey == "rotation" && !TakeInt(sKey, args, placement.nRotation)) bRefused = true;
    if (sKey == "isflipped") placement.bFlipped = args[0] == "true";
    return true;
  });
  // A place or rotation that is no number, or a place not given, keeps the component off the board.
  bRefused = bRefused || !bPlaced;
  // The report waits until the walk is over because refdesref may follow the damaged value, and
  // the message names the component by it.
  if (bRefused) m_reader.ReportErrorAtLine(placement.sRefDes, CAD_ERR_COMPONENT_IGNORED);
  return bRead;
}

bool CAccelParser::ReadContents(AccelLayerContents& contents) {
  return WalkItems([&](const CString& sKey, const CStringArray& args) {
    // The number applies to the whole section, wherever it stands among the graphics; if it is
    // given twice, the later one is taken.
    if (sKey == "layernumref") TakeInt(sKey, args, contents.nLayer);
    if (sKey == "line") {
      contents.lines.emplace_back();
      return ReadLine(contents.lines.back());
    }
    if (sKey == "arc") {
      contents.arcs.emplace_back();
      return ReadArc(contents.arcs.back());
    }
    if (sKey == "pcbpoly") {
      contents.polygons.emplace_back();
      return ReadPolygon(contents.polygons.back());
    }
    if (sKey == "copperpour95") {
      contents.pours.emplace_back();
      return ReadPour(contents.pours.back());
    }
    return true;
  });
}

bool CAccelParser::ReadLine(AccelLine& line) {
  return WalkItems([&](const CString& sKey, const CStringArray& args) {
    POINT pt{0, 0};
    // A dropped point leaves no gap: if the second of three points is damaged, the line keeps the
    // first and third as neighbours.
    if (sKey == "pt" && TakePoint(sKey, args, pt)) line.points.push_back(pt);
    if (sKey == "width") TakeLength(sKey, args, line.nWidth);
    if (sKey == "netnameref") TakeNet(args, line.nNet);
    return true;
  });
}

bool CAccelParser::ReadArc(AccelArc& arc) {
  return WalkItems([&](const CString& sKey, const CStringArray& args) {
    // An arc has a single point, its centre, so a later valid pt replaces an earlier one instead
    // of being added as in a line.
    if (sKey == "pt") TakePoint(sKey, args, arc.centre);
    if (sKey == "radius") TakeLength(sKey, args, arc.nRadius);
    if (sKey == "startangle") TakeDecimal(sKey, args, arc.dStart);
    if (sKey == "sweepangle") TakeDecimal(sKey, args, arc.dSweep);
    if (sKey == "width") TakeLength(sKey, args, arc.nWidth);
    if (sKey == "netnameref") TakeNet(args, arc.nNet);
    return true;
  });
}

bool CAccelParser::ReadPolygon(AccelPolygon& polygon) {
  return WalkItems([&](const CString& sKey, const CStringArray& args) {
    POINT pt{0, 0};
    if (sKey == "pt" && TakePoint(sKey, args, pt)) polygon.points.push_back(pt);
    if (sKey == "netnameref") TakeNet(args, polygon.nNet);
    return true;
  });
}

bool CAccelParser::ReadPour(AccelPour& pour) {
  return WalkItems([&](const CString& sKey, const CStringArray& args) {
    if (sKey == "pcbpoly") {
      // Starting from an empty polygon keeps a second outline from mixing with the points or net
      // of the first.
      pour.outline = AccelPolygon();
      return ReadPolygon(pour.outline);
    }
    // This is the pour's own net. A netnameref inside the pcbpoly goes to the outline's net
    // instead, so the two may differ.
    if (sKey == "netnameref") TakeNet(args, pour.nNet);
    if (sKey == "island") {
      pour.islands.emplace_back();
      return ReadIsland(pour.islands.back());
    }
    return true;
  });
}

bool CAccelParser::ReadIsland(AccelIsland& island) {
  return WalkItems([&](const CString& sKey, const CStringArray&) {
    if (sKey == "islandoutline") return ReadOutline(island.outline);
    if (sKey != "cutout") return true;
    // The entry is added before its outline is read, so a cutout without an outline leaves an
    // empty list of points in the island.
    island.cutouts.emplace_back();
    return WalkItems([&](const CString& sCutKey, const CStringArray&) {
      return sCutKey != "cutoutoutline" || ReadOutline(island.cutouts.back());
    });
  });
}

bool CAccelParser::ReadOutline(std::vector<POINT>& points) {
  return WalkItems([&](const CString& sKey, const CStringArray& args) {
    POINT pt{0, 0};
    // Points are appended to what the list already holds; a caller that wants a fresh outline has
    // to clear it first, as ReadShape does.
    if (sKey == "pt" && TakePoint(sKey, args, pt)) points.push_back(pt);
    return true;
  });
}

void CAccelParser::TakeLength(const CString& sKey, const CStringArray& args, LONG& nValue) {
  if (args.GetSize() == 0) return;
  // All the arguments go into the length's text, not only the first.
  const AccelLength length = ReadAccelLength(AccelLengthText(args).str(), m_dDefaultFactor);
  // Unit and number are judged separately: an unknown unit is reported, yet the value is still
  // kept if the length counts as valid. An invalid length leaves nValue as it was, usually the
  // record's default.
  if (!length.sUnknownUnit.empty()) ReportUnit(length.sUnknownUnit);
  if (!length.bValid) return ReportSyntax(sKey, args);
  nValue = length.nValue;
}

bool CAccelParser::TakeInt(const CString& sKey, const CStringArray& args, int& nValue) {
  // A missing value also returns true, so false means only that a value was there and could not be
  // read; ReadPlacement relies on this to refuse a component.
  if (args.GetSize() == 0 || ParseAccelInt(args[0].str(), nValue)) return true;
  ReportSyntax(sKey, args);
  return false;
}

void CAccelParser::TakeDecimal(const CString& sKey, const CStringArray& args, double& dValue) {
  if (args.GetSize() == 0) return;
  double d = 0.0;
  // The number is parsed into a local, so a damaged or too large one leaves the caller's value
  // untouched.
  if (!ParseAccelDecimal(args[0].str(), d) || !FitsLong(d)) return ReportSyntax(sKey, args);
  dValue = d;
}

// A point of the wrong shape is dropped silently, as the format allows; a point whose numbers
// are damaged or out of range is dropped with a syntax error.
bool CAccelParser::TakePoint(const CString& sKey, const CStringArray& args, POINT& pt, bool* pRefused) {
  const AccelPoint point = ReadAccelPoint(args, m_dDefaultFactor);
  if (!point.bShaped) return false;
  // Both coordinates are checked for unknown units before validity is tested, so a point with two
  // bad units has both reported.
  for (const AccelLength* pLength : {&point.x, &point.y}) {
    if (!pLength->sUnknownUnit.empty()) ReportUnit(pLength->sUnknownUnit);
  }
  if (!point.x.bValid || !point.y.bValid) {
    ReportSyntax(sKey, args);
    // The flag is only ever set, never cleared, so the caller must start it at false and can
    // collect it over several points.
    if (pRefused != nullptr) *pRefused = true;
    return false;
  }
  // The point is written only when both coordinates are valid, so a caller never receives a
  // half-changed one.
  pt = POINT{point.x.nValue, point.y.nValue};
  return true;
}

void CAccelParser::TakeNet(const CStringArray& args, int& nNet) {
  // The index comes from the same table that ReadNet uses, so copper and netlist nodes refer to a
  // net by the same number.
  if (args.GetSize() > 0) nNet = m_design.nets.GetNetIndex(args[0]);
}

void CAccelParser::ReportSyntax(const CString& sKey, const CStringArray& args) {
  CString sSubject = sKey;
  // The subject repeats the item as it was read: keyword pt with the arguments 10 and x gives "pt
  // 10 x".
  for (INT_PTR i = 0; i < args.GetSize(); ++i) sSubject += " " + args[i];
  m_reader.ReportError(sSubject, CAD_ERR_SYNTAX, nullptr);
}

void CAccelParser::ReportUnit(const std::string& sUnit) {
  // The list of units already told is shared with ReadHeader, so a unit reported there is not
  // reported again for a length.
  m_reader.ReportMessageOnce(CString(sUnit), BoardfeedString(IDS_UNKNOWN_UNIT), TRUE, m_unknownUnits);
}

int CAccelParser::ShapeType(const CString& sWord) {
  if (sWord == "oval" || sWord == "ellipse" || sWord == "mthole" || sWord == "direct") return ACCEL_SHAPE_ROUND;
  if (sWord == "rect") return ACCEL_SHAPE_RECT;
  if (sWord == "noconnect") return ACCEL_SHAPE_NOCONNECT;
  // Only the first four letters count here, so any word starting with "thrm" is a thermal shape,
  // whatever follows.
  if (sWord.Left(4) == "thrm") return ACCEL_SHAPE_THERMAL;
  if (sWord == "polygon") return ACCEL_SHAPE_POLYGON;
  if (sWord == "rndrect") return ACCEL_SHAPE_ROUNDRECT;
  if (sWord == "target") return ACCEL_SHAPE_TARGET;
  m_reader.ReportUndefinedOnce(sWord, CAD_ERR_SYNTAX, m_unknownShapeTypes);
  // An unknown word is reported and then treated as a rectangle, so the shape still has a usable
  // type.
  return ACCEL_SHAPE_RECT;
}

int CAccelParser::LayerType(const CString& sWord) {
  if (sWord == "signal") return 0;
  if (sWord == "plane") return 1;
  if (sWord == "nonsignal") return 2;
  m_reader.ReportUndefinedOnce(sWord, CAD_ERR_SYNTAX, m_unknownLayerTypes);
  // Unlike an unknown shape type, an unknown layer type gets no substitute: -1 is also the value a
  // shape has when no layer type is given.
  return -1;
}
