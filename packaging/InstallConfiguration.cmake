# Runs while installing, when the prefix is known. A private prefix leaves the system's /etc alone.
if(CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/?$")
    set(etc /etc)
else()
    get_filename_component(etc "${CMAKE_INSTALL_PREFIX}/etc" ABSOLUTE)
endif()

file(INSTALL "${CMAKE_CURRENT_LIST_DIR}/50-quorvalette-polkit.rules"
    DESTINATION "${etc}/polkit-1/rules.d")

# The board's own file holds its upload key.
if(EXISTS "$ENV{DESTDIR}${etc}/quorvalette/quorvalette.ini")
    message(STATUS "Keeping: $ENV{DESTDIR}${etc}/quorvalette/quorvalette.ini")
else()
    file(INSTALL "${CMAKE_CURRENT_LIST_DIR}/quorvalette.ini" DESTINATION "${etc}/quorvalette")
endif()
