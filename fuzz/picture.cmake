# The picture loader's fuzz targets and the program that writes their seeds.
lansun_instrumented_copy(lansun_picture_fuzz lansun_picture)

lansun_add_fuzzer(fuzz_picture SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_picture.cpp LIBS lansun_picture_fuzz)
lansun_add_fuzzer(fuzz_ico SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_ico.cpp LIBS lansun_picture_fuzz)

# The test fixtures as seed files (not instrumented; run by make_corpus.sh).
add_executable(picture_seed_writer ${CMAKE_CURRENT_LIST_DIR}/picture_seed_writer.cpp
               ${CMAKE_SOURCE_DIR}/tests/unit/picture_fixtures.cpp)
target_include_directories(picture_seed_writer PRIVATE ${CMAKE_SOURCE_DIR}/tests/unit)
target_link_libraries(picture_seed_writer PRIVATE JPEG::JPEG PNG::PNG)
set_target_properties(picture_seed_writer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
