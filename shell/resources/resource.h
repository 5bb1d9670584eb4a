// Resource ids of the shell. One range per dialog and window; the message
// table keeps the ids its texts are known by.
#pragma once

// About box (210-219).
#define IDC_ABOUT_VERSION 210
#define IDC_ABOUT_OK 211
#define IDC_ABOUT_HELP 212

// The Options tool's dialogs (options.rc): the tool options "fileopt"
// (310-333, 420; the arguments label is 132), the general options
// "mavlenopt" (340-351, with 315 and 317), the font dialog "fontdlg"
// (352-361; the face and colour codes are these ids) and the tool size
// dialog "ToolOpt" (348, 349).
#define IDC_OPT_NAME 310
#define IDC_OPT_DIRECTORY 311
#define IDC_OPT_PROGRAM 312
#define IDC_OPT_ARGUMENTS 313
#define IDC_OPT_ARGS_LABEL 132
#define IDC_OPT_NOTEPROG 315
#define IDC_OPT_NOTESFILE 316
#define IDC_OPT_HELPPROG 317
#define IDC_OPT_HELPFILE 318
#define IDC_OPT_ICON 320
#define IDC_OPT_SHOWNAME 321
#define IDC_OPT_DIRNAME 322
#define IDC_OPT_PICTURE 323
#define IDC_OPT_PREVIEW 324
#define IDC_OPT_PICTURENAME 325
#define IDC_OPT_IMAGE 327
#define IDC_OPT_RUNSHOW 330
#define IDC_OPT_NOCHDIR 332
#define IDC_OPT_STARTUP 333
#define IDC_OPT_DESKCONTENTS 420
#define IDC_GEN_OPTIONSTOOL 340
#define IDC_GEN_BLANKING 342
#define IDC_GEN_SHELLDIR 345
#define IDC_GEN_TRASH 346
#define IDC_GEN_ASKREMOVE 347
#define IDC_GEN_TOOLSIZE 348
#define IDC_GEN_NAMEFONT 350
#define IDC_GEN_DIRFONT 351
#define IDC_FONT_HELV 352
#define IDC_FONT_TMSRMN 353
#define IDC_FONT_SIZE 354
#define IDC_FONT_RED 355
#define IDC_FONT_CYAN 360
#define IDC_FONT_MAGENTA 361
#define IDC_SIZE_SIZE 348
#define IDC_SIZE_EXTRA 349

// Argument prompt "ARGLIST" (370-379).
#define IDC_ARG_LABEL 370
#define IDC_ARG_EDIT 371

// Tree window (100-138): the menu's command ids, 100 + drive number for a
// drive (also posted by ReloadTreesOnDrive), the "MakeDir" dialog's edit.
#define IDM_TREE_DRIVE_BASE 100
#define IDM_TREE_DRIVE_A 101
#define IDM_TREE_RELOAD 127
#define IDM_TREE_CREATE 130
#define IDM_TREE_DELETE 131
#define IDM_TREE_RENAME 132
#define IDM_TREE_COMPANION 135
#define IDM_TREE_DIRWINDOW 136
#define IDM_TREE_DIRTOOL 137
#define IDM_TREE_DISKINFO 138
#define IDC_MAKEDIR_NAME 103

// The Dir and Tree tools' "move" dialog (400-401).
#define IDC_MOVE_FILE 400
#define IDC_MOVE_DIR 401

// String table: questions and messages with their own boxes.
#define IDS_NEWER_TOOLS 901
#define IDS_UPDATE_TOOLS 902
#define IDS_NO_PROGRAM 912
#define IDS_WININI_WRITE 903
#define IDS_EXIT_WINDOWS 908
#define IDS_CHDIR_FAILED 909
// The message table of ReportError: 1000-1036.

// Names of the built-in pictures (pictures.rc): basic tools from 22 by type,
// user tools from 86 by picture index.
#define IDS_BASIC_PICTURES 22
#define IDS_USER_PICTURES 86
#define USER_PICTURE_COUNT 56

// Directory window: menu "DirWndMenu" (140-164, the command numbers of
// DirCommand) and the Partial dialog "Viewpart" (103, 104, 111).
#define IDM_DIR_RUN 140
#define IDM_DIR_LOAD 141
#define IDM_DIR_COPY 142
#define IDM_DIR_MOVE 143
#define IDM_DIR_DELETE 144
#define IDM_DIR_RENAME 146
#define IDM_DIR_LONG 150
#define IDM_DIR_SHORT 151
#define IDM_DIR_ALL 152
#define IDM_DIR_PARTIAL 153
#define IDM_DIR_PROGRAMS 154
#define IDM_DIR_BYNAME 155
#define IDM_DIR_BYDATE 156
#define IDM_DIR_BYSIZE 157
#define IDM_DIR_BYKIND 158
#define IDM_DIR_UPDATE 159
#define IDM_DIR_SELECTALL 161
#define IDM_DIR_MAKEUSER 162
#define IDM_DIR_MAKEDIR 163
#define IDM_DIR_SPACE 164
#define IDC_VIEWPART_EDIT 103
#define IDC_VIEWPART_NOTE 104
#define IDC_VIEWPART_LABEL 111
#define IDS_PROGRAM_SPECS 911

// File command dialogs "Run", "Load", "FileCopy", "FileMove", "Delete" and
// "Rename" (100-120; the ids their users have always had) and the Disk
// Space text.
#define IDC_FILE_RENAME_LABEL 100
#define IDC_FILE_NAMES 103
#define IDC_FILE_DELETE_LABEL 110
#define IDC_FILE_FROM 115
#define IDC_FILE_TO 116
#define IDC_FILE_FROM_LABEL 117
#define IDC_FILE_TO_LABEL 118
#define IDC_FILE_RUN_LABEL 119
#define IDC_FILE_LOAD_LABEL 120
#define IDS_DISK_SPACE 910
