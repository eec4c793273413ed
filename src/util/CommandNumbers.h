// Every command number of the program in one table: the framework's, the application's and the editor's.
#pragma once

#include "util/MessageBox.h" // cmOK, cmCancel, cmYes, cmNo

#include <cstdint>

// Framework commands.
constexpr uint16_t cmValid = 0;
constexpr uint16_t cmQuit = 1;
constexpr uint16_t cmError = 2;
constexpr uint16_t cmMenu = 3;
constexpr uint16_t cmClose = 4;
constexpr uint16_t cmZoom = 5;
constexpr uint16_t cmResize = 6;
constexpr uint16_t cmNext = 7;
constexpr uint16_t cmPrev = 8;
constexpr uint16_t cmHelp = 9;
constexpr uint16_t cmDefault = 14;
constexpr uint16_t cmCut = 20;
constexpr uint16_t cmCopy = 21;
constexpr uint16_t cmPaste = 22;
constexpr uint16_t cmUndo = 23;
constexpr uint16_t cmClear = 24;
constexpr uint16_t cmTile = 25;
constexpr uint16_t cmCascade = 26;

// Framework broadcasts.
constexpr uint16_t cmReceivedFocus = 50;
constexpr uint16_t cmReleasedFocus = 51;
constexpr uint16_t cmCommandSetChanged = 52;
constexpr uint16_t cmScrollBarChanged = 53;
constexpr uint16_t cmScrollBarClicked = 54;
constexpr uint16_t cmSelectWindowNum = 55;
constexpr uint16_t cmListItemSelected = 56;
constexpr uint16_t cmRecordHistory = 60;
constexpr uint16_t cmGrabDefault = 61;   // a normal button took the default role while it has the focus
constexpr uint16_t cmReleaseDefault = 62; // and gave it back
constexpr uint16_t cmFileFocused = 63;    // the file dialog's list moved to another entry

// Editor commands shared with the menus.
constexpr uint16_t cmSave = 80;
constexpr uint16_t cmSaveAs = 81;
constexpr uint16_t cmFind = 82;
constexpr uint16_t cmReplace = 83;
constexpr uint16_t cmSearchAgain = 84;

// Application commands.
constexpr uint16_t cmLoadTextFile = 100;
constexpr uint16_t cmDosShell = 110;
constexpr uint16_t cmMakeTable = 111;
constexpr uint16_t cmEditHeader = 112;
constexpr uint16_t cmCopyHeader = 113;
constexpr uint16_t cmFirstRec = 130;
constexpr uint16_t cmLastRec = 131;
constexpr uint16_t cmViewRecord = 132;
constexpr uint16_t cmDeleteToggle = 133;
constexpr uint16_t cmSaveRecord = 134;
constexpr uint16_t cmNextRec = 135;
constexpr uint16_t cmPrevRec = 136;
constexpr uint16_t cmAppendRecord = 137;
constexpr uint16_t cmClearRecord = 138;
constexpr uint16_t cmAddBlankRecord = 139;
constexpr uint16_t cmExportDelimited = 140;
constexpr uint16_t cmOpenTable = 141;
constexpr uint16_t cmGotoRecord = 142;
constexpr uint16_t cmClearField = 144;
constexpr uint16_t cmToggleAppend = 145;
constexpr uint16_t cmHunt = 146;
constexpr uint16_t cmAbout = 150;
constexpr uint16_t cmExportTextList = 151;
constexpr uint16_t cmFieldBank1 = 155; // to cmFieldBank1 + 4
constexpr uint16_t cmSelectField1 = 230; // to cmSelectField1 + 9 (Alt+1 ... Alt+0)
constexpr uint16_t cmFieldChanged = 240;

// Editor key commands.
constexpr uint16_t cmCharLeft = 500;
constexpr uint16_t cmCharRight = 501;
constexpr uint16_t cmWordLeft = 502;
constexpr uint16_t cmWordRight = 503;
constexpr uint16_t cmLineStart = 504;
constexpr uint16_t cmLineEnd = 505;
constexpr uint16_t cmLineUp = 506;
constexpr uint16_t cmLineDown = 507;
constexpr uint16_t cmPageUp = 508;
constexpr uint16_t cmPageDown = 509;
constexpr uint16_t cmTextStart = 510;
constexpr uint16_t cmTextEnd = 511;
constexpr uint16_t cmNewLine = 512;
constexpr uint16_t cmBackSpace = 513;
constexpr uint16_t cmDelChar = 514;
constexpr uint16_t cmDelWord = 515;
constexpr uint16_t cmDelStart = 516;
constexpr uint16_t cmDelEnd = 517;
constexpr uint16_t cmDelLine = 518;
constexpr uint16_t cmInsMode = 519;
constexpr uint16_t cmStartSelect = 520;
constexpr uint16_t cmHideSelect = 521;
constexpr uint16_t cmIndentMode = 522;
constexpr uint16_t cmUpdateTitle = 523;
