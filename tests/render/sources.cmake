list(APPEND TESTS_LOGIQUE
  ${CMAKE_CURRENT_LIST_DIR}/FixtureEntete.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestImprimeEntete.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestCorpsAge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestCorpsMots.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestCorpsPatient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestCorpsPrescriptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestCertificat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestRegleLogo.cpp
)
# The window tests, and the printer job, which measures with the fonts:
# these need the GUI application.
list(APPEND TESTS_FENETRES
  ${CMAKE_CURRENT_LIST_DIR}/FixtureEntete.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestEnteteAffichee.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestImpression.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestImpressionPdf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestEnteteEndommagee.cpp
)
