// The DXF reader: pairs, sections, blocks, entities, polylines with bulges and the layers made
// at the end.
#include "DxfImport.h"

#include "FileName.h"
#include "PlotNumber.h"
#include "res/InletResource.h"

#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/LenientNumber.h>
#include <corekit/NumberScan.h>
#include <corekit/RegularFile.h>
#include <corekit/TextLineFile.h>
#include <datainput/IDataInputPara.h>
#include <datainput/IImageInput.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Pi as the drawing's bulges take it, and its half and three halves.
constexpr double kPi = IMath::PI;
// Directions for BulgeCentre: a vertical chord points along one of these two, and adding kHalfPi
// to a chord's direction gives the normal on its left.
constexpr double kHalfPi = IMath::PI / 2.0;
constexpr double kThreeHalfPi = IMath::PI * 1.5;
// Board units, like the two below; the pen of entities that carry no width and of polylines whose
// width is below 1.
constexpr LONG kDefaultPen = 100;
constexpr LONG kPointRadius = 200;
constexpr LONG kDefaultTextHeight = 5000;
/// Angles beyond this many degrees are no drawing's.
constexpr double kMostDegrees = 1e9;

// Text that is no whole number from 0 to 99999 gives -1. No reader looks for -1, so such a pair is
// passed over and the pairs after it stay in step.
int GroupCode(const CString& text) {
  int nCode = -1;
  return CNumberScan::Int(text.GetString(), nCode, 0, 99999) == NUMBER_OK ? nCode : -1;
}

bool Has(const std::map<int, CString>& fields, int nCode) {
  return fields.count(nCode) != 0;
}

// An absent code and an empty value both come back empty; where the difference matters, ask Has
// first.
CString GroupValue(const std::map<int, CString>& fields, int nCode) {
  const auto it = fields.find(nCode);
  return it == fields.end() ? CString() : it->second;
}

// Compares after conversion to board units, so ends that differ in the file but land on the same
// unit count as closed.
bool SamePoint(const POINT& a, const POINT& b) {
  return a.x == b.x && a.y == b.y;
}

}  // namespace

IImportDXF* CreateIImportDXF() {
  return new CDxfImport;
}

CDxfImport::CDxfImport() = default;
CDxfImport::~CDxfImport() = default;

// The first three lines, trimmed and in upper case, must be exactly these; a file that opens with
// anything else, even a comment pair, is not claimed.
BOOL CDxfImport::Identify(const char* pszFileName, IProgressBar*) {
  CTextLineFile lines;
  if (!pszFileName || !lines.Open(pszFileName)) return FALSE;
  static const char* const kOpening[] = {"0", "SECTION", "2"};
  for (const char* pszExpected : kOpening) {
    CString line;
    if (!lines.ReadLine(line)) return FALSE;
    line.Trim();
    line.MakeUpper();
    if (line != pszExpected) return FALSE;
  }
  return TRUE;
}

// Returns 0 when the file was read, 1 for a null argument or a file that cannot be opened, and 2
// when an overlong line cut the reading. Nothing of the previous import is touched until the new
// file is open.
int CDxfImport::Import(const char* pszFileName, int nUnit, IDataInputPara* pPara) {
  auto pLines = std::make_unique<CTextLineFile>();
  if (!pszFileName || !pPara) return 1;
  if (!pLines->Open(pszFileName)) {
    LogRefusedFile(*pLines, pszFileName, pPara);
    return 1;
  }
  Reset();
  m_pLines = std::move(pLines);
  m_pPara = pPara;
  const CString sPath(pszFileName);
  m_sFileName = ReaderFileName(sPath);
  // Factor from file numbers to board units: unit 1 is millimetres, 2 is mils, and every other
  // value is taken as inches. Board applies it to each length, so it must be set before
  // ReadSections.
  m_fScale = nUnit == 1 ? UNITS_PER_MM : nUnit == 2 ? UNITS_PER_MIL : UNITS_PER_INCH;
  // One progress step per hundredth of the file: 50,000 bytes give a step about every 500. Below
  // 100 bytes the chunk is 0 and every pair steps.
  m_nChunk = static_cast<ULONGLONG>(m_pLines->GetLength()) / 100;
  m_pPara->SetPos(0);
  m_pPara->SetBarText(InletString(IDS_DXF_IMPORTING) + m_sFileName);
  ReadSections();
  // To ReadPair an overlong line looks like the end of the file, so the cause is asked for here,
  // before any layer is made.
  if (m_pLines->IsLineTooLong()) return RefuseCutFile();
  // A file cut between two sections reads as whole: the missing end says it may be cut. One that
  // holds nothing is named as empty: nothing was cut from it.
  if (!m_bEofSeen)
    m_messages.push_back(m_bAnyText ? CTextLineFile::NoEndCodeMessage(m_sFileName, "EOF")
                                    : EmptyFileMessage(m_sFileName));
  MakeLayers(pszFileName);
  m_pLines.reset();
  return 0;
}

// Collect takes the row from m_pLines, so the file may be closed only after it.
int CDxfImport::RefuseCutFile() {
  // A file cut by a line past the line bound is refused whole: none of its layers is made, and
  // its messages go to the import's own log.
  Collect(CTextLineFile::TooLongText());
  for (const CString& message : m_messages) m_pPara->InputErrorLog(message.GetString());
  m_pLines.reset();
  return 2;
}

// The object can import again, so whatever belongs to the last file goes. A kept m_pCurrentImage
// or pad code would send drawings to an image of the earlier import.
void CDxfImport::Reset() {
  m_bPushedBack = m_bEnded = m_bPolyOpen = m_bEofSeen = m_bAnyText = false;
  m_sCurrentLayer.Empty();
  m_pCurrentImage = nullptr;
  m_layerNames.clear();
  m_layerImages.clear();
  m_polyPoints.clear();
  m_polyBulges.clear();
  m_sPolyLayer.Empty();
  m_nPolyWidth = 0;
  m_nPolyFlags = 0;
  m_reportedTypes.clear();
  m_messages.clear();
  m_nCounted = 0;
  m_blocks.clear();
  m_padCodes.clear();
}

// Gives the next code and value, the pushed back pair first. The end is sticky: once a line is
// missing, every later call fails, and a code without its value line is dropped.
bool CDxfImport::ReadPair(Pair& pair) {
  if (m_bPushedBack) {
    m_bPushedBack = false;
    pair = m_pushed;
    return true;
  }
  CString code, value;
  if (m_bEnded || !ReadTextLine(code) || !ReadTextLine(value)) {
    m_bEnded = true;
    return false;
  }
  // The 4 stands for the two line ends of two characters each. At most one step is made per pair;
  // what a long pair leaves over is worked off by the pairs after it.
  m_nCounted += static_cast<ULONGLONG>(code.GetLength() + value.GetLength()) + 4;
  if (m_nCounted > m_nChunk) {
    m_nCounted -= m_nChunk;
    m_pPara->StepIt();
  }
  pair.nCode = GroupCode(code);
  pair.sValue = value.Trim();
  return true;
}

// m_bAnyText lets Import tell a file of nothing but blanks from one that lost its end.
bool CDxfImport::ReadTextLine(CString& line) {
  if (!m_pLines->ReadLine(line)) return false;
  m_bAnyText = m_bAnyText || std::string_view(line.GetString()).find_first_not_of(" \t\v\f") != std::string_view::npos;
  return true;
}

// There is one slot, so a second push before the next ReadPair would overwrite the first. The
// file's line number does not go back with the pair, which is why ReadFields notes a line for each
// field.
void CDxfImport::PushBack(const Pair& pair) {
  m_pushed = pair;
  m_bPushedBack = true;
}

// The inner loop ends at ENDSEC, which ReadEntities and ReadBlocks push back for it. EOF is
// noticed only between sections. INSERT looks up the blocks read so far, so BLOCKS has to precede
// ENTITIES in the file, as the format orders them.
void CDxfImport::ReadSections() {
  Pair pair;
  while (ReadPair(pair)) {
    m_bEofSeen = m_bEofSeen || (pair.nCode == 0 && pair.sValue == "EOF");
    if (pair.nCode != 0 || pair.sValue != "SECTION") continue;
    while (ReadPair(pair)) {
      if (pair.nCode == 0 && pair.sValue == "ENDSEC") break;
      if (pair.nCode == 2 && pair.sValue == "ENTITIES") ReadEntities();
      if (pair.nCode == 2 && pair.sValue == "BLOCKS") ReadBlocks();
    }
  }
}

// Each turn starts at a code 0 pair, which names an entity. ReadEntity must consume that entity's
// pairs and leave the next code 0 pair pushed back.
void CDxfImport::ReadEntities() {
  Pair pair;
  while (ReadPair(pair)) {
    if (pair.nCode != 0) continue;
    if (pair.sValue == "ENDSEC") {
      PushBack(pair);
      return;
    }
    ReadEntity(pair.sValue);
  }
}

// Collects the wanted codes up to the next code 0 pair, which is pushed back. A repeated code
// keeps its last value. An empty set just skips the entity. m_fieldLines is refilled on every
// call, so use Field before reading the next entity's fields.
std::map<int, CString> CDxfImport::ReadFields(const std::set<int>& wanted) {
  std::map<int, CString> fields;
  m_fieldLines.clear();
  Pair pair;
  while (ReadPair(pair)) {
    if (pair.nCode == 0) {
      PushBack(pair);
      break;
    }
    if (wanted.count(pair.nCode) == 0) continue;
    fields[pair.nCode] = pair.sValue;
    m_fieldLines[pair.nCode] = m_pLines->GetLine();
  }
  return fields;
}

// Every branch has to read its entity's fields, even when nothing is drawn, so that the loop in
// ReadEntities stands at the next entity.
void CDxfImport::ReadEntity(const CString& type) {
  if (type == "LINE") return ReadLine(ReadFields({8, 10, 20, 11, 21}));
  if (type == "CIRCLE") {
    const std::map<int, CString> fields = ReadFields({8, 10, 20, 40});
    BlockCircle circle;
    if (!ReadCircle(fields, circle)) return;
    IImageInput* pImage = LayerImage(GroupValue(fields, 8));
    POINT centre{circle.x, circle.y};
    // The same point as start and end makes a full circle. It lies one radius to the right of the
    // centre, and SatAdd keeps the sum from overflowing near the edge of the range.
    POINT start{SatAdd(circle.x, circle.nRadius), circle.y};
    pImage->AddArc(&centre, &start, &start, DefaultPen(pImage), 0, 1);
    return;
  }
  if (type == "ARC") return ReadArc(ReadFields({8, 10, 20, 40, 50, 51}));
  if (type == "POINT") return ReadPoint(ReadFields({8, 10, 20}));
  if (type == "TEXT") return ReadText(ReadFields({1, 8, 10, 20, 40, 50, 72, 73}));
  if (type == "LWPOLYLINE") return ReadLwPolyline();
  // Only the header is read here; VERTEX entities add the points and SEQEND draws. A new header
  // before SEQEND discards the points gathered so far.
  if (type == "POLYLINE") {
    const std::map<int, CString> fields = ReadFields({8, 40, 41, 70});
    m_sPolyLayer = GroupValue(fields, 8);
    m_nPolyWidth = 0;
    // Code 41 is applied after 40, so the end width wins when both are given: 40 with 5 and 41
    // with 0 leave 0, which DrawPolyline turns into the default pen.
    for (int nCode : {40, 41}) {
      if (Has(fields, nCode)) Board(GroupValue(fields, nCode), m_nPolyWidth);
    }
    m_nPolyFlags = TruncTo<int>(
        CLenientNumber::Real(GroupValue(fields, 70).GetString()));  // lenient: as drawing programs read DXF
    m_polyPoints.clear();
    m_polyBulges.clear();
    m_bPolyOpen = true;
    return;
  }
  // A coordinate out of range drops this vertex alone, and its neighbours are then joined
  // directly. Point and bulge are pushed together because DrawPolyline pairs them by index.
  if (type == "VERTEX") {
    const std::map<int, CString> fields = ReadFields({10, 20, 42});
    POINT point{0, 0};
    bool bGiven = false;
    if (!Field(fields, 10, point.x, bGiven) || !Field(fields, 20, point.y, bGiven)) return;
    if (!m_bPolyOpen) return;
    m_polyPoints.push_back(point);
    const CString sBulge = GroupValue(fields, 42);
    m_polyBulges.push_back(CLenientNumber::Real(sBulge.GetString()));  // lenient: as drawing programs read DXF
    return;
  }
  if (type == "SEQEND") {
    ReadFields({});
    FinishPolyline();
    return;
  }
  if (type == "INSERT") return ReadInsert(ReadFields({2, 8, 10, 20, 50}));
  // Each unknown type is named once per file. Collect runs before the fields are skipped, so the
  // row is that of the type's own line.
  if (m_reportedTypes.insert(type).second) Collect(InletString(IDS_DXF_UNKNOWN_ENTITY) + type);
  ReadFields({});
}

// On a value outside LONG it reports and returns false with nBoard untouched, so the caller's
// default survives. Without a line number the current row is named.
bool CDxfImport::Board(const CString& value, LONG& nBoard, int nLine) {
  const double fBoard = CLenientNumber::Real(value.GetString()) * m_fScale;  // lenient: as drawing programs read DXF
  if (!FitsLong(fBoard)) {
    CString message;
    message.Format(InletString(IDS_NUMBER_RANGE), value.GetString());
    Collect(message, nLine);
    return false;
  }
  nBoard = IMath::Long(fBoard);
  return true;
}

// An absent code is a success that leaves the caller's default; only a value out of range fails.
// bGiven tells the two successes apart and is never set back to false, so one flag may serve
// several codes.
bool CDxfImport::Field(const std::map<int, CString>& fields, int nCode, LONG& nBoard, bool& bGiven) {
  if (!Has(fields, nCode)) return true;
  bGiven = true;
  const auto line = m_fieldLines.find(nCode);
  return Board(GroupValue(fields, nCode), nBoard, line == m_fieldLines.end() ? m_pLines->GetLine() : line->second);
}

// A missing coordinate counts as 0. The layer is tested before LayerImage, which would otherwise
// create an image with an empty name.
void CDxfImport::ReadLine(const std::map<int, CString>& fields) {
  POINT from{0, 0}, to{0, 0};
  bool bGiven = false;
  if (!Field(fields, 10, from.x, bGiven) || !Field(fields, 20, from.y, bGiven) || !Field(fields, 11, to.x, bGiven) ||
      !Field(fields, 21, to.y, bGiven))
    return;
  const CString sLayer = GroupValue(fields, 8);
  if (sLayer.IsEmpty()) return;
  IImageInput* pImage = LayerImage(sLayer);
  pImage->AddLine(&from, &to, DefaultPen(pImage), 1);
}

// Unlike the other entities, a circle needs centre and radius all present; the three separate
// flags check that.
bool CDxfImport::ReadCircle(const std::map<int, CString>& fields, BlockCircle& circle) {
  bool bX = false, bY = false, bRadius = false;
  return Field(fields, 10, circle.x, bX) && Field(fields, 20, circle.y, bY) &&
         Field(fields, 40, circle.nRadius, bRadius) && bX && bY && bRadius;
}

// The format runs arcs counter-clockwise from code 50 to code 51, so the sweep must not be
// negative. A missing radius stays 0 and drops the arc.
void CDxfImport::ReadArc(const std::map<int, CString>& fields) {
  POINT centre{0, 0};
  LONG nRadius = 0;
  bool bGiven = false;
  if (!Field(fields, 10, centre.x, bGiven) || !Field(fields, 20, centre.y, bGiven) ||
      !Field(fields, 40, nRadius, bGiven))
    return;
  const CString sLayer = GroupValue(fields, 8);
  const CString sStart = GroupValue(fields, 50);
  const CString sEnd = GroupValue(fields, 51);
  double fStart = CLenientNumber::Real(sStart.GetString());  // lenient: as drawing programs read DXF
  double fEnd = CLenientNumber::Real(sEnd.GetString());      // lenient: as drawing programs read DXF
  if (nRadius <= 0 || sLayer.IsEmpty() || std::fabs(fStart) > kMostDegrees || std::fabs(fEnd) > kMostDegrees) return;
  // Adds or takes off one turn at most: -90 becomes 270 and 370 becomes 10.
  for (double* pAngle : {&fStart, &fEnd}) {
    if (*pAngle < 0.0)
      *pAngle += 360.0;
    else if (*pAngle >= 360.0)
      *pAngle -= 360.0;
  }
  double fSweep = fEnd - fStart;
  // An arc across zero degrees: from 350 to 10 the difference is -340, which becomes a sweep of
  // 20.
  if (fSweep < 0.0) fSweep += 360.0;
  IImageInput* pImage = LayerImage(sLayer);
  pImage->AddArc(&centre, nRadius, static_cast<float>(fStart), static_cast<float>(fSweep), DefaultPen(pImage), 1);
}

// A point has no extent, so it is drawn as a small circle of kPointRadius around it.
void CDxfImport::ReadPoint(const std::map<int, CString>& fields) {
  POINT centre{0, 0};
  bool bGiven = false;
  if (!Field(fields, 10, centre.x, bGiven) || !Field(fields, 20, centre.y, bGiven)) return;
  const CString sLayer = GroupValue(fields, 8);
  if (sLayer.IsEmpty()) return;
  IImageInput* pImage = LayerImage(sLayer);
  POINT start{SatAdd(centre.x, kPointRadius), centre.y};
  pImage->AddArc(&centre, &start, &start, DefaultPen(pImage), 0, 1);
}

void CDxfImport::ReadText(const std::map<int, CString>& fields) {
  POINT pos{0, 0};
  // Stays in force when code 40 is absent; a height out of range drops the text instead.
  LONG nHeight = kDefaultTextHeight;
  bool bGiven = false;
  if (!Field(fields, 10, pos.x, bGiven) || !Field(fields, 20, pos.y, bGiven) || !Field(fields, 40, nHeight, bGiven))
    return;
  const CString sLayer = GroupValue(fields, 8);
  if (sLayer.IsEmpty()) return;
  const int nHorizontal =
      TruncTo<int>(CLenientNumber::Real(GroupValue(fields, 72).GetString()));  // lenient: as drawing programs read DXF
  const int nVertical =
      TruncTo<int>(CLenientNumber::Real(GroupValue(fields, 73).GetString()));  // lenient: as drawing programs read DXF
  // Whole degrees only: 45.9 becomes 45.
  const int nRotation =
      TruncTo<int>(CLenientNumber::Real(GroupValue(fields, 50).GetString()));  // lenient: as drawing programs read DXF
  // Code 72 also has the values 3 to 5 for aligned, middle and fit; these go with centred. For
  // code 73, baseline (0) and bottom (1) both give 0.
  const UINT nHAlign = nHorizontal == 0 ? 0 : nHorizontal == 2 ? 2 : 1;
  const UINT nVAlign = nVertical == 2 ? 1 : nVertical == 3 ? 2 : 0;
  IImageInput* pImage = LayerImage(sLayer);
  pImage->AddText(GroupValue(fields, 1).GetString(), &pos, nHeight, nHeight / 10, nRotation, 0, nHAlign, nVAlign, 1);
}

// Reads the pairs itself, since codes 10, 20 and 42 repeat for each vertex and ReadFields would
// keep only the last. A coordinate or width out of range drops the whole polyline.
void CDxfImport::ReadLwPolyline() {
  std::vector<POINT> points;
  std::vector<double> bulges;
  CString sLayer;
  LONG nWidth = 0;
  bool bClosed = false, bVertex = false, bBad = false;
  POINT vertex{0, 0};
  double fBulge = 0.0;
  Pair pair;
  while (ReadPair(pair)) {
    if (pair.nCode == 0) {
      PushBack(pair);
      break;
    }
    switch (pair.nCode) {
      case 10:
        // Code 10 opens a vertex, so the one before it is complete only now; the last is pushed
        // after the loop. The bulge returns to 0 so that it does not carry over to a vertex
        // without code 42.
        if (bVertex) {
          points.push_back(vertex);
          bulges.push_back(fBulge);
          fBulge = 0.0;
        }
        bVertex = true;
        // Board stands first in the condition so that it still runs, and reports, after an earlier
        // bad value.
        bBad = !Board(pair.sValue, vertex.x) || bBad;
        break;
      case 20: bBad = !Board(pair.sValue, vertex.y) || bBad; break;
      case 8: sLayer = pair.sValue; break;
      case 70:
        bClosed = (TruncTo<int>(CLenientNumber::Real(pair.sValue.GetString())) & 1) !=
                  0;  // lenient: as drawing programs read DXF
        break;
      case 42: fBulge = CLenientNumber::Real(pair.sValue.GetString()); break;  // lenient: as drawing programs read DXF
      case 41:
        // Code 41 counts only while no other width is set; 40 and 43 always overwrite.
        if (nWidth == 0) bBad = !Board(pair.sValue, nWidth) || bBad;
        break;
      case 40:
      case 43: bBad = !Board(pair.sValue, nWidth) || bBad; break;
      default: break;
    }
  }
  if (bVertex) {
    points.push_back(vertex);
    bulges.push_back(fBulge);
  }
  if (bBad || points.size() < 2 || sLayer.IsEmpty()) return;
  // Closing adds the first point again. Four vertices become five points and four segments, and
  // the closing one uses the fourth vertex's own bulge; the added 0 only keeps both lists equally
  // long.
  if (bClosed && !SamePoint(points.front(), points.back())) {
    points.push_back(points.front());
    bulges.push_back(0.0);
  }
  DrawPolyline(sLayer, nWidth, points, bulges);
}

// Closes and draws as ReadLwPolyline does. The state is cleared in any case, so a stray SEQEND
// draws nothing and later vertices are ignored until the next header.
void CDxfImport::FinishPolyline() {
  if (m_bPolyOpen && !m_polyPoints.empty() && !m_sPolyLayer.IsEmpty()) {
    if ((m_nPolyFlags & 1) != 0 && !SamePoint(m_polyPoints.front(), m_polyPoints.back())) {
      m_polyPoints.push_back(m_polyPoints.front());
      m_polyBulges.push_back(0.0);
    }
    DrawPolyline(m_sPolyLayer, m_nPolyWidth, m_polyPoints, m_polyBulges);
  }
  m_bPolyOpen = false;
  m_polyPoints.clear();
  m_polyBulges.clear();
  m_sPolyLayer.Empty();
  m_nPolyWidth = 0;
  m_nPolyFlags = 0;
}

// The bulge is the arc's height over half the chord, and must not be 0 here. From (0,0) to (200,0)
// with 0.5: half is 100, height 50, radius (2500 + 10000) / 100 = 125, offset 125 - 50 = 75, so
// the centre is (100,75). Above a bulge of 1 the offset turns negative and the centre changes
// sides.
bool CDxfImport::BulgeCentre(POINT p, POINT q, double fBulge, POINT& centre) {
  // A negative bulge is the same arc run from the other end, so swapping the ends gives the same
  // centre. The caller's points are copies and keep their order.
  if (fBulge < 0.0) {
    std::swap(p, q);
    fBulge = -fBulge;
  }
  const double fDistance = IMath::CalDispDouble(&p, &q);
  if (fDistance == 0.0) {
    centre = p;
    return true;
  }
  const double fHalf = fDistance / 2.0;
  const double fHeight = fHalf * fBulge;
  double fAngle = 0.0;
  // A vertical chord would divide by zero below.
  if (q.x == p.x) {
    fAngle = q.y > p.y ? kHalfPi : kThreeHalfPi;
  } else {
    // The differences are taken in 64 bits because two LONG coordinates can lie further apart than
    // a LONG holds. atan covers only the right half plane, hence the half turn for a chord to the
    // left: for (-100,100) it gives -45 degrees, corrected to 135.
    fAngle = std::atan(static_cast<double>(static_cast<int64_t>(q.y) - p.y) / (static_cast<int64_t>(q.x) - p.x));
    if (q.x < p.x) fAngle += kPi;
  }
  const double fMidX = p.x + fHalf * std::cos(fAngle);
  const double fMidY = p.y + fHalf * std::sin(fAngle);
  const double fOffset = (fHeight * fHeight + fHalf * fHalf) / (2.0 * fHeight) - fHeight;
  const double fCentreX = IMath::Long(fMidX) + fOffset * std::cos(fAngle + kHalfPi);
  const double fCentreY = IMath::Long(fMidY) + fOffset * std::sin(fAngle + kHalfPi);
  // A very flat arc has its centre far away: half a chord of 100 with a bulge of 1e-9 puts it
  // about 5e10 units off, beyond LONG.
  if (!FitsLong(fCentreX) || !FitsLong(fCentreY)) return false;
  centre = {IMath::Long(fCentreX), IMath::Long(fCentreY)};
  return true;
}

// One round pen serves the whole polyline. bulges[i] belongs to the segment from point i to point
// i + 1, so that list may be at most one shorter than the points.
void CDxfImport::DrawPolyline(const CString& sLayer, LONG nWidth, const std::vector<POINT>& points,
                              const std::vector<double>& bulges) {
  IImageInput* pImage = LayerImage(sLayer);
  const int nDCode = pImage->ApertureDefine_Circle(nWidth < 1 ? kDefaultPen : nWidth, -1);
  for (size_t i = 1; i < points.size(); ++i) {
    POINT from = points[i - 1], to = points[i];
    const double fBulge = bulges[i - 1];
    POINT centre{0, 0};
    if (fBulge == 0.0) {
      pImage->AddLine(&from, &to, nDCode, 1);
    } else if (BulgeCentre(from, to, fBulge, centre)) {
      // A negative bulge runs clockwise from the first point to the second.
      pImage->AddArc(&centre, &from, &to, nDCode, fBulge < 0.0 ? 1 : 0, 1);
    } else {
      // The centre does not fit, and an arc that flat is close to its chord, so the straight line
      // stands in for it.
      Collect(InletString(IDS_DXF_FLAT_BULGE));
      pImage->AddLine(&from, &to, nDCode, 1);
    }
  }
}

// Only blocks that BlockPad can turn into a round pad are drawn; for others nothing is added,
// though the layer's image exists by then.
void CDxfImport::ReadInsert(const std::map<int, CString>& fields) {
  POINT pos{0, 0};
  bool bGiven = false;
  if (!Field(fields, 10, pos.x, bGiven) || !Field(fields, 20, pos.y, bGiven)) return;
  const CString sLayer = GroupValue(fields, 8);
  const CString sBlock = GroupValue(fields, 2);
  if (sLayer.IsEmpty() || sBlock.IsEmpty()) return;
  IImageInput* pImage = LayerImage(sLayer);
  const int nDCode = BlockPad(sLayer, sBlock, pImage);
  if (nDCode != -1) pImage->AddPad(&pos, nDCode, 1);
}

// The cache key includes the layer because the pad is defined in that layer's image. Misses are
// kept as -1 too, so the block list is searched once per pair of names.
int CDxfImport::BlockPad(const CString& sLayer, const CString& sBlock, IImageInput* pImage) {
  const auto key = std::make_pair(std::string(sLayer.GetString()), std::string(sBlock.GetString()));
  const auto cached = m_padCodes.find(key);
  if (cached != m_padCodes.end()) return cached->second;
  const Block* pFound = nullptr;
  // A block on the insert's own layer goes before one on layer 0; within a layer the first one
  // read wins.
  for (const CString& sWanted : {sLayer, CString("0")}) {
    for (const Block& block : m_blocks) {
      if (!pFound && block.sName == sBlock && block.sLayer == sWanted) pFound = &block;
    }
  }
  int nDCode = -1;
  // Only a single circle centred on the block's base point at the origin can be a pad placed at
  // the insert position. The aperture takes a diameter: radius 300 gives 600.
  if (pFound && pFound->circles.size() == 1 && pFound->nBaseX == 0 && pFound->nBaseY == 0 &&
      pFound->circles[0].x == 0 && pFound->circles[0].y == 0)
    nDCode = pImage->ApertureDefine_Circle(SatAdd(pFound->circles[0].nRadius, pFound->circles[0].nRadius), -1);
  m_padCodes[key] = nDCode;
  return nDCode;
}

void CDxfImport::ReadBlocks() {
  Pair pair;
  while (ReadPair(pair)) {
    if (pair.nCode != 0) continue;
    if (pair.sValue == "ENDSEC") {
      PushBack(pair);
      return;
    }
    if (pair.sValue == "BLOCK") ReadBlock();
  }
}

// A circle's fields are consumed by ReadFields, so its layer and centre do not overwrite the
// block's own. ENDSEC is pushed back so that ReadBlocks ends as well.
void CDxfImport::ReadBlock() {
  Block block;
  Pair pair;
  while (ReadPair(pair)) {
    if (pair.nCode == 0 && (pair.sValue == "ENDBLK" || pair.sValue == "ENDSEC")) {
      if (pair.sValue == "ENDSEC") PushBack(pair);
      break;
    }
    if (pair.nCode == 2) block.sName = pair.sValue;
    if (pair.nCode == 8) block.sLayer = pair.sValue;
    if (pair.nCode == 10) Board(pair.sValue, block.nBaseX);
    if (pair.nCode == 20) Board(pair.sValue, block.nBaseY);
    BlockCircle circle;
    if (pair.nCode == 0 && pair.sValue == "CIRCLE" && ReadCircle(ReadFields({8, 10, 20, 40}), circle))
      block.circles.push_back(circle);
  }
  // Without a name or a circle BlockPad could never use the block, so it is not kept.
  if (!block.sName.IsEmpty() && !block.circles.empty()) m_blocks.push_back(std::move(block));
}

// Names and images are parallel lists with the same index. Entities of one layer often follow each
// other, so the last layer is tried first; its name and image must change together.
IImageInput* CDxfImport::LayerImage(const CString& sLayer) {
  if (m_pCurrentImage && sLayer == m_sCurrentLayer) return m_pCurrentImage;
  for (size_t i = m_layerNames.size(); i-- > 0;) {
    if (m_layerNames[i] == sLayer) {
      m_sCurrentLayer = sLayer;
      return m_pCurrentImage = m_layerImages[i];
    }
  }
  m_pCurrentImage = m_pPara->CreateIImageInput(nullptr);
  m_sCurrentLayer = sLayer;
  m_layerNames.push_back(sLayer);
  m_layerImages.push_back(m_pCurrentImage);
  return m_pCurrentImage;
}

int CDxfImport::DefaultPen(IImageInput* pImage) {
  return pImage->ApertureDefine_Circle(kDefaultPen, -1);
}

// Messages wait in m_messages because no image may exist yet to log them to. Unless a line is
// passed, the row comes from m_pLines, which must still be open.
void CDxfImport::Collect(const CString& text, int nLine) {
  CString message;
  message.Format("[%d]: ", nLine < 0 ? m_pLines->GetLine() : nLine);
  m_messages.push_back(m_sFileName + message + text);
}

// The messages go to the image used last. When no entity made one, an image is created to carry
// them and becomes a layer under the full file name; the loop at the end then has nothing to do.
void CDxfImport::MakeLayers(const CString& sPath) {
  CString path = sPath;
  const bool bMadeHere = m_pCurrentImage == nullptr;
  if (bMadeHere) m_pCurrentImage = m_pPara->CreateIImageInput(nullptr);
  for (const CString& message : m_messages) m_pCurrentImage->InputErrorLog(message.GetString());
  if (bMadeHere) {
    CString name = m_sFileName;
    m_pPara->CreateLayer(m_pCurrentImage, name, path, -1, 1, CString(), CString());
  }
  CString base = m_sFileName;
  // The extension is compared in upper case on a copy, so the base keeps its spelling: board.dxf
  // with layer TOP becomes board_TOP.
  if (base.GetLength() >= 4 && base.Right(4).MakeUpper() == ".DXF") base = base.Left(base.GetLength() - 4);
  for (size_t i = 0; i < m_layerNames.size(); ++i) {
    CString name = base + "_" + m_layerNames[i];
    m_pPara->CreateLayer(m_layerImages[i], name, path, -1, 1, CString(), CString());
  }
}
