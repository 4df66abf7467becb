list(APPEND TESTS_LOGIQUE
  ${CMAKE_CURRENT_LIST_DIR}/TestCommandesDocument.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestJournal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestPatients.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestOrdonnancesMemorisees.cpp
)
list(APPEND TESTS_FENETRES
  ${CMAKE_CURRENT_LIST_DIR}/TestPctOrdo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestFrmOrdo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestCertificatPage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestFrmJournal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestFrmPatient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestFrmNouveauP.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestFrmMemo.cpp
)
