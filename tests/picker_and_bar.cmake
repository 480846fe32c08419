# The colour picker with its palette and the skinned bar, the two control
# kinds beyond the basic five.

lansun_add_test(picker_and_bar_unit_tests
  SOURCES
    unit/super_bar_geometry_test.cpp
    unit/super_bar_state_test.cpp
    unit/palette_geometry_test.cpp
  LIBS lansun_core
)

lansun_add_test(picker_and_bar_widget_tests QT
  SOURCES
    qt/picker_and_bar_support.h
    qt/super_bar_test.cpp
    qt/color_picker_test.cpp
    qt/toolkit_translation_test.cpp
)
