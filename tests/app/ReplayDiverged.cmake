# A replay that ends otherwise than its recording says is a failure that names both results,
# never a quiet success. The recording is forged two ways: another result written in, and a
# screen line that sends every later touch elsewhere.
#   cmake -DHEISTHOLD=prog -DRECORDING=file -DWORK=dir -P ReplayDiverged.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(READ ${RECORDING} recorded)
if(NOT recorded MATCHES "\n# result: win after ")
    message(FATAL_ERROR "${RECORDING} is not a won game")
endif()
string(REPLACE "\n# result: win after " "\n# result: lose after " forged "${recorded}")
file(WRITE ${WORK}/forged-result.txt "${forged}")
# The first touch after the start button, sent to a one-pixel screen: the thief never runs.
string(REGEX REPLACE "\n([0-9.]+) down " "\n\\1 screen 1 1\n\\1 down " forged "${recorded}")
file(WRITE ${WORK}/forged-screen.txt "${forged}")

foreach(case "forged-result;replay diverged: recorded lose, replayed win"
             "forged-screen;replay diverged: recorded win, replayed (lose|timeout)")
    list(GET case 0 name)
    list(GET case 1 pattern)
    execute_process(COMMAND ${HEISTHOLD} run --headless --script ${WORK}/${name}.txt
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 3 OR NOT out MATCHES "${pattern}")
        message(FATAL_ERROR "${name}: exit ${rc}, wanted 3 and \"${pattern}\":\n${out}\n${err}")
    endif()
endforeach()
