# Model files: logic without windows.
list(APPEND MODEL_SOURCES
  shell/core/errtext.cpp
  shell/core/labelfont.cpp
  shell/core/inivalue.cpp
  shell/core/cmdline.cpp
  shell/core/toolline.cpp
  shell/core/toolversion.cpp
  shell/core/toolload.cpp
  shell/core/toolsave.cpp
  shell/core/cmdtail.cpp
  shell/core/dropfiles.cpp
  shell/core/tool.cpp
  shell/core/toolrecord.cpp
  shell/core/desk.cpp
  shell/core/sizerule.cpp
  shell/core/progressmodel.cpp
)
# Platform files: calls into the platform, no window.
list(APPEND SHELL_PLATFORM_SOURCES
  shell/core/shellstate.cpp
  shell/core/settings.cpp
  shell/core/drives.cpp
  shell/core/fileutil.cpp
  shell/core/launch.cpp
  shell/core/toolfile.cpp
)
# Window files: window procedures, dialogs, painting, message boxes.
list(APPEND SHELL_WINDOW_SOURCES
  shell/core/errors.cpp
  shell/core/progress.cpp
  shell/core/textfont.cpp
  shell/core/progicon.cpp
  shell/core/toolwnd.cpp
  shell/core/outsidedrop.cpp
  shell/core/toolfind.cpp
  shell/core/placement.cpp
  shell/core/maketool.cpp
  shell/core/toolsize.cpp
  shell/core/images.cpp
)
