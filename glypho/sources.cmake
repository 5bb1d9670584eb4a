list(APPEND GLYPHO_SOURCES glypho/glypho.cpp)
