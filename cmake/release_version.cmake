# The release's version, typed in one place: the FILEVERSION of the gauge
# module's resource file. Sets release_version_parts (four numbers) and
# release_resources (the file's text) in the caller's scope; a changed
# resource file configures the build again.
function(read_release_version)
    set(gauge_rc ${CMAKE_SOURCE_DIR}/resources/VELK_Trim_Sound.rc)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${gauge_rc})
    file(READ ${gauge_rc} gauge_resources)
    if(NOT gauge_resources MATCHES "FILEVERSION ([0-9]+), *([0-9]+), *([0-9]+), *([0-9]+)")
        message(FATAL_ERROR "${gauge_rc} has no FILEVERSION")
    endif()
    set(release_version_parts ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4} PARENT_SCOPE)
    set(release_resources "${gauge_resources}" PARENT_SCOPE)
endfunction()
