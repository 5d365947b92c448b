# Runs while installing, when the prefix is known. A private prefix leaves the system's /etc alone.
if(CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/?$")
    set(etc /etc)
else()
    get_filename_component(etc "${CMAKE_INSTALL_PREFIX}/etc" ABSOLUTE)
endif()
set(board "$ENV{DESTDIR}${etc}/quorvalette")

file(INSTALL "${CMAKE_CURRENT_LIST_DIR}/50-quorvalette-polkit.rules"
    DESTINATION "${etc}/polkit-1/rules.d")

# The upload key has a file of its own, which only its owner, root, can read. It is made empty
# before anything is written into it.
set(key_file "${board}/upload-key")
if(NOT EXISTS "${key_file}")
    message(STATUS "Installing: ${key_file}")
    file(MAKE_DIRECTORY "${board}")
    file(TOUCH "${key_file}")
endif()
file(CHMOD "${key_file}" PERMISSIONS OWNER_READ OWNER_WRITE)

# The board's own settings are kept. A key that an older installation left in them, readable by
# every account, moves into the key's file.
set(ini "${board}/quorvalette.ini")
if(EXISTS "${ini}")
    message(STATUS "Keeping: ${ini}")
    file(READ "${ini}" settings)
    if(settings MATCHES "(^|\n)[ \t]*key[ \t]*=[ \t]*([^\r\n]*[^ \t\r\n])")
        file(SIZE "${key_file}" key_size)
        if(key_size EQUAL 0)
            file(WRITE "${key_file}" "${CMAKE_MATCH_2}\n")
        endif()
        string(REGEX REPLACE "(^|\n)[ \t]*key[ \t]*=[^\r\n]*"
            "\\1; The key has moved to upload-key beside this file." settings "${settings}")
        file(WRITE "${ini}" "${settings}")
        message(STATUS "Moved the upload key from ${ini} to ${key_file}")
    endif()
else()
    file(INSTALL "${CMAKE_CURRENT_LIST_DIR}/quorvalette.ini" DESTINATION "${etc}/quorvalette")
endif()
