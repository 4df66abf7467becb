# Files of this folder: logic (no Widgets) and windows.
list(APPEND LOGIQUE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TablesMedicaments.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseMedoc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListeZone.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemPrescription.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrdonnanceEnCours.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LignesPrescription.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditionLignes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EcritPoso.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ArbreMedicaments.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnveloppesVidal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DemarrageVidal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RequetesVidal.cpp
)
list(APPEND FENETRES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FrmMedoc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrmPoso.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrmCopyright.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrmInd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrmNouveauM.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrmI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrmGEN.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrmIAM.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavigateurTexte.cpp
)
