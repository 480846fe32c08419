# Button, Label, CheckBox, PicBox, EditBox.
list(APPEND LANSUN_CONTROL_WIDGET_SOURCES
  controls/button.cpp
  controls/label.cpp
  controls/check_box.cpp
  controls/pic_box.cpp
  controls/edit_box.cpp
  controls/text_layout.cpp
  controls/logical_pixels.cpp
)
