list(APPEND MODEL_SOURCES shell/blanker/blankmodel.cpp)
list(APPEND SHELL_WINDOW_SOURCES shell/blanker/blanker.cpp)
