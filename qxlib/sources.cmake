# Platform files: the input watch's hooks, a module of their own.
set(QXLIB_SOURCES qxlib/qxlib.cpp qxlib/qxlib.def)
