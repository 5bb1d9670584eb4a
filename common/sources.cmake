list(APPEND MODEL_SOURCES common/inikeys.cpp)
list(APPEND MODEL_SOURCES common/qxf.cpp)
