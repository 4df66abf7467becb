# Files of this folder: logic (no Widgets) and windows.
list(APPEND LOGIQUE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ModelesCertificat.cpp
)
list(APPEND FENETRES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FrmOptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrmAPROPOS.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrmEntete.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrmConfOrdo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OutilsEditeurs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrmCertif.cpp
)
