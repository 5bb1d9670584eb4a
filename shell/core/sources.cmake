list(APPEND MODEL_SOURCES
  shell/core/errtext.cpp
  shell/core/labelfont.cpp
  shell/core/inivalue.cpp
  shell/core/cmdline.cpp
  shell/core/toolline.cpp
  shell/core/toolversion.cpp
  shell/core/toolload.cpp
  shell/core/cmdtail.cpp
  shell/core/tool.cpp
  shell/core/desk.cpp
  shell/core/sizerule.cpp
)
list(APPEND SHELL_WINDOW_SOURCES
  shell/core/shellstate.cpp
  shell/core/errors.cpp
  shell/core/settings.cpp
  shell/core/mainwnd.cpp
  shell/core/drives.cpp
  shell/core/launch.cpp
  shell/core/toolfile.cpp
  shell/core/toolwnd.cpp
  shell/core/placement.cpp
  shell/core/maketool.cpp
  shell/core/toolsize.cpp
  shell/core/deskdrop.cpp
  shell/core/images.cpp
)
