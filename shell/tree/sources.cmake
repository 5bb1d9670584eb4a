# Model files: logic without windows.
list(APPEND MODEL_SOURCES shell/tree/dirtree.cpp shell/tree/treenames.cpp shell/tree/treenav.cpp)
list(APPEND MODEL_SOURCES shell/tree/treesync.cpp)
# Platform files: calls into the platform, no window.
list(APPEND SHELL_PLATFORM_SOURCES shell/tree/treescan.cpp shell/tree/treecache.cpp)
# Window files: window procedures, dialogs, painting, message boxes.
list(APPEND SHELL_WINDOW_SOURCES shell/tree/treewnd.cpp shell/tree/treecmd.cpp)
list(APPEND SHELL_WINDOW_SOURCES shell/tree/treefollow.cpp)
