# The watchdog's test: fuzz.exe made to spin in case 3 while it holds the
# heap's and stdout's locks must say so and end with exit code 4.
execute_process(COMMAND ${WINE} ${PROGRAM} --corpus ${CORPUS} --cases 10 --reader-only --hang-seconds 3
                        --hang-in-case 3
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 90)
message(STATUS "exit code ${code}\n${out}")
if(NOT code EQUAL 4)
    message(FATAL_ERROR "exit code ${code}, not 4")
endif()
# The line naming the case comes first, before anything that might wait.
foreach(line "^hang: case 3 of seed 1 made no progress for 3 s\n"
             "hang: main thread at fuzz.exe\\+0x[0-9A-F]+"
             "hang: code addresses on its stack:.* fuzz.exe\\+0x")
    if(NOT out MATCHES "${line}")
        message(FATAL_ERROR "no line '${line}' in what it printed")
    endif()
endforeach()
