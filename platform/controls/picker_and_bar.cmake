# ColorPicker (with its palette) and SuperBar (with its skin).
list(APPEND LANSUN_CONTROL_CORE_SOURCES
  controls/super_bar_geometry.cpp
  controls/super_bar_state.cpp
  controls/palette_colours.cpp
  controls/palette_geometry.cpp
)
list(APPEND LANSUN_CONTROL_WIDGET_SOURCES
  controls/colour_dialog.cpp
  controls/colour_palette_popup.cpp
  controls/color_picker.cpp
  controls/super_bar_skin.cpp
  controls/super_bar.cpp
)
