set(QXLIB_SOURCES qxlib/qxlib.cpp qxlib/qxlib.def)
