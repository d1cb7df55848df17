// What the D-code study makes of report lines.
#include "StudyRecord.h"

#include "res/InletResource.h"

#include <corekit/LenientNumber.h>

#include <charconv>
#include <cstdio>

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '.';
}

}  // namespace

// The string ids of the kinds have to stay consecutive and in StudyKind order, since the kind is
// simply added to the first id. No range check is made, so the caller passes 0 to kStudyKindCount
// - 1.
CString StudyKindName(int nKind) {
  return InletString(IDS_STUDY_KIND_FIRST + static_cast<UINT>(nKind));
}

CString StudyRoleName(int nRole) {
  return InletString(IDS_STUDY_ROLE_FIRST + static_cast<UINT>(nRole));
}

const char* StudyKindKeyword(int nKind) {
  // Indexed by StudyKind: a kind inserted in the enum needs its keyword at the same place here, or
  // the later kinds write the wrong record keyword.
  static constexpr const char* kKeywords[kStudyKindCount] = {"CIRCLE",     "RECT",      "ROUND_RECT", "OBLONG",
                                                             "SQUARE",     "DONUT",     "THERMAL",    "TABLE_TITLE",
                                                             "END_RECORD", "UNIT_INCH", "UNIT_MM",    "UNIT_MIL"};
  return nKind >= 0 && nKind < kStudyKindCount ? kKeywords[nKind] : "";
}

std::vector<int> StudyRoles(int nKind) {
  // Title, end and unit lines carry no measures, so they fall to the default case and offer just
  // fixed text and any text.
  std::vector<int> roles = {kRoleFixed};
  switch (nKind) {
    case kStudyRound:
    case kStudySquare: roles.insert(roles.end(), {kRoleDCode, kRoleSize}); break;
    case kStudyRect:
    case kStudyOblong: roles.insert(roles.end(), {kRoleDCode, kRoleWidth, kRoleHeight, kRoleAngle}); break;
    case kStudyRoundRect:
      roles.insert(roles.end(), {kRoleDCode, kRoleWidth, kRoleHeight, kRoleCorner, kRoleAngle});
      break;
    case kStudyDonut: roles.insert(roles.end(), {kRoleDCode, kRoleOuter, kRoleInner}); break;
    case kStudyThermal: roles.insert(roles.end(), {kRoleDCode, kRoleOuter, kRoleInner, kRoleGap, kRoleAngle}); break;
    default: break;
  }
  roles.push_back(kRoleAnyText);
  return roles;
}

std::vector<CString> SplitStudyLine(const CString& sLine) {
  CString sText = sLine;
  // With the outer blanks gone, a blank piece can only stand between two others, never first or
  // last.
  sText.Trim(" \t");
  std::vector<CString> pieces;
  int i = 0;
  const int n = sText.GetLength();
  while (i < n) {
    const int nStart = i;
    if (IsBlank(sText[i])) {
      while (i < n && IsBlank(sText[i])) ++i;
      pieces.emplace_back();
      continue;
    }
    // A piece runs until the character class changes, so "D10  0.5mm" gives "D", "10", "", "0.5"
    // and "mm".
    const bool bNumber = IsNumberChar(sText[i]);
    while (i < n && !IsBlank(sText[i]) && IsNumberChar(sText[i]) == bNumber) ++i;
    pieces.push_back(sText.Mid(nStart, i - nStart));
  }
  return pieces;
}

bool IsNumberPiece(const CString& sPiece) {
  for (int i = 0; i < sPiece.GetLength(); ++i)
    if (!IsNumberChar(sPiece[i])) return false;
  // The loop passes an empty text, so the blank piece "" is refused here. Points are not counted:
  // "1.2.3" is a number piece.
  return !sPiece.IsEmpty();
}

CString RoleToken(int nRole, const CString& sPiece) {
  static constexpr const char* kTokens[kStudyRoleCount] = {
      nullptr,         "<INT=DCODE>",   "<ANY>",        "<FLOAT=SIZE>",  "<FLOAT=WIDTH>",       "<FLOAT=HEIGHT>",
      "<FLOAT=OUTER>", "<FLOAT=INNER>", "<FLOAT=GRAP>", "<FLOAT=ANGLE>", "<FLOAT=ROUND_RADIO>", "<ALPHA>",
      "<FLOAT>"};
  // Fixed text is written as its own quoted literal, "D" as <"D">. Roles outside the enum take
  // this way too, which also keeps the null first entry from being read.
  if (nRole <= kRoleFixed || nRole >= kStudyRoleCount) return "<\"" + sPiece + "\">";
  return kTokens[nRole];
}

CString RecordLine(int nKind, const std::vector<CString>& tokens) {
  if (tokens.empty()) return CString();
  CString sLine = CString("RECORD=") + StudyKindKeyword(nKind) + " ";
  for (const CString& sToken : tokens) sLine += sToken;
  return sLine;
}

CString ScaleText(double fScale) {
  char text[64];
  // 1.5 stays "1.500". 0.0254 gives "0.025", which reads back differently, so the loop tries
  // "0.03", "0.025" and then "0.0254", which matches. Seventeen digits are enough to restore a
  // double.
  std::snprintf(text, sizeof text, "%.3f", fScale);
  for (int nDigits = 1; nDigits <= 17 && CLenientNumber::Real(text) != fScale; ++nDigits)  // lenient: our own text
    std::snprintf(text, sizeof text, "%.*g", nDigits, fScale);
  return text;
}

CString StudyTemplateText(int nUnitChoice, double fScale, const std::vector<CString>& lines) {
  static constexpr const char* kUnits[] = {"MIL", "MM", "INCH"};
  CString sText;
  sText.Format("UNIT=%s\n", kUnits[nUnitChoice >= 0 && nUnitChoice < 3 ? nUnitChoice : 0]);
  // The test is written as "above 0" so that a NaN also falls back to 1.
  sText += "SCALE=" + ScaleText(fScale > 0.0 ? fScale : 1.0) + "\n";
  for (const CString& sLine : lines) sText += sLine + "\n";
  return sText;
}
