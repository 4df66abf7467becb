list(APPEND TESTS_PLATEFORME_UI
  ${CMAKE_CURRENT_LIST_DIR}/TestBouton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestBoutonSouris.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestBoutonReglages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestEtiquette.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestEtiquetteReglages.cpp
)
