# Runs a command and checks its exit code and, optionally, a line of its output.
#   cmake -DCMD="prog;arg;..." -DEXPECT=3 [-DCONTAINS=regex] [-DERR_CONTAINS=regex]
#         [-DFILE=path -DFILE_CONTAINS=regex] -P ExpectExit.cmake
execute_process(COMMAND ${CMD} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL EXPECT)
    message(FATAL_ERROR "exit code ${rc}, expected ${EXPECT}\n${out}\n${err}")
endif()
if(DEFINED CONTAINS AND NOT out MATCHES "${CONTAINS}")
    message(FATAL_ERROR "output lacks \"${CONTAINS}\":\n${out}")
endif()
if(DEFINED ERR_CONTAINS AND NOT err MATCHES "${ERR_CONTAINS}")
    message(FATAL_ERROR "error output lacks \"${ERR_CONTAINS}\":\n${err}")
endif()
if(DEFINED FILE)
    file(READ ${FILE} content)
    if(NOT content MATCHES "${FILE_CONTAINS}")
        message(FATAL_ERROR "${FILE} lacks \"${FILE_CONTAINS}\":\n${content}")
    endif()
endif()
