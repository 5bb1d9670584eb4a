list(APPEND SHELL_WINDOW_SOURCES shell/import/importdlg.cpp)
