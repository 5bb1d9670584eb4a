# The installer's logic builds into the model (and so natively for tests);
# the host pieces differ: the console API for setup_qx.exe, termios for the
# native program the tests drive.
# Model files: logic without windows.
list(APPEND MODEL_SOURCES setup/setupflow.cpp setup/initext.cpp setup/stdsystem.cpp)
# Platform files: the console and the file system, for each host.
list(APPEND SETUP_SOURCES setup/setup_main.cpp setup/platform_win.cpp)
set(SETUP_NATIVE_SOURCES setup/setup_main.cpp setup/platform_posix.cpp)
