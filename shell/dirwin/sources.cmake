# Model files: logic without windows.
list(APPEND MODEL_SOURCES
  shell/dirwin/listing.cpp
  shell/dirwin/namecols.cpp
  shell/dirwin/selection.cpp
  shell/dirwin/treepath.cpp
  shell/dirwin/viewtext.cpp
  shell/dirwin/wildcard.cpp
  shell/dirwin/watchpace.cpp
  shell/dirwin/keepsel.cpp
)
# Platform files: calls into the platform, no window.
list(APPEND SHELL_PLATFORM_SOURCES shell/dirwin/readdir.cpp shell/dirwin/dirtreeops.cpp)
list(APPEND SHELL_PLATFORM_SOURCES shell/dirwin/watch.cpp)
# Window files: window procedures, dialogs, painting, message boxes.
list(APPEND SHELL_WINDOW_SOURCES
  shell/dirwin/dirwnd.cpp
  shell/dirwin/dirsel.cpp
  shell/dirwin/dragout.cpp
  shell/dirwin/notify.cpp
  shell/dirwin/filecmd.cpp
  shell/dirwin/rendlg.cpp
  shell/dirwin/dirfollow.cpp
  shell/dirwin/browse.cpp
)
