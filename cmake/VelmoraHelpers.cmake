# velmora_add_test(NAME tst_x SOURCES a.cpp ... LIBS lib ... [LABELS l ...])
# Builds one QtTest program and registers it with CTest in the environment every test expects.
function(velmora_add_test)
    cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} Qt6::Test velmora_settings)
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8;VELMORA_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures;VELMORA_RESOURCES=${CMAKE_SOURCE_DIR}/resources"
        TIMEOUT 300)
    if(T_LABELS)
        set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
    endif()
endfunction()
