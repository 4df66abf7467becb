# Files of this folder: logic (no Widgets) and windows.
list(APPEND LOGIQUE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MarquesEntete.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImprimeEntete.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CalculeAge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImprimeMots.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImprimePatient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImprimePrescriptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommandeImpression.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImprimeCertificat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DessineRegle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AfficheLogo.cpp
)
list(APPEND FENETRES_SOURCES)
