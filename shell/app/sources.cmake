# The composition root: the entry point and the main window, the one place
# that knows every subsystem and hands the lower ones what the higher lend.
# Window files. (The entry point itself, main.cpp, goes only into the
# program, so that the Windows tests link the rest.)
list(APPEND SHELL_WINDOW_SOURCES shell/app/mainwnd.cpp shell/app/outsidetargets.cpp)
