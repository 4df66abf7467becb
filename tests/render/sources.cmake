list(APPEND TESTS_LOGIQUE
  ${CMAKE_CURRENT_LIST_DIR}/FixtureEntete.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestImprimeEntete.cpp
)
list(APPEND TESTS_FENETRES
  ${CMAKE_CURRENT_LIST_DIR}/FixtureEntete.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestEnteteAffichee.cpp
)
