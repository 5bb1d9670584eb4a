# The installer built natively (with the model's sanitizers), and the
# stand-in icon library archive its tests run.
add_executable(setup_qx ${SETUP_NATIVE_SOURCES})
target_link_libraries(setup_qx PRIVATE mavlen_model)
target_compile_options(setup_qx PRIVATE ${MAVLEN_WARNINGS} ${SAN_FLAGS})

add_executable(archive_standin ${CMAKE_SOURCE_DIR}/tests/tools/archive_standin.cpp)
target_compile_options(archive_standin PRIVATE ${MAVLEN_WARNINGS})
