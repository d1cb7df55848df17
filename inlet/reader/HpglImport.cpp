// The pen-plotter reader: the device-control scan, the command loop and the commands.
#include "HpglImport.h"

#include "BlockFileReader.h"
#include "FileName.h"
#include "ExtentProbe.h"
#include "PlotNumber.h"
#include "res/InletResource.h"
#include "reader/ImageCodes.h"

#include <corekit/LenientNumber.h>
#include <base/File.h>
#include <base/LoadError.h>
#include <corekit/RegularFile.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <datainput/IImageInput.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <set>

namespace {

// The code of pen 1, as SelectPen adds 9 to the pen number; Reset and an SP without a number fall
// back to it.
constexpr int kFirstPenCode = 10;
// A probe accepts the file once it has executed more commands than this, without reading the rest.
constexpr int kProbeCommands = 100;
constexpr int kMostTextBytes = 1024;
// Each SP with a number defines its pen with this width; a later PW replaces it.
constexpr double kPenMm = 0.3;
constexpr char kEscape = 0x1B;
/// The label terminator of a plotter after reset or DT without a character: ETX.
constexpr char kDefaultTerminator = 0x03;

// Commands accepted without effect. Execute returns true for them, so an import logs nothing and a
// probe does not reject the file; ReadParameters has already consumed their parameters.
const std::set<CString>& IgnoredCommands() {
  static const std::set<CString> ignored = {"AT", "RT", "BZ", "BR", "PE", "EW", "WG", "EP", "FP", "PM", "LT", "FT",
                                            "LA", "UL", "WU", "SM", "TR", "AC", "RF", "SV", "FI", "FN", "SS", "SA",
                                            "SD", "AD", "CF", "LM", "CP", "DV", "ES", "LO", "SB", "SL", "TD", "MC",
                                            "PP", "DF", "IN", "RO", "VS", "AP", "CT", "NR", "PT", "CS", "IM", "Z",
                                            // Comments, settings and queries that draw nothing: plot size, pen count,
                                            // character sets, begin plot, pen colour, ticks, buffered labels,
                                            // the plotter's output commands.
                                            "CO", "PS", "NP", "CA", "DS", "BP", "PC", "XT", "YT", "TL", "BL", "PB",
                                            "OA", "OC", "OD", "OE", "OF", "OH", "OI", "OL", "OP", "OS", "OW"};
  return ignored;
}

int ReadByte(CFile& file) {
  unsigned char c = 0;
  // The end of the file gives -1, which no byte value can equal, so a zero byte stays distinct
  // from it.
  return file.Read(&c, 1) == 1 ? c : -1;
}

}  // namespace

IImportHPGL* CreateIImportHPGL() {
  return new CHpglImport;
}

int CHpglImport::Import(const char* pszFileName, IImageInput* pImage) {
  return ReadFile(pszFileName, false, pImage);
}

// Runs the same parser as Import, with a probe in place of the image. Only the result code counts
// here; the extent the probe gathered is dropped.
BOOL CHpglImport::Identify(const char* pszFileName, int*, IProgressBar* pProgress) {
  ExtentProbe probe(pProgress);
  return ReadFile(pszFileName, true, &probe) == 0;
}

void CHpglImport::Reset() {
  m_pos = {0, 0};
  m_nPenCode = kFirstPenCode;
  m_cTerminator = kDefaultTerminator;
  m_bPenDown = false;
  m_bRelative = false;
  // Plotter units divided by this give mils: 1016 units, one inch, become 1000. The zero ranges
  // below mean that neither SC nor IP has been given, so RecomputeDivisors leaves the divisors
  // alone.
  m_fDivisorX = m_fDivisorY = 1.016;
  m_fScRangeX = m_fScRangeY = m_fIpRangeX = m_fIpRangeY = 0.0;
  m_nCharWidth = 2000;
  m_nCharHeight = 5000;
  m_nLabelAngle = 0;
}

// Returns 0 when the file was read or recognised, 1 when it cannot be opened and 2 when the
// content is refused. Reset runs before any command because the object keeps its pen, scale and
// terminator between files.
int CHpglImport::ReadFile(const char* pszFileName, bool bProbing, IImageInput* pImage) {
  CRegularFile file;
  if (!pszFileName) return 1;
  if (!file.OpenRegular(pszFileName)) {
    LogRefusedFile(file, pszFileName, pImage);
    return 1;
  }
  m_pImage = pImage;
  m_sFileName = file.GetFileName();
  Reset();
  // One progress step per hundredth of the file, counted in ReadCommands by the characters
  // consumed.
  const ULONGLONG nChunk = file.GetLength() / 100;
  if (!bProbing) m_pImage->SetBarText(InletString(IDS_READING) + m_sFileName);
  m_pImage->SetPos(0);
  // A device-control prefix alone is enough for a probe to accept the file. An import continues
  // with the commands behind it.
  if (SkipDeviceControl(file) && bProbing) return 0;
  CBlockFileReader reader(&file, CBlockFileReader::kAscii);
  return ReadCommands(reader, nChunk, bProbing);
}

// Skips a run of sequences that start with escape and a dot. nKept marks the end of what surely
// belongs to the run; the loop reads ahead of it and seeks back, so the first bytes that do not
// fit are left for the command reader.
bool CHpglImport::SkipDeviceControl(CFile& file) {
  bool bAny = false;
  ULONGLONG nKept = file.GetPosition();
  for (;;) {
    if (ReadByte(file) != kEscape || ReadByte(file) != '.') break;
    bAny = true;
    const int c = ReadByte(file);
    nKept = file.GetPosition();
    if (c == 'I' || c == 'N') {
      // Parameters run up to a colon, but no more than 20 bytes are taken, so a missing colon
      // cannot swallow the whole file. Bytes passed on the way stay skipped.
      for (int n = 0; n < 20; ++n) {
        const int cSkipped = ReadByte(file);
        if (cSkipped < 0) break;
        nKept = file.GetPosition();
        if (cSkipped == ':') break;
      }
    } else if (c == '(' || c == 'Y') {
      // The semicolon is optional here; any other byte is given back by the seek below.
      if (ReadByte(file) == ';') nKept = file.GetPosition();
    }
    file.Seek(static_cast<LONGLONG>(nKept), CFile::begin);
  }
  file.Seek(static_cast<LONGLONG>(nKept), CFile::begin);
  return bAny;
}

// Tells whether the text before a letter ends in an unfinished escape sequence, so that the letter
// closes the sequence and starts no command. It accepts escape with a dot, or escape with a
// percent sign followed by digits and signs, such as escape %-1 before the letter B.
bool CHpglImport::EndsInEscape(const CString& skipped) {
  const int nEscape = skipped.ReverseFind(kEscape);
  if (nEscape < 0) return false;
  const CString rest = skipped.Mid(nEscape + 1);
  if (rest == ".") return true;
  if (rest.IsEmpty() || rest[0] != '%') return false;
  for (int i = 1; i < rest.GetLength(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(rest[i])) && rest[i] != '-' && rest[i] != '+') return false;
  }
  return true;
}

// Stops in front of the next command letter, which stays unread for the caller. A letter that
// closes an escape sequence is consumed and the search goes on. False means the input ended or a
// text passed the reader's bound; ReadCommands tells the two apart with IsOverlong.
bool CHpglImport::ReadToMnemonic(CBlockFileReader& reader, CString& skipped) {
  CString letter;
  while (reader.ReadToLetter(skipped, 0)) {
    if (reader.IsOverlong()) return false;
    if (!EndsInEscape(skipped)) return true;
    if (!reader.ReadUntil(letter, '\n', 1)) return false;
  }
  return false;
}

// The command loop: find a mnemonic, take its parameters, execute. An import logs a failing
// command and goes on, while a probe gives up at the first one.
int CHpglImport::ReadCommands(CBlockFileReader& reader, ULONGLONG nChunk, bool bProbing) {
  int nGood = 0;
  ULONGLONG nCounted = 0;
  CString skipped, mnemonic, parameters;
  while (ReadToMnemonic(reader, skipped) && reader.ReadUntil(mnemonic, '\n', 2)) {
    if (mnemonic.IsEmpty()) continue;
    mnemonic.MakeUpper();
    ReadParameters(reader, mnemonic, parameters);
    if (reader.IsOverlong()) break;
    // The 2 stands for the mnemonic itself, so the count follows the bytes read, apart from the
    // separators skipped.
    nCounted += static_cast<ULONGLONG>(parameters.GetLength()) + 2;
    if (nCounted > nChunk) {
      m_pImage->StepIt();
      nCounted -= nChunk;
    }
    if (Execute(mnemonic, parameters)) {
      if (bProbing && ++nGood > kProbeCommands) return 0;
      if (!bProbing) ++nGood;
      continue;
    }
    if (bProbing) return 2;
    // PG fails in Execute like an unknown command but is passed over silently.
    if (mnemonic != "PG") m_pImage->InputErrorLog(m_sFileName + ": " + CLoadError::Visible(mnemonic + parameters));
  }
  // Must come before the results below, because an overlong text ends the loop just as the end of
  // the file does.
  if (reader.IsOverlong()) return RefuseCutFile(reader, bProbing);
  if (!bProbing) return 0;
  // A probe that ran out of commands before its limit accepts only if at least one was good and
  // the whole file was read.
  return nGood > 0 && reader.AtFileEnd() ? 0 : 2;
}

int CHpglImport::RefuseCutFile(const CBlockFileReader& reader, bool bProbing) {
  // A text cut at the bound leaves the file cut too: it is refused whole, so that nothing drawn
  // before the cut reaches the board.
  if (!bProbing)
    m_pImage->InputErrorLog(CLoadError::AtLine(m_sFileName, reader.GetLine(), InletString(IDS_STATEMENT_TOO_LONG)));
  return 2;
}

// The mnemonic decides where the parameters end: DT and CO at a semicolon, LB and BL at the label
// terminator, the others at the next letter. Without the special cases the letters of a label or
// comment would be taken for commands.
bool CHpglImport::ReadParameters(CBlockFileReader& reader, const CString& mnemonic, CString& parameters) {
  parameters.Empty();
  if (mnemonic == "DT" || mnemonic == "CO") return reader.ReadUntil(parameters, ';', kMostTextBytes);
  if (mnemonic != "LB" && mnemonic != "BL") {
    const BOOL bRead = reader.ReadToLetter(parameters, 0);
    if (reader.IsOverlong() || !EndsInEscape(parameters)) return bRead;
    // An escape sequence behind the parameters is cut off and its closing letter consumed. With
    // "100,200;", escape, "%0" and then A, the parameters become "100,200;" and A is not read as a
    // mnemonic.
    parameters = parameters.Left(parameters.ReverseFind(kEscape));
    CString letter;
    return reader.ReadUntil(letter, '\n', 1);
  }
  const BOOL bRead = reader.ReadThrough(parameters, m_cTerminator, kMostTextBytes);
  // ReadThrough includes the terminator when it finds one; a label stopped by the byte limit or
  // the file end has none to remove.
  if (!parameters.IsEmpty() && parameters[parameters.GetLength() - 1] == m_cTerminator)
    parameters = parameters.Left(parameters.GetLength() - 1);
  return bRead;
}

// False means either an unknown mnemonic or parameters that cannot be used; ReadCommands treats
// both alike.
bool CHpglImport::Execute(const CString& mnemonic, CString parameters) {
  if (!parameters.IsEmpty() && parameters[parameters.GetLength() - 1] == ';')
    parameters = parameters.Left(parameters.GetLength() - 1);
  if (mnemonic == "PU" || mnemonic == "PD") {
    // The pen state is set before plotting, so PD draws on the way to its first point and PU
    // travels without drawing. It stays set for later PA and PR commands.
    m_bPenDown = mnemonic == "PD";
    return Plot(parameters, m_bRelative);
  }
  if (mnemonic == "PA" || mnemonic == "PR") {
    m_bRelative = mnemonic == "PR";
    return Plot(parameters, m_bRelative);
  }
  if (mnemonic == "CI") return Circle(parameters);
  if (mnemonic == "AA" || mnemonic == "AR") return Arc(parameters, mnemonic == "AR");
  if (mnemonic == "EA" || mnemonic == "ER") return Rectangle(parameters, mnemonic == "ER", false);
  if (mnemonic == "RA" || mnemonic == "RR") return Rectangle(parameters, mnemonic == "RR", true);
  if (mnemonic == "SP") return SelectPen(parameters);
  if (mnemonic == "PW") return PenWidth(parameters);
  if (mnemonic == "DT") return DefineTerminator(parameters);
  if (mnemonic == "LB") {
    m_pImage->AddText(parameters.GetString(), &m_pos, m_nCharHeight, m_nCharHeight / 10, m_nLabelAngle, 0, 0, 0, 1);
    return true;
  }
  if (mnemonic == "DI" || mnemonic == "DR") return Direction(parameters);
  if (mnemonic == "SI" || mnemonic == "SR") return CharacterSize(parameters);
  if (mnemonic == "IP") return ScaleRanges(parameters, m_fIpRangeX, m_fIpRangeY, true);
  if (mnemonic == "SC") return ScaleRanges(parameters, m_fScRangeX, m_fScRangeY, false);
  if (mnemonic == "IR") return true;
  // The window's points are only checked for being readable and in range; nothing is clipped to
  // them.
  if (mnemonic == "IW") {
    std::vector<POINT> points;
    return PointList(parameters, false, points);
  }
  return IgnoredCommands().count(mnemonic) != 0;
}

// Turns a plotter coordinate into mils and then into the image's units; with the start divisor,
// 508 becomes 500 mil. The range is tested in board units first, and on failure nBoard is left
// unchanged.
bool CHpglImport::Coord(double fValue, double fDivisor, LONG& nBoard) {
  const double fMil = fValue / fDivisor;
  if (!FitsLong(fMil * UNITS_PER_MIL)) return false;
  nBoard = m_pImage->FormatValue(fMil, kUnitMil);
  return true;
}

bool CHpglImport::CoordX(double fValue, LONG& nBoard) {
  return Coord(fValue, m_fDivisorX, nBoard);
}

bool CHpglImport::CoordY(double fValue, LONG& nBoard) {
  return Coord(fValue, m_fDivisorY, nBoard);
}

bool CHpglImport::Size(double fValue, UINT nUnit, LONG& nBoard) {
  // Written as a negation so that NaN is refused along with negative sizes. The range test assumes
  // millimetres, which is what the callers pass.
  if (!(fValue >= 0.0) || !FitsLong(fValue * UNITS_PER_MM)) return false;
  nBoard = m_pImage->FormatValue(fValue, nUnit);
  return true;
}

// Reads coordinate pairs and refuses an odd count. Relative pairs build on the point before, not
// on the pen position: from (0, 0), steps of (100, 0) and (0, 50) give (100, 0) and (100, 50).
// After a failure the list may hold the earlier points.
bool CHpglImport::PointList(const CString& text, bool bRelative, std::vector<POINT>& points) {
  const std::vector<double> numbers = ParameterNumbers(text);
  if (numbers.size() % 2 != 0) return false;
  if (numbers.empty()) {
    // No coordinates means the current position, so a bare PD draws a zero-length line there,
    // which leaves a dot.
    points.push_back(m_pos);
    return true;
  }
  POINT previous = m_pos;
  for (size_t i = 0; i < numbers.size(); i += 2) {
    LONG nX = 0, nY = 0;
    if (!CoordX(numbers[i], nX) || !CoordY(numbers[i + 1], nY)) return false;
    if (bRelative) {
      const int64_t nSumX = static_cast<int64_t>(previous.x) + nX;
      const int64_t nSumY = static_cast<int64_t>(previous.y) + nY;
      if (!InLongRange(nSumX) || !InLongRange(nSumY)) return false;
      nX = static_cast<LONG>(nSumX);
      nY = static_cast<LONG>(nSumY);
    }
    previous = {nX, nY};
    points.push_back(previous);
  }
  return true;
}

bool CHpglImport::NumberPair(const CString& text, double& fFirst, double& fSecond) {
  const std::vector<double> numbers = ParameterNumbers(text);
  if (numbers.size() < 2) return false;
  fFirst = numbers[0];
  fSecond = numbers[1];
  return true;
}

// All points are read before the first line is drawn, so a command with one bad pair neither draws
// nor moves the pen.
bool CHpglImport::Plot(const CString& text, bool bRelative) {
  std::vector<POINT> points;
  if (!PointList(text, bRelative, points)) return false;
  for (POINT& point : points) {
    if (m_bPenDown) m_pImage->AddLine(&m_pos, &point, m_nPenCode, 1);
    m_pos = point;
  }
  return true;
}

// Passes the same point as start and end, which stands for a full turn. The radius is scaled by
// the x divisor alone, and the pen stays at the centre.
bool CHpglImport::Circle(const CString& text) {
  const std::vector<double> numbers = ParameterNumbers(text);
  LONG nRadius = 0;
  if (!CoordX(numbers.empty() ? 0.0 : numbers[0], nRadius)) return false;
  const int64_t nStartX = static_cast<int64_t>(m_pos.x) + nRadius;
  if (!InLongRange(nStartX)) return false;
  POINT start{static_cast<LONG>(nStartX), m_pos.y};
  m_pImage->AddArc(&m_pos, &start, &start, m_nPenCode, 0, 1);
  return true;
}

// Takes a centre and a sweep in degrees; a fourth number is allowed but not used. The arc starts
// at the pen: from (1000, 0) about (0, 0) a sweep of 90 ends at (0, 1000), where the pen then
// stays.
bool CHpglImport::Arc(const CString& text, bool bRelative) {
  const std::vector<double> numbers = ParameterNumbers(text);
  if (numbers.size() < 3 || numbers.size() > 4) return false;
  LONG nX = 0, nY = 0;
  if (!CoordX(numbers[0], nX) || !CoordY(numbers[1], nY)) return false;
  const int64_t nCentreX = bRelative ? static_cast<int64_t>(m_pos.x) + nX : nX;
  const int64_t nCentreY = bRelative ? static_cast<int64_t>(m_pos.y) + nY : nY;
  if (!InLongRange(nCentreX) || !InLongRange(nCentreY)) return false;
  POINT centre{static_cast<LONG>(nCentreX), static_cast<LONG>(nCentreY)};
  const double fRadius = IMath::CalDispDouble(&m_pos, &centre);
  // A pen on the centre gives no start angle and would divide by zero below.
  if (!(fRadius > 0.0) || !std::isfinite(numbers[2])) return false;
  const double fQuotient = std::clamp((m_pos.x - centre.x) / fRadius, -1.0, 1.0);
  double fStart = std::acos(fQuotient);
  // acos yields only the upper half circle, so a start below the centre is mirrored into the lower
  // half.
  if (m_pos.y < centre.y) fStart = IMath::PI2 - fStart;
  const double fEnd = fStart + numbers[2] * IMath::DEG_TO_RAD;
  const int64_t nEndX = nCentreX + TruncTo<int64_t>(fRadius * std::cos(fEnd));
  const int64_t nEndY = nCentreY + TruncTo<int64_t>(fRadius * std::sin(fEnd));
  if (!InLongRange(nEndX) || !InLongRange(nEndY)) return false;
  POINT end{static_cast<LONG>(nEndX), static_cast<LONG>(nEndY)};
  // The sign of the sweep becomes the clockwise flag, since the two end points alone do not tell
  // the direction.
  m_pImage->AddArc(&centre, &m_pos, &end, m_nPenCode, numbers[2] < 0.0 ? 1 : 0, 1);
  m_pos = end;
  return true;
}

bool CHpglImport::Rectangle(const CString& text, bool bRelative, bool bFilled) {
  double fX = 0.0, fY = 0.0;
  if (!NumberPair(text, fX, fY)) return false;
  LONG nX = 0, nY = 0;
  if (!CoordX(fX, nX) || !CoordY(fY, nY)) return false;
  const int64_t nCornerX = bRelative ? static_cast<int64_t>(m_pos.x) + nX : nX;
  const int64_t nCornerY = bRelative ? static_cast<int64_t>(m_pos.y) + nY : nY;
  if (!InLongRange(nCornerX) || !InLongRange(nCornerY)) return false;
  const POINT corner{static_cast<LONG>(nCornerX), static_cast<LONG>(nCornerY)};
  // The fifth point repeats the first so that four lines close the frame; the surface takes only
  // the four corners.
  POINT outline[5] = {m_pos, {corner.x, m_pos.y}, corner, {m_pos.x, corner.y}, m_pos};
  if (bFilled) {
    m_pImage->AddSurface(outline, 4, 0, 1);
  } else {
    for (int i = 0; i < 4; ++i) m_pImage->AddLine(&outline[i], &outline[i + 1], m_nPenCode, 1);
  }
  m_pos = corner;
  return true;
}

bool CHpglImport::SelectPen(const CString& text) {
  const std::vector<double> numbers = ParameterNumbers(text);
  if (numbers.empty()) {
    m_nPenCode = kFirstPenCode;
    return true;
  }
  // The check comes before the cast, so NaN, negative numbers and codes past the image's highest
  // are refused. Pen 3 becomes code 12.
  if (!(numbers[0] >= 0.0) || numbers[0] > kHighestImageCode - 9) return false;
  return DefinePen(m_pImage->FormatValue(kPenMm, kUnitMm), static_cast<int>(numbers[0]) + 9);
}

bool CHpglImport::DefinePen(LONG nWidth, int nDCode) {
  int nDefined = m_pImage->ApertureDefine_Circle(nWidth, nDCode);
  // An image whose table starts above the pen's code (pen 0 is D-code 9) gives it a free code.
  if (nDefined < 0) nDefined = m_pImage->ApertureDefine_Circle(nWidth, -1);
  if (nDefined < 0) return false;
  // Later drawing must use the code the image returned, which can differ from the one asked for. A
  // refused definition leaves the previous pen selected.
  m_nPenCode = nDefined;
  return true;
}

bool CHpglImport::PenWidth(const CString& text) {
  LONG nWidth = 0;
  const double fWidth = CLenientNumber::Real(text.GetString());  // lenient: HP-GL parameters, as plotters read them
  if (!Size(fWidth, kUnitMm, nWidth)) return false;
  return DefinePen(nWidth, m_nPenCode);
}

// Sets the character at which ReadParameters ends later labels. Only the text before a comma
// counts, and it must be one character; otherwise the old terminator remains. Empty text restores
// the default.
bool CHpglImport::DefineTerminator(const CString& text) {
  if (text.IsEmpty()) {
    m_cTerminator = kDefaultTerminator;
    return true;
  }
  const int nComma = text.Find(',');
  const CString terminator = nComma < 0 ? text : text.Left(nComma);
  if (terminator.GetLength() != 1) return false;
  m_cTerminator = terminator[0];
  return true;
}

bool CHpglImport::Direction(const CString& text) {
  double fRun = 0.0, fRise = 0.0;
  if (!NumberPair(text, fRun, fRise) || !FitsLong(fRun * 1000.0) || !FitsLong(fRise * 1000.0)) return false;
  const POINT origin{0, 0};
  // The factor keeps three decimals of the direction in an integer point: 0.707 becomes 707.
  const POINT vector{static_cast<LONG>(fRun * 1000.0), static_cast<LONG>(fRise * 1000.0)};
  const LONG nDegrees = IMath::Long(IMath::RecAngle(&origin, &vector));
  // Labels turn in quarter steps only, and the integer division drops the remainder: 135 becomes
  // 90.
  m_nLabelAngle = static_cast<int>(nDegrees / 90 * 90);
  return true;
}

// The numbers times 10 are taken as millimetres, so 0.3 means 3 mm. Both sizes must be valid
// before either is stored, and the height is kept at 1000 board units or more.
bool CHpglImport::CharacterSize(const CString& text) {
  double fWidth = 0.0, fHeight = 0.0;
  LONG nWidth = 0, nHeight = 0;
  if (!NumberPair(text, fWidth, fHeight) || !Size(fWidth * 10.0, kUnitMm, nWidth) ||
      !Size(fHeight * 10.0, kUnitMm, nHeight))
    return false;
  m_nCharWidth = nWidth;
  m_nCharHeight = std::max<LONG>(nHeight, 1000);
  return true;
}

// Serves IP, whose numbers are two corner points, and SC, whose numbers are the x limits followed
// by the y limits. IP 0,0,10160,7620 gives ranges 10160 and 7620; SC 0,100,0,50 gives 100 and 50.
// Any other count of numbers is accepted and changes nothing.
bool CHpglImport::ScaleRanges(const CString& text, double& fRangeX, double& fRangeY, bool bPairs) {
  const std::vector<double> numbers = ParameterNumbers(text);
  if (numbers.size() != 4) return true;
  const double fX = std::fabs(bPairs ? numbers[2] - numbers[0] : numbers[1] - numbers[0]);
  const double fY = std::fabs(bPairs ? numbers[3] - numbers[1] : numbers[3] - numbers[2]);
  if (!std::isfinite(fX) || !std::isfinite(fY)) return false;
  const double fOldX = fRangeX, fOldY = fRangeY;
  fRangeX = fX;
  fRangeY = fY;
  if (RecomputeDivisors()) return true;
  // Putting the old ranges back keeps them matched to the divisors, which a failed recompute has
  // not touched.
  fRangeX = fOldX;
  fRangeY = fOldY;
  return false;
}

// Waits until both SC and IP have given nonzero ranges, in whichever order they come. An SC range
// of 100 over an IP range of 10160 gives the divisor 0.01, so user coordinate 100 lands at 10000
// mil, the same place as plotter unit 10160 at the start scale.
bool CHpglImport::RecomputeDivisors() {
  if (m_fScRangeX == 0.0 || m_fScRangeY == 0.0 || m_fIpRangeX == 0.0 || m_fIpRangeY == 0.0) return true;
  const double fX = m_fScRangeX * 1.016 / m_fIpRangeX;
  const double fY = m_fScRangeY * 1.016 / m_fIpRangeY;
  if (!(std::isfinite(fX) && std::isfinite(fY) && fX > 0.0 && fY > 0.0)) return false;
  m_fDivisorX = fX;
  m_fDivisorY = fY;
  return true;
}
