// CUnidatReader: reading graphic items: circles, widths, point lists (continued over lines by a
// backslash), arcs, layer names, texts with their alignment codes, and polygons.
#include "unidat/UnidatReader.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <utility>

#include "framework/ArcPoints.h"
#include "framework/AtomValues.h"
#include "framework/LineSpace.h"
#include "framework/PlainDecimal.h"
#include "framework/SinkValues.h"

using namespace std::string_view_literals;

namespace {

/// Board units of a line drawn without a "W" before it (1 mil).

void AppendOutline(const CPointArray& points, std::vector<POINT>& outline) {
  for (INT_PTR i = 0; i < points.GetSize(); ++i) outline.push_back(points[i]);
}

/// The key before the first blank of an item line and its arguments after it, leading white
/// space removed; FALSE for a line without a blank.
BOOL SplitKeyword(std::string_view sLine, std::string_view& sKey, std::string_view& sArgs) {
  const size_t nBlank = sLine.find(' ');
  // A key with nothing after it fails here, so even the keys ReadPrimitive skips need a blank
  // behind them.
  if (nBlank == std::string_view::npos) return FALSE;
  sKey = sLine.substr(0, nBlank);
  sArgs = TrimLeftView(sLine.substr(nBlank + 1));
  return TRUE;
}

/// The field's real number; NaN, which no range check passes, when it is no number as a whole.
double FieldReal(std::string_view sField) {
  double dValue = 0.0;
  return ReadPlainDecimal(sField, dValue) ? dValue : AtomReal(CString(sField));
}

}  // namespace

// Width and layer are running state: a "W" or "N" line changes them for the items after it, and
// both start afresh with each block. A polygon takes the layer but not the width.
void CUnidatReader::ReadGraphicBlock(UNIDAT_GRAPHIC_BLOCK& block) {
  LONG nWidth = kDefaultWidth;
  CString sLayer;
  CString sLine;
  while (ReadLine(sLine, FALSE)) {
    if (sLine == "%ENDGRAFITEM") return;
    if (sLine == "%POLY") {
      UNIDAT_POLYGON polygon;
      ReadPolygon(polygon);
      polygon.sLayer = sLayer;
      // Three points are the least that enclose an area. ReadPolygon empties the outline of a
      // polygon with a bad line, so that one is dropped here too.
      if (polygon.outline.size() > 2) block.polygons.push_back(std::move(polygon));
      continue;
    }
    // A line cut short by a stop is no syntax error.
    if (!ReadPrimitive(sLine, nWidth, sLayer, block) && !m_bStopReported) ReportError(sLine, CAD_ERR_SYNTAX, nullptr);
  }
}

BOOL CUnidatReader::ReadCircleFields(std::string_view sArgs, UNIDAT_CIRCLE& circle) {
  std::vector<std::string_view>& fields = m_itemViews;
  // The count is tested first so that the three fields exist. At a scale of 100, "10,20,2.5" gives
  // the centre (1000,2000) and the radius 250.
  return SplitFieldViews(sArgs, fields, ",") == 3 && Point(fields[0], fields[1], circle.centre) &&
         ToBoard(fields[2], circle.nRadius);
}

BOOL CUnidatReader::ReadArcFields(std::string_view sArgs, UNIDAT_ARC& arc) {
  std::vector<std::string_view>& fields = m_itemViews;
  if (SplitFieldViews(sArgs, fields, ",") != 5 || !Point(fields[0], fields[1], arc.centre) ||
      !ToBoard(fields[2], arc.nRadius))
    return FALSE;
  arc.dStart = FieldReal(fields[3]);
  arc.dSweep = FieldReal(fields[4]);
  // NaN from FieldReal has to stop here: the comparison below is false for it and would let it
  // through.
  if (!std::isfinite(arc.dStart) || !std::isfinite(arc.dSweep)) return FALSE;
  // At most one turn is taken off, so 450 becomes 90; a negative start and the sweep stay as read.
  if (arc.dStart >= 360.0) arc.dStart -= 360.0;
  return TRUE;
}

// TRUE means the line was stored, changed the width or layer, or has one of the keys skipped on
// purpose at the end; FALSE makes ReadGraphicBlock report it.
BOOL CUnidatReader::ReadPrimitive(const CString& sLine, LONG& nWidth, CString& sLayer, UNIDAT_GRAPHIC_BLOCK& block) {
  std::string_view sKey;
  std::string_view sArgs;
  if (!SplitKeyword(sLine.str(), sKey, sArgs)) return FALSE;
  std::vector<std::string_view>& fields = m_itemViews;
  if (sKey == "C"sv) {
    UNIDAT_CIRCLE circle;
    if (!ReadCircleFields(sArgs, circle)) return FALSE;
    circle.sLayer = sLayer;
    block.circles.push_back(std::move(circle));
  } else if (sKey == "W"sv) {
    if (SplitFieldViews(sArgs, fields, ",") != 1 || !ToBoard(fields[0], nWidth)) return FALSE;
  } else if (sKey == "L"sv) {
    UNIDAT_POLYLINE polyline{{}, nWidth, sLayer};
    if (!ReadPointList(sArgs, polyline.points)) return FALSE;
    block.polylines.push_back(std::move(polyline));
  } else if (sKey == "A"sv) {
    UNIDAT_ARC arc;
    if (!ReadArcFields(sArgs, arc)) return FALSE;
    arc.nWidth = nWidth;
    arc.sLayer = sLayer;
    block.arcs.push_back(std::move(arc));
  } else if (sKey == "N"sv) {
    // A name with a blank inside gives two fields and fails, while a single blank after the name
    // does no harm.
    if (SplitFieldViews(sArgs, fields, " ") != 1) return FALSE;
    sLayer.SetString(fields[0].data(), static_cast<int>(fields[0].size()));
  } else if (sKey == "T"sv) {
    return ReadText(CString(sArgs), sLayer, block);
  } else {
    return sKey == "TR"sv || sKey == "FC"sv || sKey == "M"sv || sKey == "DT"sv || sKey == "H"sv || sKey == "Z"sv;
  }
  return TRUE;
}

BOOL CUnidatReader::ReadText(const CString& sArgs, const CString& sLayer, UNIDAT_GRAPHIC_BLOCK& block) {
  CStringArray& fields = m_itemFields;
  const int nLength = sArgs.GetLength();
  if (nLength > 0 && sArgs[nLength - 1] == '"') {
    // A quoted text may hold commas: it is the last field whatever it holds.
    const int nQuote = sArgs.Find('"');
    // For 0,0,90,lb,1.5,"A,B" the quote is at 14, and the part before it gives five fields because
    // its last comma opens no empty one. The text A,B then becomes the sixth.
    SplitFieldsFrom(sArgs.Left(nQuote), fields, 0, ",");
    // An empty pair of quotes gives an empty text, and so does a lone quote, for which the length
    // passed to Mid would be -1.
    fields.Add(nQuote + 1 < nLength - 1 ? sArgs.Mid(nQuote + 1, nLength - 2 - nQuote) : CString());
  } else {
    SplitFieldsFrom(sArgs, fields, 0, ",");
  }
  UNIDAT_TEXT text;
  if (fields.GetSize() != 6 || !Point(fields[0], fields[1], text.pos) || !Angle(fields[2], text.nAngle) ||
      !ParseTextAlign(fields[3], text.nHorz, text.nVert) || !ToBoard(fields[4], text.nHeight))
    return FALSE;
  text.sText = fields[5];
  text.sLayer = sLayer;
  block.texts.push_back(std::move(text));
  return TRUE;
}

// The horizontal letter comes first and each value is the letter's place in its table: "lb" gives
// 0 and 0, "RC" gives 2 and 1.
BOOL CUnidatReader::ParseTextAlign(const CString& sCode, BYTE& nHorz, BYTE& nVert) {
  if (sCode.GetLength() != 2) return FALSE;
  static const char kHorz[] = "lcr";
  static const char kVert[] = "bct";
  const int cHorz = std::tolower(static_cast<unsigned char>(sCode[0]));
  const int cVert = std::tolower(static_cast<unsigned char>(sCode[1]));
  // strchr also finds the terminating zero, so a zero character would pass as index 3 without this
  // test.
  const char* pHorz = cHorz == 0 ? nullptr : std::strchr(kHorz, cHorz);
  const char* pVert = cVert == 0 ? nullptr : std::strchr(kVert, cVert);
  if (pHorz == nullptr || pVert == nullptr) return FALSE;
  nHorz = static_cast<BYTE>(pHorz - kHorz);
  nVert = static_cast<BYTE>(pVert - kVert);
  return TRUE;
}

BOOL CUnidatReader::ReadPointList(std::string_view sArgs, std::vector<POINT>& points) {
  if (sArgs.empty() || sArgs.front() != '(') return FALSE;
  std::string_view sList = TrimRightView(sArgs);
  if (sList.back() == '\\') {
    // A continued list is joined into one text first: a point may be cut at the line end.
    m_sContinued.SetString(sList.data(), static_cast<int>(sList.size()) - 1);
    for (;;) {
      CString sNext;
      if (!ReadLine(sNext, FALSE)) return FALSE;
      m_sContinued += sNext;
      m_sContinued.TrimRight();
      if (m_sContinued.Right(1) != "\\") break;
      m_sContinued.Delete(m_sContinued.GetLength() - 1);
    }
    // The view stays valid through ReadPoints, which does not touch m_sContinued.
    sList = m_sContinued.str();
  }
  // Without its first "(" the list splits into one piece per point: "(1,2)(3,4)" gives "1,2)" and
  // "3,4)". With it, an empty first piece would fail the list.
  return ReadPoints(sList.substr(1), points);
}

BOOL CUnidatReader::ReadPoints(std::string_view sList, std::vector<POINT>& points) {
  std::vector<std::string_view>& pieces = m_pieces;
  SplitFieldViews(sList, pieces, "(");
  // A line's own list gets one allocation for all its points.
  if (points.empty()) points.reserve(pieces.size());
  for (std::string_view sPiece : pieces) {
    sPiece = TrimRightView(sPiece);
    if (sPiece.empty() || sPiece.back() != ')') return FALSE;
    sPiece.remove_suffix(1);
    // A second array is needed, since splitting into m_pieces would overwrite the list this loop
    // walks.
    std::vector<std::string_view>& xy = m_xy;
    POINT pt{0, 0};
    // Points read before a bad one stay in the vector; ReadPrimitive then discards the polyline
    // and ReadPolygon clears the outline.
    if (SplitFieldViews(sPiece, xy, ",") != 2 || !Point(xy[0], xy[1], pt)) return FALSE;
    points.push_back(pt);
  }
  return TRUE;
}

// Each line adds its points to the end of the outline, so the order of the lines in the file is
// the order of the corners.
BOOL CUnidatReader::ReadPolygonLine(const CString& sLine, UNIDAT_POLYGON& polygon) {
  std::string_view sKey;
  std::string_view sArgs;
  if (!SplitKeyword(sLine.str(), sKey, sArgs)) return FALSE;
  CPointArray points;
  if (sKey == "L"sv) {
    if (!ReadPointList(sArgs, polygon.outline)) return FALSE;
    ++polygon.nSourceOthers;
    return TRUE;
  }
  if (sKey == "A"sv) {
    UNIDAT_ARC arc;
    if (!ReadArcFields(sArgs, arc)) return FALSE;
    AppendArcPoints(points, arc.centre, arc.nRadius, arc.dStart, arc.dSweep);
    ++polygon.nSourceOthers;
  } else if (sKey == "C"sv) {
    UNIDAT_CIRCLE circle;
    if (!ReadCircleFields(sArgs, circle)) return FALSE;
    CirclePoints(circle.centre, circle.nRadius, points);
    // Every circle is counted, but only the first one leaves its radius.
    if (polygon.nSourceCircles++ == 0) polygon.nFirstCircleRadius = circle.nRadius;
  } else {
    return FALSE;
  }
  AppendOutline(points, polygon.outline);
  return TRUE;
}

void CUnidatReader::ReadPolygon(UNIDAT_POLYGON& polygon) {
  BOOL bBad = FALSE;
  CString sLine;
  while (ReadLine(sLine, FALSE) && sLine != "%ENDPOLY") {
    // Reading goes on after a bad line so that the rest of the polygon is consumed here and not
    // taken for items of the block.
    if (ReadPolygonLine(sLine, polygon)) continue;
    ReportError(sLine, CAD_ERR_SYNTAX, nullptr);
    bBad = TRUE;
  }
  if (bBad) polygon.outline.clear();
  std::vector<POINT>& outline = polygon.outline;
  // A closing point equal to the first is removed: (0,0)(10,0)(10,10)(0,0) keeps three points.
  // (0,0)(10,0)(0,0) falls to two, and ReadGraphicBlock drops it.
  if (outline.size() > 2 && outline.back().x == outline.front().x && outline.back().y == outline.front().y)
    outline.pop_back();
}
