// CDxfImport: the ASCII DXF reader. It reads the ENTITIES and BLOCKS sections as pairs of a
// group code and a value line; every DXF layer that receives geometry becomes one image and,
// at the end, one board layer named after the file and the DXF layer. Insertions of blocks
// that hold one circle at the origin become pads.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>
#include <common/BoardUnits.h>
#include <inlet/IImportDXF.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CFile;
class CTextLineFile;
class IImageInput;

class CDxfImport : public IImportDXF {
public:
  /// A circle of a block, in board units.
  struct BlockCircle {
    LONG x = 0, y = 0, nRadius = 0;
  };
  struct Block {
    CString sName;
    CString sLayer = "0";
    LONG nBaseX = 0, nBaseY = 0;
    std::vector<BlockCircle> circles;
  };
  /// One group code and its value, both trimmed.
  struct Pair {
    int nCode = -1;
    CString sValue;
  };

  CDxfImport();
  ~CDxfImport() override;
  void Release() override { delete this; }
  int Import(const char* pszFileName, int nUnit, IDataInputPara* pPara) override;
  BOOL Identify(const char* pszFileName, IProgressBar* pProgress) override;

  /// The centre of the arc of a bulged segment from p to q; false when it leaves the board range.
  static bool BulgeCentre(POINT p, POINT q, double fBulge, POINT& centre);

private:
  void Reset();
  bool ReadPair(Pair& pair);
  /// The next line, noting whether it holds more than blanks.
  bool ReadTextLine(CString& line);
  void PushBack(const Pair& pair);
  void ReadSections();
  void ReadEntities();
  void ReadBlocks();
  void ReadBlock();
  void ReadEntity(const CString& type);
  /// Reads the pairs of the entity up to the next code 0, keeping the wanted codes' values.
  std::map<int, CString> ReadFields(const std::set<int>& wanted);

  void ReadLine(const std::map<int, CString>& fields);
  /// A circle's centre and radius; false when one is missing or off the range.
  bool ReadCircle(const std::map<int, CString>& fields, BlockCircle& circle);
  void ReadArc(const std::map<int, CString>& fields);
  void ReadPoint(const std::map<int, CString>& fields);
  void ReadText(const std::map<int, CString>& fields);
  void ReadLwPolyline();
  void ReadInsert(const std::map<int, CString>& fields);
  void FinishPolyline();

  /// The value as board units; false (logged) when it leaves the 32-bit range.
  bool Board(const CString& value, LONG& nBoard, int nLine = -1);
  bool Field(const std::map<int, CString>& fields, int nCode, LONG& nBoard, bool& bGiven);
  IImageInput* LayerImage(const CString& sLayer);
  int DefaultPen(IImageInput* pImage);
  void DrawPolyline(const CString& sLayer, LONG nWidth, const std::vector<POINT>& points,
                    const std::vector<double>& bulges);
  int BlockPad(const CString& sLayer, const CString& sBlock, IImageInput* pImage);
  /// Keeps a message with its line (-1: the lines read so far).
  void Collect(const CString& text, int nLine = -1);
  void MakeLayers(const CString& sPath);
  /// Refuses a file cut by a line past the line bound: no layer, its messages logged.
  int RefuseCutFile();

  std::unique_ptr<CTextLineFile> m_pLines;
  CString m_sFileName;
  bool m_bPushedBack = false;
  Pair m_pushed;
  bool m_bEnded = false;
  bool m_bEofSeen = false;  ///< the "0 EOF" pair that ends the file was read
  bool m_bAnyText = false;  ///< a line held more than blanks
  IDataInputPara* m_pPara = nullptr;
  CString m_sCurrentLayer;
  IImageInput* m_pCurrentImage = nullptr;
  std::vector<CString> m_layerNames;
  std::vector<IImageInput*> m_layerImages;
  std::vector<POINT> m_polyPoints;
  std::vector<double> m_polyBulges;
  CString m_sPolyLayer;
  LONG m_nPolyWidth = 0;
  int m_nPolyFlags = 0;
  bool m_bPolyOpen = false;
  std::set<CString> m_reportedTypes;
  std::vector<CString> m_messages;
  ULONGLONG m_nChunk = 0;
  ULONGLONG m_nCounted = 0;
  double m_fScale = UNITS_PER_INCH;
  std::vector<Block> m_blocks;
  std::map<std::pair<std::string, std::string>, int> m_padCodes;  ///< by layer and block name
  std::map<int, int> m_fieldLines;                                ///< the line of each value ReadFields kept
};
