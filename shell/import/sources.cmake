# Model files: logic without windows.
list(APPEND MODEL_SOURCES shell/import/grpfile.cpp shell/import/drivechoice.cpp)
# Window files: window procedures, dialogs, painting, message boxes.
list(APPEND SHELL_WINDOW_SOURCES shell/import/importdlg.cpp)
