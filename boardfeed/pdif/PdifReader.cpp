// The walk of a PDIF file: the component's environment (units) and detail (annotations, nets,
// padstacks, component definitions and instances), and the drawing items of every picture.
#include "pdif/PdifReader.h"

#include "framework/ArcPoints.h"
#include "framework/AtomValues.h"
#include "import/CadReaders.h"
#include "res/BoardfeedResource.h"

#include <boardfeed/IBoardImportSink.h>
#include <common/BoardUnits.h>

#include <algorithm>
#include <utility>

namespace {

constexpr char kPadDefStart[] = "{PAD_DEF";
// Index of the name in the line: eight characters of "{PAD_DEF" plus one separator.
constexpr int kPadDefQuoteAt = 9;

// Joins the atoms from nFirst up to but not including nEnd, with one blank between them; an empty
// range gives an empty string. ParseCompDef and ParseInstance both build definition names with it,
// so the two spellings match.
CString JoinAtoms(const CStringArray& args, INT_PTR nFirst, INT_PTR nEnd) {
  CString sJoined;
  for (INT_PTR i = nFirst; i < nEnd; ++i) {
    if (i > nFirst) sJoined += ' ';
    sJoined += args[i];
  }
  return sJoined;
}

}  // namespace

/// The settings one drawing carries from item to item.
struct CPdifReader::DrawState {
  PdifDrawing* pDrawing = nullptr;
  // Index of the open record in pDrawing, -1 when none is open. An index stays good when the
  // drawing grows, where a pointer might not.
  int nRecord = -1;
  CString sLayer;  ///< the layer of items before the first "ly"; empty drops them
  // Where vias are collected; null in pictures outside a net, whose vias are dropped.
  std::deque<PdifVia>* pVias = nullptr;
  int nNet = -1;
  LONG nTextHeight = 5000;
  int nJustify = 0;
  BOOL bTextMirror = FALSE;
  double dTextRotation = 0.0;
};

// The padstack table has its full size from the start, because pad numbers index it directly.
CPdifReader::CPdifReader() : m_lexer('{', '}'), m_padstacks(kPadstackCount) {
  m_lexer.SetAltBrackets('[', ']');
  m_lexer.SetCommentChar('%');
  m_lexer.SetLineHook(&CPdifReader::QuotePadDefLine, nullptr);
}

// A charge line above zero takes precedence over the lexer's position. Zero, as Reset leaves it,
// falls back to the line being read.
int CPdifReader::GetLineNumber() {
  return m_nChargeLine > 0 ? m_nChargeLine : m_lexer.GetLineNumber();
}

// Line hook of the lexer: puts quotes round the rest of a pad_def line so that a name with blanks
// arrives as one atom. {PAD_DEF my pad becomes {PAD_DEF "my pad". The match is exact in case and
// position, and a line with nothing after the separator, or one that already ends in a quote, is
// left as it is.
void CPdifReader::QuotePadDefLine(CString& sLine, void*) {
  if (sLine.Left(kPadDefQuoteAt - 1) != kPadDefStart || sLine.GetLength() <= kPadDefQuoteAt) return;
  if (sLine[sLine.GetLength() - 1] == '"') return;
  sLine.Insert(kPadDefQuoteAt, '"');
  sLine += '"';
}

// Puts back the defaults that hold until the file says otherwise (mils, a line width of 100) and
// empties every table. The reported sets are cleared too, so each import reports its unknown words
// afresh.
void CPdifReader::Reset() {
  m_nDepth = 0;
  m_dUnitFactor = UNITS_PER_MIL;
  m_nWidth = 100;
  m_nNetCount = 0;
  m_netIndex.RemoveAll();
  m_layerNames.clear();
  m_copper.clear();
  m_layerIndex.RemoveAll();
  m_nComp = m_nSolder = m_nMaskTop = m_nMaskBottom = m_nDrill = -1;
  m_nStamp = 0;
  m_nChargeLine = 0;
  m_padstacks.assign(kPadstackCount, CPdifPadstack());
  m_defs.clear();
  m_defIndex.clear();
  m_instances.clear();
  m_instanceTexts = CNamePool();
  m_connectionText.clear();
  m_vias.clear();
  m_reportedUnits.RemoveAll();
  m_reportedKeywords.RemoveAll();
  m_reportedPadstacks.RemoveAll();
  m_reportedDefs.RemoveAll();
}

// Walks the whole file first and builds afterwards. A broken file still has its net count sent and
// FinishImport run on what was read, but the result is FALSE; a user abort returns before anything
// is finished.
BOOL CPdifReader::ReadDesign(const CString& sPath) {
  Reset();
  if (!m_lexer.Open(sPath, m_pSink, this)) return FALSE;
  // The components are built after the walk from what they were charged as they were read.
  m_budgetSink.KeepPrepaid(true);
  const bool bRead = ParseTop();
  m_budgetSink.KeepPrepaid(false);
  if (!bRead) ReportBrokenList(m_lexer, "{COMPONENT");
  // The count is known only after the walk, since AddNet hands out indexes as nets turn up.
  m_pSink->SetNetCount(m_nNetCount);
  if (CheckUserAbort()) return FALSE;
  FinishImport();
  return bRead ? TRUE : FALSE;
}

// Walks the children of the list just entered up to its close bracket. Each child, a list or a
// run of bare atoms, goes to fnChild with its keyword and atoms; a list child is then skipped to
// its end and left.
template <class F>
bool CPdifReader::WalkChildren(F&& fnChild) {
  // Each nesting level has its own buffers. The callback holds references to this level's keyword
  // and atoms while it walks deeper lists, and a shared buffer would be overwritten under it.
  ChildAtoms& child = ChildAtomsAt(m_nDepth);
  // Must come before the callbacks run, so that a nested walk takes the next level's buffers. The
  // loop has no early return, so the decrement below always matches it.
  ++m_nDepth;
  int nIsList = 0;
  bool bWalked = true;
  while (bWalked && m_lexer.PeekList(nIsList)) {
    if (!m_lexer.ReadAtoms(child.sKey, child.args)) {
      // A list that opens with a list has no keyword and no atoms.
      child.sKey.Empty();
      child.args.SetSize(0);
      if (!nIsList) bWalked = false;
    }
    // The callback sees the atoms read-only. It returns false only to stop the walk, and that
    // result passes up through all the enclosing walks.
    bWalked = bWalked && fnChild(std::as_const(child.sKey), std::as_const(child.args), nIsList != 0);
    // Whatever the callback left unread is skipped here, so a callback may ignore a list by
    // returning true, or walk its children first. Either way the lexer ends up just behind the
    // list.
    if (bWalked && nIsList) bWalked = m_lexer.SkipRest() && m_lexer.LeaveList();
  }
  --m_nDepth;
  // The loop ends both at a close bracket and on a lexer failure; HasFailed tells the two apart.
  return bWalked && !m_lexer.HasFailed();
}

// Buffers are made on first use and kept for later lists of the same depth. They are held by
// pointer, so growing the container does not move those that outer walks still refer to.
CPdifReader::ChildAtoms& CPdifReader::ChildAtomsAt(size_t nDepth) {
  while (m_childAtoms.size() <= nDepth) m_childAtoms.push_back(std::make_unique<ChildAtoms>());
  return *m_childAtoms[nDepth];
}

// Lists other than component are skipped. With one bracket too many, as in {component ...}}, the
// walk stops at the second close bracket, LeaveList succeeds on it and the read counts as failed.
bool CPdifReader::ParseTop() {
  const bool bWalked = WalkChildren([this](const CString& sKey, const CStringArray&, bool bList) {
    return !bList || !IsAtom(sKey, "component") || ParseComponent();
  });
  // A close bracket with no list open is a broken file, as is a stop in the middle of it.
  if (!bWalked || m_lexer.LeaveList()) return false;
  return !CheckUserAbort();
}

bool CPdifReader::ParseComponent() {
  return WalkChildren([this](const CString& sKey, const CStringArray&, bool bList) {
    if (!bList) return true;
    if (IsAtom(sKey, "environment")) return ParseEnvironment();
    if (IsAtom(sKey, "detail")) return ParseDetail();
    return true;
  });
}

// Sets the factor that ToBoardUnits applies as each value is read. It therefore affects only
// coordinates that come after it in the file; nothing is rescaled later.
bool CPdifReader::ParseEnvironment() {
  return WalkChildren([this](const CString& sKey, const CStringArray& args, bool) {
    if (!IsAtom(sKey, "dbunit") || args.GetSize() == 0) return true;
    const CString& sUnit = args[0];
    if (IsAtom(sUnit, "mm")) {
      m_dUnitFactor = UNITS_PER_MM;
    } else if (IsAtom(sUnit, "inch")) {
      m_dUnitFactor = UNITS_PER_INCH;
    } else if (IsAtom(sUnit, "mil") || IsAtom(sUnit, "centimil")) {
      m_dUnitFactor = UNITS_PER_MIL;
    } else {
      // An unknown unit is reported once and the factor stays as it was.
      ReportMessageOnce(sUnit, BoardfeedString(IDS_UNKNOWN_UNIT), TRUE, m_reportedUnits);
    }
    return true;
  });
}

// Annotations are emitted as soon as they are read, with net -1. Nets, padstacks, definitions and
// instances go through their own parsers, most of their data being kept in members for the build
// after the walk.
bool CPdifReader::ParseDetail() {
  return WalkChildren([this](const CString& sKey, const CStringArray&, bool bList) {
    if (!bList) return true;
    if (IsAtom(sKey, "annotate")) {
      PdifDrawing drawing;
      CString sLayer;
      if (!ParsePicture(drawing, sLayer, nullptr, -1)) return false;
      EmitPicture(drawing, FALSE, -1, FALSE, nullptr);
      return true;
    }
    if (IsAtom(sKey, "net_def")) return ParseNetDef();
    if (IsAtom(sKey, "pad_stack")) return ParsePadStack();
    if (IsAtom(sKey, "subcomp")) return ParseSubcomp();
    return true;
  });
}

// The context is part of the key in the reported set, so the same keyword is reported once for
// each context it turns up in.
void CPdifReader::ReportKeyword(const char* pszContext, const CString& sKey) {
  ReportUndefinedOnce(pszContext + sKey, CAD_ERR_UNKNOWN_KEYWORD, m_reportedKeywords);
}

// Gives every "n" child the next net index and emits its drawings under that index. Vias are not
// emitted with the drawing but gathered in m_vias.
bool CPdifReader::ParseNetDef() {
  CString sLayer;  // carried from one net drawing to the next
  return WalkChildren([this, &sLayer](const CString& sKey, const CStringArray& args, bool bList) {
    if (!IsAtom(sKey, "n")) {
      ReportKeyword("Netdef: ", sKey);
      return true;
    }
    // The child's atoms were the lexer's last read: its first one there keeps the file's spelling.
    const int nNet = AddNet(args.GetSize() > 0 ? args[0] : CString(), m_lexer.GetFirstRestAsWritten());
    // A bare run still counts as a net and has taken its index; it just has no children to walk.
    if (!bList) return true;
    return WalkChildren([this, &sLayer, nNet](const CString& sChild, const CStringArray&, bool bChildList) {
      if (IsAtom(sChild, "dg") && bChildList) {
        PdifDrawing drawing;
        if (!ParsePicture(drawing, sLayer, &m_vias, nNet)) return false;
        EmitPicture(drawing, TRUE, nNet, FALSE, nullptr);
      } else if (!IsAtom(sChild, "atr")) {
        ReportKeyword("Net: ", sChild);
      }
      return true;
    });
  });
}

// Reads two kinds of entry that work together: "pad" ties a number to a name, and "pad_def" gives
// the layers for a name.
bool CPdifReader::ParsePadStack() {
  return WalkChildren([this](const CString& sKey, const CStringArray& args, bool bList) {
    if (IsAtom(sKey, "pad")) {
      if (args.GetSize() != 2) return true;
      int nNumber = 0;
      // The number is used as an index into m_padstacks, so it must lie from 0 to kPadstackCount -
      // 1.
      if (!AtomInt(args[0], nNumber) || nNumber < 0 || nNumber >= kPadstackCount) {
        ReportValueOutOfRange(*this, args[0]);
        return true;
      }
      CPdifPadstack& padstack = m_padstacks[static_cast<size_t>(nNumber)];
      // The first entry for a number wins; later ones are ignored.
      if (padstack.bDefined) return true;
      padstack.bDefined = true;
      // The stamp moves on whenever the padstack table changes, here and in ParsePadDef.
      ++m_nStamp;
      padstack.sName = args[1];
      return true;
    }
    if (IsAtom(sKey, "pad_def")) return !bList || ParsePadDef(args);
    ReportKeyword("Padstack: ", sKey);
    return true;
  });
}

// Finds the padstack by name, so the "pad" entry with that name has to come earlier in the file; a
// definition with no such entry is skipped.
bool CPdifReader::ParsePadDef(const CStringArray& args) {
  if (args.GetSize() == 0) return true;
  CPdifPadstack* pPadstack = nullptr;
  for (CPdifPadstack& padstack : m_padstacks) {
    if (padstack.bDefined && padstack.sName == args[0]) {
      pPadstack = &padstack;
      break;
    }
  }
  if (pPadstack == nullptr) return true;
  ++m_nStamp;
  // The pointer stays good through the walk because nothing in it resizes m_padstacks.
  return WalkChildren([this, pPadstack](const CString& sKey, const CStringArray&, bool bList) {
    if (IsAtom(sKey, "pic")) {
      CString sLayer;
      // Several pictures add to the same layers, but each starts with no current layer.
      return !bList || ParsePicture(pPadstack->layers, sLayer, nullptr, -1);
    }
    if (!IsAtom(sKey, "atr")) ReportKeyword("Padstack: pad_def: ", sKey);
    return true;
  });
}

// Definitions should precede the instances that use them: ParseConnections looks up the pin count
// of a definition while reading the instance.
bool CPdifReader::ParseSubcomp() {
  return WalkChildren([this](const CString& sKey, const CStringArray& args, bool bList) {
    if (!bList) return true;
    if (IsAtom(sKey, "comp_def")) return ParseCompDef(args);
    if (IsAtom(sKey, "i")) return ParseInstance(args);
    return true;
  });
}

bool CPdifReader::ParseCompDef(const CStringArray& args) {
  if (args.GetSize() == 0) return true;
  CPdifCompDef def;
  def.sName = JoinAtoms(args, 0, args.GetSize());
  const bool bRead = WalkChildren([this, &def](const CString& sKey, const CStringArray&, bool bList) {
    if (!bList) return true;
    if (IsAtom(sKey, "pin_def")) return ParsePinDef(def);
    if (IsAtom(sKey, "pic")) {
      CString sLayer;
      return ParsePicture(def.drawing, sLayer, nullptr, -1);
    }
    return true;
  });
  if (!bRead) return false;
  // The index is taken before the push, so it is that of the new entry. emplace leaves an existing
  // name alone, so the first definition of a name is the one found.
  m_defIndex.emplace(def.sName.str(), m_defs.size());
  m_defs.push_back(std::move(def));
  return true;
}

bool CPdifReader::ParsePinDef(CPdifCompDef& def) {
  return WalkChildren([this, &def](const CString& sKey, const CStringArray& args, bool bList) {
    return !bList || !IsAtom(sKey, "p") || ParsePin(def, args);
  });
}

bool CPdifReader::ParsePin(CPdifCompDef& def, const CStringArray& args) {
  CPdifPin pin;
  if (args.GetSize() > 0) pin.sName = args[0];
  const bool bRead = WalkChildren([this, &pin](const CString& sKey, const CStringArray& values, bool) {
    if (IsAtom(sKey, "pt") && values.GetSize() > 0) {
      int nNumber = 0;
      if (!AtomInt(values[0], nNumber) || nNumber < 0) {
        ReportValueOutOfRange(*this, values[0]);
      } else {
        pin.nPadstack = nNumber;
      }
    } else if (IsAtom(sKey, "ploc") && values.GetSize() == 2) {
      POINT pos{0, 0};
      // Both coordinates must convert; otherwise the pin keeps its default position.
      if (ToBoardUnits(values[0], pos.x) && ToBoardUnits(values[1], pos.y)) pin.pos = pos;
    }
    return true;
  });
  // The pin is kept even when its padstack or place could not be read, so the pin count that
  // ParseConnections relies on stays right.
  def.pins.push_back(std::move(pin));
  return bRead;
}

// The last atom is the reference designator and those before it form the definition name: CAP 0805
// C1 gives definition "CAP 0805" and part C1. Fewer than two atoms cannot give both, and the
// instance is skipped.
bool CPdifReader::ParseInstance(const CStringArray& args) {
  if (args.GetSize() < 2) return true;
  CPdifInstance instance;
  instance.sRefDes = args[args.GetSize() - 1];
  instance.nDefName = InstanceTextId(JoinAtoms(args, 0, args.GetSize() - 1));
  // Connections live in one text shared by all instances. The offset is taken before the children
  // are read and the length after, so the span covers every "cn" list of this instance.
  instance.nConnections = m_connectionText.size();
  // Noted now, because the lexer will have moved on by the time the component is built.
  instance.nLine = m_lexer.GetLineNumber();
  ChargeInstance(instance);
  const bool bRead = WalkChildren([this, &instance](const CString& sKey, const CStringArray& values, bool bList) {
    if (!bList) return true;
    if (IsAtom(sKey, "atr")) return ParseInstanceAttributes(instance);
    if (IsAtom(sKey, "cn")) return ParseConnections(instance, values);
    return true;
  });
  instance.nConnectionsLength = m_connectionText.size() - instance.nConnections;
  // A part the file gives no place for is refused as one with an unreadable place is.
  if (instance.bRefused || !instance.bPlaced) {
    ReportErrorAtLine(instance.sRefDes, CAD_ERR_COMPONENT_IGNORED);
    return bRead;
  }
  m_instances.push_back(std::move(instance));
  return bRead;
}

bool CPdifReader::ParseInstanceAttributes(CPdifInstance& instance) {
  return WalkChildren([this, &instance](const CString& sKey, const CStringArray&, bool bList) {
    if (!bList) return true;
    if (IsAtom(sKey, "in")) {
      const bool bRead = WalkChildren([this, &instance](const CString& sItem, const CStringArray& values, bool) {
        ParsePlacementItem(instance, sItem, values);
        return true;
      });
      // Done after the whole "in" list, since the side may come after the rotation. A bottom part
      // at 90 degrees becomes 270; 0 stays 0 rather than turning into 360.
      if (!instance.bTop && instance.dRotation > 0.0) instance.dRotation = 360.0 - instance.dRotation;
      return bRead;
    }
    if (IsAtom(sKey, "ex")) {
      return WalkChildren([this, &instance](const CString& sItem, const CStringArray& values, bool) {
        if (!IsAtom(sItem, "at") || values.GetSize() < 2) return true;
        if (IsAtom(values[0], "description")) instance.nDescription = InstanceTextId(values[1]);
        if (IsAtom(values[0], "value")) instance.nValue = InstanceTextId(values[1]);
        return true;
      });
    }
    return true;
  });
}

// Takes place, rotation and side from the "in" list; other items are ignored. Any of the three
// that cannot be read sets bRefused, which a later good item does not clear, and ParseInstance
// then drops the part.
void CPdifReader::ParsePlacementItem(CPdifInstance& instance, const CString& sItem, const CStringArray& values) {
  const bool bPlace = IsAtom(sItem, "pl");
  const bool bRotation = IsAtom(sItem, "ro");
  const bool bSide = IsAtom(sItem, "ps");
  if (!bPlace && !bRotation && !bSide) return;
  // A place of fewer than two numbers, or a rotation or side with no word, says nowhere.
  if (values.GetSize() < (bPlace ? 2 : 1)) {
    ReportError(sItem, CAD_ERR_SYNTAX, nullptr);
    instance.bRefused = true;
    return;
  }
  if (bPlace) {
    POINT pos{0, 0};
    instance.bPlaced = ToBoardUnits(values[0], pos.x) && ToBoardUnits(values[1], pos.y);
    if (instance.bPlaced)
      instance.pos = pos;
    else
      instance.bRefused = true;
    return;
  }
  if (bRotation) {
    int nQuarters = 0;
    if (AtomInt(values[0], nQuarters)) {
      // Rotation is given in quarter turns: 5 leaves 1 after the division and gives 90 degrees.
      instance.dRotation = (nQuarters % 4) * 90.0;
    } else {
      ReportValueOutOfRange(*this, values[0]);
      instance.bRefused = true;
    }
    return;
  }
  if (IsAtom(values[0], "t") || IsAtom(values[0], "top")) {
    instance.bTop = TRUE;
  } else if (IsAtom(values[0], "b") || IsAtom(values[0], "bottom")) {
    instance.bTop = FALSE;
  } else {
    ReportError(sItem + " " + values[0], CAD_ERR_SYNTAX, nullptr);
    instance.bRefused = true;
  }
}

// A list holds either one net for each pin or pairs of pin and net, and the form is chosen by
// which expected count is nearer. With 14 pins, 14 atoms are off by 0 against 14, so one net per
// pin; 28 atoms are off by 14 against 0, so pairs. A tie, such as 3 atoms for 2 pins, goes to
// pairs, as does a definition that is unknown or has no pins.
bool CPdifReader::ParseConnections(CPdifInstance& instance, const CStringArray& args) {
  const auto found = m_defIndex.find(std::string(InstanceText(instance.nDefName)));
  const INT_PTR nPins = found == m_defIndex.end() ? 0 : static_cast<INT_PTR>(m_defs[found->second].pins.size());
  const INT_PTR nAtoms = args.GetSize();
  const INT_PTR nPerPin = nAtoms > nPins ? nAtoms - nPins : nPins - nAtoms;
  const INT_PTR nPairs = nAtoms > 2 * nPins ? nAtoms - 2 * nPins : 2 * nPins - nAtoms;
  instance.bOneNetPerPin = nPins != 0 && nPerPin < nPairs;
  std::string& sText = m_connectionText;
  // Both forms are stored alike, as pin and net each closed by a zero byte: pin 1 on GND takes six
  // bytes. An empty pin still leaves its zero byte, so the fields stay in step.
  const auto add = [&sText](std::string_view sPin, std::string_view sNet) {
    sText.append(sPin).push_back('\0');
    sText.append(sNet).push_back('\0');
  };
  if (instance.bOneNetPerPin) {
    // No pin is named here; only the order of the entries tells which pin a net belongs to.
    for (INT_PTR i = 0; i < nAtoms; ++i) add(std::string_view(), args[i].str());
  } else {
    // An odd atom at the end has no partner and is dropped.
    for (INT_PTR i = 0; i + 1 < nAtoms; i += 2) add(args[i].str(), args[i + 1].str());
  }
  return true;
}

// Appends the picture's items to the drawing. sLayer goes both ways: it supplies the layer for
// items before the first "ly" and returns the last one set, which is how ParseNetDef carries a
// layer between drawings.
bool CPdifReader::ParsePicture(PdifDrawing& drawing, CString& sLayer, std::deque<PdifVia>* pVias, int nNet) {
  DrawState state;
  state.pDrawing = &drawing;
  state.sLayer = sLayer;
  state.pVias = pVias;
  state.nNet = nNet;
  const bool bRead = WalkChildren([this, &state](const CString& sKey, const CStringArray& args, bool bList) {
    return ParsePictureItem(state, sKey, args, bList);
  });
  sLayer = state.sLayer;
  return bRead;
}

// Returns the record for the current layer, adding one when none is open, or null while no layer
// is known. Use the pointer at once: adding another record may move it.
CPdifLayerGraphics* CPdifReader::CurrentRecord(DrawState& state) {
  if (state.nRecord < 0) {
    if (state.sLayer.IsEmpty()) return nullptr;
    state.pDrawing->emplace_back();
    state.pDrawing->back().sLayer = state.sLayer;
    state.nRecord = static_cast<int>(state.pDrawing->size()) - 1;
  }
  return &(*state.pDrawing)[static_cast<size_t>(state.nRecord)];
}

// Handles one setting or shape. Settings affect the items after them, as shapes copy the values in
// force. A malformed item is dropped and the walk goes on; only a broken "poly" list returns
// false.
bool CPdifReader::ParsePictureItem(DrawState& state, const CString& sKey, const CStringArray& args, bool bList) {
  const INT_PTR nArgs = args.GetSize();
  if (IsAtom(sKey, "ly")) {
    if (nArgs == 0) return true;
    state.sLayer = args[0];
    state.nRecord = -1;
    // Opens the record right away, so a layer named without items still gets one, and a layer
    // named again gets a second.
    CurrentRecord(state);
    return true;
  }
  // The two settings differ in reach: the width is a member of the reader and carries over into
  // later pictures, while the text height ends with this one. A value out of range leaves the old
  // one in force.
  if (IsAtom(sKey, "wd") || IsAtom(sKey, "ts")) {
    LONG nValue = 0;
    if (nArgs == 0 || !ToBoardUnits(args[0], nValue)) return true;
    (IsAtom(sKey, "wd") ? m_nWidth : state.nTextHeight) = nValue;
    return true;
  }
  if (IsAtom(sKey, "tj")) {
    if (nArgs > 0) state.nJustify = JustifyCode(args[0]);
    return true;
  }
  if (IsAtom(sKey, "tm")) {
    if (nArgs > 0) state.bTextMirror = IsAtom(args[0], "y") ? TRUE : FALSE;
    return true;
  }
  if (IsAtom(sKey, "tr")) {
    if (nArgs == 0) return true;
    // Used only to test the range; the rotation itself is kept with its fraction.
    LONG nCheck = 0;
    const double dRotation = AtomReal(args[0]);
    if (RoundToLong(dRotation, nCheck)) {
      state.dTextRotation = dRotation;
    } else {
      ReportValueOutOfRange(*this, args[0]);
    }
    return true;
  }
  if (IsAtom(sKey, "ls") || IsAtom(sKey, "cv")) return true;
  if (IsAtom(sKey, "poly")) return !bList || ParsePoly(state);
  if (IsAtom(sKey, "v")) {
    // A via does not depend on the current layer, so it goes to the net's via list and not into a
    // record.
    if (nArgs != 3 || state.pVias == nullptr) return true;
    PdifVia via;
    via.nNet = state.nNet;
    if (!ToBoardUnits(args[0], via.pos.x) || !ToBoardUnits(args[1], via.pos.y)) return true;
    if (!AtomInt(args[2], via.nPadstack) || via.nPadstack < 0) {
      ReportValueOutOfRange(*this, args[2]);
      return true;
    }
    via.nLine = m_lexer.GetLineNumber();
    ChargeVia(via);
    state.pVias->push_back(via);
    return true;
  }
  if (IsAtom(sKey, "l") || IsAtom(sKey, "w")) {
    PdifLine line;
    line.nWidth = m_nWidth;
    // A line needs at least two points, that is four atoms.
    if (!ReadPoints(args, 0, line.points) || line.points.size() < 2) return true;
    if (CPdifLayerGraphics* pRecord = CurrentRecord(state)) pRecord->lines.push_back(std::move(line));
    return true;
  }
  if (IsAtom(sKey, "c")) {
    PdifCircle circle;
    circle.nWidth = m_nWidth;
    if (nArgs != 3 || !ToBoardUnits(args[0], circle.centre.x) || !ToBoardUnits(args[1], circle.centre.y) ||
        !ToBoardUnits(args[2], circle.nRadius)) {
      return true;
    }
    if (CPdifLayerGraphics* pRecord = CurrentRecord(state)) pRecord->circles.push_back(circle);
    return true;
  }
  if (IsAtom(sKey, "arc")) {
    PdifPoints points;
    if (nArgs != 6 || !ReadPoints(args, 0, points)) return true;
    PdifArc arc;
    arc.nWidth = m_nWidth;
    for (int i = 0; i < 3; ++i) arc.points[i] = points[static_cast<size_t>(i)];
    if (CPdifLayerGraphics* pRecord = CurrentRecord(state)) pRecord->arcs.push_back(arc);
    return true;
  }
  if (IsAtom(sKey, "r") || IsAtom(sKey, "fr")) {
    PdifPoints points;
    if (nArgs != 4 || !ReadPoints(args, 0, points)) return true;
    // The corners may come in any order: (10,5) and (2,8) give left 2, top 5, right 10, bottom 8,
    // so top holds the smaller y.
    const RECT rect{std::min(points[0].x, points[1].x), std::min(points[0].y, points[1].y),
                    std::max(points[0].x, points[1].x), std::max(points[0].y, points[1].y)};
    CPdifLayerGraphics* pRecord = CurrentRecord(state);
    if (pRecord == nullptr) return true;
    if (IsAtom(sKey, "r")) {
      pRecord->rects.push_back(PdifRect{rect, m_nWidth});
    } else {
      pRecord->filledRects.push_back(rect);
    }
    return true;
  }
  if (IsAtom(sKey, "pv")) {
    PdifPoints points;
    if (!ReadPoints(args, 0, points)) return true;
    if (CPdifLayerGraphics* pRecord = CurrentRecord(state)) pRecord->vertexPolygons.push_back(std::move(points));
    return true;
  }
  if (IsAtom(sKey, "t")) {
    if (nArgs < 3) return true;
    PdifText text;
    if (!ToBoardUnits(args[1], text.pos.x) || !ToBoardUnits(args[2], text.pos.y)) return true;
    text.sText = args[0];
    text.nHeight = state.nTextHeight;
    text.nJustify = state.nJustify;
    text.bMirror = state.bTextMirror;
    text.dRotation = state.dTextRotation;
    if (CPdifLayerGraphics* pRecord = CurrentRecord(state)) pRecord->texts.push_back(std::move(text));
    return true;
  }
  ReportKeyword("Layer: ", sKey);
  return true;
}

// Collects one outline and any number of cutouts into a single polygon. A further outline replaces
// the one before it, while "pv" and "cv" children add cutouts.
bool CPdifReader::ParsePoly(DrawState& state) {
  PdifPolygon polygon;
  const bool bRead = WalkChildren([this, &polygon](const CString& sKey, const CStringArray& args, bool) {
    if (IsAtom(sKey, "ol")) {
      PdifPoints outline;
      // Points start at the second atom, so nine atoms give four points.
      if (ReadPoints(args, 1, outline)) polygon.outline = std::move(outline);
    } else if (IsAtom(sKey, "pv")) {
      PdifPoints cutout;
      if (ReadPoints(args, 0, cutout)) polygon.cutouts.push_back(std::move(cutout));
    } else if (IsAtom(sKey, "cv")) {
      POINT centre{0, 0};
      LONG nRadius = 0;
      if (args.GetSize() != 3 || !ToBoardUnits(args[0], centre.x) || !ToBoardUnits(args[1], centre.y) ||
          !ToBoardUnits(args[2], nRadius) || nRadius < 1) {
        return true;
      }
      CPointArray ring;
      // Cutouts are stored as point rings, so a circular one is turned into points first.
      CirclePoints(centre, nRadius, ring);
      polygon.cutouts.emplace_back(ring.GetData(), ring.GetData() + ring.GetSize());
    } else if (!IsAtom(sKey, "polyap")) {
      ReportKeyword("Poly: ", sKey);
    }
    return true;
  });
  // A polygon with cutouts but no outline is stored as well; only one with neither is dropped.
  if (!polygon.outline.empty() || !polygon.cutouts.empty()) {
    if (CPdifLayerGraphics* pRecord = CurrentRecord(state)) pRecord->polygons.push_back(std::move(polygon));
  }
  return bRead;
}

// Scales an atom by the unit in force and rounds it to a whole board unit. A result that does not
// fit is reported here, so callers just drop the item.
bool CPdifReader::ToBoardUnits(const CString& sAtom, LONG& nValue) {
  if (RoundToLong(AtomReal(sAtom) * m_dUnitFactor, nValue)) return true;
  ReportValueOutOfRange(*this, sAtom);
  return false;
}

// Points from pairs of atoms from nFirst on; an odd or empty run, or a value out of range,
// gives no points.
bool CPdifReader::ReadPoints(const CStringArray& args, int nFirst, PdifPoints& points) {
  const INT_PTR nCount = args.GetSize() - nFirst;
  if (nCount <= 0 || nCount % 2 != 0) return false;
  const INT_PTR nPairs = nCount / 2;
  // A value out of range can leave the earlier pairs in the array, so callers must not use the
  // points after a false return.
  points.clear();
  for (INT_PTR i = 0; i < nPairs; ++i) {
    POINT p{0, 0};
    if (!ToBoardUnits(args[nFirst + 2 * i], p.x) || !ToBoardUnits(args[nFirst + 2 * i + 1], p.y)) return false;
    points.push_back(p);
  }
  return true;
}

// Packs a horizontal and a vertical letter into one code, four times the horizontal place plus the
// vertical: "lb" is 0, "cb" is 4 and "rt" is 10. Anything else gives 0, the same as "lb".
int CPdifReader::JustifyCode(const CString& sAtom) {
  if (sAtom.GetLength() != 2) return 0;
  const int nHorz = CString("lcr").Find(sAtom[0]);
  const int nVert = CString("bct").Find(sAtom[1]);
  if (nHorz < 0 || nVert < 0) return 0;
  return nHorz * 4 + nVert;
}

// Indexes run from 0 in file order. The lookup uses the name as the lexer read it, while the sink
// gets the file's own spelling.
int CPdifReader::AddNet(const CString& sName, const CString& sAsWritten) {
  const int nIndex = m_nNetCount++;
  m_netIndex.SetIndex(sName, nIndex);
  m_pSink->SetNetName(nIndex, sAsWritten);
  return nIndex;
}

// A "?" stands for no net and gives -1. The view need not end in a zero byte, so it is copied by
// length into a member string that serves every lookup.
int CPdifReader::FindNet(std::string_view sName) {
  if (sName == std::string_view("?")) return -1;
  m_sNetName.SetString(sName.data(), static_cast<int>(sName.size()));
  return m_netIndex.Lookup(m_sNetName);
}

// Each import uses a fresh reader, so no state passes from one file to the next.
BOOL ImportPcadPdif(const CString& sPath, IBoardImportSink* pSink) {
  CPdifReader reader;
  return reader.Import(sPath, pSink);
}
