# cmake -DSOURCE=<dir> -DDESTINATION=<dir> -P CopyMissing.cmake
# Copies every file below SOURCE to the same place below DESTINATION unless it exists there.
file(GLOB_RECURSE files RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(relative IN LISTS files)
    if(NOT EXISTS "${DESTINATION}/${relative}")
        get_filename_component(folder "${DESTINATION}/${relative}" DIRECTORY)
        # Shipped settings may later hold passwords: only the owner reads them.
        file(COPY "${SOURCE}/${relative}" DESTINATION "${folder}"
             FILE_PERMISSIONS OWNER_READ OWNER_WRITE)
    endif()
endforeach()
