list(APPEND MODEL_SOURCES common/inikeys.cpp)
