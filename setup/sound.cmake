# The sound commands of the setup program, check-sound and make-sound: their
# sources for the program, and their tests, which need the module, the
# panel host and GoogleTest and so are declared once the whole build is.
set(SETUP_SOUND_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/check_sound.cpp
    ${CMAKE_CURRENT_LIST_DIR}/make_sound.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sound_format.cpp)
set_property(GLOBAL PROPERTY SETUP_SOUND_SOURCES ${SETUP_SOUND_SOURCES})
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR}
    CALL include ${CMAKE_SOURCE_DIR}/setup/tests/sound_tests.cmake)
