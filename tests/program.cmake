# The real program in-process: its definitions, handlers and windows.
lansun_add_test(program_test QT
  SOURCES qt/program_keys_test.cpp qt/program_modal_test.cpp qt/program_lifecycle_test.cpp qt/program_pixels_test.cpp qt/program_panel_test.cpp
          qt/program_load_failure_test.cpp qt/program_outside_test.cpp qt/program_frame_test.cpp
          qt/program_rules_test.cpp qt/program_colour_dialog_test.cpp unit/small_form.cpp
  LIBS lansun_program)
