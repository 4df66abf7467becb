list(APPEND TESTS_LOGIQUE
  ${CMAKE_CURRENT_LIST_DIR}/BasesAnciennes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PosteMiseAJour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestReglesMiseAJour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestMiseAJourBases.cpp
)
