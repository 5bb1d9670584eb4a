list(APPEND SHELL_WINDOW_SOURCES shell/tree/treewnd.cpp)
