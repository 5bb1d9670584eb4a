list(APPEND SHELL_WINDOW_SOURCES
  shell/dirwin/dirwnd.cpp
  shell/dirwin/notify.cpp
)
