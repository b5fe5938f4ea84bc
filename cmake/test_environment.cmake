# What the tests run in, written at configure time: the ALSA configurations
# they name, the environment every test starts with, and tools.env, what
# the scripts in tools/ read of this build. So a bare
# `ctest --test-dir build` runs as tools/run-tests.sh does; only Wine's
# server and the X display come from tools/wine-env.sh.
# Needs TRIM_DEFAULT_SOUND (the default sound the build makes).

set(TRIM_ALSA_DIR ${CMAKE_BINARY_DIR}/alsa)
set(TRIM_ALSA_CAPTURE ${TRIM_ALSA_DIR}/capture.conf)
set(TRIM_ALSA_NODEVICE ${TRIM_ALSA_DIR}/nodevice.conf)
set(TRIM_ALSA_NULL ${TRIM_ALSA_DIR}/null.conf)

# One configuration: what its default device is (ALSA's syntax, inside
# pcm.!default { }), from the one template.
function(trim_alsa_conf file what body)
    string(CONFIGURE "${body}" ALSA_DEFAULT @ONLY)
    set(ALSA_WHAT "${what}")
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/alsa.conf.in ${file} @ONLY)
endfunction()

# The capture file can be chosen per program through TRIM_CAPTURE_WAV. The
# plug converts what Wine mixes (32-bit floats) to the 16-bit PCM the
# file's header names; the file device alone would write the floats.
trim_alsa_conf(${TRIM_ALSA_CAPTURE}
    "The default device writes what DirectSound mixes into a 16-bit PCM WAV file." [[
  type plug
  slave {
    pcm {
      type file
      slave.pcm "null"
      file { @func getenv vars [ TRIM_CAPTURE_WAV ] default "@TRIM_ALSA_DIR@/capture.wav" }
      format "wav"
    }
    format S16_LE
  }]])
trim_alsa_conf(${TRIM_ALSA_NODEVICE}
    "A default device that cannot open: a machine with no sound device." [[
  type hw
  card 99]])
# A million buffers must not reach a capture file: the mutation run's mixer
# runs over every buffer and writes nothing anywhere.
trim_alsa_conf(${TRIM_ALSA_NULL}
    "A null device behind a plug: the mixer runs, nothing is written." [[
  type plug
  slave.pcm "null"]])

# Every test starts with the capture as its sound device and the build's
# Wine prefix (made by tools/wine-env.sh, which exports the same for the
# runs of tools/); a test's own ENVIRONMENT overrides these.
file(WRITE ${CMAKE_BINARY_DIR}/test_environment.cmake
"# Written by the configure step (cmake/test_environment.cmake); CTest reads it first.
set(ENV{ALSA_CONFIG_PATH} \"${TRIM_ALSA_CAPTURE}\")
set(ENV{WINEPREFIX} \"${CMAKE_BINARY_DIR}/wine\")
set(ENV{WINEARCH} win32)
set(ENV{WINEDLLOVERRIDES} \"mscoree,mshtml=\")
if(NOT DEFINED ENV{WINEDEBUG})
    set(ENV{WINEDEBUG} -all)
endif()
")
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES
    ${CMAKE_BINARY_DIR}/test_environment.cmake)

# For tools/: NAME=VALUE lines, read by wine_env_built (tools/wine-env.sh).
file(WRITE ${CMAKE_BINARY_DIR}/tools.env
"default_sound=${TRIM_DEFAULT_SOUND}
alsa_dir=${TRIM_ALSA_DIR}
alsa_capture=${TRIM_ALSA_CAPTURE}
alsa_null=${TRIM_ALSA_NULL}
")
