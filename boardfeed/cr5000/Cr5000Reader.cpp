// The CR5000 pair and its lists: finding the two files, the walk of the footprint file (pads,
// padstacks, footprints) and of the board file (technology, board layout, components, nets),
// the units, and the reader's name tables.
#include "cr5000/Cr5000Reader.h"

#include "framework/AtomValues.h"
#include "framework/ListLexer.h"
#include "import/CadReaders.h"
#include "res/BoardfeedResource.h"

#include <base/Prompt.h>
#include <boardfeed/IBoardImportSink.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <datainput/InputBudget.h>

#include <cmath>
#include <filesystem>

namespace {

// A database unit is a hundred-thousandth of a millimetre.
constexpr double kDbUnitScale = UNITS_PER_MM * 1e-5;
constexpr double kDbUnitArcDivisor = 1073741824.0;
constexpr double kMmScale = UNITS_PER_MM;
// The divisor shrinks by the same factor of 100000 by which the scale grows from database units to
// millimetres, so scale and divisor must always be changed as a pair.
constexpr double kMmArcDivisor = 10737.41824;
// Angles past a million degrees are taken for damage.
constexpr double kAngleLimit = 1000000.0;

// With the error code overload a path that can't be examined counts as missing and throws nothing.
// A directory doesn't count as a file.
bool FileExists(const CString& sPath) {
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::path(sPath.str()), error);
}

}  // namespace

CCr5000Reader::CCr5000Reader() : m_lexer('(', ')'), m_dScale(kDbUnitScale), m_dArcDivisor(kDbUnitArcDivisor) {}

CCr5000Reader::~CCr5000Reader() = default;

// A lexer is set only while ReadFile runs; messages raised before or after it get -1, meaning no
// line.
int CCr5000Reader::GetLineNumber() {
  return m_pLexer == nullptr ? -1 : m_pLexer->GetLineNumber();
}

// A dot counts only after the last separator of either kind: "boards.v2/main.pcf" gives
// "boards.v2/main", while "boards.v2/main" stays whole.
CString CCr5000Reader::PairBase(const CString& sPath) {
  const int nSeparator = std::max(sPath.ReverseFind('/'), sPath.ReverseFind('\\'));
  const int nDot = sPath.ReverseFind('.');
  return nDot > nSeparator ? sPath.Left(nDot) : sPath;
}

// Either file of the pair may be named, since both paths are built from the common base. The list
// is filled even when false is returned, and only the first missing file is shown to the user.
bool CCr5000Reader::DesignFiles(const CString& sPath, std::vector<CString>& files) {
  const CString sBase = PairBase(sPath);
  files = {sBase + ".ftf", sBase + ".pcf"};
  for (const CString& sFile : files) {
    if (FileExists(sFile)) continue;
    CString sText;
    sText.Format(BoardfeedString(IDS_FILE_NOT_EXIST), sFile.GetString());
    AfxMessageBox(sText);
    return false;
  }
  return true;
}

// Reads the footprint file before the board file, because a component looks up its footprint while
// its line is being read. Board layers are sent during the walk; nets, components, part shapes and
// layers follow once both files are through. The result is FALSE if either file was broken, even
// though what was taken from it has been sent.
BOOL CCr5000Reader::ReadDesign(const CString& sPath) {
  const CString sBase = PairBase(sPath);
  const CString sFootprints = sBase + ".ftf";
  const CString sBoard = sBase + ".pcf";
  Reset();
  // Set once for the pair and not by ReadFile: a board file whose header gives no unit keeps the
  // one left by the footprint file.
  m_dScale = kDbUnitScale;
  m_dArcDivisor = kDbUnitArcDivisor;
  m_nTestPad = 1;
  // The components are built after the walk from what they were charged as they were read.
  m_budgetSink.KeepPrepaid(true);
  // A file that gives nothing is refused before the next is read: what the other would build
  // without it is no design of the pair.
  bool bRead = ReadFile(sFootprints, true);
  if (RefuseUntakenFile()) return FALSE;
  // The call stands first in the condition so that the board file is read even when the footprint
  // file was broken but gave something.
  bRead = ReadFile(sBoard, false) && bRead;
  if (RefuseUntakenFile()) return FALSE;
  m_budgetSink.KeepPrepaid(false);
  // After a stop by the user nothing kept from the walk is built.
  if (CheckUserAbort()) return FALSE;
  SendNets();
  EmitComponents();
  SendPartShapes();
  SendLayers();
  return bRead ? TRUE : FALSE;
}

// Each nesting depth has its own buffer, made when first needed and then reused. Holding it by
// pointer keeps its address when the list grows, so an outer walk's reference outlives the deeper
// walks.
CCr5000Reader::ChildAtoms& CCr5000Reader::ChildAtomsAt(size_t nDepth) {
  while (m_childAtoms.size() <= nDepth) m_childAtoms.push_back(std::make_unique<ChildAtoms>());
  return *m_childAtoms[nDepth];
}

// Empties what an earlier design left behind. The indexes hold positions in the lists beside them,
// so a list and its index must be cleared together, and any new member filled by the walk belongs
// here as well.
void CCr5000Reader::Reset() {
  m_nDepth = 0;
  m_layerNames.clear();
  m_layerIndex.RemoveAll();
  m_conductive.clear();
  m_nets = CNamePool();
  m_pinNets.RemoveAll();
  // -1 stands for a layer that isn't known; EmitPadstack tests m_nTop for it before making a top
  // pad.
  m_nTop = m_nBottom = m_nResistA = m_nResistB = -1;
  m_sTop.Empty();
  m_sBottom.Empty();
  m_layerMaps.clear();
  m_bTechnologyRead = false;
  m_footLayerTypes.clear();
  m_padDefs.clear();
  m_padDefIndex.clear();
  m_padstacks.clear();
  m_padstackIndex.RemoveAll();
  m_itemNames = CNamePool();
  m_footprints.clear();
  m_footprintIndex.RemoveAll();
  m_components.clear();
  m_conductiveLayers.clear();
  m_reportedKeywords.RemoveAll();
  m_reportedFootprints.RemoveAll();
  m_reportedPads.RemoveAll();
  m_reportedPadstacks.RemoveAll();
  m_reportedNoHole.RemoveAll();
}

// Reads one file of the pair, walking the list with the expected key and skipping other top lists.
// It returns false for a file that won't open, a broken list, trailing text or a stop by the user.
bool CCr5000Reader::ReadFile(const CString& sPath, bool bFootprintFile) {
  // A stop ends the file being read and every one after it.
  if (CheckUserAbort()) return false;
  m_pLexer = &m_lexer;
  std::error_code error;
  m_nFileBytes = static_cast<size_t>(std::filesystem::file_size(std::filesystem::path(sPath.str()), error));
  // The size only limits the reservation in ExpectedPinCount, so a failure to get it is no reason
  // to refuse the file; 0 just means nothing is reserved.
  if (error) m_nFileBytes = 0;
  // A file that does not open is named too, without a line.
  SetFileName(sPath);
  bool bRead = m_pLexer->Open(sPath, m_pSink, this);
  if (bRead) {
    ReportLog(BoardfeedString(IDS_INPUT) + (bFootprintFile ? "FTF..." : "PCF..."));
    while (bRead && m_pLexer->EnterList()) {
      CString sKey;
      CStringArray args;
      // Takes the key and the atoms directly behind it, leaving the lexer at the first child list.
      m_pLexer->ReadAtoms(sKey, args);
      if (sKey == (bFootprintFile ? "ftf" : "pcf")) {
        bRead = bFootprintFile ? ParseFtf() : ParsePcf();
      } else {
        bRead = m_pLexer->SkipRest();
      }
      // Each list entered must also be closed; a missing bracket ends the loop as a failure.
      bRead = bRead && m_pLexer->LeaveList();
    }
    CString sAtom;
    // What follows the last list must be the end of the file, not an atom or a close bracket.
    if (bRead && (m_pLexer->HasFailed() || m_pLexer->LeaveList() || m_pLexer->ReadAtom(sAtom))) bRead = false;
    if (CheckUserAbort()) bRead = false;
  }
  // The report needs the lexer, so it has to come before the pointer is cleared.
  if (!bRead) ReportBrokenList(*m_pLexer, bFootprintFile ? "(ftf" : "(pcf");
  m_pLexer = nullptr;
  return bRead;
}

// Passes over what is left of the current child and gives a result the walk's handlers can return
// directly: false only when the list itself is broken.
bool CCr5000Reader::SkipChild() {
  return m_pLexer->SkipRest() != FALSE;
}

// Takes the unit of the file. A unit that is neither of the two known leaves scale and divisor as
// they were, without a message.
bool CCr5000Reader::ParseHeader() {
  return WalkChildren([this](const CString& sKey, const CStringArray& args) {
    if (!IsAtom(sKey, "unit") || args.GetSize() == 0) return SkipChild();
    if (IsAtom(args[0], "dbunit")) {
      m_dScale = kDbUnitScale;
      m_dArcDivisor = kDbUnitArcDivisor;
    } else if (IsAtom(args[0], "mm")) {
      m_dScale = kMmScale;
      m_dArcDivisor = kMmArcDivisor;
    }
    return true;
  });
}

// Lengths are scaled as they are read, so the header has to come before the geometry it applies
// to.
bool CCr5000Reader::ParseFtf() {
  return WalkChildren([this](const CString& sKey, const CStringArray&) {
    if (IsAtom(sKey, "header")) return ParseHeader();
    if (IsAtom(sKey, "footprintcontainer")) return ParseFootprintContainer();
    return SkipChild();
  });
}

// A padstack keeps its pads by name and EmitPadstack looks them up at placement, so the lists of
// pads and padstacks may come in either order.
bool CCr5000Reader::ParseFootprintContainer() {
  return WalkChildren([this](const CString& sKey, const CStringArray&) {
    if (IsAtom(sKey, "pads")) return ParsePads();
    if (IsAtom(sKey, "padstacks")) return ParsePadstacks();
    if (IsAtom(sKey, "footprints")) return ParseFootprints();
    return SkipChild();
  });
}

bool CCr5000Reader::ParsePads() {
  return WalkChildren([this](const CString& sKey, const CStringArray& args) {
    if (!IsAtom(sKey, "pad")) return SkipChild();
    Cr5000PadDef pad;
    // The geometry is read before the name is checked, because the lexer has to get past it even
    // for a nameless pad, which is then dropped.
    if (!ParseItemGeometry(pad.geometry)) return false;
    if (args.GetSize() == 0) return true;
    pad.sName = args[0];
    // The index is taken before the push, so it points at the new entry. With a repeated name
    // emplace keeps the first, and the later pad stays in the list without being found by name.
    m_padDefIndex.emplace(pad.sName.str(), m_padDefs.size());
    m_padDefs.push_back(std::move(pad));
    NoteTaken();
    return true;
  });
}

bool CCr5000Reader::ParsePadstacks() {
  return WalkChildren([this](const CString& sKey, const CStringArray& args) {
    if (!IsAtom(sKey, "padstack")) return SkipChild();
    Cr5000Padstack padstack;
    // The name is set ahead of the parse so that a message about the through mode can give it.
    if (args.GetSize() > 0) padstack.sName = args[0];
    if (!ParsePadstack(padstack)) return false;
    if (args.GetSize() == 0) return true;
    // FindOrAdd keeps the position of the first padstack with this name; a repeat is stored but
    // isn't reached through the index.
    m_padstackIndex.FindOrAdd(padstack.sName.str(), static_cast<int>(m_padstacks.size()));
    m_padstacks.push_back(std::move(padstack));
    NoteTaken();
    return true;
  });
}

// Gathers the padsets, the through mode and the hole. A padset ties a footprint layer to the pad
// named under "connect"; if several are named there, the last one counts.
bool CCr5000Reader::ParsePadstack(Cr5000Padstack& padstack) {
  return WalkChildren([this, &padstack](const CString& sKey, const CStringArray& args) {
    if (IsAtom(sKey, "padset")) {
      Cr5000Padset padset;
      const bool bRead = WalkChildren([this, &padset](const CString& sChild, const CStringArray& values) {
        if (IsAtom(sChild, "footlayer")) {
          if (values.GetSize() > 0) padset.sFootLayer = values[0];
          return true;
        }
        if (!IsAtom(sChild, "connect")) return SkipChild();
        return WalkChildren([this, &padset](const CString& sPad, const CStringArray& names) {
          if (!IsAtom(sPad, "pad")) return SkipChild();
          if (names.GetSize() > 0) padset.sPad = names[0];
          return true;
        });
      });
      padstack.padsets.push_back(padset);
      return bRead;
    }
    if (IsAtom(sKey, "throughmode")) {
      if (args.GetSize() == 0) return true;
      if (IsAtom(args[0], "through")) {
        padstack.bThrough = true;
      } else if (IsAtom(args[0], "nonthrough")) {
        padstack.bThrough = false;
      } else {
        // An unknown mode is reported, but the padstack keeps the mode it had and the read goes
        // on.
        ReportError("through mode: [" + padstack.sName + "]" + args[0], CAD_ERR_SYNTAX, nullptr);
      }
      return true;
    }
    if (IsAtom(sKey, "hole")) return ParseItemGeometry(padstack.hole);
    return SkipChild();
  });
}

// Same pattern as for pads and padstacks: parse first, drop the nameless, and let the first of
// equal names win in the index.
bool CCr5000Reader::ParseFootprints() {
  return WalkChildren([this](const CString& sKey, const CStringArray& args) {
    if (!IsAtom(sKey, "footprint")) return SkipChild();
    Cr5000Footprint footprint;
    if (!ParseFootprint(footprint)) return false;
    if (args.GetSize() == 0) return true;
    footprint.sName = args[0];
    m_footprintIndex.FindOrAdd(footprint.sName.str(), static_cast<int>(m_footprints.size()));
    m_footprints.push_back(std::move(footprint));
    NoteTaken();
    return true;
  });
}

// The heelprint holds the layouts of the footprint as a whole, the toeprint its pins, each with a
// position and layouts of its own.
bool CCr5000Reader::ParseFootprint(Cr5000Footprint& footprint) {
  return WalkChildren([this, &footprint](const CString& sKey, const CStringArray&) {
    if (IsAtom(sKey, "heelprint")) {
      return WalkChildren([this, &footprint](const CString& sChild, const CStringArray&) {
        return IsAtom(sChild, "layout") ? ParseLayouts(footprint.heelprint) : SkipChild();
      });
    }
    if (!IsAtom(sKey, "toeprint")) return SkipChild();
    return WalkChildren([this, &footprint](const CString& sChild, const CStringArray& names) {
      if (!IsAtom(sChild, "pin")) return SkipChild();
      Cr5000Pin pin;
      if (names.GetSize() > 0) pin.sName = names[0];
      const bool bRead = WalkChildren([this, &pin](const CString& sItem, const CStringArray& values) {
        if (!IsAtom(sItem, "pt")) return IsAtom(sItem, "layout") ? ParseLayouts(pin.layouts) : SkipChild();
        // The result isn't used: a bad point leaves the pin at its default position and doesn't
        // end the walk.
        ReadPoint(values, pin.pos);
        return true;
      });
      footprint.pins.push_back(std::move(pin));
      return bRead;
    });
  });
}

// Appends to the given list, so several layouts of one owner gather in it. Each layer is parsed in
// place, which avoids copying its items.
bool CCr5000Reader::ParseLayouts(std::vector<Cr5000Layer>& layers) {
  return WalkChildren([this, &layers](const CString& sKey, const CStringArray&) {
    if (!IsAtom(sKey, "layer")) return SkipChild();
    layers.emplace_back();
    return ParseLayer(layers.back());
  });
}

bool CCr5000Reader::ParsePcf() {
  return WalkChildren([this](const CString& sKey, const CStringArray&) {
    if (IsAtom(sKey, "header")) return ParseHeader();
    if (IsAtom(sKey, "technologycontainer")) {
      return WalkChildren([this](const CString& sChild, const CStringArray&) {
        // Only the first technology counts; the flag is set before the parse, so later ones are
        // skipped even if this one fails.
        if (!IsAtom(sChild, "technology") || m_bTechnologyRead) return SkipChild();
        m_bTechnologyRead = true;
        return ParseTechnology();
      });
    }
    if (IsAtom(sKey, "boardcontainer")) return ParseBoardContainer();
    return SkipChild();
  });
}

// Reads the conductive layers, the layer maps and the footprint layer types. The conductive layers
// go out only when the whole list was read.
bool CCr5000Reader::ParseTechnology() {
  const bool bRead = WalkChildren([this](const CString& sKey, const CStringArray&) {
    if (IsAtom(sKey, "conductivelayer")) return ParseConductiveLayers();
    if (IsAtom(sKey, "layermapping")) return ParseLayerMapping();
    if (IsAtom(sKey, "footprintlayer")) return ParseFootprintLayers();
    return SkipChild();
  });
  // The layer maps read may change where a padstack placed earlier in the file went.
  for (const Cr5000Padstack& padstack : m_padstacks) {
    // -1 makes EmitPadstack map the name again at the next placement, for the unmirrored side in
    // slot 0 and the mirrored side in slot 1.
    for (const Cr5000Padset& padset : padstack.padsets) padset.layers[0] = padset.layers[1] = -1;
  }
  if (bRead) SendConductiveLayers();
  return bRead;
}

// The names keep the order in which the file gives them.
bool CCr5000Reader::ParseConductiveLayers() {
  return WalkChildren([this](const CString& sKey, const CStringArray& args) {
    if (!IsAtom(sKey, "layernumber")) return SkipChild();
    if (args.GetSize() > 0) m_conductiveLayers.push_back(args[0]);
    return SkipChild();
  });
}

bool CCr5000Reader::ParseLayerMapping() {
  return WalkChildren([this](const CString& sKey, const CStringArray& args) {
    if (!IsAtom(sKey, "map")) return SkipChild();
    const CString sMap = args.GetSize() > 0 ? args[0] : CString();
    // These are the four tables MapLayerName asks for; a map under another name would never be
    // used, so it is reported and skipped.
    if (!IsAtom(sMap, "a") && !IsAtom(sMap, "b") && !IsAtom(sMap, "a_thru") && !IsAtom(sMap, "b_thru")) {
      ReportError("layer mapping: " + sMap, CAD_ERR_SYNTAX, nullptr);
      return SkipChild();
    }
    // A map given twice adds to the same table. The reference stays good during the nested walks,
    // as a std::map doesn't move its entries.
    std::map<std::string, CString>& table = m_layerMaps[sMap.str()];
    return WalkChildren([this, &table](const CString& sChild, const CStringArray&) {
      if (!IsAtom(sChild, "correspondence")) return SkipChild();
      CString sFoot;
      CString sBoard;
      const bool bRead = WalkChildren([this, &sFoot, &sBoard](const CString& sItem, const CStringArray& values) {
        if (IsAtom(sItem, "footlayer")) {
          if (values.GetSize() > 0) sFoot = values[0];
          return true;
        }
        if (!IsAtom(sItem, "boardlayer")) return SkipChild();
        return WalkChildren([this, &sBoard](const CString& sKind, const CStringArray& names) {
          if (!IsAtom(sKind, "conductive") && !IsAtom(sKind, "nonconductive")) return SkipChild();
          if (names.GetSize() > 0) sBoard = names[0];
          return true;
        });
      });
      // A pair with one side missing is dropped. If a footprint layer comes up again, its later
      // board layer replaces the earlier one.
      if (!sFoot.IsEmpty() && !sBoard.IsEmpty()) table[sFoot.str()] = sBoard;
      return bRead;
    });
  });
}

bool CCr5000Reader::ParseFootprintLayers() {
  return WalkChildren([this](const CString& sKey, const CStringArray& args) {
    if (!IsAtom(sKey, "layer")) return SkipChild();
    return WalkChildren([this, &args](const CString& sChild, const CStringArray& values) {
      if (!IsAtom(sChild, "type")) return SkipChild();
      // The type is kept under the footprint layer's name, a later one replacing an earlier one; a
      // layer without a name or a type without a value leaves no entry.
      if (args.GetSize() > 0 && values.GetSize() > 0) m_footLayerTypes[args[0].str()] = values[0];
      return true;
    });
  });
}

bool CCr5000Reader::ParseBoardContainer() {
  return WalkChildren([this](const CString& sKey, const CStringArray&) {
    if (IsAtom(sKey, "boardlayout")) {
      return WalkChildren([this](const CString& sChild, const CStringArray&) {
        if (!IsAtom(sChild, "layout")) return SkipChild();
        return WalkChildren([this](const CString& sLayer, const CStringArray&) {
          if (!IsAtom(sLayer, "layer")) return SkipChild();
          // One layer object serves every board layer, so it has to be emptied first or the items
          // of the previous layer would be sent again.
          m_boardLayer.Clear();
          if (!ParseLayer(m_boardLayer)) return false;
          // Board layers are sent as soon as they are read, unlike components, which are kept
          // until both files are through. A layer that failed to parse isn't sent.
          EmitBoardLayer(m_boardLayer);
          return true;
        });
      });
    }
    if (IsAtom(sKey, "components")) {
      return WalkChildren([this](const CString& sChild, const CStringArray&) {
        return IsAtom(sChild, "component") ? ParseComponent() : SkipChild();
      });
    }
    if (IsAtom(sKey, "nets")) {
      // The estimate counts the components read so far; if the nets come first it is 0 and the
      // table simply grows as needed.
      m_pinNets.Reserve(ExpectedPinCount());
      return WalkChildren([this](const CString& sChild, const CStringArray& args) {
        return IsAtom(sChild, "net") ? ParseNet(args) : SkipChild();
      });
    }
    return SkipChild();
  });
}

// Collects a component for building after the walk. Without a good location, or with any bad
// number in angle or location, it is refused; a missing angle or side only takes the default. A
// refusal isn't a broken file, so the walk goes on.
bool CCr5000Reader::ParseComponent() {
  Cr5000Component component;
  bool bLocation = false;
  bool bAngle = false;
  bool bSide = false;
  bool bRefused = false;
  const bool bRead = WalkChildren([&](const CString& sKey, const CStringArray& args) {
    const bool bAtom = args.GetSize() > 0;
    if (IsAtom(sKey, "reference") && bAtom) {
      component.sReference = args[0];
    } else if (IsAtom(sKey, "part") && bAtom) {
      component.nPart = ItemNameId(args[0]);
    } else if (IsAtom(sKey, "footprint") && bAtom) {
      component.nFootprint = ItemNameId(args[0]);
      // A placement is charged as the line naming its footprint is read, the first with the
      // footprint's package shape.
      Cr5000Footprint* pFootprint = FindFootprint(ItemName(component.nFootprint));
      if (pFootprint != nullptr) {
        const uint64_t nShape = pFootprint->bShapeCharged ? 0 : ShapeItems(*pFootprint);
        pFootprint->bShapeCharged = true;
        ChargeCopies(1, SatAddCount(PlacementItems(*pFootprint), nShape));
      }
    } else if (IsAtom(sKey, "angle") && bAtom) {
      const bool bGood = ReadRoundedAngle(args[0], component.nAngle);
      bAngle = bGood || bAngle;
      // One bad value is enough to refuse the component, even if another angle in the same list
      // was good.
      bRefused = !bGood || bRefused;
    } else if (IsAtom(sKey, "placementside") && bAtom) {
      // Any word other than "a" puts the component on the other side.
      component.bSideA = IsAtom(args[0], "a");
      bSide = true;
    } else if (IsAtom(sKey, "location")) {
      return WalkChildren([&](const CString& sPt, const CStringArray& values) {
        if (!IsAtom(sPt, "pt")) return SkipChild();
        const bool bGood = ReadPoint(values, component.location);
        bLocation = bGood || bLocation;
        bRefused = !bGood || bRefused;
        return true;
      });
    } else {
      // A known key without its atom also ends here and so counts as not given.
      return SkipChild();
    }
    return true;
  });
  // A placement that holds no number, or none for the location, keeps the component off the board.
  if (bRefused || !bLocation) {
    ReportErrorAtLine(component.sReference, CAD_ERR_COMPONENT_IGNORED);
    return bRead;
  }
  // The angle and side not given keep the defaults of Cr5000Component, which the user is told
  // about.
  if (!bAngle || !bSide) {
    ReportMessage(component.sReference, BoardfeedString(IDS_PLACEMENT_DEFAULTS), FALSE, nullptr);
  }
  // On the other side the angle runs the opposite way: 90 becomes 270. The result isn't brought
  // into one turn, so 0 becomes 360.
  if (!component.bSideA) component.nAngle = 360 - component.nAngle;
  m_components.push_back(std::move(component));
  NoteTaken();
  return bRead;
}

// The net is entered by name before its pins are read, so one without pins is still known. A
// nameless net gets -1 and its components are skipped.
bool CCr5000Reader::ParseNet(const CStringArray& args) {
  const int nNet = args.GetSize() > 0 ? NetIndex(args[0]) : -1;
  return WalkChildren([this, nNet](const CString& sKey, const CStringArray& refs) {
    if (!IsAtom(sKey, "comp") || refs.GetSize() == 0 || nNet < 0) return SkipChild();
    const CString sReference = refs[0];
    return WalkChildren([this, nNet, &sReference](const CString& sPin, const CStringArray& pins) {
      if (!IsAtom(sPin, "pin")) return SkipChild();
      if (pins.GetSize() == 0) return true;
      // A pin is identified by component reference and pin name together, as pin names repeat from
      // one component to the next.
      m_pinNets.Add(sReference.str(), pins[0].str(), nNet);
      NoteTaken();
      return true;
    });
  });
}

// Adds up the pins of the footprints placed, limited by what the file could hold. For a net table
// in a file of 8000 bytes the limit is 1000, however many pins the components suggest, so a small
// file can't cause a huge reservation.
size_t CCr5000Reader::ExpectedPinCount() {
  // A pin of the net table takes eight characters of the file at least.
  const size_t nMost = m_nFileBytes / 8;
  size_t nPins = 0;
  for (const Cr5000Component& component : m_components) {
    const Cr5000Footprint* pFootprint = FindFootprint(ItemName(component.nFootprint));
    if (pFootprint != nullptr) nPins += pFootprint->pins.size();
    if (nPins >= nMost) return nMost;
  }
  return nPins;
}

// Converts a length of the file to board units with the scale in force: 100000 in database units
// and 1 in millimetres both give UNITS_PER_MM. A value that doesn't fit is reported and returns
// false.
bool CCr5000Reader::ScaleLength(const CString& sAtom, LONG& nValue) {
  if (RoundToLong(AtomReal(sAtom) * m_dScale, nValue)) return true;
  ReportValueOutOfRange(*this, sAtom);
  return false;
}

// Needs exactly two atoms and writes pos only when both convert, so a failed read never leaves
// half a point. A wrong number of atoms returns false without a message.
bool CCr5000Reader::ReadPoint(const CStringArray& args, POINT& pos) {
  POINT p{0, 0};
  if (args.GetSize() != 2 || !ScaleLength(args[0], p.x) || !ScaleLength(args[1], p.y)) return false;
  pos = p;
  return true;
}

// For angles that must be whole numbers. The limit of a million either way is itself accepted; on
// failure nAngle keeps its value.
bool CCr5000Reader::ReadIntAngle(const CString& sAtom, int& nAngle) {
  int n = 0;
  if (!AtomInt(sAtom, n) || n > 1000000 || n < -1000000) {
    ReportValueOutOfRange(*this, sAtom);
    return false;
  }
  nAngle = n;
  return true;
}

bool CCr5000Reader::ReadRoundedAngle(const CString& sAtom, int& nAngle) {
  const double dAngle = AtomReal(sAtom);
  // Written as a negation so that a value that isn't a number fails too, since every comparison
  // with it is false.
  if (!(std::fabs(dAngle) <= kAngleLimit)) {
    ReportValueOutOfRange(*this, sAtom);
    return false;
  }
  nAngle = IMath::Long(dAngle);
  return true;
}

// Keeps the fraction of the angle. The rounding serves only as a range test, and its result is
// thrown away.
bool CCr5000Reader::ReadRealAngle(const CString& sAtom, double& dAngle) {
  const double d = AtomReal(sAtom);
  LONG nCheck = 0;
  if (!RoundToLong(d, nCheck)) {
    ReportValueOutOfRange(*this, sAtom);
    return false;
  }
  dAngle = d;
  return true;
}

void CCr5000Reader::ReportUnknownKeyword(const char* pszContext, const CString& sKey) {
  // The context is part of the key, so the same word is reported once for each place it turns up
  // in, not once for the whole design.
  ReportUndefinedOnce(CString(pszContext) + "\\" + sKey, CAD_ERR_UNKNOWN_KEYWORD, m_reportedKeywords);
}

// Gives a layer name its number, adding it when new. Numbers are positions in m_layerNames and
// m_conductive, so both lists must grow together.
int CCr5000Reader::LayerIndex(const CString& sName) {
  const int nNew = static_cast<int>(m_layerNames.size());
  const int nIndex = m_layerIndex.FindOrAdd(sName.str(), nNew);
  // The next free number comes back only for a name that wasn't there before. A new layer starts
  // as not conductive.
  if (nIndex == nNew) {
    m_layerNames.push_back(sName);
    m_conductive.push_back(false);
  }
  return nIndex;
}

int CCr5000Reader::NetIndex(const CString& sName) {
  // Intern gives no sign of whether the name was new, so the count before and after tells it, and
  // a net is charged just once.
  const int nNets = m_nets.GetCount();
  const int nNet = m_nets.Intern(sName.str());
  // Each net is named to the host after the walk.
  if (m_nets.GetCount() > nNets) ChargeCopies(1, kRecordItems);
  return nNet;
}

// The pointer leads into m_padDefs and is good only until another pad is added. An unknown name
// gives null, which EmitPadstack reports.
const Cr5000PadDef* CCr5000Reader::FindPadDef(const CString& sName) const {
  const auto found = m_padDefIndex.find(sName.str());
  return found == m_padDefIndex.end() ? nullptr : &m_padDefs[found->second];
}

// Null for an unknown name; like the pad lookup, the pointer doesn't outlast growth of the list.
const Cr5000Padstack* CCr5000Reader::FindPadstack(std::string_view sName) const {
  const int nIndex = m_padstackIndex.Find(sName);
  return nIndex < 0 ? nullptr : &m_padstacks[static_cast<size_t>(nIndex)];
}

// Not const, because ParseComponent marks the footprint's shape as charged through the pointer.
Cr5000Footprint* CCr5000Reader::FindFootprint(std::string_view sName) {
  const int nIndex = m_footprintIndex.Find(sName);
  return nIndex < 0 ? nullptr : &m_footprints[static_cast<size_t>(nIndex)];
}

// The reader lives for one import only, so nothing carries over to the next; the sink stays the
// caller's.
BOOL ImportCr5000(const CString& sPath, IBoardImportSink* pSink) {
  CCr5000Reader reader;
  return reader.Import(sPath, pSink);
}
