# Checks that the PE export table of a Windows DLL holds exactly the module's
# four names, undecorated (no stdcall "@n" suffix, no leading underscore).
#   cmake -DOBJDUMP=<mingw objdump> -DLIBRARY=vorda_camara.dll -P check-exports.cmake
set(expected DBSyncXE Ex_F_RMapeamentoCamaraResfriamento2 LibExit SetEmpresa)

execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY}
  OUTPUT_VARIABLE dump RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${LIBRARY} failed: ${errors}")
endif()

# The name table: "[Ordinal/Name Pointer] Table" and one "[ n] name" line per
# export, up to the first empty line.
string(REPLACE "\n" ";" lines "${dump}")
set(names)
set(inside FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^\\[Ordinal/Name Pointer\\] Table")
    set(inside TRUE)
  elseif(inside)
    if(line MATCHES "^[ \t]*$")
      break()
    endif()
    string(REGEX MATCH "[^ \t]+$" name "${line}")
    list(APPEND names ${name})
  endif()
endforeach()

list(SORT names)
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "${LIBRARY} exports [${names}], expected exactly [${expected}]")
endif()
message(STATUS "${LIBRARY} exports exactly: ${names}")
