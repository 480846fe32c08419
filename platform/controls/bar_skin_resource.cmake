# The bar's built-in skin, embedded as :/platform/superbar_skin.png. Drawn by
# resources/art/superbar_skin.py.
qt_add_resources(lansun_platform "superbar_skin"
  PREFIX "/platform"
  BASE "${CMAKE_CURRENT_LIST_DIR}/skin"
  FILES "${CMAKE_CURRENT_LIST_DIR}/skin/superbar_skin.png"
)
