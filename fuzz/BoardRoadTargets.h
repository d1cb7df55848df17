// The board-road targets: a photoplot or drill file taken the whole way a user's import takes it
// (identification, the reader, the import's own callback object and its sinks, the end of the
// import) into a board, which is then stored and read back. A stored board that does not load
// again is a broken contract. A further target drives the image sink's operations directly.
#pragma once

#include "LoadTargets.h"

class IGraphicData;

namespace vx {
class IPromptService;
}

namespace vxfuzz {

/// Every prompt answered with OK while the scope lasts, as a user who clicks OK would: messages
/// confirmed, dialogs (the error report, a password left empty) closed with OK. The service
/// before it is put back at the end.
class COkPromptScope {
public:
  COkPromptScope();
  ~COkPromptScope();
  COkPromptScope(const COkPromptScope&) = delete;
  COkPromptScope& operator=(const COkPromptScope&) = delete;

private:
  vx::IPromptService* m_pBefore = nullptr;
};
/// Measures every layer of the board, stores it and reads it back into a new board: a board that
/// does not store, or stores what does not load, breaks the contract.
LoadResult StoreAndReload(IGraphicData* pBoard);

/// Extended Gerber identified for its number format, or plain Gerber when the first byte's top
/// bit is set (read in the format the rest of that byte chooses).
LoadResult RunGerberBoard(const BYTE* pData, size_t nSize);
/// Excellon identified, into a drill layer, or into an image when the first byte's bit 6 is set.
LoadResult RunExcellonBoard(const BYTE* pData, size_t nSize);
/// Fire 9xxx, in the number format its identification finds (or the chosen one).
LoadResult RunFireBoard(const BYTE* pData, size_t nSize);
/// Sieb & Meyer 3000 into an image.
LoadResult RunSiebMeyerBoard(const BYTE* pData, size_t nSize);
/// The image sink's operations, one a record of the bytes: features, apertures, macros, turns,
/// images made from other images and the import's layer operations.
LoadResult RunImageSink(const BYTE* pData, size_t nSize);

}  // namespace vxfuzz
