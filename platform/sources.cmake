# Core-only services (text, files, databases, drawing records).
set(PLATEFORME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Texte.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FichierValeurs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FichierLignes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListeTriee.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseDonnees.cpp
)
# Services that need widgets (dialogs, windows, printers, controls).
set(PLATEFORME_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Fenetre.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialoguesQt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListesUi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controles/HoteControles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controles/ControleQV.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controles/BoutonQV.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controles/EtiquetteQV.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controles/BoutonSimple.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controles/EtiquetteSimple.cpp
)
list(APPEND PLATEFORME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Dossiers.cpp
)
list(APPEND PLATEFORME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CibleDessin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CibleEnregistrement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TravailImpression.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Polices.cpp
)
list(APPEND PLATEFORME_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CibleImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Imprimantes.cpp
)
list(APPEND PLATEFORME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Systeme.cpp
)
list(APPEND PLATEFORME_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SystemeQt.cpp
)
