#!/usr/bin/env bash
# The conventions check finds every spelling of a lenient number reading and of a line split by
# hand, each at its file and line, a statement wrapped over lines included, and lets a marked
# CLenientNumber reading and a checked reading pass; the mark passes nothing else.
# It runs the check over a small tree of relapses, one a line, each ending in "// relapse".
set -euo pipefail
source "$(dirname "$0")/relapse-harness.sh"

cat >"$tree/lib/Relapses.cpp" <<'CPP'
int A(const char* s) { return atoi(s); }  // relapse
double B(const char* s) { return std::atof(s); }  // relapse
long C(const char* s) { return strtol(s, nullptr, 10); }  // relapse
unsigned long D(const char* s) { return std::strtoul(s, NULL, 0); }  // relapse
long long E(const char* s) { return strtoll(Skip(s, 1), nullptr, 10); }  // relapse
unsigned long long F(const char* s) { return std::strtoull(s, 0, 10); }  // relapse
double G(const char* s, locale_t c) { return strtod_l(s, nullptr, c); }  // relapse
double H(const char* s) { return std::strtod(s, nullptr); }  // relapse
int I(const std::string& s) { return std::stoi(s); }  // relapse
long J(const std::string& s) { return std::stol(s); }  // relapse
long long K(const std::string& s) { return stoll(s); }  // relapse
unsigned long L(const std::string& s) { return std::stoul(s); }  // relapse
double M(const std::string& s) { return std::stod(s); }  // relapse
float N(const std::string& s) { return std::stof(s); }  // relapse
void O(const char* s, int& n) { sscanf(s, "%d", &n); }  // relapse
void P(const char* s, double& x, double& y) { std::sscanf(s, "%lf %lf", &x, &y); }  // relapse
void Q(FILE* f, const char* fmt, int& n) { fscanf(f, fmt, &n); }  // relapse
void R(const char* p, const char* e, double& v) {
  std::from_chars(p, e, v);  // relapse
}
bool S(const char* p, const char* e, double& v) {
  const auto [ptr, ec] = std::from_chars(p, e, v);  // relapse
  return ec == std::errc();
}
double T(const char* p, const char* e) {
  double v = 0;
  const auto r = std::from_chars(p, e, v);  // relapse
  return r.ptr == e ? v : 1;
}
int U(const char* s) {
  int n = 0;
  return CNumberScan::Int(s, n) == NUMBER_OK ? n : 0;  // relapse
}
double V(const char* s) {
  double f = 1;
  if (CNumberScan::Double(s, f) != NUMBER_OK) f = 0.0;  // relapse
  return f;
}
int W(const char* s) {
  int n = 0;
  (void)CNumberScan::Int(s, n);  // relapse
  return n;
}
int W2(const char* s) {
  int n = 0;
  CNumberScan::Int(s, n);  // relapse
  return n;
}
int X(const char* s) {
  int n = 0;
  if (CNumberScan::Int(s, n) != NUMBER_OK) return 0;  // relapse
  return n;
}
double Y(const char* s) { return CLenientNumber::Real(s); }  // relapse
int Z(const char* s) { return atoi(s); }  // lenient:
void AA(std::string_view text, size_t nStart) { Line(text.substr(nStart, text.find('\n', nStart))); }  // relapse
int AB(const CString& s) { return s.Find('\n'); }  // relapse
size_t AC(std::string_view s) { return s.find_first_of("\r\n"); }  // relapse
auto AD(const std::string& s) { return std::find(s.begin(), s.end(), '\n'); }  // relapse
long AE(const char* p) {
  return strtol(  // relapse
      p, nullptr, 10);
}
int AF(const char* s) {
  int n = 0;
  if (s != nullptr) CNumberScan::Int(s, n);  // relapse
  if (s != nullptr)
    CNumberScan::Int(s,  // relapse
                     n);
  return n;
}
int AG(const std::string& s) {
  std::istringstream in(s);
  int n = 0;
  in >> n;  // relapse
  return n;
}
const char* AH(const char* s) { return strchr(s, '\n'); }  // relapse
long AI(const char* s) {
  char* end = nullptr;
  return std::strtol(s, &end, 10);  // relapse
}
int AJ(const char* p) {
  int n = 0;
  while (isdigit(*p)) n = n * 10 + *p++ - '0';  // relapse
  for (; *p >= '0' && *p <= '9'; ++p) {
    n *= 10;  // relapse
    n += *p - '0';
  }
  return n;
}
double AK(const char* s) { return CLenientNumber::Real(s); }  // lenient: HP-GL parameters run on  // relapse
int AL(std::string_view s) {
  return s.empty() ? 0 : static_cast<int>(CLenientNumber::Int(s));  // lenient: a statement's number  // relapse
}
int AM(const char* s) { return atoi(s); }  // lenient: the window system converts as atol does  // relapse
long AN(const char* s) { return strtol(s, nullptr, 10); }  // lenient: "12;" is 12  // relapse
CPP

cat >"$tree/lib/Passes.cpp" <<'CPP'
// atoi(s) and std::stoi(s) in a comment, and s.find('\n') too.
long A(const char* s, char*& end) { return strtol(s, &end, 0); }
bool B(const char* p, const char* e, double& v) {
  const auto [ptr, ec] = std::from_chars(p, e, v);
  return ec == std::errc() && ptr == e;
}
bool C(const char* p, const char* e, int& v) {
  const auto r = std::from_chars(p, e, v);
  if (r.ec != std::errc()) return false;
  return r.ptr == e;
}
BOOL D(const char* s, int& n) {
  if (CNumberScan::Int(s, n) != NUMBER_OK) return FALSE;
  return TRUE;
}
void E(CPen& pen, const char* s) { pen.SetWidth(CLenientNumber::Real(s)); }  // lenient: HP-GL parameters run on
int F(std::string_view s, int& n) {
  if (!CLenientNumber::IntInRange(s, n) ||  // lenient: a statement's number runs to its ";"
      n < 0)
    return false;
  return CLenientNumber::Int(s) * 2 > n;  // lenient: a statement's number runs to its ";"
}
void G(const char* s, char* name) { sscanf(s, "%s", name); }
int H(const char* s, int n) { return CNumberScan::Int(s, n) == NUMBER_OK ? n : -1; }
bool I(const char* s, int& n) {
  const NUMBER_SCAN eRead =
      CNumberScan::Int(s, n);
  return eRead == NUMBER_OK;
}
long J(const char* s) {
  char* end = nullptr;
  const long n = std::strtol(s,
                             &end, 10);
  return end != s && *end == 0 ? n : -1;
}
std::string K(const std::string& s) {
  std::istringstream in(s);
  std::string word;
  in >> word;
  return word;
}
int L(const char* p) {
  int n = 0;
  if (CNumberScan::Int(p, n) != NUMBER_OK ||
      n < 0)
    return -1;
  return n * 10 + 1;
}
CPP

# Spellings only the text shows (the compiler and the object audit, scripts/check-objects.py, name
# the others): a result given to std::ignore, digits taken off by their code, a reading inside a
# macro, a line end searched on a wrapped line, an end tested for null or cast away.
cat >"$tree/lib/TextSpellings.cpp" <<'CPP'
int SA(const char* s) {
  int n = 0;
  std::ignore = CNumberScan::Int(s, n);  // relapse
  return n;
}
NUMBER_SCAN ReadPercent(std::string_view s, int& n);
int SA2(std::string_view s) {
  int n = 0;
  std::ignore = ReadPercent(s, n);  // relapse
  return n;
}
int SB(const char* p) {
  int n = 0;
  while (*p >= 0x30 && *p <= 0x39) n = n * 0xA + (*p++ - 0x30);  // relapse
  return n;
}
#define FIELD(s) CLenientNumber::Real(s)  // lenient: a value and its unit  // relapse
#define COUNT(s) \
  atoi(s)  // relapse
size_t SC(const std::string& s) {
  return s.find(  // relapse
      '\n');
}
const char* SD(const char* s) {
  return std::strchr(s,  // relapse
                     '\r');
}
long SE(const char* s) {
  char* end = nullptr;
  const long v = std::strtol(s, &end, 10);  // relapse
  return end ? v : 0;
}
double SF(const char* s) {
  char* end = nullptr;
  const double v = strtod(s, &end);  // relapse
  (void)end;
  return v;
}
long SG(const wchar_t* s) {
  wchar_t* end = nullptr;
  const long v = std::wcstol(s, &end, 10);  // relapse
  if (end != nullptr) return v;
  return 0;
}
CPP
cat >"$tree/lib/TextPasses.cpp" <<'CPP'
#define FIELD_WIDTH 12
#define READ(s, n) (CNumberScan::Int(s, n) == NUMBER_OK)
int TA(int c) { return c - 0x30 > 0 ? c : 0; }
long TB(const char* s) {
  char* end = nullptr;
  const long v = std::strtol(s, &end, 10);
  if (end == nullptr || end == s) return 0;
  return v;
}
size_t TC(const std::string& s) {
  return s.find(
      ',');
}
CPP

# printf-style calls: a format made at run time is caught, one written at the call passes.
cat >"$tree/lib/FormatRelapses.cpp" <<'CPP'
void FA(char* b, size_t n, const char* f, long v) { std::snprintf(b, n, f, v); }  // relapse
void FB(char* b, const CString& f, int v) { sprintf(b, f, v); }  // relapse
void FC(FILE* o, const std::string& f) { fprintf(o, f.c_str(), 1); }  // relapse
void FD(const char* f) { printf(f); }  // relapse
void FE(char* b, size_t n, bool c, int v) { snprintf(b, Size(b, n), c ? "%d" : "%x", v); }  // relapse
CPP
cat >"$tree/lib/FormatPasses.cpp" <<'CPP'
void GA(char* b, size_t n, int v) { std::snprintf(b, Size(b, n), "%d", v); }
void GB(char* b, size_t n, int v) {
  snprintf(b, n,
           "%d", v);
}
void GC(FILE* o) { fprintf(o, "x %s", Name(1, 2)); }
void GD() { printf("%d\n", Count(1, 2)); }
void GE(CString& s, const CString& f) { s.Format(f, 1); }
CPP

run_check
expect_caught lib/Relapses.cpp
expect_passed "a reading that is checked or marked" lib/Passes.cpp
expect_caught lib/TextSpellings.cpp
expect_passed "a macro, a hex constant, an end compared and a wrapped search that are no relapse" lib/TextPasses.cpp
expect_caught lib/FormatRelapses.cpp
expect_passed "a format written at its call" lib/FormatPasses.cpp
finish "check-conventions: $(($(grep -c '// relapse' "$tree/lib/Relapses.cpp") + 1)) relapses caught at their lines, the checked and marked readings passed"
