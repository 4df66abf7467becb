list(APPEND TESTS_LOGIQUE
  ${CMAKE_CURRENT_LIST_DIR}/TestReglages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestPremierLancement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestBaseTravail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestTransfertDonnees.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestUtile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestMedecins.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestCourseMedecins.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestChangeMedecin.cpp
)
list(APPEND TESTS_FENETRES
  ${CMAKE_CURRENT_LIST_DIR}/TestFrmDepart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestFrmChoixBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestPremiereInstallation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestPeintDegrade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestFrmMedecins.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestDemarrage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestLegendes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestBoutonsInactifs.cpp
)
