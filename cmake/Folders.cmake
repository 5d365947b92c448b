# The C++ files in and below a folder of the current directory.
function(quorvalette_sources result folder)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.hpp)
    set(${result} ${files} PARENT_SCOPE)
endfunction()

# One library for one folder of src/, linked to the libraries named after it.
function(quorvalette_library folder)
    quorvalette_sources(files ${folder})
    if(NOT files)
        add_library(${folder} INTERFACE)
        target_link_libraries(${folder} INTERFACE ${ARGN})
        return()
    endif()
    list(FILTER files EXCLUDE REGEX "/main\\.cpp$")
    add_library(${folder} STATIC ${files})
    target_include_directories(${folder} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${folder} PUBLIC ${ARGN})
    # The QML module describes these types to qmllint.
    qt_extract_metatypes(${folder})
endfunction()

# One test program for one folder of tests/. The folder's name is the label of its tests.
function(quorvalette_tests folder)
    quorvalette_sources(files ${folder})
    if(NOT files)
        return()
    endif()
    add_executable(${folder}_tests ${files})
    target_link_libraries(${folder}_tests PRIVATE ${ARGN} test_support)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/main.cpp)
        target_link_libraries(${folder}_tests PRIVATE test_main)
    endif()
    gtest_discover_tests(${folder}_tests
        DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS ${folder})
endfunction()

# A libFuzzer target from tests/fuzz/. Every build links it, so that it cannot rot; the preset
# "fuzz" adds the coverage that guides it.
function(quorvalette_fuzzer name)
    add_executable(${name} fuzz/${name}.cpp)
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()

# CMake runs moc again for a header that has changed, but overlooks a new one. A new file always
# brings a new configuration, so that is when the stamps go.
file(GLOB moc_stamps ${PROJECT_BINARY_DIR}/*/*_autogen/timestamp)
if(moc_stamps)
    file(REMOVE ${moc_stamps})
endif()
