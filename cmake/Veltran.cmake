# Helpers shared by every library of the project.
#
# Core libraries hold the logic of a subsystem and must build without Qt
# Widgets so they can be tested without a screen; screen libraries may use it.

set(VELTRAN_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wconversion -Wsign-conversion -Wnull-dereference
    -Wformat=2 -Wimplicit-fallthrough)
option(VELTRAN_WERROR "Treat warnings as errors" ON)

function(veltran_set_warnings target)
  target_compile_options(${target} PRIVATE ${VELTRAN_WARNINGS})
  if(VELTRAN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

set_property(GLOBAL PROPERTY VELTRAN_CORE_LIBRARIES "")

# veltran_core_library(name SOURCES ... LINKS ...): a static library without Qt Widgets.
function(veltran_core_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  veltran_set_warnings(${name})
  set_property(GLOBAL APPEND PROPERTY VELTRAN_CORE_LIBRARIES ${name})
endfunction()

# veltran_screen_library(name SOURCES ... LINKS ...): a static library of screens.
function(veltran_screen_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Qt6::Widgets ${ARG_LINKS})
  veltran_set_warnings(${name})
endfunction()

# Fails the configuration when a core library reaches Qt Widgets, directly or
# through another project library.
function(_veltran_links_widgets target out)
  set(result FALSE)
  get_target_property(links ${target} LINK_LIBRARIES)
  if(links)
    foreach(lib IN LISTS links)
      if(lib MATCHES "Qt6::(Widgets|PrintSupport|OpenGLWidgets)")
        set(result TRUE)
      elseif(TARGET ${lib} AND NOT lib MATCHES "^Qt6::")
        _veltran_links_widgets(${lib} sub)
        if(sub)
          set(result TRUE)
        endif()
      endif()
    endforeach()
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(veltran_check_core_libraries)
  get_property(cores GLOBAL PROPERTY VELTRAN_CORE_LIBRARIES)
  foreach(core IN LISTS cores)
    _veltran_links_widgets(${core} bad)
    if(bad)
      message(FATAL_ERROR "Core library ${core} must not link Qt Widgets")
    endif()
  endforeach()
endfunction()
