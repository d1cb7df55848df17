// The job reader's targets: each splits the bytes into lines and hands them to one part of the
// reader, as a job folder's file would reach it.
#include "OdbTargets.h"

#include <vector>

#include "odb/CompressedFileReader.h"
#include "odb/OdbJobReader.h"
#include "testing/CountingSink.h"
#include "testing/RecordingOdbPara.h"

namespace vxfuzz {
namespace {

std::vector<CString> SplitLines(const BYTE* pData, size_t nSize) {
  std::vector<CString> lines;
  size_t nStart = 0;
  for (size_t i = 0; i <= nSize; ++i) {
    if (i < nSize && pData[i] != '\n' && pData[i] != '\r') continue;
    lines.emplace_back(reinterpret_cast<const char*>(pData) + nStart, static_cast<int>(i - nStart));
    nStart = i + 1;
  }
  return lines;
}

// A matrix of a signal and a drill row, as the EDA files name them.
const std::vector<CString> kMatrix = {"STEP {",      "NAME=PCB",   "}", "LAYER {", "CONTEXT=BOARD",
                                      "TYPE=SIGNAL", "NAME=TOP",   "}", "LAYER {", "CONTEXT=BOARD",
                                      "TYPE=DRILL",  "NAME=DRILL", "}"};

}  // namespace

LoadResult RunOdbFeatures(const BYTE* pData, size_t nSize) {
  CRecordingOdbPara para;
  CCountingImage image;
  OdbJobReader reader(nullptr, nullptr);
  reader.SetTarget(&para, &image);
  reader.BeginFeatureFile("top");
  size_t nRejected = 0;
  for (const CString& line : SplitLines(pData, nSize))
    if (!reader.ParseFeatureLine(line)) ++nRejected;
  if (image.m_nOpenMacros != 0) return LoadResult::ContractBroken;
  return nRejected == 0 ? LoadResult::Loaded : LoadResult::Refused;
}

LoadResult RunOdbEda(const BYTE* pData, size_t nSize) {
  if (nSize == 0) return LoadResult::Refused;
  CRecordingOdbPara para;
  CCountingImage image;
  OdbJobReader reader(nullptr, nullptr);
  reader.SetTarget(&para, &image);
  reader.ReadMatrixText(kMatrix);
  reader.SetRowLayer(0, 0, {0, -1, 1, 2});
  reader.SetRowLayer(1, 1, {0});
  const bool bComponents = (pData[0] & 1) != 0;
  size_t nRejected = 0;
  if (bComponents) {
    reader.BeginComponentsFile(true);
    for (const CString& line : SplitLines(pData + 1, nSize - 1))
      if (!reader.ParseComponentsLine(line)) ++nRejected;
    reader.EndComponentsFile();
  } else {
    reader.BeginEdaFile();
    for (const CString& line : SplitLines(pData + 1, nSize - 1))
      if (!reader.ParseEdaLine(line)) ++nRejected;
    reader.EndEdaFile();
  }
  return nRejected == 0 ? LoadResult::Loaded : LoadResult::Refused;
}

LoadResult RunOdbMatrix(const BYTE* pData, size_t nSize) {
  CRecordingOdbPara para;
  CCountingImage image;
  OdbJobReader reader(nullptr, nullptr);
  reader.SetTarget(&para, &image);
  const std::vector<CString> lines = SplitLines(pData, nSize);
  const bool bSteps = reader.ReadMatrixText(lines);
  OdbStep step;
  ParseStepHeader(lines, &image, step);
  for (const OdbStepRepeat& entry : step.repeats)
    if (entry.sName.IsEmpty()) return LoadResult::ContractBroken;
  return bSteps ? LoadResult::Loaded : LoadResult::Refused;
}

LoadResult RunOdbLzw(const BYTE* pData, size_t nSize) {
  CompressedFileReader reader;
  if (!reader.OpenBytes(pData, nSize)) return LoadResult::Refused;
  CString line;
  while (reader.ReadString(line))
    if (static_cast<size_t>(line.GetLength()) > CompressedFileReader::kLongestLine) return LoadResult::ContractBroken;
  return reader.GetError() == CompressedFileReader::kNone ? LoadResult::Loaded : LoadResult::Refused;
}

}  // namespace vxfuzz
