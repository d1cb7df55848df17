// The job reader's targets: each cuts the bytes into lines through the line source and hands
// them to one part of the reader, as a job folder's file reaches it.
#include "OdbTargets.h"

#include <corekit/TextLineFile.h>

#include <istream>
#include <sstream>
#include <string>
#include <vector>

#include "odb/CompressedFileReader.h"
#include "odb/OdbJobReader.h"
#include "testing/CountingSink.h"
#include "testing/RecordingOdbPara.h"

namespace vxfuzz {
namespace {

/// The bytes cut into lines by the line source, as a job file reaches the reader; false when a
/// line past the line bound stopped the reading.
bool SplitLines(const BYTE* pData, size_t nSize, std::vector<CString>& lines) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(pData), nSize));
  CTextLineFile file;
  file.Attach(in, "job file");
  CString line;
  while (file.ReadLine(line)) lines.push_back(line);
  return !file.IsLineTooLong();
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
  std::vector<CString> lines;
  const bool bWhole = SplitLines(pData, nSize, lines);
  size_t nRejected = 0;
  for (const CString& line : lines)
    if (!reader.ParseFeatureLine(line)) ++nRejected;
  if (image.m_nOpenMacros != 0) return LoadResult::ContractBroken;
  return bWhole && nRejected == 0 ? LoadResult::Loaded : LoadResult::Refused;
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
  std::vector<CString> lines;
  const bool bWhole = SplitLines(pData + 1, nSize - 1, lines);
  size_t nRejected = 0;
  if (bComponents) {
    reader.BeginComponentsFile(true);
    for (const CString& line : lines)
      if (!reader.ParseComponentsLine(line)) ++nRejected;
    reader.EndComponentsFile();
  } else {
    reader.BeginEdaFile();
    for (const CString& line : lines)
      if (!reader.ParseEdaLine(line)) ++nRejected;
    reader.EndEdaFile();
  }
  return bWhole && nRejected == 0 ? LoadResult::Loaded : LoadResult::Refused;
}

LoadResult RunOdbMatrix(const BYTE* pData, size_t nSize) {
  CRecordingOdbPara para;
  CCountingImage image;
  OdbJobReader reader(nullptr, nullptr);
  reader.SetTarget(&para, &image);
  std::vector<CString> lines;
  const bool bWhole = SplitLines(pData, nSize, lines);
  const bool bSteps = reader.ReadMatrixText(lines);
  OdbStep step;
  ParseStepHeader(lines, &image, step);
  for (const OdbStepRepeat& entry : step.repeats)
    if (entry.sName.IsEmpty()) return LoadResult::ContractBroken;
  return bWhole && bSteps ? LoadResult::Loaded : LoadResult::Refused;
}

LoadResult RunOdbLzw(const BYTE* pData, size_t nSize) {
  CompressedFileReader reader;
  if (!reader.OpenBytes(pData, nSize)) return LoadResult::Refused;
  std::istream decoded(&reader);
  CTextLineFile lines;
  lines.Attach(decoded, "features.z");
  CString line;
  while (lines.ReadLine(line))
    if (line.GetLength() >= CTextLineFile::kBufferSize) return LoadResult::ContractBroken;
  const bool bWhole = reader.GetError() == CompressedFileReader::kNone && !lines.IsLineTooLong();
  return bWhole ? LoadResult::Loaded : LoadResult::Refused;
}

}  // namespace vxfuzz
