# Runs each program with an argument and checks the exit status and that
# the expected text was printed on the expected stream.
# cmake -DMAIN=... -DVIEWER=... -DVERSION=... -P CheckStartOptions.cmake

function(expect program argument status stream pattern)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            ${program} ${argument}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
  set(text "${${stream}}")
  if(NOT result STREQUAL "${status}")
    message(SEND_ERROR "${program} ${argument}: status ${result}, expected ${status}\n${out}${err}")
  elseif(NOT text MATCHES "${pattern}")
    message(SEND_ERROR "${program} ${argument}: no \"${pattern}\" on ${stream}:\n${out}${err}")
  endif()
endfunction()

foreach(option --report --from --to --year --property --kind --detail --person --format --pdf --qrp --csv --xlsx --database
        --home --version "Examples:")
  expect(${MAIN} --help 0 out "${option}")
endforeach()
expect(${MAIN} --version 0 out "^QuenbyTallowby ${VERSION}\n$")
expect(${MAIN} --bogus 2 err "unknown option --bogus.*Usage: QuenbyTallowby")
expect(${VIEWER} --help 0 out "Usage: QuenbyReportView .*REPORT.QRP.*--home DIR")
expect(${VIEWER} --version 0 out "^QuenbyReportView ${VERSION}\n$")
expect(${VIEWER} --bogus=1 2 err "unknown option --bogus=1.*Usage: QuenbyReportView")
