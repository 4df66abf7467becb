# Files of this folder: logic (no Widgets) and windows.
list(APPEND LOGIQUE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CommandesDocument.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Journal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Patients.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrdonnancesMemorisees.cpp
)
list(APPEND FENETRES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoiteDessin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrmOrdo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrmJournal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrmPatient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrmNouveauP.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrmMemo.cpp
)
