# Files of this folder: logic (no Widgets) and windows.
list(APPEND LOGIQUE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Programme.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Reglages.cpp
)
list(APPEND FENETRES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FrmDepart.cpp
)
