# The colour picker with its palette, and the skinned bar.

lansun_add_test(panel_unit_tests
  SOURCES
    unit/panel_bar_geometry_test.cpp
    unit/panel_bar_state_test.cpp
    unit/panel_palette_test.cpp
  LIBS lansun_core
)

lansun_add_test(panel_widget_tests QT
  SOURCES
    qt/panel_test_support.h
    qt/panel_super_bar_test.cpp
    qt/panel_color_picker_test.cpp
    qt/toolkit_translation_test.cpp
)
