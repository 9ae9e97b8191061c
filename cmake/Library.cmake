include(CheckLinkerFlag)
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

# What is linked in statically stays hidden too, and worker threads rule out unloading.
set(elf_link_options LINKER:--exclude-libs,ALL LINKER:-z,nodelete)
check_linker_flag(CXX "${elf_link_options}" RYVEL_LINKER_TAKES_ELF_OPTIONS)

# One of the two shared libraries, with its installation and its pkg-config file.
function(ryvel_add_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION;REQUIRES" "PUBLIC_HEADERS;SOURCES")

    add_library(${name} SHARED ${arg_SOURCES})
    add_library(Ryvel::${name} ALIAS ${name})
    target_sources(${name} PUBLIC
        FILE_SET HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR} FILES ${arg_PUBLIC_HEADERS})
    target_compile_features(${name} PUBLIC cxx_std_20)
    target_link_libraries(${name} PUBLIC ${arg_REQUIRES})
    set_target_properties(${name} PROPERTIES
        VERSION ${PROJECT_VERSION}
        SOVERSION ${PROJECT_VERSION_MAJOR}
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    if(RYVEL_LINKER_TAKES_ELF_OPTIONS)
        target_link_options(${name} PRIVATE ${elf_link_options})
        set_target_properties(${name} PROPERTIES INSTALL_RPATH $ORIGIN)
    endif()

    install(TARGETS ${name} EXPORT Ryvel FILE_SET HEADERS)

    # Relative to the file itself, so that `cmake --install --prefix` works.
    set(pc_dir ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig)
    file(RELATIVE_PATH pc_to_include ${pc_dir} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
    configure_file(${PROJECT_SOURCE_DIR}/cmake/library.pc.in ${name}.pc @ONLY)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()

# What `find_package(Ryvel)` finds.
function(ryvel_install_package)
    set(destination ${CMAKE_INSTALL_LIBDIR}/cmake/Ryvel)
    install(EXPORT Ryvel NAMESPACE Ryvel:: FILE RyvelConfig.cmake DESTINATION ${destination})
    write_basic_package_version_file(RyvelConfigVersion.cmake COMPATIBILITY SameMajorVersion)
    install(FILES ${PROJECT_BINARY_DIR}/RyvelConfigVersion.cmake DESTINATION ${destination})
endfunction()
