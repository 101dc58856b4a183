# The bot plays one level on seeds 1, 2 and 3 and must win each run; the level's hazards must
# show in the runs' logs: "stun" a stun gun dazes a neighbour on at least one seed, "steal" the
# wrecker runs off with placed furniture on every seed (the thief wins only after catching up
# with him, which he logs). A door needs no line of its own: its yard is closed all round (the
# level compiler checks it), so a win means the bot went through it.
#   cmake -DBIN=heisthold -DLEVEL=7 -DHAZARDS=steal,door -DDATA=dir -P BotLevel.cmake
cmake_minimum_required(VERSION 3.20)
string(REPLACE "," ";" HAZARDS "${HAZARDS}")
set(stuns 0)
foreach(seed 1 2 3)
    file(REMOVE_RECURSE ${DATA}/seed${seed})
    execute_process(COMMAND ${BIN} run --headless --bot --level ${LEVEL} --seed ${seed} --seconds 180
                            --data-dir ${DATA}/seed${seed}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(REGEX MATCH "result: [^\n]*" result "${out}")
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "level ${LEVEL} seed ${seed}: ${result} (exit ${rc})\n${err}")
    endif()
    if(out MATCHES "Detect Neighbor")
        math(EXPR stuns "${stuns} + 1")
    endif()
    if("steal" IN_LIST HAZARDS AND NOT out MATCHES "Player here!")
        message(FATAL_ERROR "level ${LEVEL} seed ${seed}: the wrecker never stole anything")
    endif()
    message(STATUS "level ${LEVEL} seed ${seed}: ${result}")
endforeach()
if("stun" IN_LIST HAZARDS AND stuns EQUAL 0)
    message(FATAL_ERROR "level ${LEVEL}: no seed fired a stun gun at a neighbour")
endif()
