# Runs one command and checks its exit status, then (optionally) checks the report it wrote.
#   cmake -DCOMMAND=exe|arg|... -DEXPECT=0 [-DCHECK=check_report -DREPORT=file -DCHECKS=cond|cond...]
#         [-DAFTER=exe|arg|...] -P run_scene.cmake
# AFTER, when given, is a further check run last (it must exit 0).
# Lists are separated by "|" so that they pass through add_test unchanged.
string(REPLACE "|" ";" command "${COMMAND}")
if(DEFINED REPORT)
  file(REMOVE "${REPORT}")
endif()
execute_process(COMMAND ${command} RESULT_VARIABLE status)
if(NOT "${status}" STREQUAL "${EXPECT}")
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECT}: ${command}")
endif()
if(DEFINED CHECKS AND NOT "${CHECKS}" STREQUAL "")
  string(REPLACE "|" ";" checks "${CHECKS}")
  execute_process(COMMAND "${CHECK}" "${REPORT}" ${checks} RESULT_VARIABLE checked)
  if(NOT "${checked}" STREQUAL "0")
    message(FATAL_ERROR "report check failed (${checked}) for ${REPORT}")
  endif()
endif()
if(DEFINED AFTER AND NOT "${AFTER}" STREQUAL "")
  string(REPLACE "|" ";" after "${AFTER}")
  execute_process(COMMAND ${after} RESULT_VARIABLE afterStatus)
  if(NOT "${afterStatus}" STREQUAL "0")
    message(FATAL_ERROR "check failed (${afterStatus}): ${after}")
  endif()
endif()
