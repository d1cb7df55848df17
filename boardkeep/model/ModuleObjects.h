// CModuleObjects: the process-wide pointers of the data-model library: the stroke fonts, the
// probe database, the part class table and the decal table of the graphic-data root built last.
// Features, parts, probes, map objects and the drawing engine read them without being handed
// the root. They hold no reference; a root clears every one that points at its own objects
// when it is destroyed.
#pragma once

class IDecalTable;
class IPartClassTable;
class IProbeDB;
class IVectorFont;

class CModuleObjects {
public:
  static IVectorFont* GetVectorFont() { return s_pVectorFont; }
  static IProbeDB* GetProbeDB() { return s_pProbeDB; }
  static IPartClassTable* GetPartClassTable() { return s_pPartClassTable; }
  static IDecalTable* GetDecalTable() { return s_pDecalTable; }

  static void SetVectorFont(IVectorFont* p) { s_pVectorFont = p; }
  static void SetProbeDB(IProbeDB* p) { s_pProbeDB = p; }
  static void SetPartClassTable(IPartClassTable* p) { s_pPartClassTable = p; }
  static void SetDecalTable(IDecalTable* p) { s_pDecalTable = p; }

  /// Clears each pointer that equals the given object of the same kind.
  static void ClearIfOwned(IVectorFont* pFont, IProbeDB* pProbeDB, IPartClassTable* pClasses,
                           IDecalTable* pDecals) {
    if (pFont != nullptr && s_pVectorFont == pFont) s_pVectorFont = nullptr;
    if (pProbeDB != nullptr && s_pProbeDB == pProbeDB) s_pProbeDB = nullptr;
    if (pClasses != nullptr && s_pPartClassTable == pClasses) s_pPartClassTable = nullptr;
    if (pDecals != nullptr && s_pDecalTable == pDecals) s_pDecalTable = nullptr;
  }

private:
  static inline IVectorFont* s_pVectorFont = nullptr;
  static inline IProbeDB* s_pProbeDB = nullptr;
  static inline IPartClassTable* s_pPartClassTable = nullptr;
  static inline IDecalTable* s_pDecalTable = nullptr;
};
