// CWorkerBusy: the process-wide busy state of worker commands. The board has one owner at a
// time: while a worker command runs, the views paint their last finished picture and route no
// commands, and the panes leave the board alone. The user-interface thread raises the state
// before a worker starts; the worker lowers it as its last act.
#pragma once

#include <base/WinTypes.h>

#include "CorekitExport.h"

class COREKIT_API CWorkerBusy {
public:
  /// Takes the busy state; FALSE when a worker already holds it.
  static BOOL TryRaise();
  /// Gives the state back.
  static void Lower();
  /// TRUE while a worker holds the state; any thread may ask.
  static BOOL IsBusy();
};
