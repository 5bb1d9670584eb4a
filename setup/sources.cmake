# The installer's logic builds into the model (and so natively for tests);
# the host pieces differ: the console API for setup_qx.exe, termios for the
# native program the tests drive.
list(APPEND MODEL_SOURCES setup/setupflow.cpp setup/initext.cpp setup/stdsystem.cpp)
list(APPEND SETUP_SOURCES setup/setup_main.cpp setup/platform_win.cpp)
set(SETUP_NATIVE_SOURCES setup/setup_main.cpp setup/platform_posix.cpp)
