list(APPEND SHELL_WINDOW_SOURCES
  shell/tools/toolinfo.cpp
  shell/tools/trash.cpp
  shell/tools/helpdlg.cpp
  shell/tools/hide.cpp
)
