# Model files: logic without windows.
list(APPEND MODEL_SOURCES shell/blanker/blankmodel.cpp)
# Window files: window procedures, dialogs, painting, message boxes.
list(APPEND SHELL_WINDOW_SOURCES shell/blanker/blanker.cpp)
