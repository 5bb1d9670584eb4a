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
#define IDC_GEN_LONGNAMES 343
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

// The Trash's dialog "trash" (410-411), its "trashrestore" dialog
// (412-413) and the general options' "Empty trash on exit" box (414).
#define IDC_TRASH_RESTORE 410
#define IDC_TRASH_EMPTY 411
#define IDC_RESTORE_LIST 412
#define IDC_RESTORE_OK 413
#define IDC_GEN_EMPTYTRASH 414
// The Restore Files texts (1140-1144).
#define IDS_RESTORE_UNKNOWN 1140
#define IDS_RESTORE_OVERWRITE 1141
#define IDS_RESTORE_CAPTION 1142
#define IDS_RESTORE_DIRECTORY 1143

// The import dialog "AUTOLOAD" (9990-9996) and its drive choice
// "GROUPDRIVES" (9980-9981).
#define IDC_IMPORT_FOUND 9990
#define IDC_IMPORT_CHOSEN 9991
#define IDC_IMPORT_ADD 9992
#define IDC_IMPORT_REMOVE 9993
#define IDC_IMPORT_ADDALL 9994
#define IDC_IMPORT_ADDED 9995
#define IDC_IMPORT_TOTAL 9996
#define IDC_DRIVES_LIST 9980
#define IDC_DRIVES_SEARCHING 9981

// The main window's system menu: the shell's own commands.
#define IDM_SYS_MEMORY 139
#define IDM_SYS_BLANKNOW 170
#define IDM_SYS_ABOUT 200
#define IDM_SYS_ARRANGE 911
#define IDM_SYS_SAVETOOLS 912
#define IDM_SYS_LOADTOOLS 913
#define IDM_SYS_EXITWINDOWS 914

// The Dir and Tree tools' "move" dialog (400-401).
#define IDC_MOVE_FILE 400
#define IDC_MOVE_DIR 401

// The progress window of long work, "Progress" (402-404; its Cancel is
// IDCANCEL), and its texts (1120-1133).
#define IDC_PROGRESS_WHAT 402
#define IDC_PROGRESS_COUNT 403
#define IDS_PROGRESS_COPYING 1120
#define IDS_PROGRESS_MOVING 1121
#define IDS_PROGRESS_DELETING 1122
#define IDS_PROGRESS_SCANNING 1123
#define IDS_PROGRESS_SEARCHING 1124
#define IDS_PROGRESS_OF_FILES 1125
#define IDS_PROGRESS_FILES 1126
#define IDS_PROGRESS_DIRECTORIES 1127
#define IDS_PROGRESS_COPIED_OF 1128
#define IDS_PROGRESS_MOVED_OF 1129
#define IDS_PROGRESS_DELETED_OF 1130
#define IDS_PROGRESS_COPIED 1131
#define IDS_PROGRESS_MOVED 1132
#define IDS_PROGRESS_DELETED 1133

// String table (900-915): questions and messages with their own boxes,
// and the words of the run show states (905-907, in that order).
#define IDS_ASK_PICK 900
#define IDS_NEWER_TOOLS 901
#define IDS_UPDATE_TOOLS 902
#define IDS_WININI_WRITE 903
#define IDS_REMOVE_DESK 904
#define IDS_RUNSHOW_DEFAULT 905
#define IDS_RUNSHOW_ICONIC 906
#define IDS_RUNSHOW_FULLSCREEN 907
#define IDS_EXIT_WINDOWS 908
#define IDS_CHDIR_FAILED 909
#define IDS_NO_PROGRAM 912
#define IDS_IMPORT_ASK 913
#define IDS_IMPORT_TOO_MANY 914
#define IDS_IMPORT_SEARCH 915

// The message table of ReportError (1000-1036); 1026, 1027 and 1029 are
// not used. 1025 tells of a long name that nothing here can open.
#define IDS_MSG_FIRST 1000
#define IDS_MSG_PANIC 1000
#define IDS_MSG_ASSERTION 1001
#define IDS_MSG_DOS_ERROR 1002
#define IDS_MSG_NOT_IMPLEMENTED 1003
#define IDS_MSG_PRIVATE_MEMORY 1004
#define IDS_MSG_NO_PROGRAM 1005
#define IDS_MSG_CANNOT_RUN_TOOL 1006
#define IDS_MSG_DESK_INSIDE_ITSELF 1007
#define IDS_MSG_NO_WINDOW 1008
#define IDS_MSG_MISSING_ARGUMENTS 1009
#define IDS_MSG_LOW_MEMORY 1010
#define IDS_MSG_TRASH_OFF 1011
#define IDS_MSG_REMOVE_ROOT 1012
#define IDS_MSG_BAD_EXTENSIONS 1013
#define IDS_MSG_NO_WORKING_DIR 1014
#define IDS_MSG_NO_INTRO 1015
#define IDS_MSG_BASIC_DESK 1016
#define IDS_MSG_RENAME_ROOT 1017
#define IDS_MSG_DESKS_CORRUPT 1018
#define IDS_MSG_BAD_DATA_LINE 1019
#define IDS_MSG_COPY_ONTO_ITSELF 1020
#define IDS_MSG_NO_TIMER 1021
#define IDS_MSG_NO_FONT 1022
#define IDS_MSG_ONLY_ONE 1023
#define IDS_MSG_BAD_IMAGE 1024
#define IDS_MSG_UNUSABLE_NAME 1025
#define IDS_MSG_DROP_REFUSED 1028
#define IDS_MSG_TOO_MANY_NAMES 1030
#define IDS_MSG_INVALID_FILE_NAME 1031
#define IDS_MSG_DUPLICATE_NAME 1032
#define IDS_MSG_NOT_RUNNABLE 1033
#define IDS_MSG_ICON_FILE 1034
#define IDS_MSG_CANNOT_START 1035
#define IDS_MSG_TOO_MANY_TOOLS 1036
#define IDS_MSG_LAST 1036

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
#define IDM_DIR_OPENWITH 145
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
#define IDM_DIR_DIRS 160
#define IDM_DIR_SELECTALL 161
#define IDM_DIR_MAKEUSER 162
#define IDM_DIR_MAKEDIR 163
#define IDM_DIR_SPACE 164
#define IDC_VIEWPART_EDIT 103
#define IDC_VIEWPART_NOTE 104
#define IDC_VIEWPART_LABEL 111
#define IDS_PROGRAM_SPECS 911
// Directory windows that list directories: what cannot take one.
#define IDS_MSG_NOT_FOR_DIRECTORY 1100
#define IDS_MSG_TREE_INTO_ITSELF 1101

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
#define IDC_OPENWITH_FILE 380
#define IDC_OPENWITH_PROGRAM 381
#define IDC_OPENWITH_BROWSE 382
#define IDC_OPENWITH_REMEMBER 383
#define IDS_DISK_SPACE 910
