# A report from the command line only reads: beside a running program (whose
# database is marked open) it leaves the mark, and neither a report nor a
# run with a bad argument backs the database up.
# cmake -DMAIN=... -DSAMPLE=... -DHOME=... -P CheckReportOnlyReads.cmake

file(REMOVE_RECURSE "${HOME}")
execute_process(COMMAND ${SAMPLE} --home ${HOME} --transactions 300 RESULT_VARIABLE made OUTPUT_QUIET ERROR_QUIET)
if(NOT made STREQUAL "0")
  message(FATAL_ERROR "the sample household could not be made: ${made}")
endif()
set(database "${HOME}/Data/DB1")
set(marker "${database}/Data.add.open")
# Making the household backed it up before its import.
file(GLOB_RECURSE made "${database}/Backups/*")

function(report status)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            ${MAIN} --home ${HOME} --report budget ${ARGN} --pdf ${HOME}/out.pdf
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT result STREQUAL "${status}")
    message(SEND_ERROR "--report budget ${ARGN}: status ${result}, expected ${status}\n${out}${err}")
  endif()
  file(GLOB_RECURSE backups "${database}/Backups/*")
  if(NOT backups STREQUAL made)
    message(SEND_ERROR "--report budget ${ARGN} backed the database up: ${backups}")
  endif()
endfunction()

# The program is running: its database is marked open.
file(TOUCH "${marker}")
report(0 --from 1/07/2020 --to 30/06/2021)
if(NOT EXISTS "${marker}")
  message(SEND_ERROR "the report removed the running program's mark")
endif()
file(REMOVE "${marker}")
report(2 --from 31/02/2020 --to 1/03/2020)
report(2 --to 1/03/2020)
if(EXISTS "${marker}")
  message(SEND_ERROR "the report left its own mark on the database")
endif()
