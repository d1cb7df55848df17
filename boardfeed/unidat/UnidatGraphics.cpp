// CUnidatReader: reading graphic items: circles, widths, point lists (continued over lines by a
// backslash), arcs, layer names, texts with their alignment codes, and polygons.
#include "unidat/UnidatReader.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <utility>

#include "framework/ArcPoints.h"
#include "framework/AtomValues.h"

namespace {

/// Board units of a line drawn without a "W" before it (1 mil).
constexpr LONG kDefaultWidth = 100;

void AppendPoints(const CPointArray& points, std::vector<POINT>& outline) {
  for (INT_PTR i = 0; i < points.GetSize(); ++i) outline.push_back(points[i]);
}

}  // namespace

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
      if (polygon.outline.size() > 2) block.polygons.push_back(std::move(polygon));
      continue;
    }
    // A line cut short by a stop is no syntax error.
    if (!ReadPrimitive(sLine, nWidth, sLayer, block) && !m_bStopReported) ReportError(sLine, CAD_ERR_SYNTAX, nullptr);
  }
}

BOOL CUnidatReader::ReadCircleFields(const CString& sArgs, UNIDAT_CIRCLE& circle) {
  CStringArray& fields = m_itemFields;
  return SplitFieldsFrom(sArgs, fields, 0, ",") == 3 && Point(fields[0], fields[1], circle.centre) &&
         ToBoard(fields[2], circle.nRadius);
}

BOOL CUnidatReader::ReadArcFields(const CString& sArgs, UNIDAT_ARC& arc) {
  CStringArray& fields = m_itemFields;
  if (SplitFieldsFrom(sArgs, fields, 0, ",") != 5 || !Point(fields[0], fields[1], arc.centre) ||
      !ToBoard(fields[2], arc.nRadius))
    return FALSE;
  arc.dStart = AtomReal(fields[3]);
  arc.dSweep = AtomReal(fields[4]);
  if (!std::isfinite(arc.dStart) || !std::isfinite(arc.dSweep)) return FALSE;
  if (arc.dStart >= 360.0) arc.dStart -= 360.0;
  return TRUE;
}

BOOL CUnidatReader::ReadPrimitive(const CString& sLine, LONG& nWidth, CString& sLayer, UNIDAT_GRAPHIC_BLOCK& block) {
  const int nBlank = sLine.Find(' ');
  if (nBlank < 0) return FALSE;
  const CString sKey = sLine.Left(nBlank);
  CString sArgs = sLine.Mid(nBlank + 1);
  sArgs.TrimLeft();
  CStringArray& fields = m_itemFields;
  if (sKey == "C") {
    UNIDAT_CIRCLE circle;
    if (!ReadCircleFields(sArgs, circle)) return FALSE;
    circle.sLayer = sLayer;
    block.circles.push_back(std::move(circle));
  } else if (sKey == "W") {
    if (SplitFieldsFrom(sArgs, fields, 0, ",") != 1 || !ToBoard(fields[0], nWidth)) return FALSE;
  } else if (sKey == "L") {
    UNIDAT_POLYLINE polyline{{}, nWidth, sLayer};
    if (!ReadPointList(sArgs, polyline.points)) return FALSE;
    block.polylines.push_back(std::move(polyline));
  } else if (sKey == "A") {
    UNIDAT_ARC arc;
    if (!ReadArcFields(sArgs, arc)) return FALSE;
    arc.nWidth = nWidth;
    arc.sLayer = sLayer;
    block.arcs.push_back(std::move(arc));
  } else if (sKey == "N") {
    if (SplitFieldsFrom(sArgs, fields, 0, " ") != 1) return FALSE;
    sLayer = fields[0];
  } else if (sKey == "T") {
    return ReadText(sArgs, sLayer, block);
  } else {
    return sKey == "TR" || sKey == "FC" || sKey == "M" || sKey == "DT" || sKey == "H" || sKey == "Z";
  }
  return TRUE;
}

BOOL CUnidatReader::ReadText(const CString& sArgs, const CString& sLayer, UNIDAT_GRAPHIC_BLOCK& block) {
  CStringArray& fields = m_itemFields;
  const int nLength = sArgs.GetLength();
  if (nLength > 0 && sArgs[nLength - 1] == '"') {
    // A quoted text may hold commas: it is the last field whatever it holds.
    const int nQuote = sArgs.Find('"');
    SplitFieldsFrom(sArgs.Left(nQuote), fields, 0, ",");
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

BOOL CUnidatReader::ParseTextAlign(const CString& sCode, BYTE& nHorz, BYTE& nVert) {
  if (sCode.GetLength() != 2) return FALSE;
  static const char kHorz[] = "lcr";
  static const char kVert[] = "bct";
  const int cHorz = std::tolower(static_cast<unsigned char>(sCode[0]));
  const int cVert = std::tolower(static_cast<unsigned char>(sCode[1]));
  const char* pHorz = cHorz == 0 ? nullptr : std::strchr(kHorz, cHorz);
  const char* pVert = cVert == 0 ? nullptr : std::strchr(kVert, cVert);
  if (pHorz == nullptr || pVert == nullptr) return FALSE;
  nHorz = static_cast<BYTE>(pHorz - kHorz);
  nVert = static_cast<BYTE>(pVert - kVert);
  return TRUE;
}

BOOL CUnidatReader::ReadPointList(CString sArgs, std::vector<POINT>& points) {
  if (sArgs.Left(1) != "(") return FALSE;
  for (;;) {
    sArgs.TrimRight();
    if (sArgs.Right(1) != "\\") break;
    CString sNext;
    if (!ReadLine(sNext, FALSE)) return FALSE;
    sArgs = sArgs.Left(sArgs.GetLength() - 1) + sNext;
  }
  CStringArray& pieces = m_pieces;
  SplitFieldsFrom(sArgs.Mid(1), pieces, 0, "(");
  // A line's own list gets one allocation for all its points.
  if (points.empty()) points.reserve(static_cast<size_t>(pieces.GetSize()));
  for (INT_PTR i = 0; i < pieces.GetSize(); ++i) {
    CString& sPiece = pieces[i];
    sPiece.TrimRight();
    const int nLength = sPiece.GetLength();
    if (nLength == 0 || sPiece[nLength - 1] != ')') return FALSE;
    sPiece.Delete(nLength - 1);
    CStringArray& xy = m_xy;
    POINT pt{0, 0};
    if (SplitFieldsFrom(sPiece, xy, 0, ",") != 2 || !Point(xy[0], xy[1], pt)) return FALSE;
    points.push_back(pt);
  }
  return TRUE;
}

BOOL CUnidatReader::ReadPolygonLine(const CString& sLine, UNIDAT_POLYGON& polygon) {
  const int nBlank = sLine.Find(' ');
  if (nBlank < 0) return FALSE;
  const CString sKey = sLine.Left(nBlank);
  CString sArgs = sLine.Mid(nBlank + 1);
  sArgs.TrimLeft();
  CPointArray points;
  if (sKey == "L") {
    if (!ReadPointList(sArgs, polygon.outline)) return FALSE;
    ++polygon.nSourceOthers;
    return TRUE;
  }
  if (sKey == "A") {
    UNIDAT_ARC arc;
    if (!ReadArcFields(sArgs, arc)) return FALSE;
    AppendArcPoints(points, arc.centre, arc.nRadius, arc.dStart, arc.dSweep);
    ++polygon.nSourceOthers;
  } else if (sKey == "C") {
    UNIDAT_CIRCLE circle;
    if (!ReadCircleFields(sArgs, circle)) return FALSE;
    CirclePoints(circle.centre, circle.nRadius, points);
    if (polygon.nSourceCircles++ == 0) polygon.nFirstCircleRadius = circle.nRadius;
  } else {
    return FALSE;
  }
  AppendPoints(points, polygon.outline);
  return TRUE;
}

void CUnidatReader::ReadPolygon(UNIDAT_POLYGON& polygon) {
  BOOL bBad = FALSE;
  CString sLine;
  while (ReadLine(sLine, FALSE) && sLine != "%ENDPOLY") {
    if (ReadPolygonLine(sLine, polygon)) continue;
    ReportError(sLine, CAD_ERR_SYNTAX, nullptr);
    bBad = TRUE;
  }
  if (bBad) polygon.outline.clear();
  std::vector<POINT>& outline = polygon.outline;
  if (outline.size() > 2 && outline.back().x == outline.front().x && outline.back().y == outline.front().y)
    outline.pop_back();
}
