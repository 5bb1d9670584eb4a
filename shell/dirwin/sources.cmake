list(APPEND SHELL_WINDOW_SOURCES
  shell/dirwin/dirwnd.cpp
  shell/dirwin/dirsel.cpp
  shell/dirwin/notify.cpp
)
list(APPEND MODEL_SOURCES
  shell/dirwin/listing.cpp
  shell/dirwin/viewtext.cpp
  shell/dirwin/wildcard.cpp
)
list(APPEND SHELL_WINDOW_SOURCES
  shell/dirwin/readdir.cpp
  shell/core/fileutil.cpp
  shell/dirwin/filecmd.cpp
  shell/dirwin/rendlg.cpp
)
