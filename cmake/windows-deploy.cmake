# Puts beside the programs and vorda_camara.dll in bin/ what they load on
# Windows: the Qt libraries and plug-ins, SQLite, libsodium and the MinGW
# runtime. bin/ then runs as it is on a Windows machine (and under Wine).

set(VORDA_DEPLOY_DIR ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})

# The MinGW runtime: C++ library, GCC support (SEH on x86_64, DWARF on i686)
# and the POSIX threads of the posix thread model.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(_vorda_gcc_runtime libgcc_s_seh-1.dll)
else()
  set(_vorda_gcc_runtime libgcc_s_dw2-1.dll)
endif()
set(_vorda_runtime_files)
foreach(_dll libstdc++-6.dll ${_vorda_gcc_runtime} libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${_dll}
    OUTPUT_VARIABLE _path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${_path}" OR NOT EXISTS "${_path}")
    message(FATAL_ERROR "The MinGW runtime library ${_dll} was not found by ${CMAKE_CXX_COMPILER}.")
  endif()
  list(APPEND _vorda_runtime_files ${_path})
endforeach()

# SQLite's DLL: in bin/ beside lib/ of the import library, or beside it.
get_filename_component(_sqlite_lib_dir "${SQLite3_LIBRARY}" DIRECTORY)
set(_vorda_sqlite_dll)
foreach(_candidate ${_sqlite_lib_dir}/../bin/sqlite3.dll ${_sqlite_lib_dir}/sqlite3.dll
                   ${_sqlite_lib_dir}/../bin/libsqlite3-0.dll ${_sqlite_lib_dir}/libsqlite3-0.dll)
  if(EXISTS ${_candidate})
    set(_vorda_sqlite_dll ${_candidate})
    break()
  endif()
endforeach()
if(NOT _vorda_sqlite_dll)
  message(FATAL_ERROR "SQLite's DLL was not found beside ${SQLite3_LIBRARY}.")
endif()

# libsodium's DLL, in bin/ of the prefix its pkg-config file names.
file(GLOB _vorda_sodium_dll ${SODIUM_PREFIX}/bin/libsodium*.dll)
if(NOT _vorda_sodium_dll)
  message(FATAL_ERROR "libsodium's DLL was not found in ${SODIUM_PREFIX}/bin.")
endif()

# Qt's own texts in Portuguese (message-box buttons, the print dialog): a
# Windows Qt build has no translations, and a .qm file is the same on every
# platform, so the build machine's is deployed into bin/translations.
find_file(VORDA_QTBASE_PT_BR qtbase_pt_BR.qm
  PATHS /usr/share/qt6/translations NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(NOT VORDA_QTBASE_PT_BR)
  message(FATAL_ERROR "Qt's Portuguese translation qtbase_pt_BR.qm was not found (Debian: qt6-translations-l10n).")
endif()

set(_vorda_commands
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VORDA_DEPLOY_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_vorda_runtime_files} ${_vorda_sqlite_dll} ${_vorda_sodium_dll}
    ${VORDA_DEPLOY_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VORDA_DEPLOY_DIR}/translations
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VORDA_QTBASE_PT_BR} ${VORDA_DEPLOY_DIR}/translations
)
foreach(_library Core Gui Widgets Sql PrintSupport Test)
  list(APPEND _vorda_commands
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Qt6::${_library}> ${VORDA_DEPLOY_DIR})
endforeach()
# Qt looks for plug-ins in <type>/ beside the program.
foreach(_plugin QWindowsIntegrationPlugin:platforms QOffscreenIntegrationPlugin:platforms
                QSQLiteDriverPlugin:sqldrivers QWindowsVistaStylePlugin:styles)
  string(REPLACE ":" ";" _parts ${_plugin})
  list(GET _parts 0 _target)
  list(GET _parts 1 _type)
  list(APPEND _vorda_commands
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VORDA_DEPLOY_DIR}/${_type}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Qt6::${_target}> ${VORDA_DEPLOY_DIR}/${_type})
endforeach()

add_custom_target(vorda_deploy ALL ${_vorda_commands} VERBATIM)
