# The picture loader's tests. The fixtures are made in memory by the
# libraries' own encoders and by byte-exact builders.
add_library(lansun_picture_fixtures STATIC ${CMAKE_CURRENT_LIST_DIR}/unit/picture_fixtures.cpp)
target_link_libraries(lansun_picture_fixtures PUBLIC lansun_picture PRIVATE JPEG::JPEG PNG::PNG)

foreach(area format jpeg png dib icon)
  lansun_add_test(picture_${area}_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/unit/picture_${area}_test.cpp
                  LIBS lansun_picture lansun_picture_fixtures JPEG::JPEG PNG::PNG)
endforeach()

lansun_add_test(picture_resources_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/unit/picture_resources_test.cpp
                LIBS lansun_picture)
target_compile_definitions(picture_resources_test PRIVATE LANSUN_RESOURCE_DIR="${CMAKE_SOURCE_DIR}/resources")

lansun_add_test(picture_qt_test QT SOURCES ${CMAKE_CURRENT_LIST_DIR}/unit/picture_qt_test.cpp
                LIBS lansun_picture_fixtures)
