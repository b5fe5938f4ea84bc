# The demo's recording through a PulseAudio server of its own, measured from
# the file: 16-bit PCM, as long as the run, each firing's sound whole and at
# its tick. Debian's Python, which has Debian's numpy.
add_test(NAME DemoOutput.HeardInRealTimeAtEachFiring
    COMMAND /usr/bin/python3 -B ${CMAKE_CURRENT_SOURCE_DIR}/check_demo.py --build-dir ${CMAKE_BINARY_DIR}
            --work-dir ${CMAKE_BINARY_DIR}/demo_check)
# After the test that builds the release ZIP: the demo builds and unpacks
# it too, and two builds of it at once leave it half written for one.
set_tests_properties(DemoOutput.HeardInRealTimeAtEachFiring PROPERTIES TIMEOUT 400 FIXTURES_REQUIRED release_zip)
