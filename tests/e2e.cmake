# End-to-end tests: the real program under Xvfb and openbox, driven with
# xdotool. Skipped (exit 77) where those tools are missing.

# The program with a damaged definition set, for the fatal start.
add_executable(lansun_damaged e2e/damaged_main.cpp)
target_link_libraries(lansun_damaged PRIVATE lansun_program)
set_target_properties(lansun_damaged PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)

# The links as hex: any byte of a link survives the test's environment.
set(e2e_env
  "LANSUN_PROGRAM=$<TARGET_FILE:lansun>"
  "LANSUN_DAMAGED=$<TARGET_FILE:lansun_damaged>")
foreach(setting InviteLink LatestVersionLink VideoLink)
  string(REGEX REPLACE "([a-z])([A-Z])" "\\1_\\2" name "${setting}")
  string(TOUPPER "LANSUN_${name}_HEX" name)
  string(HEX "${${setting}}" value)
  list(APPEND e2e_env "${name}=${value}")
endforeach()

# Each module is one CTest test; each of its cases starts its own X server.
foreach(module windows links modal ending pixels faults outside first_map palette)
  add_test(NAME e2e_${module}
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_e2e.py test_${module})
  set_tests_properties(e2e_${module} PROPERTIES
    ENVIRONMENT "${e2e_env}"
    SKIP_RETURN_CODE 77
    TIMEOUT 150
    LABELS e2e)
endforeach()

# Without a reachable display; needs no display tools.
add_test(NAME program_without_display COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/e2e/test_no_display.py)
set_tests_properties(program_without_display PROPERTIES
  ENVIRONMENT "LANSUN_PROGRAM=$<TARGET_FILE:lansun>;PYTHONDONTWRITEBYTECODE=1" TIMEOUT 60)
