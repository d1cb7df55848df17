// The floor under the list-syntax readers: the list lexer alone walking every atom and bracket
// of the files of a design, as a reader walks them but keeping nothing.
#pragma once

#include "CadBenchCommon.h"
#include "framework/CadReader.h"
#include "framework/ListLexer.h"

#include <base/String.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace cadbench {

/// The brackets and comment character of a list-syntax format.
struct CListSyntax {
  char cOpen;
  char cClose;
  char cOpen2;
  char cClose2;
  char cComment;
};

/// The atoms of one file walked by one lexer; -1 when it cannot be opened.
inline long long WalkAtoms(const std::string& path, const CListSyntax& syntax) {
  CCadReader reader;
  CListLexer lexer(syntax.cOpen, syntax.cClose);
  if (syntax.cOpen2 != 0) lexer.SetAltBrackets(syntax.cOpen2, syntax.cClose2);
  lexer.SetCommentChar(syntax.cComment);
  if (!lexer.Open(CString(path), nullptr, &reader)) return -1;
  long long nAtoms = 0;
  CString sAtom;
  for (;;) {
    int nIsList = 0;
    if (!lexer.PeekList(nIsList)) {
      if (lexer.LeaveList()) continue;
      return nAtoms;
    }
    if (nIsList != 0) continue;
    if (!lexer.ReadAtom(sAtom)) return nAtoms;
    ++nAtoms;
  }
}

/// Every file of the design walked per iteration; the bytes of all of them as processed and
/// "atoms" the last walk's count.
inline void MeasureLexerWalk(benchmark::State& state, const std::vector<std::string>& paths, CListSyntax syntax) {
  long long nAtoms = 0;
  for (auto _ : state) {
    nAtoms = 0;
    for (const std::string& path : paths) {
      const long long nFile = WalkAtoms(path, syntax);
      if (nFile < 0) return state.SkipWithError("cannot open the file");
      nAtoms += nFile;
    }
  }
  int64_t nBytes = 0;
  for (const std::string& path : paths) nBytes += static_cast<int64_t>(std::filesystem::file_size(path));
  state.SetBytesProcessed(state.iterations() * nBytes);
  state.counters["atoms"] = static_cast<double>(nAtoms);
}

}  // namespace cadbench
