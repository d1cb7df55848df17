// Reading CAD XY lists into framed texts.
#include "testimport/CadXyReader.h"

#include <base/LoadError.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IText.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/NumberScan.h>
#include <corekit/TextLineFile.h>
#include <strakel/PhysicLayerEditor.h>
#include <strakel/StrakelDlgs.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

#include "res/FixturedeskResource.h"

namespace {

// Turns a centroid list into framed texts on two new layers, one for each side value.
// ReadCadXyList checks the column map, then passes each wanted line that is no comment to a
// builder, which parses it into a row and draws that row only if all its fields were accepted. A
// refused row leaves an error line and reading goes on; an overlong line ends the read with FALSE.
// Alongside, a small tracker watches the comments to tell whether a position file stopped before
// its end line. This table is indexed by CADXY_COLUMN and must keep its order.
const char* const kColumnNames[] = {"Skip", "Name", "X", "Y", "Angle", "Layer"};

/// The lines a position-file writer puts first, and the line it ends its list with.
const char* const kPositionHeaders[] = {"### Module positions", "### Footprint positions", "## Unit = "};
constexpr char kPositionEnd[] = "## End";

/// A line whose first character after blanks and tabs is '#': a comment, no row.
bool IsCadXyComment(const CString& sLine) {
  // A blank line has no first character and so is not a comment.
  const std::string& s = sLine.str();
  const size_t nFirst = s.find_first_not_of(" \t");
  return nFirst != std::string::npos && s[nFirst] == '#';
}

bool IsPositionHeader(const CString& sLine) {
  const std::string& s = sLine.str();
  // Matches only at the very start of the line, so an indented header is not recognised, whereas
  // the end line is trimmed before it is compared.
  return std::any_of(std::begin(kPositionHeaders), std::end(kPositionHeaders),
                     [&s](const char* pszHeader) { return s.rfind(pszHeader, 0) == 0; });
}

bool IsPositionEnd(const CString& sLine) {
  CString sTrimmed = sLine;
  sTrimmed.Trim();
  return sTrimmed == kPositionEnd;
}

/// Follows a list's comment lines: a list whose leading comments carry a position file's header
/// and whose end line never comes may have lost rows.
class CPositionFileEnd {
public:
  void See(const CString& sLine, bool bComment) {
    // Only a header among the leading comments counts. The first line that is no comment, even a
    // blank one, ends that stretch for good.
    m_bHeader = m_bHeader || (m_bLeading && bComment && IsPositionHeader(sLine));
    m_bLeading = m_bLeading && bComment;
    m_bEnded = m_bEnded || (bComment && IsPositionEnd(sLine));
  }
  bool IsMissing() const { return m_bHeader && !m_bEnded; }

private:
  bool m_bLeading = true;  // no row met yet
  bool m_bHeader = false;
  bool m_bEnded = false;
};

// Maps values outside the enum to Skip, which makes the result safe to use as an index into arrays
// of CADXY_COLUMN_COUNT.
int ColumnType(int nType) {
  return nType > CADXY_SKIP && nType < CADXY_COLUMN_COUNT ? nType : CADXY_SKIP;
}

/// The columns after trailing Skips are dropped.
int UsedColumns(const CArray<int, int>& columns) {
  // Name, X, Y, Skip, Skip gives 3; a Skip between used columns is kept, because it holds the
  // place of a field.
  int nUsed = static_cast<int>(columns.GetSize());
  while (nUsed > 0 && ColumnType(columns[nUsed - 1]) == CADXY_SKIP) --nUsed;
  return nUsed;
}

/// One line's record.
struct CADXY_ROW {
  CString sName;
  POINT at{};
  int nAngle = 0;
  int nSide = 0;
  // Which columns the line supplied. The values alone cannot tell, since 0 is a valid coordinate.
  std::array<bool, CADXY_COLUMN_COUNT> taken{};
};

class CCadXyBuilder {
public:
  // Creates fresh layers and clears the side names, but adds to the text counts and errors, so the
  // caller should pass a new result. The setup and result are held by reference and must outlive
  // the builder.
  CCadXyBuilder(const CADXY_SETUP& setup, ICreateGraphicObj* pFactory, CADXY_RESULT& result)
      : m_setup(setup), m_result(result), m_dScale(CadXyScale(setup.nUnit, setup.nDecimal)) {
    for (size_t i = 0; i < 2; ++i) {
      m_result.layers[i] = CQvRef<IPhysicLayer>(pFactory->CreatePhysicLayer());
      m_editors[i] = std::make_unique<CPhysicLayerEditor>(m_result.layers[i].Get(), pFactory);
    }
    m_result.sides = {CString(), CString()};
    m_template = CQvRef<IText>(pFactory->CreateText());
  }

  void Line(const CString& sLine, int nLine) {
    CADXY_ROW row;
    if (!Parse(sLine, nLine, row)) return;
    Draw(row);
  }

private:
  BOOL Parse(const CString& sLine, int nLine, CADXY_ROW& row) {
    CStringArray fields;
    CStrakelDlgs::GetFieldFromText(sLine, fields);
    // A line may have fewer fields than the map; missing angle or layer fields keep their 0, while
    // a missing name, X or Y is refused below.
    const int nColumns = std::min(UsedColumns(m_setup.columns), static_cast<int>(fields.GetSize()));
    for (int i = 0; i < nColumns; ++i) {
      const int nType = ColumnType(m_setup.columns[i]);
      if (nType == CADXY_SKIP) continue;
      if (!Take(nType, fields[i], nLine, sLine, row)) return FALSE;
      row.taken[static_cast<size_t>(nType)] = true;
    }
    for (int nType : {CADXY_NAME, CADXY_X, CADXY_Y}) {
      if (row.taken[static_cast<size_t>(nType)]) continue;
      CString sText;
      sText.Format(FixturedeskString(IDS_CADXY_MISSING_FIELD), kColumnNames[nType]);
      m_result.errors.Add(CLoadError::AtLine(m_setup.sFile, nLine, sText) + ": " + sLine);
      return FALSE;
    }
    return TRUE;
  }

  BOOL Take(int nType, const CString& sField, int nLine, const CString& sLine, CADXY_ROW& row) {
    switch (nType) {
      case CADXY_NAME: row.sName = sField; return TRUE;
      case CADXY_X: return Coordinate(sField, CADXY_X, nLine, sLine, row.at.x);
      case CADXY_Y: return Coordinate(sField, CADXY_Y, nLine, sLine, row.at.y);
      case CADXY_ANGLE: return Angle(sField, nLine, sLine, row.nAngle);
      default: row.nSide = Side(sField); return TRUE;
    }
  }

  /// The field as a number in full: a placeholder, an empty quoted field or a heading would
  /// put the part at the origin, so the row is refused with its line.
  BOOL Number(const CString& sField, int nType, int nLine, const CString& sLine, double& dValue) {
    const NUMBER_SCAN eResult = CNumberScan::Double(sField.GetString(), dValue);
    if (eResult == NUMBER_OK) return TRUE;
    CString sText;
    sText.Format(FixturedeskString(IDS_FIELD_NOT_NUMBER), kColumnNames[nType],
                 CNumberScan::Reason(eResult, sField.GetString()).GetString());
    m_result.errors.Add(CLoadError::AtLine(m_setup.sFile, nLine, sText) + ": " + sLine);
    return FALSE;
  }

  /// Centroid lists write angles with decimals: the integer part counts.
  BOOL Angle(const CString& sField, int nLine, const CString& sLine, int& nAngle) {
    double dAngle = 0;
    if (!Number(sField, CADXY_ANGLE, nLine, sLine, dAngle)) return FALSE;
    // fmod comes first so that a huge angle still fits an int. 450.7 becomes 90.7, then 90; 135.5
    // is cut to 135 and then to 90.
    nAngle = CadXyQuarterAngle(TruncTo<int>(std::fmod(dAngle, 360.0)));
    return TRUE;
  }

  BOOL Coordinate(const CString& sField, int nType, int nLine, const CString& sLine, LONG& nValue) {
    double dNumber = 0;
    if (!Number(sField, nType, nLine, sLine, dNumber)) return FALSE;
    const double dUnits = dNumber * m_dScale;
    // The range is tested after scaling and before the conversion, so a number too large for a
    // board coordinate refuses the row instead of landing somewhere else.
    if (FitsLong(dUnits)) {
      nValue = IMath::Long(dUnits);
      return TRUE;
    }
    CString sText;
    sText.Format(FixturedeskString(IDS_COORDINATE_OUT_OF_RANGE), sField.GetString());
    m_result.errors.Add(CLoadError::AtLine(m_setup.sFile, nLine, sText));
    return FALSE;
  }

  // Sides are told apart by their text, in order of appearance: the first value that is not empty
  // names side 0. Any different value goes to side 1, so with "Top", "Bottom" and "Inner" the last
  // shares the layer of "Bottom" and its name is not kept.
  int Side(const CString& sValue) {
    CString& sFirst = m_result.sides[0];
    if (sFirst.IsEmpty()) sFirst = sValue;
    if (sValue == sFirst) return 0;
    if (m_result.sides[1].IsEmpty()) m_result.sides[1] = sValue;
    return 1;
  }

  void Draw(const CADXY_ROW& row) {
    TEXT_ATTR attr;
    attr.sText = row.sName;
    attr.nHeight = m_setup.nHeight;
    // The stroke is a tenth of the height, so 2000 gives 200. The same value is the gap around the
    // text and the width of the frame and joining line.
    attr.nWeight = m_setup.nHeight / 10;
    attr.x = row.at.x;
    attr.y = row.at.y;
    attr.nAngle = row.nAngle;
    attr.byHorzAlign = 1;
    attr.byVertAlign = 1;
    // One text object serves all rows, so its attributes must be set before its box is measured
    // and before it is added.
    m_template->SetAttr(&attr);
    RECT box{};
    m_template->GetRectByDCode(&box, nullptr);
    // A tall text near the edge of the coordinate range keeps its frame at the range's ends.
    const CRect frame(SatSub(box.left, attr.nWeight), SatSub(box.top, attr.nWeight), SatAdd(box.right, attr.nWeight),
                      SatAdd(box.bottom, attr.nWeight));
    const size_t nSide = static_cast<size_t>(row.nSide);
    CPhysicLayerEditor& editor = *m_editors[nSide];
    editor.AddText(m_template.Get());
    editor.AddRect(frame, attr.nWeight);
    // The count is tested because m_previous holds no real position until the side has its first
    // text. Each side keeps its own chain, even when the rows of both sides alternate.
    if (m_setup.bJoinLines && m_result.texts[nSide] > 0) editor.AddLine(m_previous[nSide], row.at, attr.nWeight, 1, -1);
    m_previous[nSide] = row.at;
    ++m_result.texts[nSide];
  }

  const CADXY_SETUP& m_setup;
  CADXY_RESULT& m_result;
  double m_dScale;
  std::array<std::unique_ptr<CPhysicLayerEditor>, 2> m_editors;
  std::array<POINT, 2> m_previous{};
  CQvRef<IText> m_template;
};

}  // namespace

// Skip may occur any number of times, the other names at most once. Name, X, Y, Layer is accepted;
// Name, X, X, Y is not.
BOOL IsCadXyColumnMapValid(const CArray<int, int>& columns) {
  const int nUsed = UsedColumns(columns);
  if (nUsed == 0) return FALSE;
  std::array<int, CADXY_COLUMN_COUNT> uses{};
  for (int i = 0; i < nUsed; ++i) ++uses[static_cast<size_t>(ColumnType(columns[i]))];
  for (int nType = CADXY_NAME; nType < CADXY_COLUMN_COUNT; ++nType)
    if (uses[static_cast<size_t>(nType)] > 1) return FALSE;
  return uses[CADXY_NAME] == 1 && uses[CADXY_X] == 1 && uses[CADXY_Y] == 1;
}

double CadXyScale(UINT nUnit, int nDecimal) {
  double dScale = nUnit == 1 ? UNITS_PER_MM : (nUnit == 2 ? UNITS_PER_MIL : UNITS_PER_INCH);
  // Each implied decimal divides by ten: in millimetres with 3 decimals, 12500 stands for 12.5 mm.
  for (int i = 0; i < nDecimal; ++i) dScale *= 0.1;
  return dScale;
}

CString CadXyLayerName(const CString& sSide) {
  CString sName = sSide;
  const int nLength = sName.GetLength();
  // Something must remain between the brackets: "(Top)" gives "Top_cadxy", but "()" stays whole
  // and gives "()_cadxy".
  if (nLength > 2) {
    const char cFirst = sName[0];
    const char cLast = sName[nLength - 1];
    const bool bPair = (cFirst == '(' && cLast == ')') || (cFirst == '{' && cLast == '}') ||
                       (cFirst == '<' && cLast == '>') || (cFirst == '[' && cLast == ']') ||
                       (cFirst == '"' && cLast == '"');
    if (bPair) sName = sName.Mid(1, nLength - 2);
  }
  return sName + "_cadxy";
}

int CadXyQuarterAngle(int nAngle) {
  // Integer division cuts toward zero, so 179 gives 90 and -100 gives -90; negative angles stay
  // negative.
  return nAngle % 360 / 90 * 90;
}

BOOL ReadCadXyList(std::istream& in, const CADXY_SETUP& setup, ICreateGraphicObj* pFactory, CADXY_RESULT& result) {
  if (!IsCadXyColumnMapValid(setup.columns) || pFactory == nullptr) return FALSE;
  CCadXyBuilder builder(setup, pFactory, result);
  CTextLineFile lines;
  lines.Attach(in, setup.sFile);
  CString sLine;
  CPositionFileEnd end;
  bool bLastRowRead = false;
  while (lines.ReadLine(sLine)) {
    const int nLine = lines.GetLine();
    const bool bComment = IsCadXyComment(sLine);
    // Runs before the first-row test, so a header above the first wanted row is still noticed.
    end.See(sLine, bComment);
    if (nLine < setup.nFirstRow) continue;
    if (!bComment) builder.Line(sLine, nLine);
    // Tested after the line was handled, so the last row itself is included, and also when that
    // row is a comment.
    if (setup.nLastRow > 0 && nLine >= setup.nLastRow) {
      bLastRowRead = true;
      break;
    }
  }
  // Comes before the check for a missing end line, so an overlong line is reported as the one
  // cause.
  if (lines.IsLineTooLong()) {
    result.errors.Add(lines.TooLongMessage());
    return FALSE;
  }
  // A list cut at the row the user chose is read as asked; one that ends before its writer's
  // end line may have lost rows.
  if (end.IsMissing() && !bLastRowRead) {
    CString sText;
    sText.Format(FixturedeskString(IDS_CADXY_MAY_BE_CUT), kPositionEnd);
    result.errors.Add(CLoadError::AtLine(setup.sFile, lines.GetLine(), sText));
  }
  return TRUE;
}
