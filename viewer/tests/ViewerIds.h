// What several viewer tests drive the program with: its menu commands, the dialogs and controls
// of the test-file import and the test point report, the design most jobs open and the lists
// they import, and the copper side of a board.
#pragma once

#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>

#include <string>

namespace vwtest {

constexpr UINT ID_QUERY = 33202;
constexpr UINT ID_FIND = 33720;
constexpr UINT ID_TEST_PT_REPORT = 34015;
constexpr UINT IDD_TEST_PT_REPORT = 10001;
// Go to xy and the field of its bar.
constexpr UINT ID_GO_TO_XY = 34030;
constexpr int IDC_GO_TO_XY_TEXT = 3036;

// "Input Test File" of the ICT command host and its controls.
constexpr UINT IDD_INPUT_TEST = 10029;
constexpr int IDC_NAILS_PATH = 10119;
constexpr int IDC_PARTS_PATH = 10120;
constexpr int IDC_PINS_PATH = 10121;
constexpr int IDC_READ_NAILS = 10125;
constexpr int IDC_READ_PARTS = 10126;

constexpr char kPadsDesign[] = VIEWER_CORPUS_DIR "/cad/pads/ClaySight_MK2.asc";
/// The hand-written lists of the test-file import's tests; "Some component no pin!" follows them,
/// as they name a part without pins.
inline const std::string kLists = VIEWER_TESTLISTS_DIR "/inch/";

/// The top or bottom copper layer of the board, or null when it has none.
inline IIctPhysicLayer* Side(IGraphicData* pData, bool bTop) {
  ILayerList* pList = pData->GetLayerList();
  const int nIndex = pList->FindLayerByType(bTop ? LAYER_TYPE_TOP : LAYER_TYPE_BOTTOM);
  return nIndex < 0 ? nullptr : dynamic_cast<IIctPhysicLayer*>(pList->GetLayer(nIndex));
}

}  // namespace vwtest
