# The subsystems' libraries and what each may use. A library sees only the headers of the libraries it
# may use: each publishes its own folder through an include root of links in the build tree, so an
# include of a library above it (or of a sibling) finds no file and fails to compile.

# The library a folder of src/ builds: tui/controls builds tui_controls.
function(tabulo_library_name folder result)
  string(REPLACE "/" "_" name "${folder}")
  set(${result} ${name} PARENT_SCOPE)
endfunction()

# Builds src/<folder> and states what it may use: the libraries named after USES and, in turn, what
# those may use. The folder's CMakeLists.txt only adds the library and its sources.
function(tabulo_subsystem folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES")
  tabulo_library_name(${folder} library)
  set(uses "")
  foreach(used IN LISTS arg_USES)
    tabulo_library_name(${used} usedLibrary)
    get_property(usedUses GLOBAL PROPERTY TABULO_USES_${usedLibrary})
    list(APPEND uses ${usedLibrary} ${usedUses})
  endforeach()
  list(REMOVE_DUPLICATES uses)
  set_property(GLOBAL PROPERTY TABULO_USES_${library} ${uses})

  add_subdirectory(src/${folder})
  tabulo_publish_headers(${library} ${folder})
  target_link_libraries(${library} PRIVATE ${uses})
  tabulo_warnings(${library})
endfunction()

# Gives library an include root holding links to the headers of src/<folder> alone, so that a folder
# holding another library (tui holds tui/controls) does not publish that one's headers too.
function(tabulo_publish_headers library folder)
  set(root ${PROJECT_BINARY_DIR}/include/${library})
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${folder})
  foreach(header IN LISTS headers)
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${root}/${folder}/${name} SYMBOLIC)
  endforeach()
  target_include_directories(${library} PUBLIC ${root})
endfunction()

# Links target (a test or a tool) to each library named and to everything that library may use,
# since a library's headers include those of the libraries below it.
function(tabulo_link_subsystems target)
  foreach(library IN LISTS ARGN)
    get_property(uses GLOBAL PROPERTY TABULO_USES_${library})
    target_link_libraries(${target} PRIVATE ${library} ${uses})
  endforeach()
endfunction()
