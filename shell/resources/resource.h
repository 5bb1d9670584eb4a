// Resource ids of the shell. One range per dialog and window; the message
// table keeps the ids its texts are known by.
#pragma once

// About box (210-219).
#define IDC_ABOUT_VERSION 210
#define IDC_ABOUT_OK 211
#define IDC_ABOUT_HELP 212

// Argument prompt "ARGLIST" (370-379).
#define IDC_ARG_LABEL 370
#define IDC_ARG_EDIT 371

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
