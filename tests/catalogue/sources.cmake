list(APPEND TESTS_LOGIQUE
  ${CMAKE_CURRENT_LIST_DIR}/TestTablesMedicaments.cpp
)
