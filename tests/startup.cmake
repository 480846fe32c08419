# The choice of the toolkit platform at start.
lansun_add_test(platform_choice_test SOURCES unit/platform_choice_test.cpp LIBS lansun_core)
