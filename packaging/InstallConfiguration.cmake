# Runs first while installing, when the prefix is known, with `folders` the installation's folders
# under the prefix. A private prefix leaves the system's /etc alone.
if(CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/?$")
    set(etc /etc)
else()
    get_filename_component(etc "${CMAKE_INSTALL_PREFIX}/etc" ABSOLUTE)
endif()
set(board "$ENV{DESTDIR}${etc}/quorvalette")

# sudo keeps the umask of whoever installs, and under 027 the program's user could not reach its
# board folder or its formula process. So no mode here comes from the umask: each folder that is
# missing is made open to every account. One that is there already may come from an older
# installation under such a umask, so each folder that files go into, and each between it and the
# prefix or /etc, is opened to every account too; nothing else of its mode changes. A folder that
# another account owns, such as the rules folder of polkit's own user, is that account's business.
set(folder_mode OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(file_mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
execute_process(COMMAND id -u OUTPUT_VARIABLE installer OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
function(make_folder path)
    if(NOT IS_DIRECTORY "${path}")
        get_filename_component(parent "${path}" DIRECTORY)
        make_folder("${parent}")
        file(MAKE_DIRECTORY "${path}")
        file(CHMOD "${path}" PERMISSIONS ${folder_mode})
    endif()
endfunction()
function(open_folder path base)
    make_folder("${path}")
    string(FIND "${path}" "${base}/" below)
    while(below EQUAL 0)
        execute_process(COMMAND find "${path}" -maxdepth 0 -user "${installer}"
            -exec chmod a+rx {} + COMMAND_ERROR_IS_FATAL ANY)
        get_filename_component(path "${path}" DIRECTORY)
        string(FIND "${path}" "${base}/" below)
    endwhile()
endfunction()
foreach(folder IN LISTS folders)
    cmake_path(ABSOLUTE_PATH folder BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}")
    open_folder("$ENV{DESTDIR}${folder}" "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
endforeach()
open_folder("$ENV{DESTDIR}${etc}/polkit-1/rules.d" "$ENV{DESTDIR}${etc}")
make_folder("${board}")
file(CHMOD "${board}" PERMISSIONS ${folder_mode})

file(INSTALL "${CMAKE_CURRENT_LIST_DIR}/50-quorvalette-polkit.rules"
    DESTINATION "${etc}/polkit-1/rules.d" FILE_PERMISSIONS ${file_mode})

# The upload key has a file of its own, which only its owner, root, can read. It is made empty
# before anything is written into it.
set(key_file "${board}/upload-key")
if(NOT EXISTS "${key_file}")
    message(STATUS "Installing: ${key_file}")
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
    file(INSTALL "${CMAKE_CURRENT_LIST_DIR}/quorvalette.ini" DESTINATION "${etc}/quorvalette"
        FILE_PERMISSIONS ${file_mode})
endif()
