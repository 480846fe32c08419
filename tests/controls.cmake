# Button, Label, CheckBox, PicBox, EditBox: made from records with the
# program's values, driven with Qt Test, checked by their pixels.
lansun_add_test(controls_test QT
  SOURCES qt/controls_contract.cpp qt/controls_label.cpp qt/controls_button.cpp qt/controls_check_box.cpp
          qt/controls_pic_box.cpp qt/controls_edit_box.cpp qt/controls_scaled_paint.cpp
  LIBS lansun_platform)
