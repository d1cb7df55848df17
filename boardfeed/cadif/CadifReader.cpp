// The CADIF reader's frame: the import's order, the walk down to the items of the design, the
// value and message rules every list shares, and the technology list with the layer stack and
// its mapping to the host's layers.
#include "cadif/CadifReader.h"

#include <boardfeed/IBoardImportSink.h>

#include <algorithm>

#include "import/CadReaders.h"
#include "res/BoardfeedResource.h"

namespace {

/// The host's layer ids end here; stack layers and mask layers beyond it are lost.
constexpr int kLastLayerId = 299;

// MapLayers looks for type 3 to find the outer copper layers, so a split plane, type 4, is not
// considered for top or bottom. An unknown usage gives 0.
int UsageType(const CString& sUsage) {
  if (sUsage == "electrical" || sUsage == "power_plane") return 3;
  if (sUsage == "split_plane") return 4;
  if (sUsage == "silkscreen" || sUsage == "placement") return 7;
  return 0;
}

}  // namespace

CCadifReader::CCadifReader() : m_lexer('(', ')') {}

// A positive charge line takes precedence over the lexer's own line, so work done for a record
// read earlier can be put down to that record's line.
int CCadifReader::GetLineNumber() {
  return m_nChargeLine > 0 ? m_nChargeLine : m_lexer.GetLineNumber();
}

// Runs before and after each import. It leaves a fresh net table in place, so m_pNets can be used
// from the first signal on, and it does not touch the lexer.
void CCadifReader::Reset() {
  m_pNets = std::make_unique<CImportNetTable>();
  m_padShapes.Clear();
  m_padCodes.Clear();
  m_packages.Clear();
  m_packAlts.Clear();
  m_components.Clear();
  m_signals.Clear();
  m_layers.Clear();
  m_parts.Clear();
  m_symbols.Clear();
  m_globalLayers.Clear();
  m_swap.clear();
  for (CStringArray* pList :
       {&m_reportedPackages, &m_reportedPackAlts, &m_reportedPadShapes, &m_reportedComponents, &m_reportedSignals,
        &m_reportedLayers, &m_reportedParts, &m_reportedPadCodes, &m_reportedSymbols})
    pList->RemoveAll();
  // -1 means that the stack has no such layer; code comparing with these members must first have a
  // valid layer of its own.
  m_nTopCopper = m_nBottomCopper = m_nTopMask = m_nBottomMask = -1;
  m_bLayerTableReported = false;
  m_nStamp = 0;
  m_nChargeLine = 0;
}

// Most drawing data reaches the host during the walk; components and package shapes follow it.
// They are built even from a file that broke off, using what was read up to there, and the result
// is TRUE only for a file read to its end.
BOOL CCadifReader::ReadDesign(const CString& sPath) {
  if (!m_lexer.Open(sPath, m_pSink, this)) return FALSE;
  Reset();
  // The components are built after the walk from what they were charged as they were read.
  m_budgetSink.KeepPrepaid(true);
  const bool bParsed = ParseFile();
  m_budgetSink.KeepPrepaid(false);
  // After a user abort or a refused charge the build is skipped, but the tables are still cleared
  // below.
  if (!CheckUserAbort() && ChargeBuild()) {
    EmitComponents();
    EmitPackageShapes();
    // The net names go last, when the table can no longer grow, and before Reset replaces it.
    m_pNets->SendToSink(m_pSink);
  }
  Reset();
  // The lexer survives Reset, so the place where reading broke off can still be reported.
  if (!bParsed) ReportBrokenList(m_lexer, "(CADIF");
  return bParsed ? TRUE : FALSE;
}

// The top level may hold one or more cadif lists and nothing else. A loose atom, another list name
// or an empty file makes the read fail.
bool CCadifReader::ParseFile() {
  int nIsList = 0;
  bool bAny = false;
  while (m_lexer.PeekList(nIsList)) {
    if (!nIsList) return false;
    CString sKey;
    CStringArray args;
    m_lexer.ReadAtoms(sKey, args);
    if (sKey != "cadif") return false;
    bAny = true;
    const bool bRead =
        Walk([this](const CString& sChild, const CStringArray&) { return sChild != "design" || ParseDesign(); });
    // Walk goes through the children; the closing bracket of the cadif list itself is taken by
    // LeaveList, and a missing one is a failure.
    if (!bRead || !m_lexer.LeaveList()) return false;
  }
  // The walk ends at the end of the file; a close bracket here closes no list.
  return bAny && !m_lexer.HasFailed() && !m_lexer.LeaveList();
}

// Records are handled in file order, and several of them look up layers, signals or symbols at
// once, so definitions must come before their use. Unknown keys are passed over.
bool CCadifReader::ParseDesign() {
  return Walk([this](const CString& sKey, const CStringArray& args) {
    if (sKey == "technology") return ParseTechnology();
    if (sKey == "signallist") return ParseSignalList();
    if (sKey == "net") return ParseNet();
    if (sKey == "copper" || sKey == "plane" || sKey == "annofig" || sKey == "cophatch") return ParseCopper(sKey);
    if (sKey == "area") return ParseArea();
    if (sKey == "symbol") return ParseSymbol(args);
    if (sKey == "annosymbol") return ParseAnnoSymbol();
    if (sKey == "text") return ParseText();
    if (sKey == "package") return ParsePackage(args);
    if (sKey == "packalt") return ParsePackAlt(args);
    if (sKey == "part") return ParsePart(args);
    if (sKey == "component") return ParseComponent(args);
    return true;
  });
}

bool CCadifReader::ParseTechnology() {
  return Walk([this](const CString& sKey, const CStringArray&) {
    if (sKey == "padcodelib") return ParsePadCodeLib();
    if (sKey == "layerstack") {
      const bool bRead = ParseLayerStack();
      // The mapping runs even when the stack broke off, because ReadDesign still builds components
      // from what was read and they need the layers read so far.
      MapLayers();
      return bRead;
    }
    if (sKey == "globallayers") return ParseGlobalLayers();
    if (sKey == "techdesc") return ParseTechDesc();
    return true;
  });
}

// A layer's place in this table becomes its id at the host, so the order of the list matters. A
// layer without a proper id is not added and takes up no number.
bool CCadifReader::ParseLayerStack() {
  return Walk([this](const CString& sKey, const CStringArray& args) {
    if (sKey != "layer") return true;
    CCadifLayer layer;
    const bool bRead = Walk([&](const CString& sChild, const CStringArray& values) {
      if (sChild == "name") {
        // TakeOne is not used here because a name list without a value is allowed and leaves the
        // name as it was; only more than one value is an error.
        if (values.GetSize() > 1)
          ReportSyntax("Layer name err");
        else if (values.GetSize() == 1)
          layer.sName = values[0];
        return true;
      }
      if (sChild != "layerdesc") return true;
      return Walk([&](const CString& sDesc, const CStringArray& usage) {
        CString sUsage;
        if (sDesc == "layerusage" && TakeOne(usage, "layerUsage err", sUsage)) layer.nUsage = UsageType(sUsage);
        return true;
      });
    });
    if (!bRead) return false;
    if (TakeId(args, "layer err", layer.sId)) m_layers.Add(std::move(layer));
    return true;
  });
}

// A global layer is another id for a stack layer. Only the reference is stored, and
// FindGlobalLayer resolves it on use, so the stack may also come later in the file.
bool CCadifReader::ParseGlobalLayers() {
  return Walk([this](const CString& sKey, const CStringArray& args) {
    if (sKey != "glblayer") return true;
    CCadifGlobalLayer global;
    const bool bRead = Walk([&](const CString& sChild, const CStringArray& values) {
      if (sChild == "layerref") TakeOne(values, "GlobalLayer -- layerref err", global.sLayer);
      return true;
    });
    if (!bRead) {
      ReportSyntax("globallayer err");
      return false;
    }
    if (TakeId(args, "globallayer err", global.sId)) m_globalLayers.Add(std::move(global));
    ++m_nStamp;
    return true;
  });
}

bool CCadifReader::ParseTechDesc() {
  return Walk([this](const CString& sKey, const CStringArray&) {
    if (sKey != "swaplayerlist") return true;
    return Walk([this](const CString& sChild, const CStringArray& args) {
      // A swaplayer without exactly two values is passed over without a message.
      if (sChild == "swaplayer" && args.GetSize() == 2) PairSwapLayers(args);
      return true;
    });
  });
}

// The pair is resolved at once, so the layer stack has to be read before it.
void CCadifReader::PairSwapLayers(const CStringArray& args) {
  const int a = FindLayer(args[0]);
  const int b = FindLayer(args[1]);
  if (a < 0) ReportLayerOnce(args[0], FALSE, "SwapLayer -- Layer");
  if (b < 0) ReportLayerOnce(args[1], FALSE, "SwapLayer -- Layer");
  // Both ids are checked and reported before giving up, so one pass names every unknown layer of
  // the pair.
  if (a < 0 || b < 0) return;
  const size_t nNeeded = static_cast<size_t>(std::max(a, b)) + 1;
  if (m_swap.size() < nNeeded) m_swap.resize(nNeeded, 0);
  // Partners are stored plus one, leaving 0 to mean no partner. Pairing layers 0 and 5 makes the
  // table 6 long, with 6 at index 0 and 1 at index 5.
  m_swap[static_cast<size_t>(a)] = b + 1;
  m_swap[static_cast<size_t>(b)] = a + 1;
  ++m_nStamp;
}

// With layers 0 and 5 paired, 0 gives 5 and 5 gives 0. A layer without a partner, one beyond the
// table and a negative one come back unchanged.
int CCadifReader::MirrorLayer(int nLayer) const {
  if (nLayer < 0 || static_cast<size_t>(nLayer) >= m_swap.size()) return nLayer;
  const int nPartner = m_swap[static_cast<size_t>(nLayer)];
  return nPartner == 0 ? nLayer : nPartner - 1;
}

// Gives each stack layer its host type, finds the outer copper and mask layers, and sends the
// result. The first type 3 layer becomes top (1) and the last becomes bottom (2), while those
// between stay 3. With usages 7, 3, 3, 3, 7 the top is layer 1 and the bottom layer 3.
void CCadifReader::MapLayers() {
  std::vector<CCadifLayer>& layers = m_layers.Items();
  const int n = static_cast<int>(layers.size());
  int nFirst = -1;
  int nLast = -1;
  // A later stack list maps the whole stack again.
  m_nTopMask = m_nBottomMask = -1;
  for (int i = 0; i < n; ++i) {
    CCadifLayer& layer = layers[static_cast<size_t>(i)];
    // Starting again from the usage keeps a 1 or 2 given by an earlier mapping from surviving into
    // this one.
    layer.nType = layer.nUsage;
    if (layer.nType == 3) {
      if (nFirst < 0) nFirst = i;
      nLast = i;
      // Copper layers skip the name tests, so a name cannot turn one into silkscreen or mask.
      continue;
    }
    CString sName = layer.sName;
    // Only the copy is trimmed for comparing; the host gets the name as it was read.
    sName.Trim();
    if (sName == "top silk") layer.nType = 7;
    if (sName == "bottom silk") layer.nType = 8;
    if (sName == "top solder res") {
      layer.nType = 5;
      m_nTopMask = i;
    }
    if (sName == "bottom solder") {
      layer.nType = 6;
      m_nBottomMask = i;
    }
  }
  m_nTopCopper = nFirst;
  // A single copper layer counts as top only, and the bottom stays -1. The same holds for the
  // bottom when there is no copper at all.
  m_nBottomCopper = nLast != nFirst ? nLast : -1;
  if (nFirst >= 0) layers[static_cast<size_t>(nFirst)].nType = 1;
  if (m_nBottomCopper >= 0) layers[static_cast<size_t>(m_nBottomCopper)].nType = 2;
  if (m_nTopCopper >= 0 && m_nTopMask < 0) {
    // A stack without a named mask gets one added for each outer copper side, with an id well
    // above the stack: 12 layers give 112 for the top and 113 for the bottom.
    m_nTopMask = n + 100;
    m_pSink->SetLayer(m_nTopMask, "sm_t", 5, FALSE, 0, 0);
  }
  if (m_nBottomCopper >= 0 && m_nBottomMask < 0) {
    m_nBottomMask = n + 101;
    m_pSink->SetLayer(m_nBottomMask, "sm_b", 6, FALSE, 0, 0);
  }
  const int nHighest = std::max({n - 1, m_nTopMask, m_nBottomMask});
  // With both masks added, 198 layers still fit, as 198 + 101 = 299, while 199 reach 300 and are
  // reported. The flag limits this to one message per import even if the stack is mapped again.
  if (nHighest > kLastLayerId && !m_bLayerTableReported) {
    m_bLayerTableReported = true;
    CString sId;
    sId.Format("%d", nHighest);
    ReportMessage(sId, BoardfeedString(IDS_LAYER_BEYOND_TABLE), FALSE, nullptr);
  }
  // Sent only now, since the types of the outer layers are settled after the first loop has seen
  // the whole stack.
  for (int i = 0; i < n; ++i) {
    const CCadifLayer& layer = layers[static_cast<size_t>(i)];
    m_pSink->SetLayer(i, layer.sName, layer.nType, FALSE, 0, 0);
  }
  m_pSink->SetLayer(0, "drill", 11, TRUE, 0, 0);
  ++m_nStamp;
}

// The result is both the index in the stack and the host's layer id; it is negative for an unknown
// id, which callers must test before using it.
int CCadifReader::FindLayer(const CString& sId) {
  return m_layers.IndexOf(sId);
}

// Fails in two ways with the same negative result: the global layer is unknown, or it refers to a
// layer that is not in the stack.
int CCadifReader::FindGlobalLayer(const CString& sName) {
  const CCadifGlobalLayer* pGlobal = m_globalLayers.Find(sName);
  return pGlobal == nullptr ? -1 : FindLayer(pGlobal->sLayer);
}

void CCadifReader::ReportSyntax(const CString& sSubject) {
  ReportError(sSubject, CAD_ERR_SYNTAX, nullptr);
}

void CCadifReader::ReportRange(const CString& sValue) {
  ReportOutOfRange(sValue, m_lexer.GetLineNumber());
}

// All callers share one list of reported layers, so an id already reported for a swap pair is not
// reported again for a route or text.
void CCadifReader::ReportLayerOnce(const CString& sId, BOOL bError, const char* pszWhat) {
  ReportMessageOnce(sId, pszWhat + BoardfeedString(IDS_CANNOT_BE_REFERRED), bError, m_reportedLayers);
}

// Expects exactly one atom. On any other count the value is left unchanged, which callers rely on
// to keep a default or an earlier value.
bool CCadifReader::TakeOne(const CStringArray& args, const char* pszSubject, CString& sValue) {
  if (args.GetSize() != 1) {
    ReportSyntax(pszSubject);
    return false;
  }
  sValue = args[0];
  return true;
}

bool CCadifReader::TakeId(const CStringArray& args, const char* pszSubject, CString& sId) {
  return TakeOne(args, pszSubject, sId);
}

// A number that cannot be taken is reported with its text, and the caller decides whether to go on
// without it.
bool CCadifReader::TakeLength(const CString& sText, LONG& nValue) {
  if (CadifLength(sText, nValue)) return true;
  ReportRange(sText);
  return false;
}

bool CCadifReader::TakeInt(const CString& sText, int& nValue) {
  if (CadifInt(sText, nValue)) return true;
  ReportRange(sText);
  return false;
}

bool CCadifReader::TakeDegrees(const CString& sText, int& nValue) {
  if (CadifDegrees(sText, nValue)) return true;
  ReportRange(sText);
  return false;
}

// The point is written only when both coordinates were accepted.
bool CCadifReader::ParsePoint(const CStringArray& args, POINT& pt) {
  if (args.GetSize() != 2) {
    ReportSyntax("pt err");
    return false;
  }
  LONG x = 0;
  LONG y = 0;
  if (!TakeLength(args[0], x) || !TakeLength(args[1], y)) {
    // ParseArea compares this count before and after its walk to notice an outline that has lost a
    // point.
    ++m_nRefusedPoints;
    return false;
  }
  pt = {x, y};
  return true;
}

// Collects every readable pt in the list, not just one. The result only says whether the list was
// read through, so callers check the number of points themselves: two for a box, one for a
// position.
bool CCadifReader::ParseOnePoint(std::vector<POINT>& points) {
  return Walk([&](const CString& sKey, const CStringArray& args) {
    POINT pt;
    if (sKey == "pt" && ParsePoint(args, pt)) points.push_back(pt);
    return true;
  });
}

// A (position (pt x y)) list: exactly one point, else "position err" and pos unchanged.
bool CCadifReader::ParsePosition(POINT& pos, bool* pRefused) {
  std::vector<POINT> points;
  if (!ParseOnePoint(points)) return false;
  if (points.size() == 1) {
    pos = points[0];
    return true;
  }
  ReportSyntax("position err");
  // The return value stays true so that reading goes on; this flag is how a caller learns that the
  // position was not set.
  if (pRefused != nullptr) *pRefused = true;
  return true;
}

// The scale is written as an e list with two numbers, which CadifScaled combines. A wrong count or
// a refused value is reported, and the walk continues.
bool CCadifReader::ParseScale(double& dValue, const char* pszSubject) {
  return Walk([&](const CString& sKey, const CStringArray& args) {
    if (sKey != "e") return true;
    if (args.GetSize() != 2) {
      ReportSyntax(pszSubject);
      return true;
    }
    if (!CadifScaled(args[0], args[1], dValue)) ReportRange(args[0] + " " + args[1]);
    return true;
  });
}

// Each import gets a reader of its own, so no tables or reported ids carry over from one file to
// the next.
BOOL ImportCadif(const CString& sPath, IBoardImportSink* pSink) {
  CCadifReader reader;
  return reader.Import(sPath, pSink);
}
