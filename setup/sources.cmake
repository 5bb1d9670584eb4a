list(APPEND SETUP_SOURCES setup/setup_main.cpp)
