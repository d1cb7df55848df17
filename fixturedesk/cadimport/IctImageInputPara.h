// CIctImageInputPara: the ICT callback object of the photoplot and ODB++ imports. Beside the
// layers the base builds, an ODB++ job's components become parts with pins on the real pads of
// the first (top) and second (bottom) copper layer, with BOM texts, heights and packages; the
// end step tidies the parts (test points, pinless parts, pin numbers, classes, packages, outlines
// on the silkscreens) and the net step gives every pin without net a net of its own.
// CFunction_IctImageInput: "InputGerber" and "InputOdb" with this object as their callback.
#pragma once

#include <common/QvRef.h>
#include <strakel/DataInputPara.h>
#include <strakel/Function_DataInput.h>

#include <array>
#include <memory>
#include <vector>

class CSearchPadByPos;
class ICreateGraphicObj;
class IDecalTable;
class IFeature;
class ILayer;
class IPad;
class IPart;
class IPartManager;
class IPartWnd;
class IPhysicLayer;

class CIctImageInputPara : public CDataInputPara {
public:
  /// Pins that got a pad of their own are reported up to this many.
  static constexpr int MAX_REPORTED = 100;

  CIctImageInputPara(IFunctionModuleInfo* pHost, int bKeepFeatures, int bDefaultLayout);
  ~CIctImageInputPara() override;

  int AddPart(CString& sName, POINT* pPos, int nAngle, int bTop) override;
  int AddPart_Foot(CString& sPinName, POINT* pPos, int nNet) override;
  void SetBomValue(int nPart, CString& sText) override;
  void SetBomTol(int nPart, CString& sPlus, CString& sMinus) override;
  void SetBomDescription(int nPart, CString& sText) override;
  void SetPartPackage(int nPart, int nPackage) override;
  void SetPartHeight(int nPart, LONG nHeight) override;
  void AddPackage(CString& sName, POINT* pOutline, int nCount) override;
  void SetPadTP(CString& sLayerName, POINT* pPos) override;
  void TidyFootNoneNets() override;
  /// Only with the default layout (the ODB++ import).
  void DoEnd() override;

private:
  enum PadUse { PAD_NOT_USED, PAD_USED, PAD_ALREADY_PIN };
  struct TestPointRecord {
    CString sLayerName;
    POINT pos;
  };

  /// The copper layer of a side (1 top, 0 bottom), as a graphic layer; null when none.
  IPhysicLayer* SideLayer(int nSide) const;
  IPart* PartAt(int nPart) const;
  void SetTexts(int nPart, const CString* pTexts, int nMask);
  bool ReadySideLayer(int nSide);
  void BuildIndexes();
  CSearchPadByPos* SideIndex(int nSide) const;
  PadUse UsePad(IPad* pPad, int nNet) const;
  IPad* AddOwnPad(const CString& sPinName, POINT pos, int nNet, IPhysicLayer* pLayer);
  void OutputLine(const CString& sText, ILayer* pLayer, IFeature* pFeature) const;
  CString Coordinate(LONG nValue) const;

  void AddTestPoints();
  void GivePinlessPartsAPad();
  void NumberPins();
  void CheckPinNumbers();
  void DrawOutlines();

  IPartManager* m_pParts;
  IPart* m_pPart = nullptr;
  int m_nSide = 1;
  int m_bIndexesBuilt = 0;
  std::vector<unsigned char> m_sides;
  CQvRef<IPhysicLayer> m_drillLayer;
  /// Pad indexes of the top and bottom copper layer and of the drill layer.
  std::array<std::unique_ptr<CSearchPadByPos>, 3> m_indexes;
  CSearchPadByPos* m_pThisIndex = nullptr;
  CSearchPadByPos* m_pOtherIndex = nullptr;
  IPartWnd* m_pPartWnd;
  IDecalTable* m_pDecals;
  ICreateGraphicObj* m_pFactory;
  int m_nOwnPads = 0;
  int m_bOtherSideAllowed = 1;
  int m_bOtherSideAsked = 0;
  std::vector<TestPointRecord> m_testPoints;
};

class CFunction_IctImageInput : public CFunction_DataInput {
public:
  /// nKind: 0 "InputGerber", 1 "InputOdb".
  explicit CFunction_IctImageInput(UINT nKind) : CFunction_DataInput(nKind, 1) {}

  /// A CIctImageInputPara with both options on for an ODB++ job, both off otherwise.
  CDataInputPara* ReadyPara(IFunctionModuleInfo* pInfo) override;
};
