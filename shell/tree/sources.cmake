list(APPEND SHELL_WINDOW_SOURCES shell/tree/treewnd.cpp shell/tree/treecmd.cpp)
list(APPEND MODEL_SOURCES shell/tree/dirtree.cpp shell/tree/treenav.cpp)
list(APPEND SHELL_WINDOW_SOURCES shell/tree/treescan.cpp)
