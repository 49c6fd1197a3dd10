# Layered build targets.
#
# The code is split into layers, bottom first: core (no widgets), ui, the shell (app), then the
# subsystems. A layer owns folders of the source tree (a folder nested in a folder of another layer
# belongs to the nested one) and is one OBJECT library: windows and procedures register themselves
# from static initialisers, which a static archive would drop when nothing else refers to them.
#
# A layer sees only its own folders and those of the layers below it. The source root is on no
# include path; each layer gets its own include root, build/layers/<layer>/, holding links to exactly
# the folders it owns, under the same paths ("platform/db", "app", ...). A target's include path is
# its own root plus the roots of the layers below, so an include of a folder above does not resolve
# and fails to compile.
#
#   qrv_layer_folders(<layer> <folder>...)  declares the folders a layer owns (all layers first)
#   qrv_layer(<layer> [BELOW <layer>...] [LIBS <library>...] [SOURCES <file>...] [EXCLUDE <file>...])
#                                            makes the library quorvanel_<layer>
#   qrv_link(<target> <library>...)          links the object libraries and everything below them

set(QRV_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)
file(REMOVE_RECURSE ${QRV_LAYER_ROOTS})  # links only; rebuilt below on every configure

function(qrv_layer_folders layer)
  set_property(GLOBAL PROPERTY QRV_FOLDERS_${layer} ${ARGN})
  foreach(folder ${ARGN})
    set_property(GLOBAL APPEND PROPERTY QRV_ALL_FOLDERS ${folder})
    set_property(GLOBAL PROPERTY QRV_OWNER_${folder} ${layer})
  endforeach()
endfunction()

# Folders of other layers that lie inside `folder`.
function(_qrv_foreign_inside layer folder out)
  get_property(all GLOBAL PROPERTY QRV_ALL_FOLDERS)
  set(found)
  foreach(other ${all})
    get_property(owner GLOBAL PROPERTY QRV_OWNER_${other})
    string(FIND "${other}" "${folder}/" at)
    if(at EQUAL 0 AND NOT owner STREQUAL layer)
      list(APPEND found ${other})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Links `folder` into the layer's root: whole when no other layer owns a folder inside it,
# otherwise entry by entry, leaving those folders out.
function(_qrv_mirror layer root folder)
  _qrv_foreign_inside(${layer} ${folder} foreign)
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT foreign)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    return()
  endif()
  file(MAKE_DIRECTORY ${root}/${folder})
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${folder}/*)
  foreach(entry ${entries})
    get_property(owner GLOBAL PROPERTY QRV_OWNER_${entry})
    if(owner AND NOT owner STREQUAL layer)
      continue()
    endif()
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${entry})
      _qrv_mirror(${layer} ${root} ${entry})
    else()
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${entry} ${root}/${entry} SYMBOLIC)
    endif()
  endforeach()
endfunction()

function(qrv_layer layer)
  cmake_parse_arguments(L "" "" "BELOW;LIBS;SOURCES;EXCLUDE" ${ARGN})
  get_property(folders GLOBAL PROPERTY QRV_FOLDERS_${layer})
  set(root ${QRV_LAYER_ROOTS}/${layer})
  file(MAKE_DIRECTORY ${root})
  set(sources ${L_SOURCES})
  foreach(folder ${folders})
    if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${folder})
      continue()
    endif()
    if(NOT EXISTS ${root}/${folder})  # not already linked as part of an outer folder
      _qrv_mirror(${layer} ${root} ${folder})
    endif()
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${folder}/*.cpp ${folder}/*.h ${folder}/*.ui)
    _qrv_foreign_inside(${layer} ${folder} foreign)
    foreach(other ${foreign})
      list(FILTER found EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${other}/")
    endforeach()
    list(APPEND sources ${found})
  endforeach()
  list(REMOVE_DUPLICATES sources)
  # The layer's stored procedures (<folder>/procedures/) come after its other sources, so the unity
  # build batches them apart from its windows and routines.
  set(procedures ${sources})
  list(FILTER procedures INCLUDE REGEX "/procedures/")
  list(FILTER sources EXCLUDE REGEX "/procedures/")
  list(APPEND sources ${procedures})
  foreach(file ${L_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${file})
  endforeach()

  set(target quorvanel_${layer})
  add_library(${target} OBJECT ${sources})
  target_include_directories(${target} PUBLIC ${root})
  set(below)
  foreach(b ${L_BELOW})
    list(APPEND below quorvanel_${b})
  endforeach()
  target_link_libraries(${target} PUBLIC ${below} ${L_LIBS})
  qrv_objects_below(${target} ${below})
endfunction()

# Records that the object library `target` needs the objects of `libraries` (and of what lies
# below them) in every program that links it.
function(qrv_objects_below target)
  set(closure ${target})
  foreach(lib ${ARGN})
    get_target_property(theirs ${lib} QRV_OBJECTS)
    list(APPEND closure ${theirs})
  endforeach()
  list(REMOVE_DUPLICATES closure)
  set_target_properties(${target} PROPERTIES QRV_OBJECTS "${closure}")
endfunction()

# An object library's objects reach a program only when the program links it directly, so a
# program links the whole closure.
function(qrv_link target)
  set(all)
  foreach(lib ${ARGN})
    get_target_property(objects ${lib} QRV_OBJECTS)
    list(APPEND all ${objects})
  endforeach()
  list(REMOVE_DUPLICATES all)
  target_link_libraries(${target} PRIVATE ${all})
endfunction()
