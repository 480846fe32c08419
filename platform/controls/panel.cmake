# ColorPicker (with its palette) and SuperBar (with its skin).
list(APPEND LANSUN_CONTROL_CORE_SOURCES
)
list(APPEND LANSUN_CONTROL_WIDGET_SOURCES
  controls/color_picker.cpp
  controls/super_bar.cpp
)
