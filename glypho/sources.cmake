# Model files: logic without windows.
list(APPEND MODEL_SOURCES glypho/glyphmodel.cpp)
# Window files: window procedures, dialogs, painting. GLYPHO_SOURCES is the
# program minus its entry point (glypho/winmain.cpp), so that the Windows
# tests link the same code.
list(APPEND GLYPHO_SOURCES glypho/glypho.cpp glypho/filedlg.cpp)
