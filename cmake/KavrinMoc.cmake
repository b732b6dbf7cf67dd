# Every target with automatic moc runs it through a wrapper that leaves out the compiler's own
# include folders (see moc_without_system_folders.sh.in). On hosts without a POSIX shell, or when
# Qt's moc is not found, moc runs as CMake calls it.

# kavrin_quick_moc_below(<dir>): applies the wrapper to the targets of <dir> and its subfolders.
function(kavrin_quick_moc_below dir)
    if(NOT CMAKE_HOST_UNIX OR NOT TARGET Qt6::moc)
        return()
    endif()
    get_target_property(qt_moc Qt6::moc IMPORTED_LOCATION)
    if(NOT qt_moc)
        return()
    endif()
    set(wrapper ${PROJECT_BINARY_DIR}/moc_without_system_folders.sh)
    set(KAVRIN_QT_MOC ${qt_moc})
    configure_file(${PROJECT_SOURCE_DIR}/cmake/moc_without_system_folders.sh.in ${wrapper} @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                    WORLD_READ WORLD_EXECUTE)
    _kavrin_quick_moc_folder(${dir} ${wrapper})
endfunction()

function(_kavrin_quick_moc_folder dir wrapper)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
        get_target_property(automoc ${target} AUTOMOC)
        if(automoc)
            set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${wrapper})
        endif()
    endforeach()
    get_property(folders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(folder ${folders})
        _kavrin_quick_moc_folder(${folder} ${wrapper})
    endforeach()
endfunction()
