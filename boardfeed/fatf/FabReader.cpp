// CFabReader: the main loop, the section lines, units and the record rules of every section.
#include "fatf/FabReader.h"
#include <corekit/NumberScan.h>

#include <boardfeed/IBoardImportSink.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/ICorekit.h>
#include <corekit/IMath.h>

#include <algorithm>
#include <cstdlib>

#include "fatf/FatfItems.h"
#include "import/CadReaders.h"
#include "res/BoardfeedResource.h"

using namespace fatf;

// Gives every layer an entry from the start, so a checked layer number can index the table
// directly. Zero stands for "no partner".
CFabReader::CFabReader() : m_layerPairs(static_cast<size_t>(kLayerCount), 0) {}

CFabReader::~CFabReader() = default;

BOOL CFabReader::IsComment(const CString& sLine) {
  return !sLine.IsEmpty() && sLine[0] == ';';
}

// Looks only for lines that begin with ':'. A known section name hands the file over to
// ReadSection, which reads on to the section's end; everything is gathered in tables first, and
// Build runs once at the end, when records may refer to each other in any order.
BOOL CFabReader::Parse() {
  // The sink's scale holds until a UNITS line replaces it. Values are scaled as they are read, so
  // a UNITS line affects only the sections after it.
  m_dScale = m_pSink->GetUnitScale(2);
  CString sLine;
  while (ReadLine(sLine, FALSE)) {
    sLine.TrimRight();
    if (sLine.IsEmpty() || sLine[0] != ':') continue;
    // The name runs to the first blank, else to the first '='; the value follows it.
    int nEnd = sLine.FindOneOf(" \t");
    if (nEnd < 0) nEnd = sLine.Find('=');
    // ":UNITS 1/100MM" is cut at the blank and ":UNITS=1/100MM" at the '='; both give the name
    // "UNITS" and the value "1/100MM". The length nEnd - 1 allows for the colon left out in front.
    const CString sName = nEnd < 0 ? sLine.Mid(1) : sLine.Mid(1, nEnd - 1);
    CString sValue = nEnd < 0 ? CString() : sLine.Mid(nEnd + 1);
    sValue.TrimLeft();
    if (sName == "UNITS") {
      ReadUnits(sValue);
      continue;
    }
    // A section without a rule is not an error: its lines come back to this loop and are skipped
    // until the next ':' line.
    const RecordRule pfnRule = RuleOf(sName);
    if (pfnRule != nullptr) ReadSection(sName, pfnRule);
  }
  // A stop skips the whole build and fails the import.
  if (CheckUserAbort()) return FALSE;
  Build();
  return TRUE;
}

void CFabReader::ReadUnits(const CString& sValue) {
  CString sUnit = sValue;
  sUnit.TrimLeft();
  if (sUnit.Left(1) == "=") sUnit = sUnit.Mid(1);
  sUnit.MakeUpper();
  const int nWord = sUnit.FindOneOf("IM");
  const CString sNumber = nWord < 0 ? sUnit.Mid(2) : sUnit.Mid(2, nWord - 2);
  int nNumber = 0;
  // Only "1/n" with n a positive multiple of 10 is accepted. Otherwise the unit is reported and
  // the scale already in force stays.
  if (sUnit.Left(2) != "1/" || (nWord >= 0 && nWord < 2) || !ReadInt(sNumber, nNumber) || nNumber <= 0 ||
      nNumber % 10 != 0) {
    ReportError("Unit: " + sValue, CAD_ERR_SYNTAX, nullptr);
    return;
  }
  CString sWord = nWord < 0 ? CString() : sUnit.Mid(nWord);
  sWord.Trim();
  // The record's ';' may cling to the word, and "INCH;" would otherwise not compare equal to
  // "INCH" below.
  if (sWord.Right(1) == ";") sWord = sWord.Left(sWord.GetLength() - 1);
  // Any word but INCH, and also a missing word, is taken as millimetres.
  const double dPerUnit = sWord == "INCH" ? UNITS_PER_INCH : UNITS_PER_MM;
  // With 1/1000 INCH a value of 500 in the file becomes half of UNITS_PER_INCH.
  m_dScale = (1.0 / nNumber) * dPerUnit;
}

// Names must match exactly, including case. A new section needs a row here and a rule that takes
// the record's token list and returns FALSE to refuse it.
CFabReader::RecordRule CFabReader::RuleOf(const CString& sName) {
  static const struct {
    const char* pszName;
    RecordRule pfnRule;
  } kRules[] = {
      {"BOARD_DATA", &CFabReader::ReadBoardData},
      {"PARTS", &CFabReader::ReadPart},
      {"NETS", &CFabReader::ReadNet},
      {"PAD_SYMBOLS", &CFabReader::ReadPadSymbol},
      {"LAYER_NAMES", &CFabReader::ReadLayerName},
      {"LAYER_SETS", &CFabReader::ReadLayerSet},
      {"PAD_STACKS", &CFabReader::ReadPadStack},
      {"LAYERS", &CFabReader::ReadLayerGraphics},
      {"PADS", &CFabReader::ReadFreePad},
      {"PACKAGES", &CFabReader::ReadPackage},
      {"FONTS", &CFabReader::ReadFont},
      {"TEST_POINTS", &CFabReader::ReadTestPoint},
  };
  for (const auto& rule : kRules) {
    if (sName == rule.pszName) return rule.pfnRule;
  }
  return nullptr;
}

// Reads records until ":EOD" and passes each to the section's rule. A refused record is reported
// and the loop goes on, so one bad record does not cost the rest of the section.
void CFabReader::ReadSection(const CString& sName, RecordRule pfnRule) {
  // A test point is one line even without its ';'.
  const BOOL bOneLine = pfnRule == &CFabReader::ReadTestPoint;
  CString sLine;
  // One token tree for the section: each record overwrites the tokens of the one before.
  CFatfList items;
  BOOL bEnded = FALSE;
  while (!bEnded && ReadLine(sLine, FALSE)) {
    sLine.TrimRight();
    bEnded = sLine == ":EOD";
    if (bEnded) break;
    // Without the closing ';' the tokenizer would take the following line as part of the same
    // record.
    if (bOneLine && sLine.Right(1) != ";") sLine += ";";
    // The tokenizer gets the file as well as the line, because a record may run on over several
    // lines.
    CFatfTokenizer tokenizer(*m_pFile, sLine, m_pSink, m_nProgressStep, m_nProgressCount);
    const BOOL bParsed = tokenizer.ParseRecord(items);
    // A record whose next line is too long to read is not read at all: that line alone is named.
    if (StopAtLongLine()) break;
    if (!bParsed || !(this->*pfnRule)(items)) ReportError(sLine, CAD_ERR_SYNTAX, nullptr);
  }
  // Every section ends with its own end line.
  if (!bEnded) ReportMayBeCut(":EOD", GetLineNumber());
  // Pairing by category needs the full list of layers, so it waits for the end of the section. It
  // also runs when the section was cut short.
  if (sName == "LAYER_NAMES") PairLayersAfterSection();
}

// Values -------------------------------------------------------------------------------------

BOOL CFabReader::ReadValue(const CString& sText, LONG& nValue) const {
  double dRead = 0.0;
  if (CNumberScan::Double(sText.str(), dRead) != NUMBER_OK) return FALSE;
  const double dValue = dRead * m_dScale;
  // The test comes after the scaling, since a number that fits as written can be too large for a
  // LONG once multiplied.
  if (!FitsLong(dValue)) return FALSE;
  nValue = IMath::Long(dValue);
  return TRUE;
}

// An item with no text to read gives FALSE, so callers need not test it with IsText first.
BOOL CFabReader::ReadValueAt(const CFatfList& list, int i, LONG& nValue) const {
  const CString* pText = TextPtr(list, i);
  return pText != nullptr && ReadValue(*pText, nValue);
}

// The two corners may come in any order: (30, 40, 10, 20) becomes {10, 20, 30, 40}.
BOOL CFabReader::ReadRect(const CFatfList& list, RECT& rect) const {
  LONG n[4] = {};
  if (CountOf(list) != 4) return FALSE;
  for (int i = 0; i < 4; ++i) {
    if (!ReadValueAt(list, i, n[i])) return FALSE;
  }
  rect = RECT{std::min(n[0], n[2]), std::min(n[1], n[3]), std::max(n[0], n[2]), std::max(n[1], n[3])};
  return TRUE;
}

// Appends the points of items nStart up to but not including nEnd. On failure the points already
// read stay in the vector, so callers must drop it when FALSE comes back.
BOOL CFabReader::ReadPoints(const CFatfList& list, int nStart, int nEnd, FabPoints& points) const {
  // The test keeps an empty range such as 1 to 0 from turning into a huge unsigned size.
  if (nEnd > nStart) points.reserve(points.size() + static_cast<size_t>(nEnd - nStart));
  for (int i = nStart; i < nEnd; ++i) {
    if (const CString* pText = TextPtr(list, i)) {
      // An empty text between points is passed over; any other text is an error.
      if (!pText->IsEmpty()) return FALSE;
      continue;
    }
    const CFatfList* pPoint = nullptr;
    // The result needs no check: an item in range that is not a text is a list.
    CFatfTokenizer::GetList(list, i, pPoint);
    POINT pt{};
    if (!ReadValueAt(*pPoint, 0, pt.x) || !ReadValueAt(*pPoint, 1, pt.y)) return FALSE;
    points.push_back(pt);
  }
  return TRUE;
}

// Appends to the vector and leaves the pairs read before a bad item in place. ReadNet cuts them
// off again, while ReadPadStack keeps them.
BOOL CFabReader::ReadIntPairs(const CFatfList& list, std::vector<std::pair<int, int>>& pairs) {
  for (int i = 0; i < CountOf(list); ++i) {
    if (const CString* pText = TextPtr(list, i)) {
      if (!pText->IsEmpty()) return FALSE;
      continue;
    }
    const CFatfList* pPair = nullptr;
    CFatfTokenizer::GetList(list, i, pPair);
    std::pair<int, int> pair;
    if (!NumberAt(*pPair, 0, pair.first) || !NumberAt(*pPair, 1, pair.second)) return FALSE;
    pairs.push_back(pair);
  }
  return TRUE;
}

// Sections -----------------------------------------------------------------------------------

BOOL CFabReader::ReadBoardData(const CFatfList& items) {
  // The record is a run of three-item groups, of which only the CONTOUR ones are used.
  if (CountOf(items) % 3 != 0) return FALSE;
  std::vector<FabPoints> contours;
  for (int i = 0; i < CountOf(items); i += 3) {
    const CFatfList* pList = nullptr;
    if (!IsText(items, i + 1) || !CFatfTokenizer::GetList(items, i + 2, pList)) return FALSE;
    if (TextAt(items, i + 1) != "CONTOUR") continue;
    contours.emplace_back();
    if (!ReadPoints(*pList, 0, CountOf(*pList), contours.back())) return FALSE;
  }
  // Drawing starts only after every group has been read, so a bad one later in the record leaves
  // no half outline in the sink.
  for (FabPoints& contour : contours) {
    if (contour.empty()) continue;
    const POINT first = contour.front();
    // Closes an open outline: three different points get the first one appended and give three
    // segments. A contour of a single point is already closed and draws nothing.
    if (contour.back().x != first.x || contour.back().y != first.y) contour.push_back(first);
    for (size_t i = 1; i < contour.size(); ++i) m_pSink->AddDrlSlot(&contour[i - 1], &contour[i], 100, 1, -1);
  }
  return TRUE;
}

BOOL CFabReader::ReadPart(const CFatfList& items) {
  if (CountOf(items) != 8 || !AllText(items)) return FALSE;
  int nNumber = 0;
  // A part number must be positive and new; a second part with the same number is refused and the
  // first one stays.
  if (!ReadInt(TextAt(items, 0), nNumber) || nNumber <= 0 || m_parts.count(nNumber) != 0) return FALSE;
  auto pPart = std::make_unique<FabPart>();
  pPart->sRef = TextAt(items, 1);
  pPart->sDevice = TextAt(items, 2);
  pPart->sPackage = TextAt(items, 3);
  if (!ReadValueAt(items, 4, pPart->pos.x) || !ReadValueAt(items, 5, pPart->pos.y)) return FALSE;
  // Tenths of a degree, clockwise in the file.
  int nTenths = 0;
  if (!ReadInt(TextAt(items, 6), nTenths)) return FALSE;
  // 900 in the file is 90 degrees and gives 270; 0 gives 360, which the last remainder turns into
  // 0. The division drops tenths, so 1235 counts as 123 and gives 237.
  int nAngle = (360 - nTenths / 10 % 360) % 360;
  if (nAngle < 0) nAngle += 360;
  pPart->bTop = TextAt(items, 7) == "T";
  // Any side other than "T" is the bottom, and its angle is mirrored after the change of
  // direction.
  if (!pPart->bTop) nAngle = MirrorAngle(nAngle);
  pPart->nAngle = nAngle;
  // Must come before the move into the table, which leaves pPart empty.
  ChargePart(*pPart);
  m_parts[nNumber] = std::move(pPart);
  return TRUE;
}

BOOL CFabReader::ReadNet(const CFatfList& items) {
  int nNumber = 0;
  const CFatfList* pPairs = nullptr;
  if (CountOf(items) != 4 || !NumberInRange(items, 0, 1, kMaxNet, nNumber) || !IsText(items, 1) ||
      !CFatfTokenizer::GetList(items, 3, pPairs))
    return FALSE;
  FabNet net;
  // Nets count from 1 in the file and from 0 here.
  net.nNet = nNumber - 1;
  // All nets share one pin vector, and each net keeps only its start and count. With 12 pairs
  // already stored, a net of five gets nFirst 12 and nCount 5.
  net.nFirst = m_netPins.size();
  const BOOL bRead = ReadIntPairs(*pPairs, m_netPins);
  const auto tooHigh = [](const std::pair<int, int>& pin) { return pin.second > kMaxPin; };
  if (!bRead || std::any_of(m_netPins.begin() + static_cast<std::ptrdiff_t>(net.nFirst), m_netPins.end(), tooHigh)) {
    // Takes back the pairs of the refused net, so the next net starts where this one did.
    m_netPins.resize(net.nFirst);
    return FALSE;
  }
  net.nCount = m_netPins.size() - net.nFirst;
  m_pSink->SetNetName(net.nNet, TextAt(items, 1));
  if (net.nNet > m_nHighestNet) m_nHighestNet = net.nNet;
  m_nets.push_back(net);
  return TRUE;
}

BOOL CFabReader::ReadPadSymbol(const CFatfList& items) {
  const CFatfList* pParams = nullptr;
  if (CountOf(items) < 3 || !IsText(items, 0) || !IsText(items, 1) || !CFatfTokenizer::GetList(items, 2, pParams))
    return FALSE;
  int nNumber = 0;
  // The checks come before anything is built, and the symbol enters the table only after its shape
  // has been read in full.
  if (!ReadInt(TextAt(items, 0), nNumber) || nNumber <= 0 || m_padSymbols.count(nNumber) != 0) return FALSE;
  const CFatfList& params = *pParams;
  const CString sKind = TextAt(items, 1);
  auto pSymbol = std::make_unique<FabPadSymbol>();
  if (sKind == "P_BLOCK") {
    pSymbol->nKind = FAB_SYMBOL_BLOCK;
    if (!ReadRect(params, pSymbol->rect)) return FALSE;
  } else if (sKind == "P_ROUND") {
    pSymbol->nKind = FAB_SYMBOL_ROUND;
    if (CountOf(params) != 1 || !ReadValueAt(params, 0, pSymbol->nDiameter)) return FALSE;
  } else if (sKind == "TRACK") {
    pSymbol->nKind = FAB_SYMBOL_TRACK;
    if (CountOf(params) < 2 || !ReadValueAt(params, 0, pSymbol->track.nWidth) ||
        !ReadPoints(params, 1, CountOf(params), pSymbol->track.points))
      return FALSE;
  } else if (sKind == "POLYGON") {
    pSymbol->nKind = FAB_SYMBOL_POLYGON;
    // As in ReadPolygon, a text in front is an optional width. The outline is kept in the track
    // field that TRACK symbols also use.
    const int nFirst = IsText(params, 0) ? 1 : 0;
    if (nFirst == 1 && !ReadValueAt(params, 0, pSymbol->track.nWidth)) return FALSE;
    if (!ReadPoints(params, nFirst, CountOf(params), pSymbol->track.points) || pSymbol->track.points.empty())
      return FALSE;
  } else {
    return FALSE;
  }
  m_padSymbols[nNumber] = std::move(pSymbol);
  return TRUE;
}

BOOL CFabReader::ReadLayerSet(const CFatfList& items) {
  int nNumber = 0;
  const CFatfList* pLayers = nullptr;
  if (CountOf(items) != 3 || !NumberInRange(items, 0, 1, kMaxTableNumber, nNumber) ||
      !CFatfTokenizer::GetList(items, 2, pLayers) || pLayers->empty() || !AllText(*pLayers) ||
      m_layerSets.count(nNumber) != 0)
    return FALSE;
  auto pSet = std::make_unique<std::vector<int>>();
  for (const CFatfToken& layer : *pLayers) {
    int nLayer = 0;
    // One unreadable layer number refuses the whole set; a set is never stored in part.
    if (!ReadInt(layer.sText, nLayer)) return FALSE;
    pSet->push_back(nLayer);
  }
  m_layerSets[nNumber] = std::move(pSet);
  return TRUE;
}

BOOL CFabReader::ReadPadStack(const CFatfList& items) {
  int nNumber = 0;
  if (CountOf(items) < 4 || !NumberInRange(items, 0, 1, kMaxTableNumber, nNumber) || !IsText(items, 2) ||
      !IsText(items, 3) || m_padStacks.count(nNumber) != 0)
    return FALSE;
  auto pStack = std::make_unique<FabPadStack>();
  // Item 2 is the drill size, scaled like any other length; PlacedItems counts a drill only when
  // it is not zero.
  if (!ReadValueAt(items, 2, pStack->nDrill)) return FALSE;
  const CFatfList* pPairs = nullptr;
  // Pairs read before a bad item stand.
  if (CountOf(items) == 5 && CFatfTokenizer::GetList(items, 4, pPairs) && !pPairs->empty())
    ReadIntPairs(*pPairs, pStack->layers);
  m_padStacks[nNumber] = std::move(pStack);
  return TRUE;
}

BOOL CFabReader::ReadLayerGraphics(const CFatfList& items) {
  int nNumber = 0;
  const CFatfList* pGraphics = nullptr;
  if (CountOf(items) != 3 || !NumberInRange(items, 0, 0, kMaxNet, nNumber) || TextAt(items, 1) != "LAYER" ||
      !CFatfTokenizer::GetList(items, 2, pGraphics))
    return FALSE;
  FabGraphics graphics;
  if (!ReadGraphics(*pGraphics, graphics)) return FALSE;
  // The range check lets 0 through here, and it becomes -1, a number that no net from ReadNet can
  // have. Free pads and test points follow the same rule.
  graphics.nNet = nNumber - 1;
  m_layerGraphics.push_back(std::move(graphics));
  return TRUE;
}

BOOL CFabReader::ReadFreePad(const CFatfList& items) {
  int nNumber = 0;
  const CFatfList* pPoints = nullptr;
  if (CountOf(items) != 3 || !NumberInRange(items, 0, 0, kMaxNet, nNumber) || !IsText(items, 1) ||
      !CFatfTokenizer::GetList(items, 2, pPoints))
    return FALSE;
  FabFreePad pad;
  pad.nNet = nNumber - 1;
  // The stack number is only stored here, not looked up in m_padStacks.
  if (!ReadInt(TextAt(items, 1), pad.nPadStack)) return FALSE;
  if (!ReadPoints(*pPoints, 0, CountOf(*pPoints), pad.positions) || pad.positions.empty()) return FALSE;
  m_freePads.push_back(std::move(pad));
  return TRUE;
}

BOOL CFabReader::ReadFont(const CFatfList& items) {
  int nNumber = 0;
  LONG nHeight = 0;
  if (CountOf(items) != 6 || !NumberInRange(items, 0, 1, kMaxTableNumber, nNumber) || !ReadValueAt(items, 2, nHeight))
    return FALSE;
  // A repeated font number replaces the earlier height, unlike packages, pad stacks and layer
  // sets, where the first record stays.
  m_fonts[nNumber] = nHeight;
  return TRUE;
}

BOOL CFabReader::ReadTestPoint(const CFatfList& items) {
  int nNumber = 0;
  const CFatfList* pPos = nullptr;
  if (CountOf(items) < 3 || !NumberInRange(items, 0, 0, kMaxNet, nNumber) || !CFatfTokenizer::GetList(items, 1, pPos) ||
      !IsText(items, 2))
    return FALSE;
  FabTestPoint point;
  point.nNet = nNumber - 1;
  if (!ReadValueAt(*pPos, 0, point.pos.x) || !ReadValueAt(*pPos, 1, point.pos.y)) return FALSE;
  // Only "B" means bottom. For parts it is the other way round: there only "T" means top.
  point.bTop = TextAt(items, 2) != "B";
  // The part and pin numbers are optional. If both are present as texts they must be readable, and
  // a pin above kMaxPin refuses the point.
  if (CountOf(items) >= 5 && IsText(items, 3) && IsText(items, 4)) {
    if (!ReadInt(TextAt(items, 3), point.nPart) || !ReadInt(TextAt(items, 4), point.nPin)) return FALSE;
    if (point.nPin > kMaxPin) return FALSE;
  }
  m_testPoints.push_back(point);
  return TRUE;
}

// Layer names --------------------------------------------------------------------------------

BOOL CFabReader::ReadLayerName(const CFatfList& items) {
  if (CountOf(items) != 5 || !AllText(items)) return FALSE;
  int nNumber = 0;
  int nPaired = 0;
  if (!ReadInt(TextAt(items, 0), nNumber) || !ReadInt(TextAt(items, 3), nPaired)) return FALSE;
  // A negative layer could take the place of a copper or mask layer that the sink refuses.
  if (nNumber < 0 || nNumber >= kLayerCount || nPaired >= kLayerCount) return FALSE;
  const CString sSide = TextAt(items, 2);
  const CString sCategory = TextAt(items, 4);
  const BOOL bTop = sSide == "TOP";
  const BOOL bBottom = sSide == "BOTTOM";
  int nType = 0;
  if (sCategory == "ELECTRICAL" && (bTop || bBottom)) {
    // The first copper layer of a side is taken, or a paired one that replaces an unpaired one.
    int& nCopper = bTop ? m_nTopCopper : m_nBottomCopper;
    const BOOL bCopperUnpaired = nCopper < 0 || m_layerPairs[static_cast<size_t>(nCopper)] == 0;
    // If top layer 1 has no partner and top layer 3 is paired with 4, layer 1 is taken first and
    // then gives way to 3. A later top layer 5 paired with 6 changes nothing, because 3 has a
    // partner, and 5 keeps type 0.
    if (nCopper == -1 || (nPaired != 0 && bCopperUnpaired)) {
      nCopper = nNumber;
      nType = bTop ? 1 : 2;
    }
  } else if (sCategory == "ELECTRICAL" && sSide == "TRANSPARENT") {
    nType = 3;
  } else if (sCategory == "MASKING" && (bTop || bBottom)) {
    int& nMask = bTop ? m_nTopMask : m_nBottomMask;
    // The first mask layer of a side is remembered, but later ones still get the mask type.
    if (nMask == -1) nMask = nNumber;
    nType = bTop ? 5 : 6;
  } else if ((sCategory == "SILKSCREEN" || sCategory == "ASSEMBLY") && (bTop || bBottom)) {
    nType = bTop ? 7 : 8;
  }
  // A layer that fits none of the cases above is still passed on, with type 0.
  m_pSink->SetLayer(nNumber, TextAt(items, 1), nType, FALSE, 0, 0);
  // The link is stored in both directions: layer 3 paired with 14 also sets the partner of 14 to
  // 3. Layers without a partner are set aside by side for PairLayersAfterSection.
  if (nPaired >= 1) {
    m_layerPairs[static_cast<size_t>(nNumber)] = nPaired;
    m_layerPairs[static_cast<size_t>(nPaired)] = nNumber;
  } else if (bTop || bBottom) {
    (bTop ? m_unpairedTop : m_unpairedBottom).emplace_back(nNumber, sCategory);
  }
  return TRUE;
}

void CFabReader::PairLayersAfterSection() {
  auto pairOf = [this](int nLayer) -> int& { return m_layerPairs[static_cast<size_t>(nLayer)]; };
  if (m_nTopCopper >= 0 && m_nBottomCopper >= 0) {
    // Only an empty entry is filled, so a partner named in the file is kept.
    if (pairOf(m_nTopCopper) == 0) pairOf(m_nTopCopper) = m_nBottomCopper;
    if (pairOf(m_nBottomCopper) == 0) pairOf(m_nBottomCopper) = m_nTopCopper;
  }
  // The single unpaired top and bottom layer of a category belong together.
  auto single = [&](const std::vector<std::pair<int, CString>>& layers, const char* pszCategory) {
    int nFound = -1;
    for (const auto& [nLayer, sCategory] : layers) {
      // A layer set aside as unpaired may have gained a partner from a later record, so the table
      // is asked again.
      if (sCategory != pszCategory || pairOf(nLayer) != 0) continue;
      // With two candidates the match would be a guess, so the category is left unpaired: unpaired
      // top ASSEMBLY layers 5 and 6 give -1.
      if (nFound != -1) return -1;
      nFound = nLayer;
    }
    return nFound;
  };
  for (const char* pszCategory : {"ASSEMBLY", "MASKING", "SILKSCREEN"}) {
    const int nTop = single(m_unpairedTop, pszCategory);
    const int nBottom = single(m_unpairedBottom, pszCategory);
    // One number can be listed for both sides by two records; a layer must not become its own
    // partner.
    if (nTop < 0 || nBottom < 0 || nTop == nBottom) continue;
    pairOf(nTop) = nBottom;
    pairOf(nBottom) = nTop;
  }
}

BOOL ImportFab(const CString& sPath, IBoardImportSink* pSink) {
  // A new reader for each import starts with empty tables, so nothing carries over from one file
  // to the next.
  CFabReader reader;
  return reader.Import(sPath, pSink);
}
