# A replay that records itself into its own file, killed again and again while it writes: the
# file must stay the recording it was, byte for byte, every time. The kills come from a file size
# limit at chosen byte counts (the program dies of SIGXFSZ on the write that crosses it), so where
# each run dies does not depend on timing. A last run, not killed, records the same game again.
#   cmake -DHEISTHOLD=prog -DPRLIMIT=prlimit -DWORK=dir -P RecordKill.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(recording ${WORK}/game.txt)
# A bot's game: a few thousand lines, written frame by frame.
execute_process(COMMAND ${HEISTHOLD} run --headless --bot --level 1 --seconds 20 --record ${recording}
                        --data-dir ${WORK}/made
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the bot's game to record ended with ${rc}\n${out}\n${err}")
endif()
file(READ ${recording} original)
string(LENGTH "${original}" size)
if(size LESS 8000)
    message(FATAL_ERROR "the recording is too short to kill it while it writes (${size} bytes)")
endif()

# Limits from past the saves (the profile is about 550 bytes) to just short of the whole recording.
set(kills 0)
foreach(k RANGE 1 21)
    math(EXPR limit "1000 + (${size} - 1100) * ${k} / 21")
    execute_process(COMMAND ${PRLIMIT} --fsize=${limit} -- ${HEISTHOLD} run --headless --script ${recording}
                            --record ${recording} --data-dir ${WORK}/data-${k}
                    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
    if(NOT rc MATCHES "^[0-9]+$")
        math(EXPR kills "${kills} + 1") # died of a signal
    endif()
    file(READ ${recording} now)
    if(NOT now STREQUAL original)
        string(LENGTH "${now}" left)
        message(FATAL_ERROR "killed at a limit of ${limit} bytes (${rc}), the recording was lost: "
                            "${left} of ${size} bytes left")
    endif()
endforeach()
if(kills LESS 20)
    message(FATAL_ERROR "only ${kills} of 21 runs were killed while recording")
endif()

execute_process(COMMAND ${HEISTHOLD} run --headless --script ${recording} --record ${recording}
                        --data-dir ${WORK}/data-last
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${recording} again)
string(REGEX REPLACE "version=[^ \n]*" "version=" again "${again}")
string(REGEX REPLACE "version=[^ \n]*" "version=" original "${original}")
if(NOT rc EQUAL 0 OR NOT again STREQUAL original)
    message(FATAL_ERROR "the replay that was not killed ended with ${rc} and recorded another game\n${out}\n${err}")
endif()
