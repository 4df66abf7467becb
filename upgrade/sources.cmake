# Files of this folder: logic (no Widgets) and windows.
list(APPEND LOGIQUE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ActionsMiseAJour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReglesMiseAJour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MiseAJourBases.cpp
)
list(APPEND FENETRES_SOURCES)
