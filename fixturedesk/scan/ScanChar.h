// CFunctionE_ScanChar ("E_ScanChar"): turns lettering drawn as plain line strokes back into
// text. The user selects the strokes of one character on the current graphic layer and names
// it in "Character scan"; every stroke font of the board whose glyph matches is then searched
// over the whole layer for letters and digits at the same scale in the four right-angle turns,
// and each match becomes a text of that font. One undo step per matching font.
#pragma once

#include <base/Collections.h>
#include <strakel/FunctionE_SelectArea.h>

#include <vector>

#include "dialog/FixturedeskDialog.h"

class ICreateGraphicObj;
class IDCodeManager;
class IPhysicLayer;
class IVectorFont;

/// A font whose glyph matched the selected strokes, with the scale it matched at.
struct SCAN_FONT_MATCH {
  int nFont;
  int nHeight;
  double dScaleX;
  double dScaleY;
};

class CFunctionE_ScanChar : public CFunctionE_SelectArea {
public:
  /// Board units within which a stroke matches a glyph line (1 mil).
  static constexpr int MATCH_TOLERANCE = 100;

  CFunctionE_ScanChar();

  int GetCommandStr(CString& sText) override;
  IDraw::OBJ_FILTER GetFunction_CanSelect() override;
  int DoFunction(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;

  /// The fonts whose glyph of the character matches the strokes (upright lines), in font order.
  /// The matcher wants the strokes' aperture table though it compares no apertures.
  static std::vector<SCAN_FONT_MATCH> FindFonts(IVectorFont* pFonts, int nChar, const CPtrArray& strokes,
                                                ICreateGraphicObj* pFactory, IDCodeManager* pDCodes);
  /// Replaces every letter and digit of the font found on the layer by a text, as one undo step;
  /// the number of texts made.
  static int ScanLayer(IFunctionModuleInfo* pInfo, IPhysicLayer* pLayer, IVectorFont* pFonts,
                       const SCAN_FONT_MATCH& match);
};

class CCharScanDlg : public CFixturedeskDialog {
public:
  CCharScanDlg();

  CString m_sCharacter;
  int m_nAngle = 0;  // 0-3: 0, 90, 180, 270 degrees

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
};
