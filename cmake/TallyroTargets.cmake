# Helpers that give every Tallyro target the same compiler settings.

function(tallyro_apply_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(TALLYRO_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# tallyro_module(<target> DEPENDS <libraries...>)
# One static library per source folder; its sources are every .cpp/.h in the folder.
function(tallyro_module target)
  cmake_parse_arguments(MODULE "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${MODULE_DEPENDS})
  tallyro_apply_warnings(${target})
endfunction()

# tallyro_module_tests(<target> [WIDGETS] [TIMEOUT <seconds>] DEPENDS <libraries...>)
# One GoogleTest executable per module folder under tests/, registered with CTest.
# WIDGETS gives the executable a QApplication instead of a QCoreApplication.
# TIMEOUT bounds each of its tests: one that a dialog left open or a lost keyboard would
# stop fails then instead of hanging.
function(tallyro_module_tests target)
  cmake_parse_arguments(TESTS "WIDGETS" "TIMEOUT" "DEPENDS" ${ARGN})
  set(support tallyro_test_support)
  if(TESTS_WIDGETS)
    set(support tallyro_widget_test_support)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${TESTS_DEPENDS} ${support})
  tallyro_apply_warnings(${target})
  set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(TESTS_TIMEOUT)
    list(APPEND properties TIMEOUT ${TESTS_TIMEOUT})
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${properties})
endfunction()
