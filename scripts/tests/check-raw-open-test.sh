#!/usr/bin/env bash
# The conventions check names every input file opened by hand, at its file and line, and lets the
# one open, the readers' opens built on it and the files opened for writing pass. It runs the
# check over a small tree, one open a line, each relapse ending in "// relapse".
set -euo pipefail
source "$(dirname "$0")/relapse-harness.sh"
mkdir -p "$tree/platform/base/src"

cat >"$tree/lib/Relapses.cpp" <<'CPP'
FILE* A(const char* p) { return fopen(p, "r"); }  // relapse
FILE* B(const std::string& p) { return std::fopen(p.c_str(), "rb"); }  // relapse
FILE* C(const char* p) { return fopen64(p, "rb"); }  // relapse
bool D(const char* p) { std::ifstream in(p, std::ios::binary); return in.good(); }  // relapse
bool E(const std::filesystem::path& p) { return std::ifstream(p).good(); }  // relapse
void F(std::filebuf& b, const char* p) { b.open(p, std::ios::in | std::ios::binary); }  // relapse
int G(const char* p) { return ::open(p, O_RDONLY | O_CLOEXEC); }  // relapse
int H(int dir, const char* p) { return openat(dir, p, O_RDONLY); }  // relapse
int I(const char* p) { return open(p, O_RDONLY); }  // relapse
CPP

cat >"$tree/lib/Passes.cpp" <<'CPP'
// fopen(p, "rb") and std::ifstream in a comment.
FILE* A(const char* p) { return std::fopen(p, "wb"); }
void B(const char* p) { std::ofstream(p) << "x"; }
int C(const char* p) { return ::open(p, O_WRONLY | O_CREAT | O_EXCL, 0600); }
int D(const char* p, int& e) { return vx::OpenRegularForReading(p, e); }
bool E(const CString& p) { CRegularFileStream in(p); return in.good(); }
bool F(const CString& p, BOOL& b) { return OpenRegularFile(p, b) != nullptr; }
int G(const char* p) { return ::open(p, O_RDWR | O_CREAT | O_CLOEXEC, 0600); }
CPP

cat >"$tree/platform/base/src/File.cpp" <<'CPP'
int Look(const char* p) { return ::open(p, O_PATH | O_CLOEXEC); }
int Open(const char* p) { return ::open(p, O_RDONLY | O_NOCTTY | O_CLOEXEC); }
CPP

run_check
expect_caught lib/Relapses.cpp "an input file opened by hand"
expect_passed "an open that is the one open, built on it or for writing" lib/Passes.cpp platform/base/src/File.cpp
finish "check-conventions: $(grep -c '// relapse' "$tree/lib/Relapses.cpp") opens by hand caught at their lines, the one open and the writes passed"
