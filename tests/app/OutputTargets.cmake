# What the program writes (--dump, --record, shot --out) replaces only a regular file: a folder,
# a FIFO or a link to one is refused before the game starts, and left as it was; a link to a
# file is written through; a write that fails is reported, exits non-zero and keeps the old file.
#   cmake -DHEISTHOLD=prog -DPRLIMIT=prlimit -DSCRIPT=a-winning-touch-script -DWORK=dir -P OutputTargets.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/folder ${WORK}/elsewhere)
execute_process(COMMAND mkfifo ${WORK}/fifo RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot make a FIFO for the test")
endif()
file(CREATE_LINK ${WORK}/fifo ${WORK}/link-to-fifo SYMBOLIC)
file(WRITE ${WORK}/elsewhere/dump.json "old")
file(CREATE_LINK ${WORK}/elsewhere/dump.json ${WORK}/link-to-file SYMBOLIC)

function(expect what rc_wanted pattern)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc STREQUAL rc_wanted OR NOT "${out}${err}" MATCHES "${pattern}")
        message(FATAL_ERROR "${what}: exit ${rc} (wanted ${rc_wanted}), output lacks \"${pattern}\":\n${out}\n${err}")
    endif()
endfunction()

set(run ${HEISTHOLD} run --headless --seconds 0.1 --data-dir ${WORK}/data)
foreach(target folder fifo link-to-fifo)
    foreach(option --dump --record)
        expect("${option} ${target}" 3 "${WORK}/${target}: is not a regular file" ${run} ${option} ${WORK}/${target})
    endforeach()
endforeach()
expect("shot --out fifo" 3 "${WORK}/fifo: is not a regular file"
       ${HEISTHOLD} shot --seconds 0.1 --out ${WORK}/fifo --data-dir ${WORK}/data)
foreach(option --dump --record --out)
    expect("${option} with no name" 64 "usage:" ${run} ${option} "")
endforeach()
if(NOT IS_DIRECTORY ${WORK}/folder OR IS_SYMLINK ${WORK}/fifo OR NOT IS_SYMLINK ${WORK}/link-to-fifo)
    message(FATAL_ERROR "a refused target was changed")
endif()
file(GLOB left ${WORK}/*.tmp-*)
if(left)
    message(FATAL_ERROR "temporary files left behind: ${left}")
endif()

# Through a link: the link stays, its file gets the dump.
expect("--dump through a link" 2 "result: timeout" ${run} --dump ${WORK}/link-to-file)
file(READ ${WORK}/elsewhere/dump.json dumped)
if(NOT IS_SYMLINK ${WORK}/link-to-file OR NOT dumped MATCHES "\"state\"")
    message(FATAL_ERROR "the dump did not go through the link to its file:\n${dumped}")
endif()

# A file size limit makes the recording's writes fail (its signal ignored, as a full disk would).
# A newline, not a semicolon, ends the trap: the command is a CMake list.
file(WRITE ${WORK}/game.txt "old recording\n")
expect("--record on a full disk" 3 "cannot write ${WORK}/game.txt: File too large"
       sh -c "trap '' XFSZ\nexec \"$0\" \"$@\"" ${PRLIMIT} --fsize=3000 -- ${HEISTHOLD} run --headless --bot
       --level 1 --seconds 20 --record ${WORK}/game.txt --data-dir ${WORK}/data-full)
file(READ ${WORK}/game.txt kept)
if(NOT kept STREQUAL "old recording\n")
    message(FATAL_ERROR "the failed recording replaced the old one:\n${kept}")
endif()

# The saves follow the same rule: a folder in the profile's place, a FIFO in the level file's,
# are left alone, each failed save is logged, and the run ends saying its progress was not kept.
file(MAKE_DIRECTORY ${WORK}/saves/prefs.json)
execute_process(COMMAND mkfifo ${WORK}/saves/Level.fun)
expect("saves into a folder and a FIFO" 3
       "Preferences not saved: ${WORK}/saves/prefs.json: is not a regular file.*SaveSystem: level 2 was not saved to ${WORK}/saves/Level.fun: ${WORK}/saves/Level.fun: is not a regular file.*result: win.*saves failed: [0-9]+"
       ${HEISTHOLD} run --headless --seconds 30 --script ${SCRIPT} --data-dir ${WORK}/saves)
if(NOT IS_DIRECTORY ${WORK}/saves/prefs.json OR IS_DIRECTORY ${WORK}/saves/Level.fun)
    message(FATAL_ERROR "a save replaced what was in its place")
endif()
