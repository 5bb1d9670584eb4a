# Model files: logic without windows.
list(APPEND MODEL_SOURCES
  shell/tools/tooltext.cpp
  shell/tools/infotext.cpp
  shell/tools/optvalues.cpp
  shell/tools/deskremoval.cpp
  shell/tools/trashindex.cpp
)
# Window files: window procedures, dialogs, painting, message boxes.
list(APPEND SHELL_WINDOW_SOURCES
  shell/tools/toolinfo.cpp
  shell/tools/trash.cpp
  shell/tools/trashrestore.cpp
  shell/tools/helpdlg.cpp
  shell/tools/hide.cpp
  shell/tools/copytool.cpp
  shell/tools/helptool.cpp
  shell/tools/sizetool.cpp
  shell/tools/options.cpp
  shell/tools/mavlenopt.cpp
  shell/tools/fontdlg.cpp
  shell/tools/toolsizedlg.cpp
  shell/tools/dirtool.cpp
  shell/tools/dirdrop.cpp
  shell/tools/deskdrop.cpp
)
# Platform files: calls into the platform, no window.
list(APPEND SHELL_PLATFORM_SOURCES
  shell/tools/trashstore.cpp
)
