# The definitions reader's fuzz target: any bytes as the form files.
lansun_instrumented_copy(lansun_model_fuzz lansun_model)
lansun_instrumented_copy(lansun_core_fuzz lansun_core)
target_link_libraries(lansun_core_fuzz PUBLIC lansun_model_fuzz)
lansun_add_fuzzer(fuzz_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_reader.cpp LIBS lansun_core_fuzz lansun_model_fuzz)
