# The Windows form of a program, in a cross build for Windows:
#   - resources compiled by windres from cmake/windows/program.rc.in: the programs' icon
#     (TOOLKIT_ICON_ICO of cmake/icons.cmake, id 1, which Explorer shows), a version
#     resource with the project's version and the program's description, and for a window
#     program the manifest cmake/windows/window_program.manifest;
#   - a window program NAME is built twice from the same sources: NAME.com for the console
#     subsystem (target NAME: its command-line forms, which a command prompt runs, since
#     PATHEXT puts .COM before .EXE) and NAME.exe for the window subsystem (target
#     NAME_window: what Explorer starts, with no console window).
#
#   toolkit_windows_program(NAME DESCRIPTION TEXT [WINDOW])
#
# Sets NAME_WINDOW_TARGET in the caller's scope: the target of the program that a user
# starts from the desktop (NAME itself on other systems, where it does nothing else).
set(toolkit_windows_dir ${CMAKE_CURRENT_LIST_DIR}/windows)

# The resource script of target TARGET, built as FILE_NAME, added to its sources.
function(toolkit_windows_resources target name file_name description window)
  set(rc_name ${name})
  set(rc_file_name ${file_name})
  string(REPLACE "\"" "\"\"" rc_description "${description}")
  set(depends ${TOOLKIT_ICON_ICO})
  if(window)
    # Id 1 of type RT_MANIFEST (24): the manifest Windows reads when the process starts.
    # A mingw-w64 that ships default-manifest.o links it behind the program's objects, with
    # the same id in the neutral language; ld then keeps the program's manifest and drops
    # the default one (tools/windows/check_package.sh checks that one manifest is left).
    set(rc_manifest "1 24 \"${toolkit_windows_dir}/window_program.manifest\"")
    list(APPEND depends ${toolkit_windows_dir}/window_program.manifest)
  else()
    set(rc_manifest "")
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${file_name}.rc)
  configure_file(${toolkit_windows_dir}/program.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${depends}")
  target_sources(${target} PRIVATE ${rc})
  add_dependencies(${target} toolkit_icons)
endfunction()

function(toolkit_windows_program name)
  cmake_parse_arguments(arg "WINDOW" "DESCRIPTION" "" ${ARGN})
  set(${name}_WINDOW_TARGET ${name} PARENT_SCOPE)
  if(NOT WIN32)
    return()
  endif()
  if(NOT arg_WINDOW)
    toolkit_windows_resources(${name} ${name} ${name}.exe "${arg_DESCRIPTION}" FALSE)
    return()
  endif()
  get_target_property(sources ${name} SOURCES)
  get_target_property(libraries ${name} LINK_LIBRARIES)
  set_target_properties(${name} PROPERTIES SUFFIX .com)
  toolkit_windows_resources(${name} ${name} ${name}.com "${arg_DESCRIPTION}" TRUE)

  add_executable(${name}_window ${sources})
  target_link_libraries(${name}_window PRIVATE ${libraries})
  target_link_options(${name}_window PRIVATE -mwindows)
  set_target_properties(${name}_window PROPERTIES OUTPUT_NAME ${name}
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  toolkit_windows_resources(${name}_window ${name} ${name}.exe "${arg_DESCRIPTION}" TRUE)
  set(${name}_WINDOW_TARGET ${name}_window PARENT_SCOPE)
endfunction()
