list(APPEND SHELL_WINDOW_SOURCES shell/import/importdlg.cpp)
list(APPEND MODEL_SOURCES shell/import/grpfile.cpp shell/import/drivechoice.cpp)
