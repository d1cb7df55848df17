// The DXF writer's file layout, number format, layer table, round blocks and record writers.
#include <IFunctionModuleInfo.h>
#include <apertory/DCodeDrawContext.h>
#include <apertory/IDCodeManager.h>
#include <base/Path.h>
#include <base/Prompt.h>
#include <base/SaveFile.h>
#include <boardkeep/ArcTurn.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILine.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <strakel/OutputDXF.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "../res/StrakelResource.h"
#include "HeldLayers.h"

namespace {

// Turns a set of board layers into the text of a DXF file. Output converts the layers once, then
// composes the layer table, the blocks and the entities in memory from that one list, and saves
// the text at the end. Round apertures become numbered blocks that pads insert by name, so the
// block writer and the pad writer must compute the same number. Lines, arcs, circles and outlines
// are all written as polylines built from the same head and vertex helpers. Board units are
// divided by m_fScale when a coordinate or size is appended.
constexpr int kFirstBlockDCode = 10;
// Degrees short of a turn within which an arc is written as its circle.
constexpr double kNearTurn = 0.01;

// Characters DXF does not accept in a layer name; "." is replaced as the drawings always were.
// Control characters go too: a line break would end the name's group and start records of its
// own.
constexpr char kNameRefused[] = ".<>/\\\":;?*|=`";

bool RefusedInName(char c) {
  // The cast keeps bytes from 0x80 up out of the control range: where char is signed they would be
  // negative and pass the test for less than 0x20.
  const auto uc = static_cast<unsigned char>(c);
  return uc < 0x20 || uc == 0x7f || std::strchr(kNameRefused, c) != nullptr;
}

void AppendFixed(std::string& s, double fValue, int nDecimals) {
  char buffer[64];
  // to_chars always writes a point as the decimal separator, whatever the locale, which the file
  // format needs. If the text does not fit the buffer, a plain 0 goes out, so the group still has
  // a value.
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), fValue, std::chars_format::fixed, nDecimals);
  if (result.ec != std::errc()) {
    s += "0";
    return;
  }
  s.append(buffer, result.ptr);
}

void Append(std::string& s, const CString& sText) {
  s.append(sText.GetString(), static_cast<size_t>(sText.GetLength()));
}

// A text line becomes one group value, which a line break or other control character would
// cut short.
std::string GroupText(const CString& sLine) {
  std::string s(sLine.GetString(), static_cast<size_t>(sLine.GetLength()));
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return s;
}

}  // namespace

COutputDXF::COutputDXF(IFunctionModuleInfo* pInfo, long nDefaultLineWidth, UINT nUnit)
    : m_nDefaultLineWidth(nDefaultLineWidth),
      m_fScale(nUnit == kUnitMil ? UNITS_PER_MIL : (nUnit == kUnitMm ? UNITS_PER_MM : UNITS_PER_INCH)) {
  m_pFactory = pInfo != nullptr ? pInfo->GetCreateGraphicObj() : nullptr;
  // Without a factory there is no edit object either, so the writers that use them test for null
  // first.
  m_pEdit.Reset(m_pFactory != nullptr ? m_pFactory->CreateGraphicEdit() : nullptr);
}

COutputDXF::~COutputDXF() = default;

void COutputDXF::AppendValue(std::string& s, double fValue) const {
  // Four decimals are written in the chosen unit: one and a half millimetres in board units comes
  // out as 1.5000 when the unit is millimetre.
  AppendFixed(s, fValue / m_fScale, 4);
}

CString COutputDXF::FormatValue(double fValue) const {
  std::string s;
  AppendValue(s, fValue);
  return CString(s.c_str());
}

CString COutputDXF::GetLayerName(ILayer* pLayer) {
  CString sName;
  pLayer->GetName(&sName);
  // An empty name would leave the layer group without a value, so a lone underscore stands in.
  // Otherwise refused characters are replaced one for one and the length stays: TOP.GBR becomes
  // TOP_GBR.
  if (sName.IsEmpty()) return "_";
  for (int i = 0; i < sName.GetLength(); ++i)
    if (RefusedInName(sName[i])) sName.SetAt(i, '_');
  return sName;
}

// Splits at line feeds and drops a carriage return before each. "A\r\n\nB" gives "A", "" and "B";
// the empty line is kept because the text writer still has to step over it. A line feed at the
// very end adds no further line, and an empty text gives none.
void COutputDXF::ConvertTextToStrings(CString sText, CStringArray& lines) {
  lines.RemoveAll();
  const std::string s(sText.GetString(), static_cast<size_t>(sText.GetLength()));
  size_t nStart = 0;
  while (nStart < s.size()) {
    size_t nEnd = s.find('\n', nStart);
    const bool bLast = nEnd == std::string::npos;
    if (bLast) nEnd = s.size();
    size_t nLength = nEnd - nStart;
    if (nLength > 0 && s[nEnd - 1] == '\r') --nLength;
    lines.Add(CString(s.substr(nStart, nLength).c_str()));
    if (bLast) break;
    nStart = nEnd + 1;
  }
}

int COutputDXF::Output(CString& sPath, CPtrArray& layers) {
  // held has to live until the last section is composed, since list refers to its contents.
  CHeldLayers held;
  ConvertLayers(layers, held);
  CPtrArray& list = held.List();
  COutputText file;
  file.TextLines("0\nSECTION\n2\nTABLES\n");
  OutputTable_Layers(file, list);
  // The blocks come before the entities because the INSERT records in the entities refer to them
  // by name.
  file.TextLines("0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n");
  OutputBlock_Layers(file, list);
  file.TextLines("0\nENDSEC\n0\nSECTION\n2\nENTITIES\n");
  OutputEntity_Layers(file, list);
  file.TextLines("0\nENDSEC\n0\nEOF\n");
  // The file is touched only now, with the whole text ready. The result is 1 when it was saved,
  // and 0 after a message when it was not.
  if (SaveFileReplacing(vx::NormalizePath(sPath), file)) return 1;
  AfxMessageBox(StrakelString(IDS_FAIL_TO_OPEN_FILE) + " -- " + sPath);
  return 0;
}

int COutputDXF::OutputTable_Layers(COutputText& file, CPtrArray& layers) {
  std::string s = "0\nTABLE\n2\nLAYER\n70\n0\n";
  for (int i = 0; i < layers.GetSize(); ++i) {
    s += "0\nLAYER\n2\n";
    Append(s, GetLayerName(static_cast<ILayer*>(layers[i])));
    // Group 62 is the colour number, taken from the position in the list: the first layer gets 1,
    // the second 2.
    s += "\n70\n0\n62\n" + std::to_string(i + 1) + "\n6\nCONTINUOUS\n";
  }
  s += "0\nENDTAB\n";
  file.TextLines(s.c_str());
  return 1;
}

// Gives the count of block numbers a table takes up, one for each D-code from 10 to below its
// count, whether or not a block is written for it. A count of 25 gives 15, and a count of 10 or
// less gives 0. Tables sharing a file need bases at least this far apart to keep their block names
// distinct.
int COutputDXF::BlockSpan(IDCodeManager* pTable) {
  if (pTable == nullptr) return 0;
  const int nCount = pTable->GetDCodeCount();
  return nCount > kFirstBlockDCode ? nCount - kFirstBlockDCode : 0;
}

int COutputDXF::OutputBlock_DCodeManager(COutputText& file, IDCodeManager* pTable, int nBlockBase) {
  if (pTable == nullptr) return 1;
  for (int d = kFirstBlockDCode; d < pTable->GetDCodeCount(); ++d) {
    LONG nWidth = 0;
    int nShape = -1;
    // Undefined D-codes and other shapes are skipped without closing the gap in the numbers, so a
    // number can be worked out from the D-code alone.
    if (!pTable->GetDCodeInfo(d, &nWidth, nullptr, &nShape, nullptr, nullptr, nullptr)) continue;
    if (nShape != DCODE_ROUND && nShape != DCODE_DONUT) continue;
    // With a base of 15, D-code 12 becomes ROUND_17. OutputEntity_Pad uses the same sum, and the
    // two must change together.
    OutputBlock_Round(file, nBlockBase + d - kFirstBlockDCode, nWidth);
  }
  return 1;
}

void COutputDXF::OutputBlock_Round(COutputText& file, int nBlock, long nDiameter) {
  const std::string sName = "ROUND_" + std::to_string(nBlock);
  std::string s = " 0\nBLOCK\n  2\n" + sName + "\n  3\n" + sName;
  // The circle is centred on the block's origin, so the insertion point of an INSERT is the centre
  // of the pad. It lies on layer 0, which in DXF makes it take on the layer of the INSERT.
  s += "\n 70\n64\n 10\n0.00\n 20\n0.00\n 30\n0.00\n  0\nCIRCLE\n  8\n0\n 10\n0.00\n 20\n0.00\n 30\n0.00\n 40\n";
  // Group 40 is the radius. Halving in floating point keeps the half unit of an odd diameter: 25
  // gives 12.5.
  AppendValue(s, nDiameter * 0.5);
  s += "\n 0\nENDBLK\n";
  file.TextLines(s.c_str());
}

// Starts a polyline whose start and end widths are both nWidth. Group 66 announces that vertices
// follow, so the caller must add them and finish with SEQEND. With bClosed, flag 70 joins the last
// vertex to the first.
void COutputDXF::AppendPolylineHead(std::string& s, const CString& sLayer, long nWidth, bool bClosed) const {
  s += "0\nPOLYLINE\n8\n";
  Append(s, sLayer);
  s += bClosed ? "\n66\n1\n10\n0.0000\n20\n0.0000\n30\n0.0000\n70\n1\n40\n"
               : "\n66\n1\n10\n0.0000\n20\n0.0000\n30\n0.0000\n40\n";
  AppendValue(s, static_cast<double>(nWidth));
  s += "\n41\n";
  AppendValue(s, static_cast<double>(nWidth));
  s += "\n";
}

void COutputDXF::AppendVertex(std::string& s, const CString& sLayer, const POINT& p) const {
  s += "0\nVERTEX\n8\n";
  Append(s, sLayer);
  s += "\n10\n";
  AppendValue(s, p.x);
  s += "\n20\n";
  AppendValue(s, p.y);
  // The record ends at a complete group, so a caller can append a bulge, group 42, to the vertex
  // just written.
  s += "\n30\n0.0000\n";
}

void COutputDXF::OutputEntity_Line(COutputText& file, long nWidth, const CPoint& start, const CPoint& end,
                                   const CString& sLayer) {
  std::string s;
  AppendPolylineHead(s, sLayer, nWidth, false);
  AppendVertex(s, sLayer, start);
  AppendVertex(s, sLayer, end);
  s += "0\nSEQEND\n";
  file.TextLines(s.c_str());
}

long COutputDXF::ApertureWidth(IDCodeManager* pTable, int nDCode) const {
  LONG nWidth = 0;
  // A missing table or an unknown D-code falls back to the default line width, so the line or arc
  // is still drawn.
  if (pTable != nullptr && pTable->GetDCodeInfo(nDCode, &nWidth, nullptr, nullptr, nullptr, nullptr, nullptr))
    return nWidth;
  return m_nDefaultLineWidth;
}

int COutputDXF::OutputEntity_Line(COutputText& file, IDCodeManager* pTable, ILine* pLine, const CString& sLayer) {
  CPoint begin;
  CPoint end;
  pLine->GetBegin(&begin);
  pLine->GetEnd(&end);
  OutputEntity_Line(file, ApertureWidth(pTable, pLine->GetDCode()), begin, end, sLayer);
  return 1;
}

void COutputDXF::OutputEntity_Arc(COutputText& file, IDCodeManager* pTable, IArc* pArc, const CString& sLayer) {
  const long nWidth = ApertureWidth(pTable, pArc->GetDCode());
  double fSweep = pArc->GetSweepAngle();
  CPoint centre;
  pArc->GetCenter(&centre);
  CPoint start;
  pArc->GetStartPoint(&start);
  // A turn or more is drawn as the whole circle, and so is an arc within a hundredth of a degree
  // of a turn: the file's digits would put its two ends on one point.
  if (IsWholeTurn(fSweep) || std::fabs(fSweep) > 360.0 - kNearTurn) {
    OutputEntity_Circle(file, centre, pArc->GetRadius(), nWidth, sLayer);
    return;
  }
  CPoint end;
  pArc->GetEndPoint(&end);
  // A positive bulge runs counter-clockwise. A clockwise arc is therefore written from its other
  // end: the ends are swapped and the sweep made positive, which covers the same curve.
  if (fSweep < 0) {
    std::swap(start, end);
    fSweep = -fSweep;
  }
  std::string s;
  AppendPolylineHead(s, sLayer, nWidth, false);
  AppendVertex(s, sLayer, start);
  s += "42\n";
  // The bulge is the tangent of a quarter of the sweep, and dividing by 720 turns degrees into
  // that quarter in radians. A sweep of 90 gives 0.414214 and 180 gives 1.000000. It must stand
  // between the two vertices because it belongs to the segment that begins at the first.
  AppendFixed(s, std::tan(fSweep * PI_DOUBLE / 720.0), 6);
  s += "\n";
  AppendVertex(s, sLayer, end);
  s += "0\nSEQEND\n";
  file.TextLines(s.c_str());
}

// Writes the circle as a closed polyline of two half turns: its vertices are the leftmost and
// rightmost points, each with a bulge of 1. A centre at x 100 with radius 40 gives vertices at 60
// and 140.
void COutputDXF::OutputEntity_Circle(COutputText& file, const CPoint& centre, long nRadius, long nWidth,
                                     const CString& sLayer) {
  std::string s;
  AppendPolylineHead(s, sLayer, nWidth, true);
  // The sums are made in 64 bits, as a centre near the end of the 32-bit range plus its radius
  // would overflow.
  const int64_t nRadius64 = nRadius;
  for (const int64_t x : {centre.x - nRadius64, centre.x + nRadius64}) {
    s += "0\nVERTEX\n8\n";
    Append(s, sLayer);
    s += "\n10\n";
    AppendValue(s, static_cast<double>(x));
    s += "\n20\n";
    AppendValue(s, centre.y);
    s += "\n30\n0.0000\n42\n1\n";
  }
  s += "0\nSEQEND\n";
  file.TextLines(s.c_str());
}

void COutputDXF::OutputEntity_Round(COutputText& file, const CPoint& position, int nBlock, const CString& sLayer) {
  std::string s = "  0\nINSERT\n  2\nROUND_" + std::to_string(nBlock) + "\n  8\n";
  Append(s, sLayer);
  s += "\n 10\n";
  AppendValue(s, position.x);
  s += "\n 20\n";
  AppendValue(s, position.y);
  s += "\n 30\n0.00\n 41\n1.00\n 42\n1.00\n 50\n0.00\n";
  file.TextLines(s.c_str());
}

// Writes one pad: a round or donut aperture as a block insertion or a circle, any other shape as
// the outline of a rectangle. It returns 0 with nothing written when the D-code or its rotated
// extent is not available, or when a rectangle is needed and there is no factory.
int COutputDXF::OutputEntity_Pad(COutputText& file, IDCodeManager* pTable, CPoint position, int nDCode, int nBlockBase,
                                 const CString& sLayer) {
  LONG nWidth = 0;
  LONG nHeight = 0;
  int nShape = -1;
  float fAngle = 0.0f;
  if (pTable == nullptr || !pTable->GetDCodeInfo(nDCode, &nWidth, &nHeight, &nShape, nullptr, nullptr, &fAngle))
    return 0;
  if (fAngle != 0.0f) {
    RECT extent;
    // A turned aperture takes its size from its extent at minus its own angle. The rectangle is
    // built upright from that size, and RotateSurface then turns it about the pad position.
    if (!pTable->GetRotatedExtent(nDCode, TruncTo<int>(-fAngle), &extent)) return 0;
    nWidth = SatLong(static_cast<int64_t>(extent.right) - extent.left);
    nHeight = SatLong(static_cast<int64_t>(extent.bottom) - extent.top);
  }
  if (nShape == DCODE_ROUND || nShape == DCODE_DONUT) {
    // Only D-codes from 10 below the table's count have a block; any other is drawn as its circle.
    if (nDCode >= kFirstBlockDCode && nDCode < pTable->GetDCodeCount())
      OutputEntity_Round(file, position, nBlockBase + nDCode - kFirstBlockDCode, sLayer);
    else
      OutputEntity_Circle(file, position, nWidth / 2, 0, sLayer);
    return 1;
  }
  if (m_pFactory == nullptr) return 0;
  const int64_t w = nWidth / 2;
  const int64_t h = nHeight / 2;
  const POINT corners[4] = {{SatLong(position.x - w), SatLong(position.y - h)},
                            {SatLong(position.x - w), SatLong(position.y + h)},
                            {SatLong(position.x + w), SatLong(position.y + h)},
                            {SatLong(position.x + w), SatLong(position.y - h)}};
  const CQvRef<ISurface> surface(m_pFactory->CreateSurface());
  surface->SetOutline(corners, 4, 0);
  if (m_pEdit) m_pEdit->RotateSurface(surface.Get(), fAngle, &position);
  OutputEntity_Surface(file, surface.Get(), sLayer);
  return 1;
}

void COutputDXF::OutputEntity_Poly(COutputText& file, const POINT* pPoints, int nCount, const CString& sLayer) {
  // An empty outline has no first point to close it with.
  if (pPoints == nullptr || nCount <= 0) return;
  std::string s;
  // The outline is written as an open polyline and closed by repeating its first point after the
  // last, so a triangle has four vertices.
  AppendPolylineHead(s, sLayer, m_nDefaultLineWidth, false);
  for (int i = 0; i < nCount; ++i) AppendVertex(s, sLayer, pPoints[i]);
  AppendVertex(s, sLayer, pPoints[0]);
  s += "0\nSEQEND\n";
  file.TextLines(s.c_str());
}

// The outline and each void become separate polylines on the same layer, all drawn with the
// default line width.
int COutputDXF::OutputEntity_Surface(COutputText& file, ISurface* pSurface, const CString& sLayer) {
  OutputEntity_Poly(file, pSurface->GetPoints(), pSurface->GetPointCount(), sLayer);
  for (int i = 0; i < pSurface->GetVoidCount(); ++i)
    OutputEntity_Poly(file, pSurface->GetVoidPoints(i), pSurface->GetVoidPointCount(i), sLayer);
  return 1;
}

int COutputDXF::OutputEntity_MillPoly(COutputText& file, IMillPoly* pPoly, const CString& sLayer) {
  OutputEntity_Poly(file, pPoly->GetPoints(), pPoly->GetPointCount(), sLayer);
  for (int i = 0; i < pPoly->GetVoidCount(); ++i)
    OutputEntity_Poly(file, pPoly->GetVoidPoints(i), pPoly->GetVoidPointCount(i), sLayer);
  return 1;
}

int COutputDXF::OutputEntity_Text(COutputText& file, IText* pText, const CString& sLayer) {
  TEXT_ATTR attr;
  pText->GetAttr(&attr);
  CStringArray lines;
  ConvertTextToStrings(attr.sText, lines);
  if (m_pFactory == nullptr) return 1;
  const CQvRef<IText> measure(m_pFactory->CreateText());
  // The distance from one line to the next is height, row space and weight together: 100, 20 and
  // 10 give 130. It is summed in 64 bits, as are the positions stepped by it.
  const int64_t nPitch = static_cast<int64_t>(attr.nHeight) + attr.nRowSpace + attr.nWeight;
  const int nAngle = attr.nAngle;
  const bool bMirror = attr.byMirror != 0;
  int64_t x = attr.x;
  int64_t y = attr.y;
  for (int i = 0; i < lines.GetSize(); ++i) {
    // An empty line writes no record, but the step at the end of the loop still runs, so the lines
    // below keep their places.
    if (!lines[i].IsEmpty()) {
      TEXT_ATTR line = attr;
      line.sText = lines[i];
      line.x = SatLong(x);
      line.y = SatLong(y);
      measure->SetAttr(&line);
      RECT rc = {0, 0, 0, 0};
      // Each line is placed on its own and measured, because the insertion point and the size in
      // the file come from its rectangle and not from the text's attributes.
      measure->GetRectByDCode(&rc, nullptr);
      // Picks the corner of the rectangle where the line begins. Upright text starts at left and
      // top, top being the smaller y here; at 180 degrees it is right and bottom. Mirroring
      // exchanges left and right.
      const bool bRight = (nAngle == 90 || nAngle == 180) != bMirror;
      const LONG nX = bRight ? rc.right : rc.left;
      const LONG nY = (nAngle == 180 || nAngle == 270) ? rc.bottom : rc.top;
      const int64_t nSize =
          nAngle % 180 != 0 ? static_cast<int64_t>(rc.right) - rc.left : static_cast<int64_t>(rc.bottom) - rc.top;
      std::string s = "0\nTEXT\n8\n";
      Append(s, sLayer);
      s += "\n41\n1.00\n51\n0.00\n50\n";
      AppendFixed(s, static_cast<double>(nAngle), 2);
      // Group 71 with the value 2 marks the text as drawn backwards.
      s += "\n71\n" + std::to_string(bMirror ? 2 : 0) + "\n10\n";
      AppendValue(s, nX);
      s += "\n20\n";
      AppendValue(s, nY);
      s += "\n30\n0.00\n39\n";
      AppendValue(s, attr.nWeight);
      s += "\n40\n";
      AppendValue(s, static_cast<double>(nSize));
      s += "\n1\n" + GroupText(lines[i]) + "\n";
      file.TextLines(s.c_str());
    }
    if (nAngle == 0) {
      // The next line lies one pitch away, across the reading direction. At angle 0 with a pitch
      // of 130, lines starting at y 1000 continue at 870 and 740.
      y -= nPitch;
      x = attr.x;
    } else if (nAngle == 90) {
      x += nPitch;
      y = attr.y;
    } else if (nAngle == 180) {
      y += nPitch;
      x = attr.x;
    } else {
      // Angles other than 0, 90 and 180 take this step, which is the one for 270 degrees.
      x -= nPitch;
      y = attr.y;
    }
  }
  return 1;
}
