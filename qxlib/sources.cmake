set(QXLIB_SOURCES qxlib/qxlib.cpp)
