# Cross build: the programs and the Windows tests (run by ctest under Wine).
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX STRICT _WIN32_WINNT=0x0601)
# Static runtime: Wine must find no missing DLL beside the programs.
add_link_options(-static -static-libgcc -static-libstdc++)

add_library(mavlen_model STATIC ${MODEL_SOURCES})
target_include_directories(mavlen_model PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(mavlen_model PRIVATE ${MAVLEN_WARNINGS})

# Window code that the shell and GLYPHO both compile in.
add_library(common_win STATIC ${COMMON_WINDOW_SOURCES})
target_include_directories(common_win PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(common_win PRIVATE ${MAVLEN_WARNINGS})
target_link_libraries(common_win PUBLIC gdi32 user32)

# The shell minus its entry point, so that the Windows tests link the very
# same window code.
add_library(shell_lib STATIC ${SHELL_PLATFORM_SOURCES} ${SHELL_WINDOW_SOURCES})
target_include_directories(shell_lib PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(shell_lib PRIVATE ${MAVLEN_WARNINGS})
target_link_libraries(shell_lib PUBLIC mavlen_model common_win gdi32 user32 kernel32 comdlg32 advapi32
  ole32 shell32 uuid)

# Pictures, icons and cursors are kept as text pixel maps and turned into
# resource files at build time.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(RES_OUT ${CMAKE_BINARY_DIR}/res)
set(GENERATED_RES)
foreach(kind bmp:pictures ico:icons cur:cursors)
  string(REPLACE ":" ";" pair ${kind})
  list(GET pair 0 ext)
  list(GET pair 1 folder)
  file(GLOB maps CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/shell/resources/${folder}/*.txt
                 ${CMAKE_SOURCE_DIR}/glypho/${folder}/*.txt)
  foreach(map ${maps})
    get_filename_component(name ${map} NAME_WE)
    set(out ${RES_OUT}/${name}.${ext})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${RES_OUT}
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/shell/resources/pixmap.py ${map} ${out}
      DEPENDS ${map} ${CMAKE_SOURCE_DIR}/shell/resources/pixmap.py)
    list(APPEND GENERATED_RES ${out})
  endforeach()
endforeach()
add_custom_target(pixmaps DEPENDS ${GENERATED_RES})
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -I${RES_OUT} -I${CMAKE_SOURCE_DIR}/shell/resources")

set(SHELL_RC ${CMAKE_SOURCE_DIR}/shell/resources/shell.rc)
file(GLOB RC_PARTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/shell/resources/*.rc ${CMAKE_SOURCE_DIR}/shell/resources/*.h)
set_source_files_properties(${SHELL_RC} PROPERTIES OBJECT_DEPENDS "${GENERATED_RES};${RC_PARTS}")
add_executable(mavlen WIN32 shell/app/main.cpp ${SHELL_RC})
target_link_libraries(mavlen PRIVATE shell_lib)
target_compile_options(mavlen PRIVATE ${MAVLEN_WARNINGS})
add_dependencies(mavlen pixmaps)

# GLYPHO minus its entry point, so that the Windows tests link the same code.
add_library(glypho_lib STATIC ${GLYPHO_SOURCES})
target_include_directories(glypho_lib PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(glypho_lib PUBLIC mavlen_model common_win gdi32 user32 kernel32)
target_compile_options(glypho_lib PRIVATE ${MAVLEN_WARNINGS})
set(GLYPHO_RC ${CMAKE_SOURCE_DIR}/glypho/glypho.rc)
set_source_files_properties(${GLYPHO_RC} PROPERTIES
  OBJECT_DEPENDS "${GENERATED_RES};${CMAKE_SOURCE_DIR}/glypho/resource.h")
add_executable(glypho WIN32 glypho/winmain.cpp ${GLYPHO_RC})
target_link_libraries(glypho PRIVATE glypho_lib)
target_compile_options(glypho PRIVATE ${MAVLEN_WARNINGS})
add_dependencies(glypho pixmaps)

add_executable(setup_qx ${SETUP_SOURCES})
target_include_directories(setup_qx PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(setup_qx PRIVATE mavlen_model)
target_compile_options(setup_qx PRIVATE ${MAVLEN_WARNINGS})

# QXLIB: a module of ours that keeps the installer's file name.
add_library(qxlib SHARED ${QXLIB_SOURCES})
set_target_properties(qxlib PROPERTIES PREFIX "" OUTPUT_NAME "QXLIB" SUFFIX ".EXE")
target_include_directories(qxlib PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(qxlib PRIVATE user32 kernel32)
# The shell imports QXLIB's entry points by ordinal, through an import
# library made from the .def. Linking it also builds QXLIB.EXE beside the
# programs and test programs that load it at run time.
find_program(MINGW_DLLTOOL NAMES x86_64-w64-mingw32-dlltool REQUIRED)
set(QXLIB_IMPORTS ${CMAKE_BINARY_DIR}/libqxlib_imports.a)
add_custom_command(OUTPUT ${QXLIB_IMPORTS}
  COMMAND ${MINGW_DLLTOOL} -d ${CMAKE_SOURCE_DIR}/qxlib/qxlib.def -D QXLIB.EXE -l ${QXLIB_IMPORTS}
  DEPENDS ${CMAKE_SOURCE_DIR}/qxlib/qxlib.def)
add_custom_target(qxlib_imports DEPENDS ${QXLIB_IMPORTS})
add_library(qxlib_import INTERFACE)
target_link_libraries(qxlib_import INTERFACE ${QXLIB_IMPORTS})
add_dependencies(qxlib_import qxlib qxlib_imports)
target_link_libraries(shell_lib PUBLIC qxlib_import)

# --- Windows tests -----------------------------------------------------------
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(${GTEST_SRC} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

file(GLOB WIN_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win/*_test.cpp)
add_executable(win_tests ${WIN_TESTS} tests/win/winrig.cpp tests/win/freedrecords.cpp tests/win/main.cpp
  ${SHELL_RC})
target_link_libraries(win_tests PRIVATE shell_lib boxes gtest)
add_dependencies(win_tests pixmaps mavlen)
# The test programs see the build folder through Wine's Z: drive.
string(REPLACE "/" "\\\\" MAVLEN_EXE_WIN "Z:${CMAKE_BINARY_DIR}/mavlen.exe")
target_compile_definitions(win_tests PRIVATE "MAVLEN_EXE=\"${MAVLEN_EXE_WIN}\"")
# GLYPHO's code runs in the tests with the resources of the built program.
target_link_libraries(win_tests PRIVATE glypho_lib)
add_dependencies(win_tests glypho)
string(REPLACE "/" "\\\\" GLYPHO_EXE_WIN "Z:${CMAKE_BINARY_DIR}/glypho.exe")
target_compile_definitions(win_tests PRIVATE "GLYPHO_EXE=\"${GLYPHO_EXE_WIN}\"")
# One ctest entry per test suite, so that -R picks one ("win.ToolFileTest");
# GTEST_FILTER narrows the choice further. The suites are read from the
# sources, which configuration therefore depends on; a last entry checks
# that no suite was missed.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${WIN_TESTS})
set(WIN_SUITES)
foreach(src ${WIN_TESTS})
  file(STRINGS ${src} heads REGEX "^TEST(_F|_P)?\\([A-Za-z0-9_]+,")
  foreach(head ${heads})
    string(REGEX REPLACE "^TEST(_F|_P)?\\(([A-Za-z0-9_]+),.*" "\\2" suite "${head}")
    list(APPEND WIN_SUITES ${suite})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES WIN_SUITES)
foreach(suite ${WIN_SUITES})
  add_test(NAME win.${suite} COMMAND win_tests)
  set_tests_properties(win.${suite} PROPERTIES LABELS win TIMEOUT 600
    ENVIRONMENT MAVLEN_TEST_SUITE=${suite})
endforeach()
string(REPLACE ";" "\\;" WIN_SUITES_LIST "${WIN_SUITES}")
add_test(NAME win.every_suite_has_an_entry COMMAND win_tests)
set_tests_properties(win.every_suite_has_an_entry PROPERTIES LABELS win
  ENVIRONMENT "MAVLEN_KNOWN_SUITES=${WIN_SUITES_LIST}")

# Finding and answering boxes, for the Windows tests and for scripts.
add_library(boxes STATIC tests/tools/boxes.cpp)
target_include_directories(boxes PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(boxes PUBLIC user32)
add_executable(wincheck tests/tools/wincheck.cpp)
target_link_libraries(wincheck PRIVATE boxes shell32 ole32 uuid)
# A program the launch tests start: it records its command tail, directory
# and show state, and can show a window for the run rectangle.
add_executable(launchprobe WIN32 tests/tools/launchprobe.cpp)
add_dependencies(win_tests launchprobe)
string(REPLACE "/" "\\\\" LAUNCHPROBE_EXE_WIN "Z:${CMAKE_BINARY_DIR}/launchprobe.exe")
target_compile_definitions(win_tests PRIVATE "LAUNCHPROBE_EXE=\"${LAUNCHPROBE_EXE_WIN}\"")

# Another program that drags files, for the scenarios of drops from outside.
add_executable(dragsource WIN32 tests/tools/dragsource.cpp)
target_link_libraries(dragsource PRIVATE ole32 uuid)
add_dependencies(win_tests dragsource)

# End-to-end scenarios: the built programs under Xvfb, driven by xdotool.
file(GLOB E2E_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*_e2e.sh)
foreach(script ${E2E_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME ${name} COMMAND bash ${script} ${CMAKE_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES LABELS e2e TIMEOUT 300)
endforeach()

file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/bench_*.cpp)
foreach(src ${BENCH_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE shell_lib)
endforeach()

# The installer's distribution folder.
include(${CMAKE_SOURCE_DIR}/setup/windows.cmake)
