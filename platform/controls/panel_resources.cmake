# The bar's built-in skin, embedded as :/platform/superbar_skin.png. Drawn by
# resources/art/superbar_skin.py. Guarded so that the file may be included
# from more than one place.
get_property(_lansun_skin_added GLOBAL PROPERTY LANSUN_SUPERBAR_SKIN_ADDED)
if(NOT _lansun_skin_added)
  set_property(GLOBAL PROPERTY LANSUN_SUPERBAR_SKIN_ADDED TRUE)
  qt_add_resources(lansun_platform "superbar_skin"
    PREFIX "/platform"
    BASE "${CMAKE_CURRENT_LIST_DIR}/skin"
    FILES "${CMAKE_CURRENT_LIST_DIR}/skin/superbar_skin.png"
  )
endif()
unset(_lansun_skin_added)
