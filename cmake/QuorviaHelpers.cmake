# A logic library made of every .cpp in a source folder. Logic libraries never
# link Qt Widgets; only src/ui and src/app do.
#
# A library sees only its own folder and the folders of the libraries it is
# built on: its include folder (build/include/<name>) holds a link to each, so
# a header of a layer above does not compile there.
function(quorvia_library name folder)
  set(folders ${folder})
  foreach(dependency IN LISTS ARGN)
    if(TARGET ${dependency})
      get_target_property(below ${dependency} QUORVIA_FOLDERS)
      if(below)
        list(APPEND folders ${below})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(view ${CMAKE_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view})
  foreach(visible IN LISTS folders)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${visible} ${view}/${visible} SYMBOLIC)
  endforeach()

  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${view})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    # A subsystem with no code yet.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${view})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
  set_target_properties(${name} PROPERTIES QUORVIA_FOLDERS "${folders}")
endfunction()

# One test program per test folder; every .cpp in it is part of the program.
# Each GoogleTest case becomes its own CTest test.
function(quorvia_test_folder name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_link_libraries(${name} PRIVATE quorvia_test_support ${ARGN})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QUORVIA_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;QT_QPA_PLATFORM=offscreen;QUORVIA_DATE_ORDER=dmy;LANG=C.UTF-8;TZ=UTC")
endfunction()
