list(APPEND SOUTIEN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DossierTemporaire.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialoguesScriptes.cpp
)
