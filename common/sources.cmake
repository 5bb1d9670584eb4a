# Model files: logic without windows.
list(APPEND MODEL_SOURCES common/inikeys.cpp)
list(APPEND MODEL_SOURCES common/qxf.cpp)
list(APPEND MODEL_SOURCES common/paths.cpp common/textfmt.cpp)
# Window files that more than one program compiles in: the screen cover and
# the small helpers beside the handle owners.
list(APPEND COMMON_WINDOW_SOURCES common/screencover.cpp common/widename.cpp common/widetext.cpp
            common/winutil.cpp)
