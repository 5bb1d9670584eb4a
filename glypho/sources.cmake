# GLYPHO_SOURCES: the program minus its entry point (glypho/winmain.cpp),
# so that the Windows tests link the same code.
list(APPEND GLYPHO_SOURCES glypho/glypho.cpp glypho/filedlg.cpp)
list(APPEND MODEL_SOURCES glypho/glyphmodel.cpp)
