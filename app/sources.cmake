# Files of this folder: logic (no Widgets) and windows.
list(APPEND LOGIQUE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Programme.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Reglages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Chemins.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FichierMedecins.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PremierLancement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseTravail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Reparation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransfertDonnees.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PeintDegrade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListesMedecins.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Medecins.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChangeMedecin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChargeVidal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Version.cpp
)
list(APPEND FENETRES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FrmDepart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrmChoixBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrmMedecins.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Demarrage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FermeProgramme.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Branchements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageTitre.cpp
)
