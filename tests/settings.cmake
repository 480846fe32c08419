# The build-time settings: their checks, and the links header made from links
# that hold C++, CMake and shell syntax, compared byte for byte.
add_test(NAME settings_checks
  COMMAND ${CMAKE_COMMAND} -DLANSUN_SOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_CURRENT_SOURCE_DIR}/unit/settings_checks.cmake)
# The configure step itself stops on a refused setting, naming it.
function(add_refused_setting_test name setting message)
  add_test(NAME settings_refuse_${name}
    COMMAND ${CMAKE_COMMAND} -S ${CMAKE_SOURCE_DIR} -B ${CMAKE_CURRENT_BINARY_DIR}/refused_${name} -D${setting})
  set_tests_properties(settings_refuse_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${message}")
endfunction()
add_refused_setting_test(option_like_link "VideoLink=--version" "VideoLink \"--version\" is not an absolute address")
add_refused_setting_test(short_account "ServiceAccount=12345" "ServiceAccount must be exactly ten digits")

set(fixtures ${CMAKE_CURRENT_SOURCE_DIR}/unit/link_fixtures.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${fixtures})
file(READ ${fixtures} rest)
# Split by hand: as list items, the links would come apart at their semicolons.
foreach(i 0 1 2)
  string(FIND "${rest}" "\n" end)
  string(SUBSTRING "${rest}" 0 ${end} link${i})
  math(EXPR end "${end} + 1")
  string(SUBSTRING "${rest}" ${end} -1 rest)
endforeach()
lansun_write_links_header(${CMAKE_CURRENT_BINARY_DIR}/link_fixture/actions/links.h "${link0}" "${link1}" "${link2}")
lansun_add_test(link_bytes_test SOURCES unit/link_bytes_test.cpp)
target_include_directories(link_bytes_test PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/link_fixture)
target_compile_definitions(link_bytes_test PRIVATE LANSUN_LINK_FIXTURES="${fixtures}")
