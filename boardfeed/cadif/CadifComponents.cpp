// CADIF packages, package alternatives, parts and components: how they are read, and how every
// component becomes pads, body graphics, a name label and a part after the walk, followed by a
// package shape for every alternative in use.
#include <base/Array.h>
#include <boardfeed/IBoardImportSink.h>
#include <boardkeep/IPad.h>
#include <common/Saturate.h>
#include <datainput/InputBudget.h>
#include <corekit/IMath.h>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cadif/CadifReader.h"
#include "framework/PinNumbering.h"
#include "framework/PlacedPoint.h"
#include "res/BoardfeedResource.h"

namespace {

// Name of the one symbol layer that EmitBody passes over without a report when FindGlobalLayer
// does not know it. Other unknown layers are reported once.
constexpr const char* kSilentGlobalLayer = "gl251";
// Height of the name labels EmitBody draws; a tenth of it, 300, goes to the sink with it.
constexpr LONG kLabelHeight = 3000;
// Width of the package shape lines made from filled figures, and of paths whose own width is 0.
constexpr LONG kShapeWidth = 400;

// The number CadifIdHint reads from the id is a guess at the term's place, counted from 1: a hint
// of 3 tries terms[2]. The guess counts only if the term there has exactly this id; otherwise the
// map decides. The pointer leads into package.terms, so it holds only until that vector changes.
const CCadifPackageTerm* FindTerm(const CCadifPackage& package, const CString& sId) {
  const int n = CadifIdHint(sId, 0);
  if (n >= 1 && n <= static_cast<int>(package.terms.size()) && package.terms[static_cast<size_t>(n - 1)].sId == sId)
    return &package.terms[static_cast<size_t>(n - 1)];
  const auto it = package.termIndex.find(sId.str());
  return it == package.termIndex.end() ? nullptr : &package.terms[static_cast<size_t>(it->second)];
}

/// The net of each joined pin of a component: the first join of the pin. A few joins are
/// searched in place; many are indexed once.
class CPinNets {
public:
  // Up to 32 joins are left to the linear search and the map stays empty; from 33 on they are
  // indexed. emplace keeps the first net of a repeated pin, which is also the one the linear
  // search would meet first, so both ways give the same answer.
  explicit CPinNets(const std::vector<std::pair<CString, int>>& joins) : m_joins(joins) {
    if (joins.size() <= kSearched) return;
    for (const auto& join : joins) m_index.emplace(join.first.str(), join.second);
  }
  /// The pin's net, or -1.
  int Find(const CString& sPin) const {
    // This must be the same limit as in the constructor, or a lookup could go to a map that was
    // never filled.
    if (m_joins.size() > kSearched) {
      const auto it = m_index.find(sPin.str());
      return it == m_index.end() ? -1 : it->second;
    }
    for (const auto& join : m_joins) {
      if (join.first == sPin) return join.second;
    }
    return -1;
  }

private:
  static constexpr size_t kSearched = 32;
  // A reference, not a copy: the component's joins must outlive this object and stay unchanged
  // while it is in use.
  const std::vector<std::pair<CString, int>>& m_joins;
  std::unordered_map<std::string, int> m_index;
};

}  // namespace

// Reads the whole package before it looks at the id. A package whose id cannot be taken is dropped
// and reading goes on; false comes back only when a walk fails.
bool CCadifReader::ParsePackage(const CStringArray& args) {
  CCadifPackage package;
  const bool bRead = Walk([&](const CString& sKey, const CStringArray& values) {
    if (sKey == "name" && values.GetSize() != 1) ReportSyntax("Package name err: name");
    return sKey != "packdesc" || ParsePackageTerms(package);
  });
  if (!bRead) return false;
  if (TakeId(args, "package err", package.sId)) m_packages.Add(std::move(package));
  return true;
}

// Fills the term list and the id index that FindTerm uses. The list's size before the push is the
// new term's place. For a repeated id the index keeps the first term, though both stay in the
// list.
bool CCadifReader::ParsePackageTerms(CCadifPackage& package) {
  return Walk([&](const CString& sKey, const CStringArray& args) {
    if (sKey != "packterm") return true;
    CCadifPackageTerm term;
    const bool bRead = Walk([&](const CString& sChild, const CStringArray& values) {
      if (sChild == "name") TakeOne(values, "Package name err", term.sName);
      if (sChild == "id") TakeOne(values, "id err", term.sId);
      return true;
    });
    if (!bRead) return false;
    CString sKeyAtom;
    // The key word itself is not stored, but a term without a single one is left out of the
    // package.
    if (!TakeOne(args, "packageterm err", sKeyAtom)) return true;
    package.termIndex.emplace(term.sId.str(), static_cast<int>(package.terms.size()));
    package.terms.push_back(term);
    return true;
  });
}

// The name goes into a local that is not kept: reading it only checks its form. What counts later
// is the id, which components refer to, and the package reference, through which pins get their
// names.
bool CCadifReader::ParsePackAlt(const CStringArray& args) {
  CCadifPackAlt alt;
  const bool bRead = Walk([&](const CString& sKey, const CStringArray& values) {
    CString sName;
    if (sKey == "name") TakeOne(values, "PackAlt name err", sName);
    if (sKey == "packref") TakeOne(values, "PackRef err", alt.sPackage);
    return sKey != "packaltdesc" || ParsePackAltDesc(alt);
  });
  if (!bRead) return false;
  if (TakeId(args, "packalt err", alt.sId)) m_packAlts.Add(std::move(alt));
  return true;
}

bool CCadifReader::ParsePackAltDesc(CCadifPackAlt& alt) {
  return Walk([&](const CString& sKey, const CStringArray& args) {
    if (sKey == "packaltterm") return ParsePackAltTerm(args, alt);
    if (sKey == "symdata") return ParseSymData(alt);
    if (sKey != "box") return true;
    // The box corners are read to check that there are two of them, then discarded.
    std::vector<POINT> corners;
    if (!ParsePoints(corners)) return false;
    if (corners.size() != 2) ReportSyntax("box err");
    return true;
  });
}

// A term carries two names with different uses: sKey is matched with the component's joins to find
// the net, while sId is matched with the package's terms to find the pin name. A term that ends up
// without a pad code makes no pad.
bool CCadifReader::ParsePackAltTerm(const CStringArray& args, CCadifPackAlt& alt) {
  CCadifPackAltTerm term;
  const bool bRead = Walk([&](const CString& sKey, const CStringArray& values) {
    if (sKey == "id") TakeOne(values, "id err", term.sId);
    if (sKey == "padcoderef") TakeOne(values, "pad code ref err", term.sPadCode);
    return sKey != "position" || ParsePosition(term.pos);
  });
  if (!bRead) return false;
  if (TakeOne(args, "packaltterm err", term.sKey)) alt.terms.push_back(term);
  return true;
}

// Collects the figures and labels that EmitBody draws for each placed component. A label whose
// position is not exactly one point is still kept, with the position it started with.
bool CCadifReader::ParseSymData(CCadifPackAlt& alt) {
  return Walk([&](const CString& sKey, const CStringArray&) {
    if (sKey == "symfig") return ParseSymFig(alt.symFigs);
    if (sKey != "symlabel") return true;
    CCadifSymLabel label;
    const bool bRead = Walk([&](const CString& sChild, const CStringArray& values) {
      if (sChild == "string") TakeOne(values, "SymLabel -- string err", label.sText);
      if (sChild == "symlayer") TakeOne(values, "SymLabel -- symlayer err", label.sLayer);
      if (sChild != "position") return true;
      std::vector<POINT> points;
      if (!ParseOnePoint(points)) return false;
      if (points.size() == 1) label.pos = points[0];
      return true;
    });
    if (bRead) alt.labels.push_back(label);
    return bRead;
  });
}

// One symbol figure is a layer with a list of graphics. The layer may come before or after them,
// as it is looked up by name only when the figure is counted or drawn.
bool CCadifReader::ParseSymFig(std::vector<CCadifSymFig>& symFigs) {
  CCadifSymFig symFig;
  const bool bRead = Walk([&](const CString& sKey, const CStringArray& values) {
    if (sKey == "symlayer") TakeOne(values, "symlayer err", symFig.sLayer);
    return ParseGraphic(sKey, symFig.graphics);
  });
  if (bRead) symFigs.push_back(std::move(symFig));
  return bRead;
}

// An attribute that is not a pair of words is passed over without a report. Where the same
// attribute comes twice, the later value replaces the earlier one.
void CCadifReader::TakeAttribute(const CStringArray& args, CString& sValue, CString& sTolerance) {
  if (args.GetSize() != 2) return;
  if (args[0] == "value") sValue = args[1];
  if (args[0] == "tolerance") sTolerance = args[1];
}

// Keeps the value, tolerance and description that EmitComponent uses to fill in what a component
// does not say itself.
bool CCadifReader::ParsePart(const CStringArray& args) {
  CCadifPart part;
  const bool bRead = Walk([&](const CString& sKey, const CStringArray& values) {
    if (sKey == "attribute") TakeAttribute(values, part.sValue, part.sTolerance);
    if (sKey != "partdesc") return true;
    return Walk([&](const CString& sChild, const CStringArray& atoms) {
      if (sChild == "description" && atoms.GetSize() == 1) part.sDescription = atoms[0];
      return true;
    });
  });
  if (!bRead) return false;
  if (TakeId(args, "Part err", part.sId)) m_parts.Add(std::move(part));
  return true;
}

// Reads a component in full, then decides whether to keep it. One without a usable id is dropped,
// and so is one that is refused or has no position; reading goes on in both cases. The rest are
// charged against the budget and stored, to be drawn after the walk.
bool CCadifReader::ParseComponent(const CStringArray& args) {
  CCadifComponent component;
  const bool bRead = Walk([&](const CString& sKey, const CStringArray& values) {
    if (sKey == "name" && TakeOne(values, "component name err", component.sName)) component.sName.MakeUpper();
    if (sKey == "attribute") TakeAttribute(values, component.sValue, component.sTolerance);
    if (sKey == "location") return ParseLocation(component);
    if (sKey != "compdefn") return true;
    return Walk([&](const CString& sChild, const CStringArray& refs) {
      if (sChild == "partref") TakeOne(refs, "part ref err", component.sPart);
      if (sChild == "packaltref") TakeOne(refs, "packalt ref err", component.sPackAlt);
      return true;
    });
  });
  if (!bRead) return false;
  if (!TakeId(args, "component err", component.sId)) return true;
  // A component the file gives no position for is refused as one with an unreadable position is.
  if (component.bRefused || !component.bPlaced) {
    ReportErrorAtLine(component.sName, CAD_ERR_COMPONENT_IGNORED);
    return true;
  }
  // The line reached at the end of the component. ChargeBuild charges under this line when the
  // lexer has long moved on.
  component.nLine = m_lexer.GetLineNumber();
  // The charge must come before the move, so that nCharged is stored with the component and
  // ChargeBuild can subtract it.
  ChargeComponent(component);
  m_components.Add(std::move(component));
  return true;
}

// Charges a component's estimated output while the file is still being read, so a huge count of
// placements is noticed before any of it is built. The count for a package alternative is kept per
// side and mirroring, which spares many components of the same kind the work of counting again.
void CCadifReader::ChargeComponent(CCadifComponent& component) {
  // A package alternative the file gives later is charged after the walk.
  CCadifPackAlt* pAlt = m_packAlts.Find(component.sPackAlt);
  if (pAlt == nullptr) return;
  // Four slots: 0 is top, 1 top mirrored, 2 bottom, 3 bottom mirrored. A count kept in a slot
  // holds only as long as its stamp equals m_nStamp.
  const size_t nSide = (component.bTop ? 0 : 2) + (component.bMirrored ? 1 : 0);
  if (pAlt->nReadStamp[nSide] != m_nStamp) {
    pAlt->nReadItems[nSide] = PlacementItems(*pAlt, component.bTop, component.bMirrored);
    pAlt->nReadStamp[nSide] = m_nStamp;
  }
  // The file joins pins to nets after its components: each pin is charged a net of its own.
  size_t nPins = 0;
  for (const CCadifPackAltTerm& term : pAlt->terms) nPins += term.sPadCode.IsEmpty() ? 0 : 1;
  component.nCharged = SatAddCount(pAlt->nReadItems[nSide], SatMulCount(nPins, kRecordItems));
  ChargeCopies(1, component.nCharged);
}

// Counts what EmitComponent and EmitBody add for one placement, and must be kept in step with
// them. Sums saturate instead of wrapping, so a huge count cannot turn into a small one. Unnamed
// nets are left out here, as they depend on the component's joins; OwnNets counts those.
uint64_t CCadifReader::PlacementItems(const CCadifPackAlt& alt, bool bTop, bool bMirrored, size_t* pPins) {
  uint64_t nItems = 0;
  size_t nPins = 0;
  for (const CCadifPackAltTerm& term : alt.terms) {
    if (term.sPadCode.IsEmpty()) continue;
    const PadsCost cost = PadCodeCost(term.sPadCode, bTop, true);
    nItems = SatAddCount(nItems, cost.nItems);
    nPins += cost.bPin ? 1 : 0;
  }
  // One record for the part and one for each pin: 4 pins make 5 records. Without pins
  // EmitComponent adds no part, so nothing is counted.
  if (nPins > 0) nItems = SatAddCount(nItems, SatMulCount(1 + nPins, kRecordItems));
  const auto layerOf = [&](const CString& sName) {
    const int nLayer = FindGlobalLayer(sName);
    return nLayer >= 0 && bMirrored ? MirrorLayer(nLayer) : nLayer;
  };
  for (const CCadifSymFig& symFig : alt.symFigs) {
    // EmitBody draws nothing on a layer it cannot find, so such a figure costs nothing.
    if (layerOf(symFig.sLayer) < 0) continue;
    for (const CCadifGraphic& graphic : symFig.graphics)
      nItems = SatAddCount(nItems, graphic.bPath ? PathItems(graphic.path) : FigureItems(graphic.fill));
  }
  for (const CCadifSymLabel& label : alt.labels) nItems += layerOf(label.sLayer) >= 0 ? 1 : 0;
  if (pPins != nullptr) *pPins = nPins;
  return nItems;
}

// Counts the pins for which EmitComponent will make an unnamed net: those with a pad code but no
// join. With 8 such terms of which 5 are joined, the result is 3.
size_t CCadifReader::OwnNets(const CCadifComponent& component, const CCadifPackAlt& alt) const {
  const CPinNets pinNets(component.joins);
  size_t nOwn = 0;
  for (const CCadifPackAltTerm& term : alt.terms) nOwn += !term.sPadCode.IsEmpty() && pinNets.Find(term.sKey) < 0;
  return nOwn;
}

// Counts one item for the shape and one for each of its lines. Layers play no part, since
// EmitPackageShapes draws the graphics of all symbol figures, and a filled figure counts by its
// outline alone, without cutouts.
uint64_t CCadifReader::ShapeItems(const CCadifPackAlt& alt) {
  uint64_t nItems = 1;
  for (const CCadifSymFig& symFig : alt.symFigs) {
    for (const CCadifGraphic& graphic : symFig.graphics)
      nItems = SatAddCount(nItems, graphic.bPath ? PathItems(graphic.path) : OutlineItems(graphic.fill));
  }
  return nItems;
}

// Counts again after the walk, when package alternatives, pad codes and joins that came late are
// known, and charges only what exceeds the first charge. If 120 items were charged and 150 are
// needed, 30 are added; if 100 are needed, nothing is given back. False means that a charge was
// refused.
bool CCadifReader::ChargeBuild() {
  std::vector<bool> shaped(m_packAlts.Items().size(), false);
  for (const CCadifComponent& component : m_components.Items()) {
    const int nAlt = m_packAlts.IndexOf(component.sPackAlt);
    if (nAlt < 0) continue;
    const CCadifPackAlt& alt = m_packAlts.Items()[static_cast<size_t>(nAlt)];
    size_t nPins = 0;
    uint64_t nItems = PlacementItems(alt, component.bTop, component.bMirrored, &nPins);
    nItems = SatAddCount(nItems, SatMulCount(OwnNets(component, alt), kRecordItems));
    // The package shape is built once per alternative, so its cost falls on the first component
    // that has pins.
    if (nPins > 0 && !shaped[static_cast<size_t>(nAlt)]) {
      shaped[static_cast<size_t>(nAlt)] = true;
      nItems = SatAddCount(nItems, ShapeItems(alt));
    }
    if (nItems <= component.nCharged) continue;
    m_nChargeLine = component.nLine;
    const bool bCharged = ChargeCopies(1, nItems - component.nCharged);
    // Reset before the result is tested, so that the line is cleared on both ways out.
    m_nChargeLine = 0;
    if (!bCharged) return false;
  }
  return true;
}

bool CCadifReader::ParseLocation(CCadifComponent& component) {
  return Walk([&](const CString& sKey, const CStringArray& values) {
    CString sValue;
    // An orientation or side with no single word, or one that says neither, refuses the
    // component, as a position that is no point does.
    if (sKey == "orientation" &&
        (!TakeOne(values, "orientation err", sValue) || !TakeDegrees(sValue, component.nOrientation)))
      component.bRefused = true;
    if (sKey == "side") {
      if (!TakeOne(values, "side err", sValue)) {
        component.bRefused = true;
      } else if (sValue == "bottom" || sValue == "top") {
        component.bTop = sValue == "top";
      } else {
        ReportSyntax("side -- " + sValue);
        component.bRefused = true;
      }
    }
    // The mere presence of the key mirrors the component; its values are not looked at.
    if (sKey == "mirrored") component.bMirrored = true;
    if (sKey != "position") return true;
    // Set before the position is read: this records that the file gave one, while bRefused records
    // that it could not be used.
    component.bPlaced = true;
    return ParsePosition(component.pos, &component.bRefused);
  });
}

// Name and side for messages: U1 on the bottom gives U1[B].
CString CCadifReader::SideName(const CCadifComponent& component) const {
  return component.sName + (component.bTop ? "[T]" : "[B]");
}

void CCadifReader::EmitComponents() {
  for (int i = 0; i < m_components.GetCount() && !IsStopped(); ++i) EmitComponent(i);
}

// Places one component: first the checks that refuse it whole, then its pads, its body, and a part
// over the pads that were made. A missing package alternative ends it, while a missing package or
// part record costs only pin names or details.
void CCadifReader::EmitComponent(int nIndex) {
  CCadifComponent& component = m_components.Items()[static_cast<size_t>(nIndex)];
  POINT pos = component.pos;
  CCadifPackAlt* pAlt = m_packAlts.Find(component.sPackAlt);
  if (pAlt == nullptr) {
    ReportMessageOnce(component.sPackAlt, "Packalt" + BoardfeedString(IDS_CANNOT_BE_REFERRED), FALSE,
                      m_reportedPackAlts);
    ReportError(SideName(component), CAD_ERR_COMPONENT_IGNORED, &pos);
    return;
  }
  // A part whose pin lands beyond the coordinate range is refused whole, naming the pin.
  for (const CCadifPackAltTerm& term : pAlt->terms) {
    POINT at{};
    // This runs over all the terms, even those without a pad code, before the first pad is made,
    // so a refused component leaves nothing half drawn.
    if (PlaceInRange(term.pos, component.nOrientation % 360, component.bMirrored, component.pos, at)) continue;
    return ReportError(component.sName + "." + term.sId, CAD_ERR_PART_OUT_OF_RANGE, &pos);
  }
  const CCadifPackage* pPackage = m_packages.Find(pAlt->sPackage);
  if (pPackage == nullptr) ReportUndefinedOnce(pAlt->sPackage, CAD_ERR_PACKAGE_REF, m_reportedPackages);
  const CPinNets pinNets(component.joins);
  std::vector<IFeature*> pins;
  std::vector<int> layers;
  CStringArray names;
  // Pin names are given for all pins or for none. Once one pin has no term in the package, this
  // stays false, the lookups stop and the sink gets no names, since a partly filled list would no
  // longer line up with the pins.
  bool bNamed = pPackage != nullptr;
  for (const CCadifPackAltTerm& term : pAlt->terms) {
    if (term.sPadCode.IsEmpty()) continue;
    const int nJoined = pinNets.Find(term.sKey);
    // Every unjoined pin gets a net of its own, so two of them do not appear connected.
    const int nNet = nJoined >= 0 ? nJoined : m_pNets->AddUnnamedNet();
    int nLayer = -1;
    IPad* pPad = CreatePinPads(term.sPadCode, term.pos.x, term.pos.y, component.pos, component.bTop, nNet,
                               component.nOrientation, component.bMirrored, &nLayer, true);
    // A pad that could not be made is left out of pins, layers and names alike, which keeps the
    // three in step.
    if (pPad == nullptr) continue;
    pins.push_back(pPad);
    layers.push_back(nLayer);
    const CCadifPackageTerm* pTerm = bNamed ? FindTerm(*pPackage, term.sId) : nullptr;
    bNamed = pTerm != nullptr;
    if (bNamed) names.Add(pTerm->sName);
  }
  // The body comes before the pin test on purpose: an alternative without pins still shows its
  // graphics and label, though it becomes no part.
  EmitBody(component, *pAlt);
  if (pins.empty()) {
    // With no terms at all the component is mere graphics and needs no message. Terms that gave no
    // pad do.
    if (!pAlt->terms.empty()) ReportError(SideName(component), CAD_ERR_COMPONENT_IGNORED, &pos);
    return;
  }
  const int nPins = static_cast<int>(pins.size());
  std::vector<int> numbers(pins.size());
  const bool bNumbered = bNamed && SortPinNames(&names, numbers.data());
  IPart* pPart =
      m_pSink->AddPart(component.sName, &pos, pins.data(), layers.data(), bNumbered ? numbers.data() : nullptr,
                       bNamed ? &names : nullptr, nPins, component.nOrientation, 0);
  if (pPart != nullptr) {
    // The first part made stands for the alternative in EmitPackageShapes, which needs the part
    // and also its component's orientation and mirroring.
    if (pAlt->pFirstPart == nullptr) {
      pAlt->pFirstPart = pPart;
      pAlt->nFirstComponent = nIndex;
    }
    pAlt->parts.push_back(pPart);
  }
  const CCadifPart* pPartRecord = m_parts.Find(component.sPart);
  if (pPartRecord == nullptr)
    ReportMessageOnce(component.sPart, "Part" + BoardfeedString(IDS_CANNOT_BE_REFERRED), FALSE, m_reportedParts);
  CString sValue = component.sValue;
  CString sTolerance = component.sTolerance;
  // Used when the part record has no description: alternative A1 of package P1 gives A1|P1.
  CString sDescription = pAlt->sId + "|" + pAlt->sPackage;
  if (pPartRecord != nullptr) {
    // The component's own value and tolerance win; the part record only fills what is empty.
    if (sValue.IsEmpty()) sValue = pPartRecord->sValue;
    if (sTolerance.IsEmpty()) sTolerance = pPartRecord->sTolerance;
    if (!pPartRecord->sDescription.IsEmpty()) sDescription = pPartRecord->sDescription;
  }
  m_pSink->SetPartInfo(pPart, sValue, sDescription, sTolerance, sTolerance);
}

// Draws the symbol figures and the labels on global layers, swapped by MirrorLayer for a mirrored
// component. What is skipped here for want of a layer must also be skipped in PlacementItems, or
// the charge no longer fits the output.
void CCadifReader::EmitBody(const CCadifComponent& component, const CCadifPackAlt& alt) {
  const auto layerOf = [&](const CString& sName) {
    int nLayer = FindGlobalLayer(sName);
    if (nLayer < 0) {
      if (sName != kSilentGlobalLayer) ReportLayerOnce(sName, FALSE, "SymLayer");
      return -1;
    }
    return component.bMirrored ? MirrorLayer(nLayer) : nLayer;
  };
  for (const CCadifSymFig& symFig : alt.symFigs) {
    const int nLayer = layerOf(symFig.sLayer);
    if (nLayer >= 0) EmitSymbolFigure(symFig, component.pos, 1.0, component.nOrientation, component.bMirrored, nLayer);
  }
  for (const CCadifSymLabel& label : alt.labels) {
    const int nLayer = layerOf(label.sLayer);
    if (nLayer < 0) continue;
    POINT pos = label.pos;
    // The same order as TransformPoint: rotate, mirror, then move. Unrotated but mirrored, a label
    // at (200, 50) of a component at (1000, 1000) lands at (800, 1050). Moving before mirroring
    // would flip the component's own position as well.
    if (component.nOrientation % 360 != 0) IMath::Rotate(&pos, static_cast<double>(component.nOrientation));
    if (component.bMirrored) pos.x = SatNeg(pos.x);
    pos = {SatAdd(pos.x, component.pos.x), SatAdd(pos.y, component.pos.y)};
    // The text drawn is the component's name; the label supplies the place and layer, not its
    // string.
    m_pSink->AddText(component.sName, &pos, kLabelHeight, kLabelHeight / 10, component.nOrientation, FALSE, 0, 0,
                     nLayer);
  }
}

// Gives the figure as a run of points whose last repeats the first, so that neighbours in the list
// are the lines to draw. OutlineItems counts those lines and must follow any change here.
void CCadifReader::EmitClosedOutline(const CCadifFigure& figure, std::vector<POINT>& outline) {
  outline.clear();
  if (figure.nKind == CADIF_FIG_POLYGON) {
    outline = figure.points;
    // A polygon the file already closes is not closed again, which would add a line of no length.
    if (!outline.empty() && (outline.back().x != outline.front().x || outline.back().y != outline.front().y))
      outline.push_back(outline.front());
    return;
  }
  // Anything without a usable shape leaves the outline empty, and the caller's loop then draws
  // nothing.
  if ((figure.nKind != CADIF_FIG_CIRCLE && figure.nKind != CADIF_FIG_RECT) || figure.points.size() < 2) return;
  const auto [l, t, r, b] = CadifBoxOf(figure.points);
  if (figure.nKind == CADIF_FIG_RECT) {
    outline = {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}};
    return;
  }
  CPointArray circle;
  // The width is taken in 64 bits because it may not fit a LONG: from -2000000000 to 2000000000 it
  // is 4000000000, and only its half fits again.
  CirclePoints({Midpoint(l, r), Midpoint(t, b)}, static_cast<int>((static_cast<int64_t>(r) - l) / 2), circle);
  for (INT_PTR i = 0; i < circle.GetSize(); ++i) outline.push_back(circle[i]);
  outline.push_back(outline.front());
}

// Must run after EmitComponents, which sets the first part and the list of parts. The graphics are
// drawn in the alternative's own coordinates, without moving or turning them; the first
// component's orientation and mirroring are handed to the sink along with its part.
void CCadifReader::EmitPackageShapes() {
  std::vector<POINT> outline;
  for (CCadifPackAlt& alt : m_packAlts.Items()) {
    // No component of this alternative became a part, so there is nothing to attach a shape to.
    if (alt.pFirstPart == nullptr) continue;
    m_pSink->BeginPartShape();
    for (CCadifSymFig& symFig : alt.symFigs) {
      for (CCadifGraphic& graphic : symFig.graphics) {
        if (graphic.bPath) {
          // This changes the stored path. The component bodies were drawn before from copies,
          // where a width of 0 became 100 instead.
          if (graphic.path.nWidth == 0) graphic.path.nWidth = kShapeWidth;
          for (std::vector<POINT>& line : graphic.path.polylines) {
            for (size_t i = 0; i + 1 < line.size(); ++i)
              m_pSink->AddPartShapeLine(&line[i], &line[i + 1], graphic.path.nWidth, 0);
          }
          continue;
        }
        EmitClosedOutline(graphic.fill, outline);
        for (size_t i = 0; i + 1 < outline.size(); ++i)
          m_pSink->AddPartShapeLine(&outline[i], &outline[i + 1], kShapeWidth, 0);
      }
    }
    const CCadifComponent& first = m_components.Items()[static_cast<size_t>(alt.nFirstComponent)];
    m_pSink->PlacePartShape(alt.pFirstPart, first.nOrientation, first.bMirrored ? TRUE : FALSE);
    const int nPackage = m_pSink->CreatePackageShape(alt.sId, 0, FALSE);
    // All parts of the alternative share the one shape just created.
    for (IPart* pPart : alt.parts) m_pSink->SetPartPackage(pPart, nPackage);
  }
}
