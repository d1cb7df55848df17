// Fire 9xxx files on the Gerber reader object: the statement loop's Fire branch, the header
// items hidden behind "G04", and the aperture descriptions built from circles, rectangles,
// squares, lines, bands and polygons.
#include "GerberFire.h"

#include "reader/ExtentProbe.h"
#include "reader/Geometry.h"

#include <common/Saturate.h>
#include <corekit/LenientNumber.h>
#include <corekit/NumberScan.h>
#include <datainput/IImageInput.h>
#include <common/BoardUnits.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

/// While probing, the sixth header item takes the file and the eleventh data block refuses it.
constexpr int kFireItemsToTake = 6;
constexpr int kFireDataBlocksToRefuse = 11;
constexpr int kFirstFileCode = 10;

// Whether every value field of an element line is a number: the fields after the kind, an X or Y
// field after its letter, "STR" between polygon points.
bool FireNumbersScan(const std::vector<CString>& fields) {
  // Starts at 1 because field 0 is the kind. A letter is dropped before the scan, so "X10" is
  // checked as "10".
  for (size_t i = 1; i < fields.size(); ++i) {
    const CString& field = fields[i];
    if (field == "STR") continue;
    const bool bLetter = !field.IsEmpty() && (field[0] == 'X' || field[0] == 'Y');
    double fValue = 0.0;
    if (CNumberScan::Double((bLetter ? field.Mid(1) : field).GetString(), fValue) != NUMBER_OK) return false;
  }
  return true;
}

// The fields of an element line: cut at commas and trimmed; a trailing comma adds nothing.
std::vector<CString> SplitFireFields(const CString& line) {
  // The result holds at least one field, even for an empty line, so callers may read fields[0].
  // "CIR,50," gives "CIR" and "50", while "REC,,50" keeps its empty middle field.
  std::vector<CString> fields;
  int nStart = 0;
  for (;;) {
    const int nComma = line.Find(',', nStart);
    CString field = nComma < 0 ? line.Mid(nStart) : line.Mid(nStart, nComma - nStart);
    field.Trim();
    if (nComma < 0) {
      if (!field.IsEmpty() || fields.empty()) fields.push_back(field);
      return fields;
    }
    fields.push_back(field);
    nStart = nComma + 1;
  }
}

// Accepts plain digits only: an empty text, a sign, a blank or a decimal point fails.
bool IsIntText(const CString& text) {
  if (text.IsEmpty()) return false;
  for (int i = 0; i < text.GetLength(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}
}  // namespace

// The caller gets the interface, not the reader behind it, and ends both through Release(), which
// forwards to the reader's own delete. Null means the reader could not be allocated.
IImportFire9XXX* CreateIImportFire9XXX() {
  CGerberImport* pReader = new (std::nothrow) CGerberImport;
  return pReader ? pReader->AsFire9XXX() : nullptr;
}

// Built on the first call and kept by the reader, so later calls return the same pointer and it
// dies with the reader.
IImportFire9XXX* CGerberImport::AsFire9XXX() {
  if (!m_pFire9XXX) {
    m_pFire9XXX = std::make_unique<CFire9XXX>(*this);
  }
  return m_pFire9XXX.get();
}

// Runs the shared ReadFile loop with m_bFire set, which sends each statement to
// ExecuteFireStatement and makes FinishRead refuse a probe that reaches the end of the file. The
// pending description and the counters are cleared first, since they would otherwise carry over
// from an earlier read.
int CGerberImport::ReadFireFile(const char* pszFileName, bool bProbing, IImageInput* pImage) {
  m_bFire = true;
  m_sFirePending.Empty();
  m_firePendingLines.clear();
  m_nFireItems = 0;
  m_nFireDataBlocks = 0;
  const int nResult = ReadFile(pszFileName, false, bProbing, pImage);
  // Cleared on success and failure alike, so that a later plain Gerber read on the same object
  // does not take the Fire branch.
  m_bFire = false;
  // A description still open when the import ends never saw its closing '.', so its aperture was
  // not defined; the log names it, as in "A10:".
  if (nResult == 0 && !bProbing && !m_sFirePending.IsEmpty()) {
    LogStatementError(m_sFirePending + ":");
  }
  return nResult;
}

int CGerberImport::IdentifyFire(const char* pszFileName, _FILE_FORMAT_INFO* pFormat, IProgressBar* pProgress) {
  m_nMaxDigits = 0;
  m_nZeroModeSettled = 1;
  ExtentProbe probe(pProgress);
  // A probe gives 0 only when enough header items were accepted; running out of statements gives
  // 2. The caller's format is written on success alone.
  if (ReadFireFile(pszFileName, true, &probe) != 0) {
    return 0;
  }
  *pFormat = m_format;
  return 1;
}

// Returns -1 to go on with the next statement, 0 to end the read as taken and 2 to refuse the
// file; ReadStatements stops at any value from 0 up.
int CGerberImport::ExecuteFireStatement(CString statement) {
  if (statement[0] == m_cTerminator) {
    statement = statement.Mid(1);
    if (statement.IsEmpty()) return -1;
  }
  const bool bBehindComment = statement.Left(3) == "G04";
  // "G04%MODE=ABS.%*" continues as "%MODE=ABS.%*". A G04 without '%' right behind it is an
  // ordinary comment and is skipped.
  if (bBehindComment) {
    statement = statement.Mid(3);
    if (statement.IsEmpty() || statement[0] != '%') return -1;
  }
  // M words need no work here: the statement loop has already noted the end code before calling.
  if (statement[0] == 'M') return -1;
  if (statement[0] != '%') {
    // A probe counts data blocks without executing them, so their moves never reach the image.
    if (m_bProbing) return ++m_nFireDataBlocks >= kFireDataBlocksToRefuse ? 2 : -1;
    if (ExecuteDataBlock(statement)) {
      ++m_nRecognisedCount;
      return -1;
    }
    // Outside a probe RejectStatement logs and returns true, so a bad data block does not end the
    // import.
    return RejectStatement(statement) ? -1 : 2;
  }
  // A plain % block belongs to extended Gerber, not to a Fire header.
  if (m_bProbing && !bBehindComment) return 2;
  if (statement[statement.GetLength() - 1] == m_cTerminator) statement = statement.Left(statement.GetLength() - 1);
  const int nLength = statement.GetLength();
  if (nLength < 2 || statement[nLength - 1] != '%') return RejectStatement(statement) ? -1 : 2;
  // Blocks opening with "%@" are passed over without an error and without counting as a header
  // item.
  if (nLength > 2 && statement[1] == '@') return -1;

  bool bAccepted = false;
  // While a description is open, a block longer than five characters is its next line. The
  // character before the closing '%' is cut off and decides: "%CIR,50;%" stores "CIR,50" and waits
  // for more, "%CIR,50.%" stores the same text and defines the aperture.
  if (!m_sFirePending.IsEmpty() && nLength > 5) {
    const int nFrom = statement[2] == '+' ? 2 : 1;
    m_firePendingLines.push_back(statement.Mid(nFrom, nLength - 2 - nFrom));
    if (statement[nLength - 2] != '.') return -1;
    bAccepted = DefineFireAperture(m_sFirePending, m_firePendingLines);
    m_sFirePending.Empty();
    m_firePendingLines.clear();
  } else if (const CString body = statement.Mid(1, nLength - 2); body.Find(':') >= 0) {
    // The colon is tested before '=', so a body holding both is an aperture. "A10:" and
    // "A10:CIR,50;" open a description that later blocks continue; "A10:CIR,50" is complete and
    // defined at once.
    const int nColon = body.Find(':');
    CString rest = body.Mid(nColon + 1);
    rest.TrimLeft();
    if (rest.IsEmpty() || rest[rest.GetLength() - 1] == ';') {
      m_sFirePending = body.Left(nColon);
      m_firePendingLines.clear();
      if (!rest.IsEmpty()) m_firePendingLines.push_back(rest.Left(rest.GetLength() - 1));
      return -1;
    }
    bAccepted = DefineFireAperture(body.Left(nColon), {rest});
  } else if (const int nEquals = body.Find('='); nEquals >= 0) {
    // nEquals counts within the body, one behind the statement, hence the +2. For "%FORM=2.3.%"
    // the length is 11 and nEquals is 4, so three characters from index 6 give "2.3", without the
    // final '.'. The max keeps "%MODE=%" from asking for a negative length.
    bAccepted = SetFireHeaderValue(body.Left(nEquals), statement.Mid(nEquals + 2, std::max(0, nLength - 4 - nEquals)));
  } else {
    bAccepted = ReadFireMarker(body);
  }
  if (!bAccepted) return RejectStatement(statement) ? -1 : 2;
  ++m_nRecognisedCount;
  // The item counter moves only while probing, and an import never ends here. An aperture spread
  // over several blocks counts once, when its last line arrives.
  return m_bProbing && ++m_nFireItems >= kFireItemsToTake ? 0 : -1;
}

bool CGerberImport::SetFireHeaderValue(const CString& key, const CString& value) {
  const char cFirst = value.IsEmpty() ? '\0' : value[0];
  if (key == "MODE") {
    // Anything but a leading 'A', an empty value included, selects incremental coordinates.
    m_format.bAbs = cFirst == 'A' ? 1 : 0;
  } else if (key == "UNIT") {
    m_format.nUnit = cFirst == 'I' ? 0 : 1;
  } else if (key == "ZERO") {
    // The scale of the digits follows the zero mode whichever of ZERO and FORM comes first.
    m_format.nZeroMode = cFirst == 'L' ? 0 : cFirst == 'T' ? 1 : 2;
    m_fDigitScale = m_format.nZeroMode == 0 ? std::pow(0.1, m_format.nDecimal) : 1.0;
  } else if (key == "FORM") {
    // One digit, any single character, one digit: "2.3" means two integer and three decimal
    // places.
    if (value.GetLength() != 3 || !IsIntText(value.Left(1)) || !IsIntText(value.Right(1))) return false;
    m_format.nIntegar = value[0] - '0';
    m_format.nDecimal = value[2] - '0';
    m_fDigitScale = m_format.nZeroMode == 0 ? std::pow(0.1, m_format.nDecimal) : 1.0;
    // Aperture values are divided by the Fire scale: with implied decimals that divisor is the
    // inverse of the digit scale (2.3: values in thousandths).
    m_fFireScale = 1.0 / m_fDigitScale;
  } else {
    // Other four-letter keys are accepted without effect, so they still count as header items;
    // keys of another length are rejected.
    return key.GetLength() == 4;
  }
  return true;
}

bool CGerberImport::ReadFireMarker(const CString& text) {
  if (text == "PAR." || text == "EOP." || text == "EOA.") return true;
  if (text.Left(4) != "APR,") return false;
  double fScale = 0.0;
  // Zero is refused because aperture values are divided by this scale.
  if (CNumberScan::Double(text.Mid(4).GetString(), fScale) != NUMBER_OK || fScale == 0.0) return false;
  m_fFireScale = fScale;
  return true;
}

bool CGerberImport::DefineFireAperture(CString name, const std::vector<CString>& lines) {
  name.Trim();
  int nFileCode = 0;
  // The name is 'A' followed by one to five digits, once blanks are trimmed.
  if (name.GetLength() < 2 || name[0] != 'A' || !IsIntText(name.Mid(1)) || name.GetLength() > 6) return false;
  if (CNumberScan::Int(name.Mid(1).GetString(), nFileCode, kFirstFileCode) != NUMBER_OK) return false;
  // Fire aperture values are inches once divided by the aperture scale.
  const int nUnit = m_format.nUnit;
  // Overrides the file's UNIT for the conversions below. Each return after this point must put
  // nUnit back, or later coordinates would be read in the wrong unit.
  m_format.nUnit = static_cast<int32_t>(kUnitInch);
  bool bAccepted = false;
  FireElement element;
  if (lines.size() == 1) {
    bAccepted = ParseFireElement(lines[0], element);
    // The kind test matters besides the zero place: a line or band stores its second end point
    // there, which may lie at the origin too.
    const bool bStandard = element.fPlaceX == 0.0 && element.fPlaceY == 0.0 && element.nKind <= FireElement::kObround;
    if (!bAccepted || bStandard) {
      bAccepted = bAccepted && DefineStandardAperture(element.nKind, nFileCode, element.values);
      m_format.nUnit = nUnit;
      return bAccepted;
    }
  }
  // Keeps the file's number if it is free, otherwise takes the next free one; -1 means none is
  // left.
  const int nImageCode = ImageCodeFor(nFileCode);
  bool bBegun = false;
  for (const CString& line : lines) {
    if (!ParseFireElement(line, element)) {
      // In a longer description a bad line is logged and left out, and the remaining elements are
      // still drawn.
      LogStatementError(line);
      continue;
    }
    // The macro is begun at the first element that parses, so Begin and End stay paired and a
    // description without a usable line creates nothing.
    if (!bBegun && nImageCode >= 0) {
      CString macroName;
      macroName.Format("custom%d", nImageCode);
      m_pImage->MacroApertureDefine_Begin(macroName, nImageCode);
      bBegun = true;
    }
    if (bBegun) RenderFireElement(element);
  }
  if (bBegun) {
    m_pImage->MacroApertureDefine_End();
    MapAperture(nFileCode, nImageCode);
  }
  m_format.nUnit = nUnit;
  // Bad lines of a longer description were already logged one by one, so it is not rejected again
  // as a whole.
  return lines.size() > 1 || bBegun;
}

bool CGerberImport::ParseFireElement(const CString& line, FireElement& element) const {
  const std::vector<CString> fields = SplitFireFields(line);
  const size_t n = fields.size();
  // Must come before the lenient conversion below, which would turn unreadable text into 0.
  if (!FireNumbersScan(fields)) return false;
  const auto value = [this](const CString& text) {
    const double f = CLenientNumber::RealOr(text.GetString(), 0.0);  // lenient: FireNumbersScan took each whole
    // With a scale of 1000 the field "50" becomes 0.05 inch.
    return m_fFireScale != 0.0 ? f / m_fFireScale : f;
  };
  // A point: an X field and a Y field, each with a value after its letter.
  const auto point = [&](size_t i, double& x, double& y) {
    // Reads field i + 1 as well, so callers check the field count first.
    if (fields[i].GetLength() < 2 || fields[i][0] != 'X' || fields[i + 1].GetLength() < 2 || fields[i + 1][0] != 'Y')
      return false;
    x = value(fields[i].Mid(1));
    y = value(fields[i + 1].Mid(1));
    return true;
  };
  element = FireElement{};
  const CString& kind = fields[0];
  if ((kind == "CIR" || kind == "SQR") && n >= 2) {
    element.nKind = kind == "CIR" ? FireElement::kCircle : FireElement::kRect;
    element.values =
        kind == "CIR" ? std::vector<double>{value(fields[1])} : std::vector<double>{value(fields[1]), value(fields[1])};
    // A place is read only when exactly two fields follow the size; with another count the shape
    // stays at the origin.
    return n != 4 || point(2, element.fPlaceX, element.fPlaceY);
  }
  if (kind == "REC" && n >= 3) {
    element.nKind = FireElement::kRect;
    element.values = {value(fields[1]), value(fields[2])};
    return n != 5 || point(3, element.fPlaceX, element.fPlaceY);
  }
  if ((kind == "REL" || kind == "LNE") && n == 6) {
    const double w = value(fields[1]);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!point(2, x1, y1) || !point(4, x2, y2)) return false;
    // A REL segment centred on the origin and running along an axis is an obround. Width 0.02 from
    // Y-0.05 to Y0.05 gives 0.02 by 0.12, as the width adds half of itself at each end.
    if (kind == "REL" && x1 == 0.0 && x2 == 0.0 && y2 == -y1) {
      element.nKind = FireElement::kObround;
      element.values = {w, 2 * std::fabs(y1) + w};
    } else if (kind == "REL" && y1 == 0.0 && y2 == 0.0 && x2 == -x1) {
      element.nKind = FireElement::kObround;
      element.values = {2 * std::fabs(x1) + w, w};
    } else {
      element.nKind = kind == "REL" ? FireElement::kLine : FireElement::kBand;
      element.values = {w, x1, y1};
      element.fPlaceX = x2;
      element.fPlaceY = y2;
    }
    return true;
  }
  // Three points make nine fields: the kind, three X and Y pairs, and "STR" before the second and
  // third pair. Each further point adds three.
  if (kind == "POL" && n >= 9 && n % 3 == 0) {
    element.nKind = FireElement::kPolygon;
    for (size_t i = 1; i < n; i += 3) {
      if (i > 1 && fields[i - 1] != "STR") return false;
      element.values.push_back(value(fields[i].Mid(1)));
      element.values.push_back(value(fields[i + 1].Mid(1)));
    }
    return true;
  }
  return false;
}

// Draws one parsed element into the open macro, so it must run between MacroApertureDefine_Begin
// and MacroApertureDefine_End.
void CGerberImport::RenderFireElement(const FireElement& e) {
  const LONG nX = ToBoard(e.fPlaceX);
  const LONG nY = ToBoard(e.fPlaceY);
  switch (e.nKind) {
    case FireElement::kCircle: m_pImage->MacroApertureDefine_Circle(nX, nY, ToBoard(e.values[0]), 1); return;
    case FireElement::kRect:
      m_pImage->MacroApertureDefine_Rect(nX, nY, ToBoard(e.values[0]), ToBoard(e.values[1]), 1);
      return;
    // Drawn as a line as thick as the shorter side. For 20 by 120 the thickness is 20 and the line
    // runs from (0, -50) to (0, 50). The place is not used, as the parser leaves it at zero for
    // obrounds.
    case FireElement::kObround: {
      const LONG w = ToBoard(e.values[0]);
      const LONG h = ToBoard(e.values[1]);
      const LONG t = std::min(w, h);
      // Half the overhang, in 64 bits: a negative width makes it larger than the range.
      const LONG nHalfX = SatLong((static_cast<int64_t>(w) - t) / 2);
      const LONG nHalfY = SatLong((static_cast<int64_t>(h) - t) / 2);
      POINT from{-nHalfX, -nHalfY};
      POINT to{nHalfX, nHalfY};
      m_pImage->MacroApertureDefine_Line(&from, &to, t, 1);
      return;
    }
    case FireElement::kLine: {
      POINT from{nX, nY};
      POINT to{ToBoard(e.values[1]), ToBoard(e.values[2])};
      m_pImage->MacroApertureDefine_Line(&from, &to, ToBoard(e.values[0]), 1);
      return;
    }
    case FireElement::kBand: {
      // The band's normal, half its width long; exact for upright, level and empty segments.
      const double dx = e.values[1] - e.fPlaceX;
      const double dy = e.values[2] - e.fPlaceY;
      const double h = e.values[0] / 2;
      const double fLength = std::sqrt(dx * dx + dy * dy);
      // The starting normal also serves a segment of zero length, which avoids a division by zero.
      double nx = h;
      double ny = 0.0;
      if (dx == 0.0 && dy != 0.0) {
        nx = dy > 0 ? -h : h;
      } else if (dy == 0.0 && dx != 0.0) {
        nx = 0.0;
        ny = dx > 0 ? h : -h;
      } else if (fLength > 0.0) {
        // The segment turned a quarter and scaled to h: for dx 3, dy 4 and width 2, h is 1, the
        // length 5 and the normal (-0.8, 0.6).
        nx = -h * dy / fLength;
        ny = h * dx / fLength;
      }
      // The corners go round the outline, along one side and back along the other; another order
      // would make the edges cross.
      POINT corners[4] = {{ToBoard(e.fPlaceX + nx), ToBoard(e.fPlaceY + ny)},
                          {ToBoard(e.values[1] + nx), ToBoard(e.values[2] + ny)},
                          {ToBoard(e.values[1] - nx), ToBoard(e.values[2] - ny)},
                          {ToBoard(e.fPlaceX - nx), ToBoard(e.fPlaceY - ny)}};
      m_pImage->MacroApertureDefine_Poly(corners, 4, 1);
      return;
    }
    default: {
      std::vector<POINT> points;
      for (size_t i = 0; i + 1 < e.values.size(); i += 2)
        points.push_back(POINT{ToBoard(e.values[i]), ToBoard(e.values[i + 1])});
      // Compared after conversion to board units, so end points that differ only by less than a
      // unit can count as equal. The repeated closing point is dropped.
      if (points.size() > 1 && points.back().x == points.front().x && points.back().y == points.front().y)
        points.pop_back();
      // Fewer than three remaining points enclose no area and draw nothing.
      if (points.size() > 2) m_pImage->MacroApertureDefine_Poly(points.data(), static_cast<int>(points.size()), 1);
      return;
    }
  }
}
