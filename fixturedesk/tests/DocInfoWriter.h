// A writer of document-information files for the tests: the tag scrambled as the writer of the
// report library scrambles it, a chosen format version and what that version holds, each part
// in the model's own serialisation.
#pragma once

#include <base/Archive.h>
#include <base/File.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/INetName.h>
#include <corekit/ICorekit.h>

#include <string>
#include <utility>
#include <vector>

#include "testimport/DocInfoFile.h"

namespace docinfotest {

struct DocInfoParts {
  UINT nVersion = DOC_INFO_VERSION;
  CString sTag = DOC_INFO_TAG;
  /// The two test layers; none writes a first flag of 0 (version 3).
  std::vector<ILayer*> testLayers;
  INetName* pNets = nullptr;
  /// Further layers with their kinds (version 3).
  std::vector<ILayer*> further;
  /// A count written in place of the further layers' own count when not -1.
  int nFurtherCount = -1;
};

inline void WriteDocInfo(CArchive& ar, const DocInfoParts& parts) {
  CString sTag = parts.sTag;
  ICorekit::EncryptString(sTag);
  ar << sTag;
  UINT nVersion = parts.nVersion;
  ICorekit::Serialize_Version(ar, parts.nVersion, nVersion);
  if (parts.nVersion >= 3) ar << static_cast<BYTE>(parts.testLayers.empty() ? 0 : 1);
  if (!parts.testLayers.empty()) {
    for (ILayer* pLayer : parts.testLayers) pLayer->Serialize(ar, nullptr, nullptr);
    if (parts.nVersion >= 2) {
      ar << static_cast<BYTE>(parts.pNets != nullptr ? 1 : 0);
      if (parts.pNets != nullptr) parts.pNets->Serialize(ar);
    }
  }
  if (parts.nVersion < 3) return;
  ar << (parts.nFurtherCount >= 0 ? parts.nFurtherCount : static_cast<int>(parts.further.size()));
  for (ILayer* pLayer : parts.further) {
    ar << pLayer->GetLayerKind();
    pLayer->Serialize(ar, nullptr, nullptr);
  }
}

inline void WriteDocInfoFile(const std::string& sPath, const DocInfoParts& parts) {
  CFile file(sPath.c_str(), CFile::modeCreate | CFile::modeWrite);
  CArchive ar(&file, CArchive::store);
  WriteDocInfo(ar, parts);
  ar.Close();
}

}  // namespace docinfotest
