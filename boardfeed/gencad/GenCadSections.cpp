// CGenCadReader: the section routines of the reading phase. Each reads its lines up to its end
// line, checks every keyword's token count and keeps the records; the board outline and artwork,
// routes and mechanical holes go to the sink at once.
#include "gencad/GenCadReader.h"

#include <boardfeed/IBoardImportSink.h>
#include <common/Saturate.h>
#include <corekit/NumberScan.h>
#include <corekit/ICorekit.h>

#include <cstdlib>

namespace {

// Narrows the array's size to int so that counts compare cleanly with the int token positions used
// throughout the sections.
int Count(const CStringArray& tokens) {
  return static_cast<int>(tokens.GetSize());
}

/// Tokens from nFirst on, joined by single spaces (a net name of several words).
CString JoinFrom(const CStringArray& tokens, int nFirst) {
  // From nFirst 1, the tokens SIGNAL, MAIN, RESET give "MAIN RESET". An nFirst at or past the end
  // gives an empty string.
  CString sJoined;
  for (int i = nFirst; i < Count(tokens); ++i) {
    if (i > nFirst) sJoined += " ";
    sJoined += tokens[i];
  }
  return sJoined;
}

/// A ball name: a capital letter (two when the first is A, B or C), then a number above 0.
BOOL IsBallName(const CString& sName) {
  // Lower case fails here, so a caller that wants to accept it upper-cases the name first, as
  // ReadPinDescription does.
  if (sName.IsEmpty() || sName[0] < 'A' || sName[0] > 'Z') return FALSE;
  int nDigits = 1;
  // nDigits is the position where the number starts. "AB12" gives 2 and leaves "12"; "D5" gives 1
  // and leaves "5". "DA5" also gives 1, which leaves "A5" and fails as a number.
  if (sName[0] <= 'C' && sName.GetLength() > 1 && sName[1] >= 'A' && sName[1] <= 'Z') nDigits = 2;
  const CString sNumber = sName.Mid(nDigits);
  int nNumber = 0;
  return CNumberScan::Int(sNumber.str(), nNumber, 1) == NUMBER_OK;
}

}  // namespace

// Fetches one line for a section loop and splits it. FALSE means that the section is over, either
// at its end line or because the input ran out; the second case is reported here, so the loops
// need not tell them apart. A line without tokens gives an empty keyword and still returns TRUE,
// so a caller must not take tokens[0] for granted.
BOOL CGenCadReader::NextSectionLine(const char* pszEnd, CString& sLine, CStringArray& tokens, CString& sKeyword) {
  if (!ReadLine(sLine, FALSE)) {
    ReportMayBeCut(pszEnd, GetLineNumber());
    return FALSE;
  }
  // The whole line is compared, before it is split, so an end line with further words on it does
  // not close the section.
  if (sLine == pszEnd) return FALSE;
  sKeyword = SplitTokens(sLine, tokens) > 0 ? tokens[0] : CString();
  return TRUE;
}

// Gives the name from a DEVICE line, for the component that refers to a device and for the device
// itself, so that both sides come to the same text. With more than two tokens the name is cut from
// the raw line, which keeps its inner spacing: "DEVICE R 10K" gives "R 10K".
CString CGenCadReader::DeviceName(const CString& sLine, const CStringArray& tokens) {
  if (Count(tokens) == 2) return tokens[1];
  // Six is the length of the word DEVICE.
  CString sName = sLine.Mid(6);
  sName.Trim();
  // The length test keeps a lone quote from counting as both the opening and the closing one.
  if (sName.GetLength() >= 2 && sName[0] == '"' && sName[sName.GetLength() - 1] == '"') {
    sName = sName.Mid(1, sName.GetLength() - 2);
    sName.Trim();
  }
  return sName;
}

void CGenCadReader::ReadBoard() {
  CString sLine;
  CStringArray tokens;
  BOOL bCutout = FALSE;
  CString sKeyword;
  while (NextSectionLine("$ENDBOARD", sLine, tokens, sKeyword)) {
    if (sKeyword == "LINE" || sKeyword == "ARC" || sKeyword == "CIRCLE" || sKeyword == "RECTANGLE") {
      OutlineLine(sLine, tokens, !bCutout);
    } else if (sKeyword == "CUTOUT") {
      // Stays set for the rest of the outline: geometry after the first CUTOUT goes to OutlineLine
      // with FALSE.
      bCutout = TRUE;
    } else if (sKeyword == "ARTWORK") {
      // ReadBoardArtwork takes its layer from this ARTWORK line, so the line is put back for it to
      // read. It then reads on to $ENDBOARD itself, which is why this routine returns instead of
      // going on with its loop.
      PushBackLine(sLine);
      ReadBoardArtwork();
      return;
    } else if (sKeyword != "THICKNESS" && sKeyword != "ATTRIBUTE" && sKeyword != "CADID") {
      SyntaxError(sLine);
    }
  }
}

// Draws the board's artwork while reading it. Layer, width and fill are running settings: a line
// sets them and the geometry below uses them until another line changes them. An ARTWORK line
// changes the layer but leaves width and fill as they were.
void CGenCadReader::ReadBoardArtwork() {
  CString sLine;
  CStringArray tokens;
  int nLayer = -1;
  LONG nWidth = 0;
  BOOL bFilled = FALSE;
  CString sKeyword;
  while (NextSectionLine("$ENDBOARD", sLine, tokens, sKeyword)) {
    const int nCount = Count(tokens);
    if (sKeyword == "ARTWORK") {
      if (nCount == 3)
        nLayer = GetLayerId(tokens[2], FALSE);
      else
        SyntaxError(sLine);
    } else if (sKeyword == "TRACK") {
      nWidth = TrackLineWidth(tokens, sLine);
    } else if (sKeyword == "FILLED") {
      bFilled = nCount == 2 && tokens[1] == "YES";
    } else if (IsGeometryKeyword(sKeyword)) {
      GENCAD_GEOMETRY geometry;
      // Geometry is skipped while no layer is known (nLayer below 0). A width of 0, which is also
      // the value before the first TRACK line, is drawn as 100. The -1 stands in the place of a
      // net.
      if (nLayer >= 0 && Geometry(sLine, tokens, geometry))
        DrawGeometry(geometry, nLayer, nWidth == 0 ? 100 : nWidth, -1, bFilled);
    } else if (sKeyword != "TYPE" && sKeyword != "ATTRIBUTE") {
      SyntaxError(sLine);
    }
  }
}

// Builds the pad list from PAD lines and the geometry that follows them. The pads are held by
// unique_ptr, so pPad stays valid when m_pads grows and moves its elements.
void CGenCadReader::ReadPads() {
  CString sLine;
  CStringArray tokens;
  GENCAD_PAD* pPad = nullptr;
  CString sKeyword;
  while (NextSectionLine("$ENDPADS", sLine, tokens, sKeyword)) {
    const int nCount = Count(tokens);
    if (sKeyword == "PAD") {
      // Cleared before the line is checked, so that after a bad PAD line the geometry is reported
      // instead of being added to the pad before it.
      pPad = nullptr;
      LONG nDrill = 0;
      if (nCount != 4) {
        SyntaxError(sLine);
      } else if (Length(tokens[3], nDrill)) {
        auto pNew = std::make_unique<GENCAD_PAD>();
        pNew->sName = tokens[1];
        pNew->sName.MakeUpper();
        pNew->nDrill = nDrill;
        pPad = pNew.get();
        // The size before push_back is the position the new pad will get, so the index entry has
        // to be made first. The name is already in upper case by then.
        m_padIndex.SetIndex(pPad->sName, static_cast<int>(m_pads.size()));
        m_pads.push_back(std::move(pNew));
      }
      continue;
    }
    if (sKeyword == "ATTRIBUTE") continue;
    // Text is ruled out by name because it has no pad primitive to turn into; the kinds left are
    // line, arc, circle and rectangle.
    if (pPad == nullptr || sKeyword == "TEXT" || !IsGeometryKeyword(sKeyword)) {
      SyntaxError(sLine);
      continue;
    }
    GENCAD_GEOMETRY geometry;
    if (!Geometry(sLine, tokens, geometry)) continue;
    GENCAD_PAD_PRIMITIVE primitive;
    primitive.centre = geometry.centre;
    primitive.start = geometry.start;
    primitive.end = geometry.end;
    if (geometry.nKind == GENCAD_GEOM_CIRCLE) {
      primitive.nKind = GENCAD_PRIM_CIRCLE;
      // The radius is widened to 64 bits before it is doubled. A radius of 1,500,000,000 gives
      // 3,000,000,000, which does not fit a 32-bit LONG and is limited by SatLong instead of
      // wrapping.
      primitive.nWidth = primitive.nHeight = SatLong(2 * static_cast<int64_t>(geometry.nRadius));
    } else if (geometry.nKind == GENCAD_GEOM_RECT) {
      const RECT& r = geometry.rect;
      primitive.nKind = GENCAD_PRIM_RECT;
      // A rectangle is kept as centre and size. With left 10 and right 50, the centre's x is 30
      // and the width 40.
      primitive.centre = POINT{Midpoint(r.left, r.right), Midpoint(r.top, r.bottom)};
      primitive.nWidth = SatSub(r.right, r.left);
      primitive.nHeight = SatSub(r.bottom, r.top);
    } else {
      primitive.nKind = geometry.nKind == GENCAD_GEOM_LINE ? GENCAD_PRIM_LINE : GENCAD_PRIM_ARC;
    }
    pPad->primitives.push_back(primitive);
    // A new primitive makes an earlier count of this pad out of date, so the flag is dropped with
    // each addition.
    pPad->bCounted = FALSE;
  }
}

// Gathers the pad stacks and the pads named in them. As in ReadPads, a bad PADSTACK line leaves no
// current stack, so the PAD lines under it are reported and do not land in the stack before.
void CGenCadReader::ReadPadStacks() {
  CString sLine;
  CStringArray tokens;
  GENCAD_PADSTACK* pStack = nullptr;
  CString sKeyword;
  while (NextSectionLine("$ENDPADSTACKS", sLine, tokens, sKeyword)) {
    const int nCount = Count(tokens);
    if (sKeyword == "PADSTACK") {
      pStack = nullptr;
      LONG nDrill = 0;
      if (nCount != 3) {
        SyntaxError(sLine);
      } else if (Length(tokens[2], nDrill)) {
        auto pNew = std::make_unique<GENCAD_PADSTACK>();
        pNew->sName = tokens[1];
        pNew->sName.MakeUpper();
        // A negative drill size is kept as 0.
        pNew->nDrill = nDrill > 0 ? nDrill : 0;
        pStack = pNew.get();
        m_padStackIndex.SetIndex(pStack->sName, static_cast<int>(m_padStacks.size()));
        m_padStacks.push_back(std::move(pNew));
      }
    } else if (sKeyword == "PAD" && nCount == 5 && pStack != nullptr) {
      // The pad is kept by name, together with the next token, and is not looked up here, so this
      // section does not depend on the pads having been read.
      pStack->entries.push_back(GENCAD_PADSTACK_ENTRY{tokens[1], tokens[2]});
    } else if (sKeyword != "ATTRIBUTE") {
      SyntaxError(sLine);
    }
  }
}

// Collects the pins, outline, height and artwork names of the shapes. pShape receives the lines;
// pFound equals it only while the shape is the one that its name leads to, so a second shape of
// the same name is stored but triggers no charge.
void CGenCadReader::ReadShapes() {
  CString sLine;
  CStringArray tokens;
  GENCAD_SHAPE* pShape = nullptr;
  // The shape being read when it is the one its name finds (the first of that name).
  GENCAD_SHAPE* pFound = nullptr;
  CString sKeyword;
  while (NextSectionLine("$ENDSHAPES", sLine, tokens, sKeyword)) {
    const int nCount = Count(tokens);
    if (sKeyword == "SHAPE") {
      // The next SHAPE line is the first sign that the shape before it is complete, so its early
      // placements are charged now, when all its pins and lines are in. The last shape has no such
      // line and is charged after the loop.
      if (pFound != nullptr) ChargeEarlyPlacements(*pFound);
      pShape = pFound = nullptr;
      if (nCount != 2) {
        SyntaxError(sLine);
        continue;
      }
      auto pNew = std::make_unique<GENCAD_SHAPE>();
      pNew->sName = tokens[1];
      pNew->sName.MakeUpper();
      pShape = pNew.get();
      // SetIndex tells whether the name now leads to this shape. A repeated name leaves pFound
      // null.
      if (m_shapeIndex.SetIndex(pShape->sName, static_cast<int>(m_shapes.size()))) pFound = pShape;
      m_shapes.push_back(std::move(pNew));
      continue;
    }
    if (pShape == nullptr) {
      SyntaxError(sLine);
    } else if (sKeyword == "PIN" && nCount == 8) {
      GENCAD_SHAPE_PIN pin;
      // The numbers are checked before the pin is stored, so a pin with an unreadable position or
      // rotation is left out whole.
      if (!Length(tokens[3], pin.nX) || !Length(tokens[4], pin.nY) || !RoundedInteger(tokens[6], pin.nRotation))
        continue;
      pin.sPin = tokens[1];
      pin.sPad = tokens[2];
      pin.sPad.MakeUpper();
      pin.sLayer = tokens[5];
      // A layer word other than BOTTOM counts as the top side.
      pin.bTop = tokens[5] != "BOTTOM";
      pShape->pins.push_back(pin);
    } else if (sKeyword == "HEIGHT" && nCount == 2) {
      Length(tokens[1], pShape->nHeight);
    } else if (sKeyword == "ARTWORK" && nCount == 6) {
      // Only the artwork's name is kept; the other four values of the line are not stored.
      pShape->artworks.Add(tokens[1]);
    } else if (sKeyword == "LINE" || sKeyword == "ARC" || sKeyword == "CIRCLE" || sKeyword == "RECTANGLE") {
      GENCAD_GEOMETRY geometry;
      if (Geometry(sLine, tokens, geometry)) AddShapeOutline(*pShape, geometry);
    } else if (sKeyword != "INSERT" && sKeyword != "ATTRIBUTE" && sKeyword != "FID" && sKeyword != "TEXT") {
      SyntaxError(sLine);
    }
  }
  // Charges the last shape, also when the input ended before $ENDSHAPES.
  if (pFound != nullptr) ChargeEarlyPlacements(*pFound);
}

// Turns one outline element into a chain of points and stores a line between each two neighbours.
// The last branch takes whatever is not a line, arc or circle as a rectangle, so a text must not
// be passed in; ReadShapes lets no TEXT line through to here.
void CGenCadReader::AddShapeOutline(GENCAD_SHAPE& shape, const GENCAD_GEOMETRY& geometry) {
  CPointArray points;
  if (geometry.nKind == GENCAD_GEOM_LINE) {
    points.Add(geometry.start);
    points.Add(geometry.end);
  } else if (geometry.nKind == GENCAD_GEOM_ARC) {
    ArcToPoints(geometry.centre, geometry.start, geometry.end, FALSE, points);
  } else if (geometry.nKind == GENCAD_GEOM_CIRCLE) {
    // The full turn starts at the point straight to the right of the centre: centre (100, 50) with
    // radius 20 starts at (120, 50). SatAdd keeps a sum at the edge of the range from wrapping.
    const POINT start{SatAdd(geometry.centre.x, geometry.nRadius), geometry.centre.y};
    AppendArcPointsFromStart(points, geometry.centre, start, 0.0, 360.0);
  } else {
    const RECT& r = geometry.rect;
    // A rectangle shrunk to a single point is dropped. One that is flat in just one direction
    // still gives its lines.
    if (r.left == r.right && r.top == r.bottom) return;
    // The first corner is repeated at the end, so the five points give four lines and a closed
    // outline.
    const POINT corners[] = {
        {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}};
    for (const POINT& corner : corners) points.Add(corner);
  }
  // A chain of n points gives n - 1 lines; with fewer than two points nothing is added. The empty
  // string is the track name, which outline lines do not have.
  for (INT_PTR i = 1; i < points.GetSize(); ++i)
    shape.lines.push_back(GENCAD_LINE{points[i - 1], points[i], CString()});
}

// Reads the components and keeps them all in m_components, those refused included; a refusal is
// only a flag on the record. The net lists filled by AddNode find their component through the
// index made here.
void CGenCadReader::ReadComponents() {
  CString sLine;
  CStringArray tokens;
  GENCAD_COMPONENT* pComponent = nullptr;
  CString sKeyword;
  while (NextSectionLine("$ENDCOMPONENTS", sLine, tokens, sKeyword)) {
    const int nCount = Count(tokens);
    if (sKeyword == "COMPONENT") {
      // A missing PLACE line can only be noticed once the component is over, so the one before is
      // closed here and the last one after the loop.
      EndComponent(pComponent);
      pComponent = nullptr;
      if (nCount != 2) {
        SyntaxError(sLine);
        continue;
      }
      auto pNew = std::make_unique<GENCAD_COMPONENT>();
      pNew->sName = tokens[1];
      // Until a DEVICE line is read, nDeviceLine points at the COMPONENT line, so it holds a
      // usable line number for a component without a device.
      pNew->nDeviceLine = pNew->nLine = GetLineNumber();
      pComponent = pNew.get();
      m_componentIndex.SetIndex(pComponent->sName, static_cast<int>(m_components.size()));
      m_components.push_back(std::move(pNew));
    } else if (pComponent == nullptr) {
      SyntaxError(sLine);
    } else {
      const BOOL bHadText = pComponent->bHasText;
      ReadComponentLine(pComponent, sLine, tokens);
      // The component being read is the last one pushed, so its position is the size less one.
      if (sKeyword == "SHAPE") ChargeComponent(m_components.size() - 1);
      // Comparing the flag before and after the line charges the text once, on the line that was
      // accepted as the component's text.
      if (pComponent->bHasText && !bHadText) ChargeCopies(1, 1);
    }
  }
  EndComponent(pComponent);
}

// Refuses a component that ended without a valid PLACE line. One refused earlier returns at once,
// so it is reported a single time. The error names the line of the COMPONENT keyword, because
// reading has already moved past the component.
void CGenCadReader::EndComponent(GENCAD_COMPONENT* pComponent) {
  if (pComponent == nullptr || pComponent->bPlaced || pComponent->bRefused) return;
  pComponent->bRefused = TRUE;
  ReportErrorOnLine(pComponent->sName, CAD_ERR_COMPONENT_IGNORED, pComponent->nLine, nullptr);
}

// Applies one line to a component, for ReadComponents and for the placement lines of ReadMech. It
// reads tokens[0] unchecked, so the line must have at least one token.
void CGenCadReader::ReadComponentLine(GENCAD_COMPONENT* pComponent, const CString& sLine, const CStringArray& tokens) {
  const int nCount = Count(tokens);
  const CString& sKeyword = tokens[0];
  if (sKeyword == "PLACE" || sKeyword == "LAYER" || sKeyword == "ROTATION") {
    // A placement line that cannot be read refuses the whole component, since its position, side
    // or angle would otherwise be left at a value the line did not give.
    if (!ReadPlacement(*pComponent, sLine, tokens)) RefuseComponent(*pComponent);
  } else if (sKeyword == "SHAPE" && nCount == 4) {
    pComponent->sShape = tokens[1];
    pComponent->sShape.MakeUpper();
    pComponent->bMirrored = tokens[2] == "MIRRORX";
  } else if (sKeyword == "DEVICE" && nCount >= 2) {
    pComponent->sDevice = DeviceName(sLine, tokens);
    pComponent->nDeviceLine = GetLineNumber();
  } else if (sKeyword == "TEXT" && nCount >= 8) {
    GENCAD_TEXT text;
    // The first readable TEXT line wins. One that fails to parse leaves bHasText unset, so a later
    // line can still supply the text.
    if (pComponent->bHasText || !Text(tokens, text)) return;
    pComponent->bHasText = TRUE;
    pComponent->sText = text.sText;
    pComponent->textPos = text.pos;
    pComponent->nTextSize = text.nSize;
    pComponent->nTextRotation = text.nRotation;
    pComponent->bTextMirrored = text.bMirrored;
  } else if (sKeyword != "ATTRIBUTE" && sKeyword != "SHEET") {
    // SHEET is written for every component by some exporters; it carries nothing we use.
    SyntaxError(sLine);
  }
}

// Reads PLACE, LAYER or ROTATION into the component; FALSE tells the caller to refuse it. PLACE
// needs three tokens (keyword, x, y), the other two need two.
BOOL CGenCadReader::ReadPlacement(GENCAD_COMPONENT& component, const CString& sLine, const CStringArray& tokens) {
  const CString& sKeyword = tokens[0];
  if (Count(tokens) != (sKeyword == "PLACE" ? 3 : 2)) {
    SyntaxError(sLine);
    return FALSE;
  }
  if (sKeyword == "PLACE") {
    // bPlaced follows the latest PLACE line, and EndComponent relies on it. After a failed one the
    // caller sets bRefused, which keeps EndComponent from reporting the component again.
    component.bPlaced = Point(tokens, 1, component.pos);
    return component.bPlaced;
  }
  if (sKeyword == "ROTATION") return Angle(tokens[1], component.dRotation);
  // The side is one of two words; any other would put the component on a side the file does not name.
  if (tokens[1] != "TOP" && tokens[1] != "BOTTOM") {
    SyntaxError(tokens[1]);
    return FALSE;
  }
  component.bTop = tokens[1] == "TOP";
  return TRUE;
}

// Marks the component and reports it while the faulty line is the current one. The flag is tested
// first, so several bad lines in one component give one report.
void CGenCadReader::RefuseComponent(GENCAD_COMPONENT& component) {
  if (component.bRefused) return;
  component.bRefused = TRUE;
  ReportErrorAtLine(component.sName, CAD_ERR_COMPONENT_IGNORED);
}

// Reads the devices that components name. This section is lenient: lines before the first valid
// DEVICE line and keywords not handled here are passed over without a report.
void CGenCadReader::ReadDevices() {
  CString sLine;
  CStringArray tokens;
  GENCAD_DEVICE* pDevice = nullptr;
  CString sKeyword;
  while (NextSectionLine("$ENDDEVICES", sLine, tokens, sKeyword)) {
    const int nCount = Count(tokens);
    if (sKeyword == "DEVICE") {
      pDevice = nullptr;
      if (nCount < 2) {
        SyntaxError(sLine);
        continue;
      }
      auto pNew = std::make_unique<GENCAD_DEVICE>();
      pNew->sName = DeviceName(sLine, tokens);
      pDevice = pNew.get();
      m_deviceIndex.SetIndex(pDevice->sName, static_cast<int>(m_devices.size()));
      m_devices.push_back(std::move(pNew));
    } else if (pDevice == nullptr) {
      continue;
    } else if (sKeyword == "VALUE") {
      if (nCount == 2) pDevice->sValue = tokens[1];
    } else if (sKeyword == "TOL") {
      if (nCount == 2)
        pDevice->sTolerance = tokens[1];
      else
        SyntaxError(sLine);
    } else if (sKeyword == "DESC") {
      ReadDeviceDescription(pDevice, sLine, tokens);
    } else if (sKeyword == "PINDESC") {
      ReadPinDescription(pDevice, sLine, tokens);
    }
  }
}

void CGenCadReader::ReadDeviceDescription(GENCAD_DEVICE* pDevice, const CString& sLine, const CStringArray& tokens) {
  // Works on the raw line behind the four letters of DESC, because splitting into tokens would
  // lose the spacing inside a quoted text.
  CString sText = sLine.Mid(4);
  sText.Trim();
  if (sText.IsEmpty()) {
    SyntaxError(sLine);
    return;
  }
  if (sText[0] != '"') {
    if (Count(tokens) == 2)
      pDevice->sDescription = tokens[1];
    else
      SyntaxError(sLine);
    return;
  }
  // A quoted description may run over several lines; they join without a separator.
  CString sNext;
  // The length test makes a lone opening quote read on, as it would otherwise pass for the closing
  // one. The lines "DESC "10K" and "OHM"" join to "10KOHM" in quotes, and the quotes are cut off
  // below.
  while (sText.GetLength() < 2 || sText[sText.GetLength() - 1] != '"') {
    if (!ReadLine(sNext, FALSE)) {
      SyntaxError(sLine);
      // The input ended before the closing quote: the text gathered so far is kept, without its
      // opening quote.
      pDevice->sDescription = sText.Mid(1);
      return;
    }
    sText += sNext;
  }
  pDevice->sDescription = sText.Mid(1, sText.GetLength() - 2);
}

// Keeps the ball name for a numbered pin. A pin outside 0 to 9999 or a name that IsBallName turns
// down is left out. The key is the pin as written, so "1" and "01" are two entries, and a later
// line for the same key replaces the earlier one.
void CGenCadReader::ReadPinDescription(GENCAD_DEVICE* pDevice, const CString& sLine, const CStringArray& tokens) {
  if (Count(tokens) != 3) {
    SyntaxError(sLine);
    return;
  }
  int nPin = 0;
  if (!Integer(tokens[1], nPin) || nPin < 0 || nPin > 9999) return;
  CString sBall = tokens[2];
  sBall.MakeUpper();
  if (IsBallName(sBall)) pDevice->pinDescriptions[std::string(tokens[1])] = sBall;
}

// Creates the nets and hands their nodes to the components. A SIGNAL line without a name sets nNet
// to -1, so the lines under it are reported and not tied to the net before.
void CGenCadReader::ReadSignals() {
  CString sLine;
  CStringArray tokens;
  int nNet = -1;
  CString sKeyword;
  while (NextSectionLine("$ENDSIGNALS", sLine, tokens, sKeyword)) {
    const int nCount = Count(tokens);
    if (sKeyword == "SIGNAL") {
      nNet = nCount >= 2 ? NamedNet(JoinFrom(tokens, 1)) : -1;
      if (nCount < 2) SyntaxError(sLine);
    } else if (nNet < 0) {
      SyntaxError(sLine);
    } else if (sKeyword == "NODE" && nCount == 3) {
      AddNode(tokens[1], tokens[2], nNet);
    } else if (sKeyword != "ATTRIBUTE" && sKeyword != "NAILLOC") {
      SyntaxError(sLine);
    }
  }
}

// The component is looked up at once, so the components must be in the index before the signals
// are read. An unknown name is reported once, however many nodes refer to it.
void CGenCadReader::AddNode(const CString& sComponent, const CString& sPin, int nNet) {
  const int nIndex = m_componentIndex.Lookup(sComponent);
  if (nIndex < 0) {
    ReportOnce(sComponent, CAD_ERR_COMPONENT_REF, m_reportedComponents);
    return;
  }
  GENCAD_COMPONENT& component = *m_components[static_cast<size_t>(nIndex)];
  // The first net named for a pin wins.
  component.netPins.emplace(std::string(sPin), nNet);
}

void CGenCadReader::ReadTracks() {
  CString sLine;
  CStringArray tokens;
  CString sKeyword;
  while (NextSectionLine("$ENDTRACKS", sLine, tokens, sKeyword)) {
    LONG nWidth = 0;
    if (Count(tokens) != 3 || sKeyword != "TRACK")
      SyntaxError(sLine);
    else if (Length(tokens[2], nWidth))
      m_trackWidths[std::string(tokens[1])] = nWidth;
  }
}

void CGenCadReader::ReadLayers() {
  CString sLine;
  CStringArray tokens;
  CString sKeyword;
  while (NextSectionLine("$ENDLAYERS", sLine, tokens, sKeyword)) {
    const int nCount = Count(tokens);
    if (sKeyword == "DEFINE" && nCount >= 3)
      m_layerDefines[std::string(tokens[1])] = tokens[2];
    else if (sKeyword != "LAYERSET" && sKeyword != "LAYER")
      SyntaxError(sLine);
  }
}

// Runs the routes through one RouteState, so net, width, layer and plane mode carry over from line
// to line.
void CGenCadReader::ReadRoutes() {
  CString sLine;
  CStringArray tokens;
  RouteState state;
  CString sKeyword;
  while (NextSectionLine("$ENDROUTES", sLine, tokens, sKeyword)) {
    // ReadRouteLine reads tokens[0], so a line without tokens must not reach it.
    if (!sKeyword.IsEmpty()) ReadRouteLine(state, sLine, tokens);
  }
  // A plane is otherwise flushed by the next TRACK, LAYER or PLANE line; the last one in the
  // section has none after it.
  FlushPlane();
}

// Handles one route line. ROUTE, TRACK, LAYER and PLANE change the state, and the geometry and
// vias after them use it. TRACK and LAYER also end a plane; a new PLANE line flushes the one
// before and starts another.
void CGenCadReader::ReadRouteLine(RouteState& state, const CString& sLine, const CStringArray& tokens) {
  const int nCount = Count(tokens);
  const CString& sKeyword = tokens[0];
  if (sKeyword == "ROUTE") {
    state.nNet = nCount >= 2 ? NamedNet(JoinFrom(tokens, 1)) : -1;
    if (nCount < 2) SyntaxError(sLine);
  } else if (sKeyword == "TRACK") {
    state.nWidth = TrackLineWidth(tokens, sLine);
    state.bPlane = FALSE;
    FlushPlane();
  } else if (sKeyword == "LAYER") {
    state.bPlane = FALSE;
    FlushPlane();
    if (nCount == 2)
      state.nLayer = GetLayerId(tokens[1], TRUE);
    else
      SyntaxError(sLine);
  } else if (sKeyword == "PLANE") {
    FlushPlane();
    state.bPlane = TRUE;
    // The flush cleared the void flag; only a PLANE line with a name sets it again.
    CString sWord = nCount == 2 ? tokens[1].Left(4) : CString();
    sWord.MakeLower();
    state.bVoid = sWord == "void";
  } else if (sKeyword == "LINE" || sKeyword == "ARC" || sKeyword == "CIRCLE" || sKeyword == "TEXT") {
    GENCAD_GEOMETRY geometry;
    // While no layer is known, the line is skipped before its geometry is parsed.
    if (state.nLayer >= 0 && Geometry(sLine, tokens, geometry)) DrawRouteGeometry(state, geometry);
  } else if ((sKeyword == "VIA" || sKeyword == "TESTPAD") && nCount == 7) {
    ReadVia(tokens, state.nNet);
  } else if (sKeyword != "ATTRIBUTE" && sKeyword != "NAILLOC") {
    SyntaxError(sLine);
  }
}

// Stores a VIA or TESTPAD line with the net of the current route, -1 if there is none. Both are
// charged before they are stored, and nCharged keeps the amount with the record. ViaItems is given
// the via itself, so name, net and layer are filled in first.
void CGenCadReader::ReadVia(const CStringArray& tokens, int nNet) {
  GENCAD_VIA via;
  if (!Point(tokens, 2, via.pos)) return;
  via.sName = tokens[1];
  via.nNet = nNet;
  if (tokens[0] == "TESTPAD") {
    // A test pad is put on TOP whatever the line says. It goes to its own list and not into
    // m_viaIndex.
    via.sLayer = "TOP";
    via.nCharged = ViaItems(via);
    ChargeCopies(1, via.nCharged);
    m_testPads.push_back(via);
    return;
  }
  via.sName.MakeUpper();
  via.sLayer = tokens[4];
  via.nCharged = ViaItems(via);
  ChargeCopies(1, via.nCharged);
  // The number given to the index is the via's position in m_vias, so this has to come before the
  // push_back.
  m_viaIndex.Add(static_cast<int>(m_vias.size()), via.nNet, via.pos);
  m_vias.push_back(via);
}

// Reads holes, mechanical parts and their artwork. Holes go straight to the sink; the parts become
// records in m_components and so share the list with the components of ReadComponents. Unknown
// keywords are passed over.
void CGenCadReader::ReadMech() {
  CString sLine;
  CStringArray tokens;
  GENCAD_COMPONENT* pMechanical = nullptr;
  CString sKeyword;
  while (NextSectionLine("$ENDMECH", sLine, tokens, sKeyword)) {
    const int nCount = Count(tokens);
    if (sKeyword == "HOLE") {
      POINT pos{0, 0};
      LONG nSize = 0;
      if (nCount != 4)
        SyntaxError(sLine);
      else if (Point(tokens, 1, pos) && Length(tokens[3], nSize))
        m_pSink->AddDrlHole(&pos, nSize, 2, -1);
    } else if (sKeyword == "MECHANICAL") {
      auto pNew = std::make_unique<GENCAD_COMPONENT>();
      pNew->nDeviceLine = GetLineNumber();
      pMechanical = pNew.get();
      m_componentIndex.SetIndex(pMechanical->sName, static_cast<int>(m_components.size()));
      m_components.push_back(std::move(pNew));
    } else if (sKeyword == "ARTWORK") {
      PlaceMechArtwork(sLine, tokens);
    } else if (pMechanical != nullptr && (sKeyword == "PLACE" || sKeyword == "ROTATION" || sKeyword == "LAYER")) {
      ReadComponentLine(pMechanical, sLine, tokens);
    } else if (pMechanical != nullptr && sKeyword == "SHAPE") {
      if (nCount != 4) {
        SyntaxError(sLine);
        continue;
      }
      pMechanical->sShape = tokens[1];
      pMechanical->sShape.MakeUpper();
      // The part was the last one pushed to m_components, so the size less one is its position.
      ChargeComponent(m_components.size() - 1);
    }
  }
}

// Collects named artworks for later use. In contrast to ReadBoardArtwork nothing is drawn, and the
// elements keep the name of their track, not its width. The track name and the fill flag carry
// over from one artwork to the next until a line changes them.
void CGenCadReader::ReadArtworks() {
  CString sLine;
  CStringArray tokens;
  GENCAD_ARTWORK* pArtwork = nullptr;
  CString sTrack;
  BOOL bFilled = FALSE;
  CString sKeyword;
  while (NextSectionLine("$ENDARTWORKS", sLine, tokens, sKeyword)) {
    const int nCount = Count(tokens);
    if (sKeyword == "ARTWORK") {
      if (nCount != 2) {
        SyntaxError(sLine);
        continue;
      }
      auto pNew = std::make_unique<GENCAD_ARTWORK>();
      pNew->sName = tokens[1];
      pArtwork = pNew.get();
      m_artworkIndex.SetIndex(pArtwork->sName, static_cast<int>(m_artworks.size()));
      m_artworks.push_back(std::move(pNew));
    } else if (sKeyword == "LAYER" && nCount == 2) {
      if (pArtwork != nullptr) pArtwork->sLayer = tokens[1];
    } else if (sKeyword == "TRACK" && nCount == 2) {
      sTrack = tokens[1];
    } else if (sKeyword == "FILLED") {
      bFilled = nCount == 2 && tokens[1] == "YES";
    } else if (IsGeometryKeyword(sKeyword)) {
      GENCAD_GEOMETRY geometry;
      // Geometry before the first ARTWORK line has nowhere to go and is dropped without a report.
      if (pArtwork != nullptr && Geometry(sLine, tokens, geometry))
        AddArtworkElement(*pArtwork, geometry, sTrack, bFilled);
    } else if (sKeyword != "ATTRIBUTE" && sKeyword != "TYPE") {
      SyntaxError(sLine);
    }
  }
}

// Sorts the element into the list for its kind, so the order between different kinds is not kept.
// The fill flag is stored for circles only, and texts take neither track nor fill. The default
// branch is the text case.
void CGenCadReader::AddArtworkElement(GENCAD_ARTWORK& artwork, const GENCAD_GEOMETRY& geometry, const CString& sTrack,
                                      BOOL bFilled) {
  switch (geometry.nKind) {
    case GENCAD_GEOM_LINE: artwork.lines.push_back(GENCAD_LINE{geometry.start, geometry.end, sTrack}); break;
    case GENCAD_GEOM_ARC:
      artwork.arcs.push_back(GENCAD_ARC{geometry.centre, geometry.start, geometry.end, sTrack});
      break;
    case GENCAD_GEOM_CIRCLE:
      artwork.circles.push_back(GENCAD_CIRCLE{geometry.centre, geometry.nRadius, bFilled, sTrack});
      break;
    case GENCAD_GEOM_RECT: artwork.rects.push_back(GENCAD_RECT{geometry.rect, sTrack}); break;
    default: artwork.texts.push_back(geometry.text); break;
  }
}

// Reads whole lines itself instead of through NextSectionLine, because ReadTestPin needs the token
// positions as well as the tokens.
void CGenCadReader::ReadTestPins() {
  CString sLine;
  while (ReadLine(sLine, FALSE)) {
    if (sLine == "$ENDTESTPINS") return;
    ReadTestPin(sLine);
  }
  ReportMayBeCut("$ENDTESTPINS", GetLineNumber());
}

void CGenCadReader::ReadTestPin(CString& sLine) {
  CStringArray tokens;
  CArray<int> starts;
  CArray<int> ends;
  const int nCount = SplitTokensWithPos(sLine, tokens, starts, ends);
  // Other keywords are passed over without a report.
  if (nCount == 0 || tokens[0] != "TESTPIN") return;
  if (nCount < 9) {
    SyntaxError(sLine);
    return;
  }
  // A last token of -1 means the line is skipped before its position is read.
  if (tokens[nCount - 1] == "-1") return;
  POINT pos{0, 0};
  if (!Point(tokens, 2, pos)) return;
  // A net name of several words runs from the fifth token to the fifth from last.
  const CString sNet = nCount == 9 ? tokens[4] : sLine.Mid(starts[4], ends[nCount - 5] - starts[4]);
  // The side is 1 for TOP and 2 for any other word.
  MatchTestPin(pos, sNet, tokens[nCount - 1] == "TOP" ? 1 : 2);
}
