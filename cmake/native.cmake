# Native build: model library, unit tests (ASan + UBSan), fuzz targets.
set(SAN_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)

add_library(mavlen_model STATIC ${MODEL_SOURCES})
target_include_directories(mavlen_model PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(mavlen_model PRIVATE ${MAVLEN_WARNINGS} ${SAN_FLAGS})
target_link_options(mavlen_model PUBLIC ${SAN_FLAGS})

# A second copy instrumented for libFuzzer.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_library(mavlen_model_fuzz STATIC ${MODEL_SOURCES})
  target_include_directories(mavlen_model_fuzz PUBLIC ${CMAKE_SOURCE_DIR})
  # An undefined behaviour must stop the run, as a crash does, or the fuzzer
  # would print it and go on.
  target_compile_options(mavlen_model_fuzz PRIVATE -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize-recover=undefined -g)
  # Deep runs go for millions of inputs with AddressSanitizer alone, which
  # runs about 1.5 times as fast as with UBSan beside it; what they find is
  # replayed under both afterwards (scripts/test --fuzz-long). Built only
  # on request: deep_TARGET.
  add_library(mavlen_model_deep STATIC EXCLUDE_FROM_ALL ${MODEL_SOURCES})
  target_include_directories(mavlen_model_deep PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(mavlen_model_deep PRIVATE -fsanitize=fuzzer-no-link,address -g)
  file(GLOB FUZZ_TARGETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/fuzz_*.cpp)
  set(FUZZ_SECONDS 20 CACHE STRING "seconds each fuzz target runs in the test command")
  foreach(src ${FUZZ_TARGETS})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE mavlen_model_fuzz)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined
      -fno-sanitize-recover=undefined -g)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    string(REPLACE "fuzz_" "deep_" deep ${name})
    add_executable(${deep} EXCLUDE_FROM_ALL ${src})
    target_link_libraries(${deep} PRIVATE mavlen_model_deep)
    target_compile_options(${deep} PRIVATE -fsanitize=fuzzer,address -g)
    target_link_options(${deep} PRIVATE -fsanitize=fuzzer,address)
    set(corpus ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
    set(work ${CMAKE_BINARY_DIR}/fuzz-work/${name})
    add_test(NAME ${name}
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
              sh -c "mkdir -p '${work}' && ./${name} -max_total_time=${FUZZ_SECONDS} -print_final_stats=1 '${work}' $( [ -d '${corpus}' ] && echo '${corpus}' )"
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 600)
  endforeach()
endif()

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${GTEST_SRC} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
target_compile_options(gtest PRIVATE ${SAN_FLAGS})
target_compile_options(gtest_main PRIVATE ${SAN_FLAGS})

file(GLOB UNIT_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/*_test.cpp)
add_executable(unit_tests ${UNIT_TESTS})
target_link_libraries(unit_tests PRIVATE mavlen_model gtest_main)
target_compile_options(unit_tests PRIVATE ${SAN_FLAGS})
target_compile_definitions(unit_tests PRIVATE TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
add_test(NAME unit_tests COMMAND unit_tests)
set_tests_properties(unit_tests PROPERTIES LABELS unit)


# The installer as a native program, for tests that drive it on a terminal.
include(${CMAKE_SOURCE_DIR}/setup/native.cmake)
