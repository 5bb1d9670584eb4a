# Model files: logic without windows.
list(APPEND MODEL_SOURCES shell/import/grpfile.cpp shell/import/drivechoice.cpp
  shell/import/startmenu.cpp)
# Platform files: calls into the platform, no window.
list(APPEND SHELL_PLATFORM_SOURCES shell/import/shortcuts.cpp)
# Window files: window procedures, dialogs, painting, message boxes.
list(APPEND SHELL_WINDOW_SOURCES shell/import/importdlg.cpp)
