// The job reader's test fixture: a reader driving a recording image and a recording callback
// object that keeps parts, fed with the lines of one file.
#pragma once

#include "odb/OdbJobReader.h"
#include "testing/RecordingOdbPara.h"
#include "testing/RecordingSink.h"

#include <initializer_list>
#include <string>
#include <vector>

struct COdbFixture {
  CRecordingOdbPara para;
  CRecordingImage image;
  OdbJobReader reader{nullptr, nullptr};

  COdbFixture() { reader.SetTarget(&para, &image); }

  /// One features file named "top": the lines the reader refused.
  std::vector<std::string> Features(std::initializer_list<const char*> lines) {
    reader.BeginFeatureFile("top");
    std::vector<std::string> refused;
    for (const char* pszLine : lines)
      if (!reader.ParseFeatureLine(pszLine)) refused.emplace_back(pszLine);
    return refused;
  }
  /// The image's calls that define apertures or add features.
  const std::vector<std::string>& Calls() const { return image.m_calls; }
};
