# The native fuzz targets (fuzz/native/), built with clang for this machine
# as a project of their own, and CTest's slice of each: a fixed number of
# inputs from a fixed seed, and each regression input kept in the tree.
# Plain commands, not run under Wine.
include(ExternalProject)
find_program(NATIVE_CXX NAMES clang++-19 clang++-14 clang++ NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(NATIVE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/native)
set(NATIVE_BUILD ${CMAKE_BINARY_DIR}/fuzz_native)
ExternalProject_Add(fuzz_native_targets
    SOURCE_DIR ${NATIVE_DIR}
    BINARY_DIR ${NATIVE_BUILD}
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${NATIVE_CXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
    INSTALL_COMMAND ""
    # Its sources are the project's own readers: let its build decide what
    # changed.
    BUILD_ALWAYS ON)

# The seed inputs, made from the tests' fixtures: the sound commands'
# corpus, the mutation run's seed files and our panel files.
set(NATIVE_SEEDS ${CMAKE_BINARY_DIR}/fuzz_native_seeds)
add_test(NAME native_seeds
    COMMAND ${Python3_EXECUTABLE} -B ${NATIVE_DIR}/make_seeds.py --out ${NATIVE_SEEDS}
        --codec-corpus ${CMAKE_BINARY_DIR}/codec_corpus/in --wave-corpus ${FUZZ_CORPUS}
        --panels ${CMAKE_SOURCE_DIR}/packaging/demo_aircraft/Panel ${NATIVE_DIR}/seeds/panel_cfg)
set_tests_properties(native_seeds PROPERTIES FIXTURES_SETUP native_seeds FIXTURES_REQUIRED setup_codec_corpus)

# NAME RUNS: the slice and the regressions of the target NAME. The runs are
# chosen so that each slice takes seconds here.
function(native_fuzz_test name runs)
    add_test(NAME native_fuzz_${name}
        COMMAND bash ${NATIVE_DIR}/run.sh slice ${NATIVE_BUILD}/${name} ${NATIVE_BUILD}/slice/${name} ${runs}
            ${NATIVE_SEEDS}/${name})
    set_tests_properties(native_fuzz_${name} PROPERTIES FIXTURES_REQUIRED native_seeds TIMEOUT 240)
    # Each input a target once stopped on, a test of its own; a new one in
    # the folder makes the build configure again.
    file(GLOB inputs CONFIGURE_DEPENDS ${NATIVE_DIR}/regressions/${name}/*)
    foreach(input ${inputs})
        get_filename_component(input_name ${input} NAME)
        add_test(NAME native_regression_${name}_${input_name}
            COMMAND ${NATIVE_BUILD}/${name} -timeout=0 -rss_limit_mb=2048 ${input})
        set_tests_properties(native_regression_${name}_${input_name} PROPERTIES TIMEOUT 120)
    endforeach()
endfunction()
include(${NATIVE_DIR}/targets.cmake)
