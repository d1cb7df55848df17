// CCadenceReader: the first-line check, the dispatch of layout lines to their sections, the
// units line and the records of components, nets, pad stacks, pins and vias.
#include "allegro/CadenceReader.h"

#include "import/CadReaders.h"
#include "res/BoardfeedResource.h"

#include <base/Prompt.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <datainput/InputBudget.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

struct Layout {
  const char* pszText;
  int nSection;
  int nVariant;
};

// Component layouts match as a prefix of the line, every other layout exactly.
constexpr const char* kComponentLayouts[] = {
    "A!REFDES!COMP_CLASS!COMP_PART_NUMBER!COMP_HEIGHT!COMP_DEVICE_LABEL!COMP_INSERTION_CODE!SYM_TYPE!SYM_NAME!"
    "SYM_MIRROR!SYM_ROTATE!SYM_X!SYM_Y!",
    "A!REFDES!COMP_CLASS!COMP_PART_NUMBER!COMP_HEIGHT!COMP_DEVICE_LABEL!COMP_INSERTION_CODE!SYM_TYPE!SYM_NAME!"
    "SYM_MIRROR!SYM_ROTATE!SYM_CENTER_X!SYM_CENTER_Y!COMP_VALUE!COMP_TOL!",
    "A!REFDES!COMP_CLASS!COMP_PART_NUMBER!PACKAGE_HEIGHT_MAX!COMP_DEVICE_LABEL!COMP_INSERTION_CODE!SYM_TYPE!SYM_NAME!"
    "SYM_MIRROR!SYM_ROTATE!SYM_X!SYM_Y!COMP_VALUE!COMP_TOL!",
};

// SectionOf also accepts this text with NET_PROBE_NUMBER! added at its end.
constexpr const char* kBoardGraphics =
    "A!CLASS!SUBCLASS!GRAPHIC_DATA_NAME!GRAPHIC_DATA_NUMBER!RECORD_TAG!GRAPHIC_DATA_1!GRAPHIC_DATA_2!GRAPHIC_DATA_3!"
    "GRAPHIC_DATA_4!GRAPHIC_DATA_5!GRAPHIC_DATA_6!GRAPHIC_DATA_7!GRAPHIC_DATA_8!GRAPHIC_DATA_9!NET_NAME!";

// Pin layouts: mirror, rotation, name, x, y, pad stack, reference, test point columns.
struct PinLayout {
  const char* pszText;
  // Columns are counted from 0, the record letter. Here -1 means the layout has no such column.
  int nMirror;
  // 0 means no rotation column, since column 0 always holds the record letter.
  int nRotation;
  // The column of PIN_NUMBER, which serves as the pin's name. X, y, pad stack and reference name
  // follow it directly in each layout, so they are derived from this one.
  int nName;
  int nTestPoint;
};

constexpr PinLayout kPinLayouts[] = {
    {"A!SYM_NAME!PIN_NAME!PIN_NUMBER!PIN_X!PIN_Y!PAD_STACK_NAME!REFDES!TEST_POINT!", -1, 0, 3, 8},
    {"A!SYM_NAME!PIN_NAME!PIN_NUMBER!PIN_X!PIN_Y!PAD_STACK_NAME!REFDES!PIN_ROTATION!TEST_POINT!", -1, 8, 3, 9},
    {"A!SYM_NAME!SYM_MIRROR!PIN_NAME!PIN_NUMBER!PIN_X!PIN_Y!PAD_STACK_NAME!REFDES!PIN_ROTATION!TEST_POINT!", 2, 9, 4,
     10},
    {"A!SYM_NAME!PIN_NAME!PIN_NUMBER!PIN_X!PIN_Y!PAD_STACK_NAME!REFDES!NET_PROBE_NUMBER!TEST_POINT!", -1, 0, 3, 9},
    {"A!SYM_NAME!PIN_NAME!PIN_NUMBER!PIN_X!PIN_Y!PAD_STACK_NAME!REFDES!TEST_POINT!PIN_ROTATION!", -1, 9, 3, 8},
};

// Via layouts and the column of their test point.
struct ViaLayout {
  const char* pszText;
  // The one column that moves between via layouts; x, y, pad stack and net name are columns 1 to 4
  // in all of them.
  int nTestPoint;
};

constexpr ViaLayout kViaLayouts[] = {
    {"A!VIA_X!VIA_Y!PAD_STACK_NAME!NET_NAME!TEST_POINT!", 5},
    {"A!VIA_X!VIA_Y!PAD_STACK_NAME!NET_NAME!NET_PROBE_NUMBER!TEST_POINT!", 6},
    {"A!VIA_X!VIA_Y!PAD_STACK_NAME!NET_NAME!TEST_POINT!VIA_MIRROR!", 5},
    {"A!VIA_X!VIA_Y!PAD_STACK_NAME!NET_NAME!TEST_POINT!VIA_MIRROR!VIA_ROTATION!", 5},
};

struct ExactLayout {
  const char* pszText;
  int nSection;
};

// The text names 27 columns, the least that ReadPadStack accepts in a record.
constexpr const char* kPadStackLayout =
    "A!PAD_NAME!REC_NUMBER!LAYER!FIXFLAG!VIAFLAG!PADSHAPE1!PADWIDTH!PADHGHT!PADXOFF!PADYOFF!PADFLASH!PADSHAPENAME!"
    "TRELSHAPE1!TRELWIDTH!TRELHGHT!TRELXOFF!TRELYOFF!TRELFLASH!TRELSHAPENAME!APADSHAPE1!APADWIDTH!APADHGHT!APADXOFF!"
    "APADYOFF!APADFLASH!APADSHAPENAME!";
constexpr const char* kSymbolGraphics =
    "A!GRAPHIC_DATA_NAME!GRAPHIC_DATA_NUMBER!RECORD_TAG!GRAPHIC_DATA_1!GRAPHIC_DATA_2!GRAPHIC_DATA_3!GRAPHIC_DATA_4!"
    "GRAPHIC_DATA_5!GRAPHIC_DATA_6!GRAPHIC_DATA_7!GRAPHIC_DATA_8!GRAPHIC_DATA_9!SUBCLASS!SYM_NAME!REFDES!";
constexpr const char* kPinShapes =
    "A!SUBCLASS!PAD_SHAPE_NAME!GRAPHIC_DATA_NAME!GRAPHIC_DATA_NUMBER!RECORD_TAG!GRAPHIC_DATA_1!GRAPHIC_DATA_2!"
    "GRAPHIC_DATA_3!GRAPHIC_DATA_4!GRAPHIC_DATA_5!GRAPHIC_DATA_6!GRAPHIC_DATA_7!GRAPHIC_DATA_8!GRAPHIC_DATA_9!"
    "PAD_STACK_NAME!REFDES!PIN_NUMBER!";

// These layouts are known but not used: their records are read past without the unknown-section
// error. They match whole lines, so the short first one does not catch the board graphics layout
// that begins the same way.
constexpr const char* kSkippedLayouts[] = {
    "A!CLASS!SUBCLASS!",
    "A!NET_NAME!CLASS!REFDES!SYM_X!SYM_Y!PIN_NUMBER!PIN_X!PIN_Y!PAD_STACK_NAME!VIA_X!VIA_Y!PIN_ROTATION!TEST_POINT!"
    "NET_PROBE_NUMBER!PIN_NAME!PIN_TYPE!",
    "A!LAYER_SORT!LAYER_SUBCLASS!LAYER_ARTWORK!LAYER_USE!LAYER_CONDUCTOR!LAYER_DIELECTRIC_CONSTANT!"
    "LAYER_ELECTRICAL_CONDUCTIVITY!LAYER_MATERIAL!LAYER_SHIELD_LAYER!LAYER_THERMAL_CONDUCTIVITY!LAYER_THICKNESS!",
    "A!SYM_TYPE!SYM_NAME!REFDES!SYM_X!SYM_Y!SYM_ROTATE!SYM_MIRROR!NET_NAME!CLASS!SUBCLASS!RECORD_TAG!"
    "GRAPHIC_DATA_NAME!GRAPHIC_DATA_NUMBER!GRAPHIC_DATA_1!GRAPHIC_DATA_2!GRAPHIC_DATA_3!GRAPHIC_DATA_4!GRAPHIC_DATA_5!"
    "GRAPHIC_DATA_6!GRAPHIC_DATA_7!GRAPHIC_DATA_8!GRAPHIC_DATA_9!GRAPHIC_DATA_10!COMP_DEVICE_TYPE!COMP_PACKAGE!"
    "COMP_PART_NUMBER!COMP_VALUE!",
    "A!NET_NAME!PIN_NUMBER_SORT!CLASS!REFDES!SYM_TYPE!SYM_NAME!SYM_X!SYM_Y!SYM_ROTATE!SYM_MIRROR!PIN_NAME!PIN_NUMBER!"
    "PIN_X!PIN_Y!PIN_EDITED!PAD_STACK_NAME!VIA_X!VIA_Y!PIN_ROTATION!TEST_POINT!NET_PROBE_NUMBER!",
    "A!SUBCLASS!PAD_SHAPE_NAME!GRAPHIC_DATA_NAME!GRAPHIC_DATA_NUMBER!RECORD_TAG!GRAPHIC_DATA_1!GRAPHIC_DATA_2!"
    "GRAPHIC_DATA_3!GRAPHIC_DATA_4!GRAPHIC_DATA_5!GRAPHIC_DATA_6!GRAPHIC_DATA_7!GRAPHIC_DATA_8!GRAPHIC_DATA_9!"
    "PAD_STACK_NAME!",
};

// A line shorter than pszStart does not match, since the comparison stops at its end.
bool StartsWith(const CString& s, const char* pszStart) {
  return std::strncmp(s.GetString(), pszStart, std::strlen(pszStart)) == 0;
}

/// The units line's scale, or 0 for a unit name the format does not have.
double ScaleOfUnit(std::string sUnit) {
  // The cast matters because tolower is undefined for negative char values.
  for (char& ch : sUnit) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (sUnit == "mils") return UNITS_PER_MIL;
  if (sUnit == "millimeters") return UNITS_PER_MM;
  if (sUnit == "inchs" || sUnit == "inches") return UNITS_PER_INCH;
  return 0.0;
}

// The match is exact and case-sensitive; an empty or other text means the pin or via is not
// tested.
int TestSideOf(const std::string& sText) {
  if (sText == "TOP") return CADENCE_TEST_TOP;
  if (sText == "BOTTOM") return CADENCE_TEST_BOTTOM;
  return CADENCE_TEST_NONE;
}

/// The shape code of a pad stack entry's shape text (upper-cased); -1 for an unknown text.
int PadShapeOf(const std::string& sShape) {
  // An entry without a shape text counts as round rather than unknown.
  if (sShape.empty() || sShape == "CIRCLE") return CADENCE_PAD_ROUND;
  if (sShape == "RECTANGLE" || sShape == "SQUARE") return CADENCE_PAD_RECT;
  if (sShape == "OBLONG_X" || sShape == "OBLONG_Y" || sShape == "OBLONG") return CADENCE_PAD_OBLONG;
  if (sShape == "SHAPE") return CADENCE_PAD_CUSTOM;
  if (sShape == "OCTAGON") return CADENCE_PAD_OCTAGON;
  return -1;
}

}  // namespace

CCadenceReader::CCadenceReader() = default;

CCadenceReader::~CCadenceReader() = default;

BOOL CCadenceReader::IsComment(const CString& sLine) {
  return !sLine.IsEmpty() && sLine[0] == '#';
}

// This loop sees only layout lines: ReadSection consumes the records below a layout and pushes the
// next layout line back for the next turn. Lines that do not start with 'A' are passed over here,
// among them the records of a repeated component, pin or via section.
BOOL CCadenceReader::Parse() {
  CString sLine;
  if (ReadLine(sLine, FALSE)) {
    if (!CheckFirstLine(sLine)) return FALSE;
    while (ReadLine(sLine, FALSE)) {
      if (sLine[0] != 'A') continue;
      ReadSection(SectionOf(sLine));
    }
  }
  // A stop ends the import without building anything; the host learns it from the answer.
  if (CheckUserAbort()) return FALSE;
  EndOfReading();
  return TRUE;
}

// An "R" line is used up here, while an "A" line is already the first layout and must be pushed
// back, or its section would be lost. Anything else ends the import with a message.
bool CCadenceReader::CheckFirstLine(const CString& sLine) {
  CadenceFields fields;
  SplitCadenceLine(sLine.str(), fields);
  if (fields.size() > 1 && (fields[0] == "R" || fields[0] == "R\\")) return true;
  if (fields[0] == "A") {
    PushBackLine(sLine);
    return true;
  }
  if (sLine == "$HEADER")
    StopWithBox(BoardfeedString(IDS_LIKELY_GENCAD));
  else
    StopWithBox(BoardfeedString(IDS_FILE_FORMAT_ERROR) + "(" + sLine + ")");
  return false;
}

// This does more than classify: it marks component, pin and via sections as read and stores the
// column positions ReadPin and ReadVia depend on. It must therefore run once for each layout line,
// just before its records are read.
CCadenceReader::SECTION CCadenceReader::SectionOf(const CString& sLayout) {
  for (const char* pszLayout : kComponentLayouts) {
    if (!StartsWith(sLayout, pszLayout)) continue;
    // Component, pin and via sections count only the first time; net, pad stack and graphics
    // sections may come again and add to what was read.
    if (m_bComponentsRead) return SECTION_NONE;
    m_bComponentsRead = true;
    return SECTION_COMPONENTS;
  }
  if (sLayout == "A!NET_NAME!REFDES!PIN_NUMBER!PIN_NAME!PIN_GROUND!PIN_POWER!" ||
      sLayout == "A!NET_NAME!REFDES!PIN_NUMBER!PIN_NAME!PIN_GROUND!PIN_POWER!NO_TEST!") {
    // The flag is set by every net layout, so each net section is read with its own column
    // positions.
    m_bNetProbe = false;
    return SECTION_NETS;
  }
  if (sLayout == "A!NET_NAME!NET_PROBE_NUMBER!REFDES!PIN_NUMBER!PIN_NAME!PIN_GROUND!PIN_POWER!") {
    m_bNetProbe = true;
    return SECTION_NETS;
  }
  if (sLayout == kBoardGraphics || sLayout == CString(kBoardGraphics) + "NET_PROBE_NUMBER!")
    return SECTION_BOARD_GRAPHICS;
  if (sLayout == kPadStackLayout) return SECTION_PAD_STACKS;
  if (sLayout == kSymbolGraphics) return SECTION_SYMBOL_GRAPHICS;
  if (sLayout == kPinShapes) return SECTION_PIN_SHAPES;
  for (const PinLayout& layout : kPinLayouts) {
    if (sLayout != layout.pszText) continue;
    if (m_bPinsRead) return SECTION_NONE;
    m_bPinsRead = true;
    // With the name in column 4, as in the layout that has SYM_MIRROR, x is column 5, y 6, the pad
    // stack 7 and the reference name 8.
    m_pinColumns = PinColumns{layout.nMirror,   layout.nRotation, layout.nName,     layout.nName + 1,
                              layout.nName + 2, layout.nName + 3, layout.nName + 4, layout.nTestPoint};
    return SECTION_PINS;
  }
  for (const ViaLayout& layout : kViaLayouts) {
    if (sLayout != layout.pszText) continue;
    if (m_bViasRead) return SECTION_NONE;
    m_bViasRead = true;
    m_nViaTestColumn = layout.nTestPoint;
    return SECTION_VIAS;
  }
  for (const char* pszLayout : kSkippedLayouts) {
    if (sLayout == pszLayout) return SECTION_SKIPPED;
  }
  // The unknown layout is reported once here; ReadSection then passes over its records instead of
  // reporting each of them.
  ReportError(sLayout, CAD_ERR_UNKNOWN_SECTION, nullptr);
  return SECTION_UNKNOWN;
}

// A section is its units line followed by records up to the next layout line or the end of the
// file. A bad record is reported and reading goes on with the next one.
void CCadenceReader::ReadSection(SECTION section) {
  // A layout of a kind already read starts nothing: its lines fall to the main loop.
  if (section == SECTION_NONE) return;
  ReadUnits();
  if (section == SECTION_BOARD_GRAPHICS || section == SECTION_SYMBOL_GRAPHICS) {
    // The tag and net of an earlier graphics section must not carry over into this one.
    m_nSectionTag = -1;
    m_nSectionNet = -1;
  }
  CString sLine;
  CadenceFields fields;
  while (ReadLine(sLine, FALSE)) {
    if (sLine[0] == 'A') {
      // The layout line belongs to the next section, so it goes back for Parse to read.
      PushBackLine(sLine);
      break;
    }
    if (sLine[0] != 'S') {
      ReportError(sLine, CAD_ERR_SYNTAX, nullptr);
      continue;
    }
    if (section == SECTION_SKIPPED || section == SECTION_UNKNOWN) continue;
    SplitCadenceLine(sLine.str(), fields);
    // Clearing this for each record keeps a later failure from being reported with an older value.
    // If the reader names no value, the whole line is reported.
    m_sRefusal.clear();
    if (!ReadRecord(section, fields))
      ReportError(m_sRefusal.empty() ? sLine : CString(m_sRefusal), CAD_ERR_SYNTAX, nullptr);
  }
  // A polygon may still be open when the records run out, and no further record would close it.
  if (section == SECTION_BOARD_GRAPHICS || section == SECTION_SYMBOL_GRAPHICS) FlushPolygon();
  if (section == SECTION_PIN_SHAPES) FlushPinShapePolygon();
}

// Takes the line after the layout as the units line. It needs 13 fields with the unit name in
// field 8; otherwise the line is reported and the scale of the section before stays in force.
void CCadenceReader::ReadUnits() {
  CString sLine;
  if (!ReadLine(sLine, FALSE)) return;
  CadenceFields fields;
  SplitCadenceLine(sLine.str(), fields);
  const double dScale = fields.size() == 13 ? ScaleOfUnit(fields[8]) : 0.0;
  if (dScale == 0.0) {
    ReportError(sLine, CAD_ERR_SYNTAX, nullptr);
    return;
  }
  m_dScale = dScale;
}

// A false answer makes ReadSection report the record. A reader that has already reported the
// problem itself returns true, so that it is not reported twice.
bool CCadenceReader::ReadRecord(SECTION section, const CadenceFields& fields) {
  switch (section) {
    case SECTION_COMPONENTS: return ReadComponent(fields);
    case SECTION_NETS: return ReadNet(fields, m_bNetProbe);
    case SECTION_BOARD_GRAPHICS: return ReadGraphic(fields, true);
    case SECTION_SYMBOL_GRAPHICS: return ReadGraphic(fields, false);
    case SECTION_PAD_STACKS: return ReadPadStack(fields);
    case SECTION_PINS: return ReadPin(fields);
    case SECTION_VIAS: return ReadVia(fields);
    case SECTION_PIN_SHAPES: return ReadPinShape(fields);
    default: return true;
  }
}

// Always returns false, so a caller can keep the offending text and fail in one statement.
bool CCadenceReader::Refuse(const std::string& sValue) {
  m_sRefusal = sValue;
  return false;
}

bool CCadenceReader::Length(const std::string& sText, LONG& nOut) {
  return CadenceLength(sText, m_dScale, nOut) || Refuse(sText);
}

// pt is written only when both values are good; the first bad one is kept as the refusal.
bool CCadenceReader::Point(const std::string& sX, const std::string& sY, POINT& pt) {
  LONG nX = 0;
  LONG nY = 0;
  if (!Length(sX, nX) || !Length(sY, nY)) return false;
  pt = {nX, nY};
  return true;
}

bool CCadenceReader::ReadComponent(const CadenceFields& fields) {
  // Thirteen fields reach up to the y coordinate. The value and tolerance columns are missing from
  // the first layout and are read through CadenceField instead.
  if (fields.size() < 13) return false;
  CadenceComponent comp;
  comp.sRefDes = fields[1];
  comp.sPartNumber = fields[3];
  comp.sSymbol = fields[8];
  comp.bMirror = fields[9] == "YES";
  if (!CadenceHeight(fields[4], m_dScale, comp.nHeight)) return Refuse(fields[4]);
  if (!CadenceDegrees(fields[10], true, comp.nRawRotation)) return Refuse(fields[10]);
  // A component whose place is not given, or not as a length in the range, would stand at the
  // origin or at its pins' centre: it is named and left out.
  if (CadenceBlank(fields[11]) || CadenceBlank(fields[12]) || !Point(fields[11], fields[12], comp.pt)) {
    ReportErrorAtLine(CString(comp.sRefDes), CAD_ERR_COMPONENT_IGNORED);
    // Remembering the name keeps BuildComponents from making a component out of its pins after
    // all.
    m_unplaced.insert(comp.sRefDes);
    return true;
  }
  comp.sValue = CadenceField(fields, 13);
  comp.sTolerance = CadenceField(fields, 14);
  comp.nRotation = comp.nRawRotation;
  // On the mirrored side the part's angle is 180 less the raw one: raw 0 gives 180, raw 90 stays
  // 90, and raw 270 gives -90 and so 270. The raw angle is kept because the pads are placed with
  // it.
  if (comp.bMirror) {
    const long long nTurned = 180LL - comp.nRawRotation;
    comp.nRotation = SatLong(nTurned < 0 ? nTurned + 360 : nTurned);
  }
  // emplace keeps the first entry, so if a reference name comes twice, FindComponent answers the
  // first component.
  m_componentIndex.emplace(comp.sRefDes, static_cast<int>(m_components.size()));
  m_components.push_back(std::move(comp));
  return true;
}

bool CCadenceReader::ReadNet(const CadenceFields& fields, bool bProbe) {
  if (fields.size() < 7) return false;
  // A record without a net name is valid but stores nothing, so BuildComponent looks for the pin's
  // net in the copper.
  if (fields[1].empty()) return true;
  // The NET_PROBE_NUMBER column pushes the reference name from field 2 to 3 and the pin number
  // from 3 to 4.
  const size_t nShift = bProbe ? 1 : 0;
  const int nNet = m_nets.GetNetIndex(CString(fields[1]));
  // The key is the pin number column, the same one ReadPin stores as sName, so BuildComponent can
  // match the two. A later record for the same pin replaces its net.
  CompNets(fields[2 + nShift]).pins[fields[3 + nShift]] = nNet;
  return true;
}

bool CCadenceReader::ReadPadStack(const CadenceFields& fields) {
  if (fields.size() < 27) return false;
  CadencePadLayer entry;
  entry.sLayer = fields[3];
  // A drill record has its size in field 6, where other layers have their shape, and the one value
  // serves as both width and height.
  if (entry.sLayer == "~DRILL") {
    if (!Length(fields[6], entry.nWidth)) return false;
    entry.nHeight = entry.nWidth;
  } else {
    const std::string sShape = CadenceUpper(fields[6]);
    const int nShape = PadShapeOf(sShape);
    if (nShape < 0) ReportUndefinedOnce(CString(sShape), CAD_ERR_UNKNOWN_SHAPE, m_unknownShapes);
    // An unknown shape does not refuse the record: its text is reported and the entry goes on with
    // shape code 0.
    entry.nShape = std::max(nShape, 0);
    if (!Length(fields[7], entry.nWidth) || !Length(fields[8], entry.nHeight)) return false;
  }
  // Records with the same pad name build up one stack. Its layers keep the file order, and
  // CheckPadOrientation relies on that when it looks at the first one.
  const auto found = m_padStackIndex.emplace(fields[1], static_cast<int>(m_padStacks.size()));
  if (found.second) m_padStacks.push_back(CadencePadStack{fields[1], {}});
  m_padStacks[static_cast<size_t>(found.first->second)].layers.push_back(std::move(entry));
  return true;
}

bool CCadenceReader::ReadPin(const CadenceFields& fields) {
  // The pin layouts have between 9 and 11 columns, so other lengths cannot belong to any of them.
  if (fields.size() < 9 || fields.size() > 11) return false;
  const PinColumns& col = m_pinColumns;
  CadencePin pin;
  pin.bMirror = col.nMirror >= 0 && CadenceField(fields, static_cast<size_t>(col.nMirror)) == "YES";
  if (col.nRotation > 0) {
    const std::string& sRotation = CadenceField(fields, static_cast<size_t>(col.nRotation));
    if (!CadenceDegrees(sRotation, false, pin.nRotation)) return Refuse(sRotation);
  }
  pin.sName = CadenceField(fields, static_cast<size_t>(col.nName));
  if (!Point(CadenceField(fields, static_cast<size_t>(col.nX)), CadenceField(fields, static_cast<size_t>(col.nY)),
             pin.pt))
    return false;
  pin.sPadStack = CadenceField(fields, static_cast<size_t>(col.nPadStack));
  pin.nTestSide = TestSideOf(CadenceField(fields, static_cast<size_t>(col.nTestPoint)));
  const std::string& sRefDes = CadenceField(fields, static_cast<size_t>(col.nRefDes));
  // Its pads, its place in its part and its net (the one the file names or its own).
  ChargePadStack(pin.sPadStack);
  m_budgetSink.Prepay(2 * kRecordItems);
  // Pins whose reference name contains '*' are never joined: each becomes an instance of its own.
  // Other pins are gathered by name, wherever they stand in the section.
  const int nFound = sRefDes.find('*') == std::string::npos ? FindInstance(sRefDes) : -1;
  if (nFound >= 0) {
    m_instances[static_cast<size_t>(nFound)].pins.push_back(std::move(pin));
    return true;
  }
  // The part of a new instance.
  m_budgetSink.Prepay(kRecordItems);
  CadenceInstance inst;
  inst.sRefDes = sRefDes;
  // Symbol and side come from the pin that opens the instance; later pins do not change them.
  inst.sSymbol = fields[1];
  inst.bMirror = pin.bMirror;
  inst.pins.push_back(std::move(pin));
  m_instanceIndex.emplace(sRefDes, static_cast<int>(m_instances.size()));
  m_instances.push_back(std::move(inst));
  return true;
}

bool CCadenceReader::ReadVia(const CadenceFields& fields) {
  if (fields.size() < 6) return false;
  CadenceVia via;
  if (!Point(fields[1], fields[2], via.pt)) return false;
  via.sPadStack = fields[3];
  // -1 marks a via without a net name; BuildVia finds or makes a net for it once the whole file is
  // read.
  via.nNet = fields[4].empty() ? -1 : m_nets.GetNetIndex(CString(fields[4]));
  via.nTestSide = TestSideOf(CadenceField(fields, static_cast<size_t>(m_nViaTestColumn)));
  ChargePadStack(via.sPadStack);
  m_vias.push_back(std::move(via));
  return true;
}

// The pointer leads into m_components and is valid only until the next component is added.
CadenceComponent* CCadenceReader::FindComponent(const std::string& sRefDes) {
  const auto it = m_componentIndex.find(sRefDes);
  return it == m_componentIndex.end() ? nullptr : &m_components[static_cast<size_t>(it->second)];
}

// Answers an index instead of a pointer, so it stays good while m_instances grows.
int CCadenceReader::FindInstance(const std::string& sRefDes) {
  const auto it = m_instanceIndex.find(sRefDes);
  return it == m_instanceIndex.end() ? -1 : it->second;
}

// Creates the entry on first use. The reference may be invalid after a call with another new name,
// so use it at once, as ReadNet does.
CadenceCompNets& CCadenceReader::CompNets(const std::string& sRefDes) {
  const auto found = m_compNetsIndex.emplace(sRefDes, static_cast<int>(m_compNets.size()));
  if (found.second) m_compNets.push_back(CadenceCompNets{sRefDes, {}});
  return m_compNets[static_cast<size_t>(found.first->second)];
}

// Unlike CompNets, this never adds an entry; nullptr means the net section does not name the
// component.
const CadenceCompNets* CCadenceReader::FindCompNets(const std::string& sRefDes) const {
  const auto it = m_compNetsIndex.find(sRefDes);
  return it == m_compNetsIndex.end() ? nullptr : &m_compNets[static_cast<size_t>(it->second)];
}

// Pins and vias store the stack's name and are resolved through this when they are built, so the
// pad stack section may stand after them in the file.
const CadencePadStack* CCadenceReader::FindPadStack(const std::string& sName) const {
  const auto it = m_padStackIndex.find(sName);
  return it == m_padStackIndex.end() ? nullptr : &m_padStacks[static_cast<size_t>(it->second)];
}

// Nets are sent after the components and vias because building those can still add unnamed nets.
void CCadenceReader::EndOfReading() {
  EmitTracks();
  BuildComponents();
  BuildVias();
  BuildOutlines();
  m_nets.SendToSink(m_pSink);
  NameLayers();
}

BOOL ImportCadence(const CString& sPath, IBoardImportSink* pSink) {
  // Each import gets a new reader, as the read-once flags and gathered records hold for one file
  // only.
  CCadenceReader reader;
  return reader.Import(sPath, pSink);
}
