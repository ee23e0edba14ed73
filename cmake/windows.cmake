# The Windows build: bin/ gets what the programs load, and a cross build
# given VORDA_WINE (Wine's loader, for example /usr/lib/wine/wine64) runs its
# tests under Wine.
include(${CMAKE_CURRENT_LIST_DIR}/windows-deploy.cmake)

set(VORDA_WINE "" CACHE FILEPATH "Wine loader that runs the cross-built programs and tests")
if(CMAKE_CROSSCOMPILING AND VORDA_WINE)
  set(VORDA_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
  set(_tools ${CMAKE_BINARY_DIR}/wine-tools)
  find_program(VORDA_PDFTOTEXT pdftotext NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  find_program(VORDA_PDFFONTS pdffonts NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  find_program(VORDA_PDFINFO pdfinfo NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  # The spreadsheet's reader: Debian's Python with its openpyxl package.
  find_program(VORDA_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  find_path(VORDA_WINE_FONTS LiberationSans-Regular.ttf
    PATHS /usr/share/fonts/truetype/liberation2 /usr/share/fonts/truetype/liberation
    NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  # Where the 32-bit loader runs under qemu-user: a guest space of 2 GB, what
  # a program that is not large-address-aware gets, and the 16 MB above it
  # that Wine's start-up asks for. With qemu's default, each of the many
  # reservations Wine tries in the upper half made qemu search it page by
  # page, and every program took about a minute to start. The processor qemu
  # shows is one without AVX (Westmere): qemu 10 stops a masked load
  # (vpmaskmovd) whose masked-off part lies on an unmapped page as an illegal
  # instruction, where a processor loads the rest, and Qt's AVX2 drawing code
  # does such loads. A processor of qemu's own with AVX2 alone taken away
  # still showed VAES, for which Qt's hashing uses AVX2 instructions.
  # Without qemu the variables are read by nothing.
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(VORDA_WINE_QEMU_SETTINGS "export QEMU_RESERVED_VA=0x81000000 QEMU_CPU=Westmere")
  endif()
  string(REPLACE "/" "\\" VORDA_WINE_TOOLS_NATIVE "Z:${_tools}")
  string(REPLACE "/" "\\" VORDA_WINE_FONTS_NATIVE "Z:${VORDA_WINE_FONTS}")
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-unix-tool-run.in ${_tools}/unix-tool-run @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  # The tests' PDF and spreadsheet readers: Windows programs in front of the build machine's.
  foreach(_tool pdftotext pdffonts pdfinfo python3)
    add_executable(wine_${_tool} ${CMAKE_CURRENT_LIST_DIR}/wine-unix-tool.cpp)
    set_target_properties(wine_${_tool} PROPERTIES OUTPUT_NAME ${_tool} RUNTIME_OUTPUT_DIRECTORY ${_tools} AUTOMOC OFF)
    target_link_libraries(wine_${_tool} PRIVATE shell32)
    target_link_options(wine_${_tool} PRIVATE -static)
  endforeach()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
endif()
