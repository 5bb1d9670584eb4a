# The distribution folder a user installs from (build/win/dist), and the
# stand-in icon library archive the installer's tests run.
add_executable(archive_standin ${CMAKE_SOURCE_DIR}/tests/tools/archive_standin.cpp)
target_compile_options(archive_standin PRIVATE ${MAVLEN_WARNINGS})

set(DIST_DIR ${CMAKE_BINARY_DIR}/dist)
file(GLOB DIST_TEXTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/setup/dist/*)
add_custom_command(OUTPUT ${DIST_DIR}/.made
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/setup/makedist.py ${DIST_DIR}
          ${CMAKE_SOURCE_DIR}/setup/dist $<TARGET_FILE:mavlen> $<TARGET_FILE:qxlib>
          $<TARGET_FILE:glypho> $<TARGET_FILE:setup_qx>
  COMMAND ${CMAKE_COMMAND} -E touch ${DIST_DIR}/.made
  DEPENDS mavlen qxlib glypho setup_qx ${DIST_TEXTS} ${CMAKE_SOURCE_DIR}/setup/makedist.py)
add_custom_target(dist ALL DEPENDS ${DIST_DIR}/.made)
