# The export directory reader: the built module damaged one way at a time
# (the copies made here, and read by the setup program's status test too),
# small images at the edge of each bound, and the system's DLLs.
set(DAMAGED_MODULE_DIR ${CMAKE_BINARY_DIR}/damaged_modules)
add_custom_command(OUTPUT ${DAMAGED_MODULE_DIR}/stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${DAMAGED_MODULE_DIR}
    COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_CURRENT_SOURCE_DIR}/damaged_modules.py
        --module $<TARGET_FILE:VELK_Trim_Sound> --out ${DAMAGED_MODULE_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${DAMAGED_MODULE_DIR}/stamp
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/damaged_modules.py VELK_Trim_Sound
    COMMENT "Damaged copies of the module")
add_custom_target(damaged_modules ALL DEPENDS ${DAMAGED_MODULE_DIR}/stamp)

trim_sound_test(image_exports_tests image_exports_tests.cpp)
target_compile_definitions(image_exports_tests PRIVATE DAMAGED_MODULE_DIR="${DAMAGED_MODULE_DIR}")
add_dependencies(image_exports_tests damaged_modules)
gtest_discover_tests(image_exports_tests DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST)
