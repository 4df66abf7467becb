list(APPEND TESTS_PLATEFORME
  ${CMAKE_CURRENT_LIST_DIR}/TestTexte.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestFichiers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestListeTriee.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestBaseDonnees.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestDossiers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestFichiersPartages.cpp
)
list(APPEND TESTS_PLATEFORME_UI
  ${CMAKE_CURRENT_LIST_DIR}/TestDialogues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestFenetres.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestControles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestListesUi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestCibleDessin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestPanneauDegrade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestLegendes.cpp
)
