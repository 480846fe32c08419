# Checks of the build-time settings, and the form in which a link reaches the
# C++ source. Plain functions, so that a script can test them without a
# configured project.

# Accepted bytes, as lower-case hex pairs: printable ASCII, and well-formed
# UTF-8 sequences outside the C1 controls, surrogates and beyond U+10FFFF.
set(_lansun_tail "[89ab][0-9a-f]")
set(_lansun_char "2[0-9a-f]|[3-6][0-9a-f]|7[0-9a-e]")
string(APPEND _lansun_char "|c2[ab][0-9a-f]|c[3-9a-f]${_lansun_tail}|d[0-9a-f]${_lansun_tail}")
string(APPEND _lansun_char "|e0[ab][0-9a-f]${_lansun_tail}|e[1-9a-c]${_lansun_tail}${_lansun_tail}")
string(APPEND _lansun_char "|ed[89][0-9a-f]${_lansun_tail}|e[ef]${_lansun_tail}${_lansun_tail}")
string(APPEND _lansun_char "|f0[9ab][0-9a-f]${_lansun_tail}${_lansun_tail}|f[1-3]${_lansun_tail}${_lansun_tail}${_lansun_tail}")
string(APPEND _lansun_char "|f48[0-9a-f]${_lansun_tail}${_lansun_tail}")
set(LANSUN_TEXT_HEX_REGEX "^(${_lansun_char})*$")

# Sets `out` to what is wrong with the link `value` of the setting `name`, or
# to the empty string. A link must be an absolute address, so that the opener
# never takes it for one of its options.
function(lansun_link_error name value out)
  string(HEX "${value}" hex)
  if(value STREQUAL "")
    set(error "${name} is empty; it must be an absolute address such as https://example.com/")
  elseif(NOT hex MATCHES "${LANSUN_TEXT_HEX_REGEX}")
    set(error "${name} holds a control character or a byte that is not printable ASCII or UTF-8")
  elseif(NOT value MATCHES "^[A-Za-z][A-Za-z0-9+.-]*:")
    set(error "${name} \"${value}\" is not an absolute address: it must begin with a scheme and a colon, such as https:")
  else()
    set(error "")
  endif()
  set(${out} "${error}" PARENT_SCOPE)
endfunction()

# The customer-service account stands in two form texts; only digits may go there.
function(lansun_account_error value out)
  if(value MATCHES "^[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]$")
    set(${out} "" PARENT_SCOPE)
  else()
    set(${out} "ServiceAccount must be exactly ten digits" PARENT_SCOPE)
  endif()
endfunction()

# Sets `out` to a C++ initializer list that spells `value` byte by byte, with
# the terminating zero: no byte of the value is ever read as C++ syntax.
function(lansun_char_initializer value out)
  string(HEX "${value}" hex)
  string(REGEX REPLACE "(..)" "'\\\\x\\1', " chars "${hex}")
  set(${out} "{${chars}'\\0'}" PARENT_SCOPE)
endfunction()
