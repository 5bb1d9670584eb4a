list(APPEND SHELL_WINDOW_SOURCES shell/blanker/blanker.cpp)
