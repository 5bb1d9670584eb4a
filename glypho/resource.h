// GLYPHO's resource ids. The menu command ids and the dialog control ids
// are the ones the program's window and dialog procedures answer to.
#pragma once

// Menu GLYPHO (commands of the main window).
#define IDM_LOAD 6
#define IDM_SAVE 7
#define IDM_ABOUT 8
#define IDM_SIZE 11
#define IDM_AREA 20
#define IDM_ICON 21
#define IDM_WINDOW 22

// Dialog BM_SIZE: the displayed size of the image view.
#define IDD_HEIGHT 9
#define IDD_WIDTH 10

// Dialogs FILEOPEN and FILESAVE.
#define IDD_FNAME 16
#define IDD_FPATH 17
#define IDD_FLIST 18
