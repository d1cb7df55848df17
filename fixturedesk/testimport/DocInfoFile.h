// The document-information file (".vdi") as this library reads it: a scrambled tag, a format
// version (0 to 3), two test layers, the net-name map they share and, from version 3, further
// layers by kind. Reading fills temporaries only; the board changes when everything has read.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/INetName.h>
#include <common/QvRef.h>

#include <vector>

class CArchive;
class ICreateGraphicObj;
class IFunctionModuleInfo;

/// The tag a document-information file opens with, before scrambling.
constexpr char DOC_INFO_TAG[] = "Vexa-Document-Info files.";
constexpr UINT DOC_INFO_VERSION = 3;

/// What one document-information file holds.
struct DOC_INFO_CONTENT {
  /// The two test layers (absent when a version-3 file says so), then the further layers.
  std::vector<CQvRef<ILayer>> layers;
  /// How many of the layers are the two test layers: 0 or 2.
  int nTestLayers = 0;
  /// The map linked to the two test layers; null when the file has none.
  CQvRef<INetName> nets;
};

/// Reads the whole file from the archive into content; FALSE (content left empty) for a wrong
/// tag, a newer version or a damaged record, with the record named through CLoadStep.
BOOL LoadDocInfo(CArchive& ar, ICreateGraphicObj* pFactory, DOC_INFO_CONTENT& content);

/// Appends what was read to the board: the layers, the map linked to the test layers, the
/// listeners told, the view repainted and the document marked modified.
void AppendDocInfo(DOC_INFO_CONTENT& content, IFunctionModuleInfo* pInfo);
