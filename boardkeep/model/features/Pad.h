// CPad: a flash of an aperture at a centre, with the mask mark, the untestable reason and the
// optional extension (test point with its test kind, access rectangle, hole, user pointer)
// that the ICT side attaches to a board pad.
#pragma once

#include <boardkeep/IPad.h>

#include <memory>
#include <optional>

#include "model/features/EditStamp.h"
#include "model/features/GraphicFeature.h"

class CPad : public CGraphicFeature<IPad> {
public:
  enum { VERSION = 2 };

  CPad() = default;
  ~CPad() override;

  int GetPropGroupCount() override { return 4; }
  void GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) override;
  void GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) override;
  BOOL SetPropValue(int nGroup, int nRow, const PROP_ROW& value) override;
  CString* GetTypeName(CString* pName) override;

  int GetTypeCode() override { return OBJ_PAD; }
  BOOL IsInRect(const RECT* pArea, BOOL bWhole) override;
  BOOL IsInPolygon(const POINT* pPolygon, int nCount, BOOL bWhole) override;
  void CopyFrom(IFeature* pSource) override;
  IFeature* Clone() override;

  RECT* GetRectByDCode(RECT* pRect, IDCodeManager* pApertures) override;
  BOOL Serialize(CArchive& ar, int nVersion) override;
  int GetVersion() override { return VERSION; }
  /// The size of a stored record of that version without extension, the smallest there is: the
  /// fixed part, and from version 2 on the reason byte.
  static constexpr size_t GetPlainRecordSize(int nVersion) { return nVersion >= 2 ? 19 : 18; }

  void SetCenter(const POINT& pt) override {
    m_ptCenter = pt;
    editstamp::Touch();
  }
  POINT* GetCenter(POINT* pPt) override;
  void SetCenterAndDCode(const POINT& pt, int nDCode) override;
  void SetTestPoint(const POINT* pPt) override;
  BOOL GetTestPoint(POINT* pPt) override;
  void SetExtInt(int nValue) override;
  int GetExtInt() override;
  int SetMask(BOOL bMask) override;
  BOOL IsMask() override { return (m_nPadWord & MASK_BIT) ? TRUE : FALSE; }
  void SetAccessRect(const RECT* pRect) override;
  BOOL GetAccessRect(RECT* pRect) override;
  void SetHole(const POINT* pCenter, int cx, int cy) override;
  BOOL GetHole(POINT* pCenter, int* pcx, int* pcy) override;
  void SetExtPtr(void* p) override;
  void* GetExtPtr() override;
  int SetUntestReason(int nReason, int nSub) override;
  int GetUntestReason(char* pSub) override;

private:
  enum : unsigned { MASK_BIT = 1 };

  /// The drilled hole of a pad: centre relative to the pad centre, and size.
  struct Hole {
    POINT ptOffset;
    int cx;
    int cy;
  };

  /// The ICT data of a pad; points and rectangles relative to the pad centre.
  struct Extension {
    std::optional<POINT> ptTest;
    int nTestKind = 0;
    std::optional<RECT> rcAccess;
    std::optional<Hole> hole;
    void* pUser = nullptr;
  };

  Extension& EnsureExtension();
  void StoreRecord(CArchive& ar);
  BOOL LoadRecord(CArchive& ar, int nVersion);
  BOOL LoadExtension(CArchive& ar);
  void MakeExtensionRelative();
  BOOL SetHoleSize(const PROP_ROW& value);

  POINT m_ptCenter = {0, 0};
  unsigned m_nPadWord = 0;
  std::unique_ptr<Extension> m_pExt;
};
