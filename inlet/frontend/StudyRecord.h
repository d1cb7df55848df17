// What the D-code study makes of report lines: the kinds a line may be, the roles its pieces
// may play, the pieces of a line, the template tokens of the roles and the text of a template.
#pragma once

#include <base/String.h>

#include <vector>

/// Kinds of a studied line, in the order the "Record" dialog offers them.
enum StudyKind {
  kStudyRound = 0,
  kStudyRect = 1,
  kStudyRoundRect = 2,
  kStudyOblong = 3,
  kStudySquare = 4,
  kStudyDonut = 5,
  kStudyThermal = 6,
  kStudyTitle = 7,
  kStudyEnd = 8,
  kStudyUnitInch = 9,
  kStudyUnitMm = 10,
  kStudyUnitMil = 11,
  kStudyKindCount = 12,
};

/// Roles of a piece of a line.
enum StudyRole {
  kRoleFixed = 0,
  kRoleDCode = 1,
  kRoleAnyText = 2,
  kRoleSize = 3,
  kRoleWidth = 4,
  kRoleHeight = 5,
  kRoleOuter = 6,
  kRoleInner = 7,
  kRoleGap = 8,
  kRoleAngle = 9,
  kRoleCorner = 10,
  kRoleAnyAlpha = 11,
  kRoleAnyDigit = 12,
  kStudyRoleCount = 13,
};

/// The row name of a blank piece.
inline constexpr const char* kBlankPiece = "<B>";

CString StudyKindName(int nKind);
CString StudyRoleName(int nRole);
/// The template keyword written for a kind ("" for none).
const char* StudyKindKeyword(int nKind);
/// The roles a piece of a line of the kind may play: fixed text first, any text last.
std::vector<int> StudyRoles(int nKind);

/// The line cut into pieces: runs of digits and points, runs of blanks and tabs (given as ""),
/// and runs of anything else.
std::vector<CString> SplitStudyLine(const CString& sLine);
/// Whether a piece holds only digits and points.
bool IsNumberPiece(const CString& sPiece);
/// The token a piece playing the role writes.
CString RoleToken(int nRole, const CString& sPiece);
/// "RECORD=", the kind's keyword, a blank and the tokens; "" without tokens.
CString RecordLine(int nKind, const std::vector<CString>& tokens);

/// The scale as "%.3f" when that reads back as the same value, otherwise the shortest text
/// that does.
CString ScaleText(double fScale);
/// The template file: unit (0 mil, 1 mm, 2 inch), scale (1 when not above 0), then the lines.
CString StudyTemplateText(int nUnitChoice, double fScale, const std::vector<CString>& lines);
