# Plain functions of the platform: reader, text checks, geometry, keyboard order.
lansun_add_test(core_test
  SOURCES unit/geometry_test.cpp unit/gbk_test.cpp unit/tab_order_test.cpp unit/reader_test.cpp unit/forms_test.cpp
          unit/form_fixture.cpp unit/small_form.cpp
  LIBS lansun_core)
target_compile_definitions(core_test PRIVATE
  LANSUN_FORM_DIR="${LANSUN_FORM_DIR}" LANSUN_RESOURCE_DIR="${LANSUN_RESOURCE_DIR}"
  LANSUN_SERVICE_ACCOUNT="${ServiceAccount}")
