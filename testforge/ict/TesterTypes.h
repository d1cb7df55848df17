// The seventeen tester types of the tester output: registry suffix, progress text, folder
// suffix, first dialog, and what of the basic ASCII set each one writes.
#pragma once

enum class FirstDialog { None, OutputOption, OutputPath };

struct TesterTypeInfo {
  const char* pszRegSuffix;     // appended to the options' registry key
  const char* pszProgress;      // written to the output pane when the run starts
  const char* pszFolderSuffix;  // appended to the proposed output folder
  FirstDialog eFirstDialog;
  bool bTesterDialog;     // the tester has an option dialog of its own
  bool bBasicSet;         // the basic ASCII set is written
  bool bBoardNamedLists;  // its nails and pins lists are named after the board
  int nWireListMode;      // the wire list's mode, -1 for none
};

/// The type's row; nType must be 0-16.
const TesterTypeInfo& TesterTypeOf(int nType);
