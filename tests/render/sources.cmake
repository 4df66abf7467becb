list(APPEND TESTS_LOGIQUE
  ${CMAKE_CURRENT_LIST_DIR}/FixtureEntete.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestImprimeEntete.cpp
)
list(APPEND TESTS_FENETRES
  ${CMAKE_CURRENT_LIST_DIR}/FixtureEntete.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestEnteteAffichee.cpp
)
list(APPEND TESTS_LOGIQUE
  ${CMAKE_CURRENT_LIST_DIR}/TestCorpsAge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestCorpsMots.cpp
)
list(APPEND TESTS_LOGIQUE
  ${CMAKE_CURRENT_LIST_DIR}/TestCorpsPatient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestCorpsPrescriptions.cpp
)
# The printer job measures with the fonts: these need the GUI application.
list(APPEND TESTS_FENETRES
  ${CMAKE_CURRENT_LIST_DIR}/TestImpression.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestImpressionPdf.cpp
)
