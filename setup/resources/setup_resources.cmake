# The setup program's own resources (setup.rc): its manifest, its icon,
# drawn at build time, and its version resource, whose numbers and names are
# the gauge module's, read from its resource file, so that a release's
# number is typed in one place; the work reads the same numbers as the
# release it came with.
read_release_version()
string(REPLACE ";" "," release_version "${release_version_parts}")
string(REPLACE ";" "." release_version_text "${release_version_parts}")
set(gauge_rc ${CMAKE_SOURCE_DIR}/resources/VELK_Trim_Sound.rc)
foreach(name CompanyName LegalCopyright)
    if(NOT release_resources MATCHES "VALUE \"${name}\", \"([^\"]*)\"")
        message(FATAL_ERROR "${gauge_rc} has no ${name}")
    endif()
    set(release_${name} "${CMAKE_MATCH_1}")
endforeach()
set(setup_generated ${CMAKE_CURRENT_BINARY_DIR}/generated)
file(CONFIGURE OUTPUT ${setup_generated}/setup_version.h CONTENT [[
// Written by setup/resources/setup_resources.cmake from the gauge module's resource file.
#pragma once
#define RELEASE_VERSION @release_version@
#define RELEASE_VERSION_TEXT "@release_version_text@"
#define RELEASE_COMPANY "@release_CompanyName@"
#define RELEASE_COPYRIGHT "@release_LegalCopyright@"
]] @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/VELK_Trim_Sound_Setup.manifest ${setup_generated}/VELK_Trim_Sound_Setup.manifest
    @ONLY)
set(setup_icon ${setup_generated}/setup_icon.ico)
add_custom_command(OUTPUT ${setup_icon}
    COMMAND Python3::Interpreter -B ${CMAKE_CURRENT_LIST_DIR}/make_setup_icon.py ${setup_icon}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/make_setup_icon.py)
# The release's default sound goes in too, so that the program knows it by its bytes.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/setup.rc PROPERTIES
    OBJECT_DEPENDS "${setup_icon};${setup_generated}/VELK_Trim_Sound_Setup.manifest;${TRIM_DEFAULT_SOUND}")
target_sources(setup_exe PRIVATE ${CMAKE_CURRENT_LIST_DIR}/setup.rc)
get_filename_component(default_sound_dir ${TRIM_DEFAULT_SOUND} DIRECTORY)
target_compile_options(setup_exe PRIVATE $<$<COMPILE_LANGUAGE:RC>:-I${setup_generated} -I${default_sound_dir}>)
add_dependencies(setup_exe trim_sound_wav)
# The work tells the module of this release from one of another.
target_include_directories(setup_work PRIVATE ${setup_generated})
