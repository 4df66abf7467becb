list(APPEND TESTS_LOGIQUE
  ${CMAKE_CURRENT_LIST_DIR}/TestTablesMedicaments.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestModelesBases.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestOrdonnance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestEditionLignes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestEcritPoso.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FixtureVidal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestLiaisonVidal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestDemarrageVidal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestRequetesVidal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestArbreMedicaments.cpp
)
list(APPEND TESTS_FENETRES
  ${CMAKE_CURRENT_LIST_DIR}/FixtureVidal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestFenetresVidal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestFrmMedoc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestPharmaciePersonnelle.cpp
)
