// CADIF connectivity and drawing lists, each sent when it has been read: the signal list, nets
// with their routes, vias, test points and pin joins, copper, the board outline, texts, and
// symbols with their placements.
#include <boardfeed/IBoardImportSink.h>
#include <common/Saturate.h>
#include <datainput/InputBudget.h>

#include <cstdlib>

#include "cadif/CadifReader.h"
#include "res/BoardfeedResource.h"

// Each signal record ties the file's signal id to an index in the net table. EmitNet and
// EmitCopper look signals up by id at the moment they run, so the signal list has to come before
// the nets and copper that refer to it.
bool CCadifReader::ParseSignalList() {
  return Walk([this](const CString& sKey, const CStringArray& args) {
    if (sKey != "signal") return true;
    CString sName;
    const bool bRead = Walk([&](const CString& sChild, const CStringArray& values) {
      // TakeOne leaves its target alone when it fails, so the name is cleared here; otherwise a
      // malformed name list would keep the value of an earlier one.
      if (sChild == "name" && !TakeOne(values, "Signal name err", sName)) sName.Empty();
      return true;
    });
    if (!bRead) return false;
    CCadifSignal signal;
    // A signal without exactly one id is reported and dropped before the net table is touched. The
    // list itself was intact, so true lets the walk go on to the next signal.
    if (!TakeId(args, "signal err", signal.sId)) return true;
    // Comparing the count before and after the lookup shows whether this name added a net. A
    // signal that resolves to a net already in the table is not charged again.
    const int nNets = m_pNets->GetCount();
    signal.nNet = m_pNets->GetNetIndex(sName);
    // Each net is named to the host after the walk.
    if (m_pNets->GetCount() > nNets) ChargeCopies(1, kRecordItems);
    m_signals.Add(std::move(signal));
    return true;
  });
}

// The whole net is collected first and sent only when its list was read to the end. The children
// may therefore come in any order, for example a signalref after the routes that need it.
bool CCadifReader::ParseNet() {
  CCadifNet net;
  const bool bRead = Walk([&](const CString& sKey, const CStringArray& args) {
    if (sKey == "signalref") TakeOne(args, "signal ref err", net.sSignal);
    if (sKey == "route") {
      CCadifRoute route;
      const bool bRoute = Walk([&](const CString& sChild, const CStringArray& values) {
        if (sChild == "layerref") TakeOne(values, "layer ref err", route.sLayer);
        // Keys other than pathfigure yield true without reading further, so only a broken path
        // figure stops the route.
        return sChild != "pathfigure" || ParsePathFigure(route.path);
      });
      // The route is stored even when its walk broke off. That has no effect on the host, because
      // ParseNet then returns false and EmitNet is not reached.
      net.routes.push_back(std::move(route));
      return bRoute;
    }
    // A test point is read and sent exactly like a via: both end up as pads made from a pad code.
    if (sKey == "via" || sKey == "testpt") {
      net.vias.emplace_back();
      return ParseVia(net.vias.back());
    }
    return sKey != "netjoins" || ParseNetJoins(net);
  });
  if (bRead) EmitNet(net);
  return bRead;
}

// Pad code and layers are kept as the ids written in the file; EmitNet resolves them once the net
// is complete.
bool CCadifReader::ParseVia(CCadifVia& via) {
  return Walk([&](const CString& sKey, const CStringArray& args) {
    if (sKey == "padcoderef") TakeOne(args, "padCodeRef err", via.sPadCode);
    if (sKey == "layerrange") {
      // Both ends of the range are set together or not at all, so a wrong number of atoms cannot
      // leave a half-changed range.
      if (args.GetSize() != 2) {
        ReportSyntax("layerRange err");
      } else {
        via.sLayerFrom = args[0];
        via.sLayerTo = args[1];
      }
    }
    return sKey != "position" || ParsePosition(via.pos);
  });
}

// A join takes its pin from the comppinref's own atom and its component from the compref child,
// and is stored as the pair pin, component.
bool CCadifReader::ParseNetJoins(CCadifNet& net) {
  return Walk([&](const CString& sKey, const CStringArray& args) {
    if (sKey != "comppinref") return true;
    CString sComponent;
    bool bRef = false;
    const bool bRead = Walk([&](const CString& sChild, const CStringArray& values) {
      if (sChild == "compref") bRef = TakeOne(values, "compref err", sComponent);
      return true;
    });
    if (!bRead) return false;
    CString sPin;
    // TakeOne stands first so that a bad pin atom is reported even when the compref was missing or
    // malformed. The join is kept only when both were read.
    if (TakeOne(args, "comppinref err", sPin) && bRef) net.joins.emplace_back(sPin, sComponent);
    return true;
  });
}

// Routes and vias go to the host at once, while joins are only noted on their components, which
// ReadDesign builds after the walk. An unknown signal drops the whole net, joins included, since
// nothing could be given a net index.
void CCadifReader::EmitNet(CCadifNet& net) {
  const CCadifSignal* pSignal = m_signals.Find(net.sSignal);
  if (pSignal == nullptr) {
    ReportMessageOnce(net.sSignal, "Signal" + BoardfeedString(IDS_CANNOT_BE_REFERRED), TRUE, m_reportedSignals);
    return;
  }
  const int nNet = pSignal->nNet;
  for (CCadifRoute& route : net.routes) {
    const int nLayer = FindLayer(route.sLayer);
    if (nLayer < 0)
      ReportLayerOnce(route.sLayer, FALSE);
    else
      EmitPathFigure(route.path, nLayer, nNet);
  }
  for (const CCadifVia& via : net.vias) {
    // Both ends of the range must name known layers, and the first one that does not is the one
    // reported. The range only decides whether the via is made; which layers get pads comes from
    // the pad code.
    const CString* pMissing = FindLayer(via.sLayerFrom) < 0 ? &via.sLayerFrom
                              : FindLayer(via.sLayerTo) < 0 ? &via.sLayerTo
                                                            : nullptr;
    if (pMissing != nullptr) {
      ReportLayerOnce(*pMissing, TRUE);
      continue;
    }
    // CreatePinPads needs somewhere to put the layer, but a via has no use for it. The via takes
    // the pad code's top stack, unrotated and unmirrored, and with automatic masks off it gets a
    // mask pad only if the pad code lists one.
    int nLayer = -1;
    CreatePinPads(via.sPadCode, via.pos.x, via.pos.y, {0, 0}, true, nNet, 0, false, &nLayer, false);
  }
  for (const auto& join : net.joins) {
    // The lookup runs while the file is being read, so a component has to be defined before a net
    // that joins it.
    CCadifComponent* pComponent = m_components.Find(join.second);
    if (pComponent == nullptr)
      ReportUndefinedOnce(join.second, CAD_ERR_COMPONENT_REF, m_reportedComponents);
    else
      pComponent->joins.emplace_back(join.first, nNet);
  }
}

// The kinds differ in where their shapes come from: a cophatch has boundary figures and a width,
// the others hand their children to ParseGraphic.
bool CCadifReader::ParseCopper(const CString& sKind) {
  CCadifCopper copper;
  const bool bHatch = sKind == "cophatch";
  const bool bRead = Walk([&](const CString& sKey, const CStringArray& args) {
    if (sKey == "layerref") TakeOne(args, "layer ref err", copper.sLayer);
    if (sKey == "signalref") TakeOne(args, "signal ref err", copper.sSignal);
    if (bHatch && sKey == "width") {
      CString sWidth;
      if (TakeOne(args, "width err", sWidth)) TakeLength(sWidth, copper.nWidth);
    }
    if (bHatch && sKey == "boundary") {
      copper.graphics.emplace_back();
      return ParseFilledFigure(copper.graphics.back().fill);
    }
    // For a hatch the remaining children are passed over. For the other kinds every child is
    // offered to ParseGraphic, including the layerref and signalref already taken above.
    return bHatch || ParseGraphic(sKey, copper.graphics);
  });
  if (bRead) EmitCopper(copper);
  return bRead;
}

// An unknown layer or signal leaves the whole copper out, whatever number of shapes it has.
void CCadifReader::EmitCopper(CCadifCopper& copper) {
  const int nLayer = FindLayer(copper.sLayer);
  if (nLayer < 0) {
    ReportLayerOnce(copper.sLayer, FALSE);
    return;
  }
  int nNet = -1;
  // Copper without a signal is valid and goes out with net -1; only a signal that is given but
  // unknown is reported.
  if (!copper.sSignal.IsEmpty()) {
    const CCadifSignal* pSignal = m_signals.Find(copper.sSignal);
    if (pSignal == nullptr) {
      ReportMessageOnce(copper.sSignal, "Signal" + BoardfeedString(IDS_CANNOT_BE_REFERRED), FALSE, m_reportedSignals);
      return;
    }
    nNet = pSignal->nNet;
  }
  for (CCadifGraphic& graphic : copper.graphics) {
    if (graphic.bPath)
      EmitPathFigure(graphic.path, nLayer, nNet);
    else
      EmitFigure(graphic.fill, nLayer, nNet, copper.nWidth);
  }
}

bool CCadifReader::ParseArea() {
  CCadifArea area;
  // The line is noted before the walk, because by the time the warning is written the lexer stands
  // at the end of the area.
  const int nLine = m_lexer.GetLineNumber();
  // The counter runs on across areas and other lists, so only the difference over this walk tells
  // whether one of this area's points was refused.
  const int nRefusedBefore = m_nRefusedPoints;
  const bool bRead = Walk([&](const CString& sKey, const CStringArray& args) {
    CString sValue;
    if (sKey == "areatype" && TakeOne(args, "areatype err", sValue)) area.bBoard = sValue == "board_area";
    if (sKey == "areaweight" && TakeOne(args, "areaweight err", sValue)) TakeLength(sValue, area.nWeight);
    if (sKey == "filledfigure") {
      // The figure read last decides what is drawn. The fill starts afresh here so that a second
      // filled figure replaces the first instead of adding to it.
      area.bPathLast = false;
      area.fill = CCadifFigure();
      return ParseFilledFigure(area.fill);
    }
    if (sKey == "pathfigure") {
      area.bPathLast = true;
      return ParsePathFigure(area.path);
    }
    return true;
  });
  // Areas of other types are read through and dropped without a message.
  if (!bRead || !area.bBoard) return bRead;
  // An outline without one of its points would be another outline: it is left out whole.
  if (m_nRefusedPoints != nRefusedBefore) {
    ReportWarningAt("board_area", BoardfeedString(IDS_OUTLINE_LEFT_OUT), nLine);
    return true;
  }
  EmitBoardArea(area);
  return true;
}

// The outline goes out as one slot for each pair of neighbouring points, so a line of 5 points
// gives 4 slots. A weight of 0 is drawn with width 100.
void CCadifReader::EmitBoardArea(CCadifArea& area) {
  const LONG nWidth = area.nWeight == 0 ? 100 : area.nWeight;
  std::vector<std::vector<POINT>> lines;
  if (area.bPathLast) {
    lines = area.path.polylines;
  } else {
    lines.emplace_back();
    EmitClosedOutline(area.fill, lines.back());
  }
  for (std::vector<POINT>& line : lines) {
    // Written as i + 1 < size because size() - 1 would wrap round on an empty line. A line with no
    // point or a single point sends nothing.
    for (size_t i = 0; i + 1 < line.size(); ++i) m_pSink->AddDrlSlot(&line[i], &line[i + 1], nWidth, 1, -1);
  }
  m_pSink->SetLayer(1, "outline", 12, TRUE, 0, 0);
}

bool CCadifReader::ParseText() {
  CCadifText text;
  const bool bRead = Walk([&](const CString& sKey, const CStringArray& args) {
    if (sKey == "string") TakeOne(args, "text -- string err", text.sText);
    if (sKey == "layerref") TakeOne(args, "text -- layerref err", text.sLayer);
    // String and layerref are done by now; only box and position go on to read points, and they
    // differ in how many they accept.
    if (sKey != "box" && sKey != "position") return true;
    std::vector<POINT> points;
    if (!ParseOnePoint(points)) return false;
    // The box corners may be given in any order. Corners (50,10) and (20,40) become left 20, top
    // 10, right 50, bottom 40.
    if (sKey == "box" && points.size() == 2)
      text.box = {std::min(points[0].x, points[1].x), std::min(points[0].y, points[1].y),
                  std::max(points[0].x, points[1].x), std::max(points[0].y, points[1].y)};
    else if (sKey == "position" && points.size() == 1)
      text.pos = points[0];
    else
      ReportSyntax(sKey + " err");
    return true;
  });
  if (bRead) EmitText(text);
  return bRead;
}

void CCadifReader::EmitText(const CCadifText& text) {
  const int nLayer = FindLayer(text.sLayer);
  if (nLayer < 0) {
    ReportLayerOnce(text.sLayer, FALSE);
    return;
  }
  CString sText = text.sText;
  // A line break is written in the file as a backslash followed by the letter n and has to become
  // a real newline.
  sText.Replace("\\n", "\n");
  // The text height is the height of its box: top 10 and bottom 40 give 30, and 30 / 10 = 3 is
  // passed along with it.
  const LONG nHeight = SatSub(text.box.bottom, text.box.top);
  POINT pos = text.pos;
  m_pSink->AddText(sText, &pos, nHeight, nHeight / 10, 0, FALSE, 0, 0, nLayer);
}

// A symbol is only stored here, under its id; its figures reach the host when an annosymbol places
// it.
bool CCadifReader::ParseSymbol(const CStringArray& args) {
  CCadifSymbol symbol;
  const bool bRead = Walk([&](const CString& sKey, const CStringArray&) {
    if (sKey != "symdesc") return true;
    return Walk(
        [&](const CString& sChild, const CStringArray&) { return sChild != "symfig" || ParseSymFig(symbol.symFigs); });
  });
  if (!bRead) return false;
  // The id is taken after the walk, so only a complete symbol is moved into the table. One without
  // a proper id is reported and dropped, and reading continues.
  if (TakeId(args, "Symbol err", symbol.sId)) m_symbols.Add(std::move(symbol));
  return true;
}

// The placement is sent as soon as it is read, so its symbol and its layer must already be
// defined.
bool CCadifReader::ParseAnnoSymbol() {
  CCadifAnnoSymbol anno;
  const bool bRead = Walk([&](const CString& sKey, const CStringArray& args) {
    CString sValue;
    if (sKey == "symbolref") TakeOne(args, "symbolref err", anno.sSymbol);
    if (sKey == "layerref") TakeOne(args, "layerref err", anno.sLayer);
    if (sKey == "orientation" && TakeOne(args, "orientation err", sValue)) TakeInt(sValue, anno.nOrientation);
    if (sKey == "scale") return ParseScale(anno.dScale, "e err");
    return sKey != "position" || ParsePosition(anno.pos);
  });
  if (bRead) EmitAnnoSymbol(anno);
  return bRead;
}

// The figures of the symbol all land on the placement's layer, with the placement's position,
// scale and orientation applied to each.
void CCadifReader::EmitAnnoSymbol(const CCadifAnnoSymbol& anno) {
  const int nLayer = FindLayer(anno.sLayer);
  if (nLayer < 0) {
    ReportLayerOnce(anno.sLayer, FALSE);
    return;
  }
  const CCadifSymbol* pSymbol = m_symbols.Find(anno.sSymbol);
  if (pSymbol == nullptr) {
    ReportMessageOnce(anno.sSymbol, "Symbol" + BoardfeedString(IDS_CANNOT_BE_REFERRED), FALSE, m_reportedSymbols);
    return;
  }
  for (const CCadifSymFig& symFig : pSymbol->symFigs)
    EmitSymbolFigure(symFig, anno.pos, anno.dScale, anno.nOrientation, false, nLayer);
}
