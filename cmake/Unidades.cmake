# The unity batches of the build (-DQRV_UNITY=ON), written here rather than by CMake.
#
# CMake's own unity files include each source by its absolute path, so the same batch compiled in two
# clones of the repository is two different compiles: ccache, which hashes a source's text in its
# direct mode, never serves one clone the objects another built. These batches include each source by
# its path relative to the batch's own folder ("../../../billing/ufrmImpCarne.cpp"), so a batch's text
# is the same in every clone whose build folder lies at the same place in it (build/, build-bench/).
# The compile lines are the same too: ccache writes the paths below the clone relative to it
# (CCACHE_BASEDIR, scripts/build.sh), and -ffile-prefix-map (CMakeLists.txt) takes the clone's folder
# out of __FILE__ and of the debug data.
#
# A source compiled in a batch stays among the target's sources, marked HEADER_FILE_ONLY, so that
# AUTOMOC and AUTOUIC still read it (its Q_OBJECT classes, its "ui_*.h" and "*.moc" includes). As
# CMake did, a source keeps its own compile when it is generated, has compile settings of its own or
# is marked SKIP_UNITY_BUILD_INCLUSION, and a target with a single source to compile has no batch.
#
#   qrv_unity_em_todos()   after every target is made: batches for the targets of every folder

# The sources of `target` that go into batches, with absolute paths, in the target's order.
function(_qrv_fontes_em_lote target out)
  get_target_property(fontes ${target} SOURCES)
  get_target_property(pasta ${target} SOURCE_DIR)
  set(lote)
  foreach(f ${fontes})
    if(f MATCHES "\\$<")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${f}")
      set(f "${pasta}/${f}")
    endif()
    if(NOT f MATCHES "\\.(cpp|cxx|cc)$")
      continue()
    endif()
    set(fora FALSE)
    foreach(p GENERATED SKIP_UNITY_BUILD_INCLUSION COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
      get_source_file_property(v "${f}" TARGET_DIRECTORY ${target} ${p})
      if(v)
        set(fora TRUE)
      endif()
    endforeach()
    # A source of the build folder is generated, whether CMake knows it or not.
    string(FIND "${f}" "${CMAKE_BINARY_DIR}/" naPastaDeBuild)
    if(NOT fora AND NOT naPastaDeBuild EQUAL 0)
      list(APPEND lote "${f}")
    endif()
  endforeach()
  set(${out} ${lote} PARENT_SCOPE)
endfunction()

# Batches for `target` when it has `minimo` sources to put in them or more.
function(_qrv_unity target minimo)
  get_target_property(tipo ${target} TYPE)
  if(NOT tipo MATCHES "^(EXECUTABLE|OBJECT_LIBRARY|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY)$")
    return()
  endif()
  _qrv_fontes_em_lote(${target} fontes)
  list(LENGTH fontes n)
  if(n EQUAL 0 OR n LESS minimo)
    return()
  endif()
  get_target_property(pastaDeBuild ${target} BINARY_DIR)
  set(pastaDosLotes "${pastaDeBuild}/Lotes/${target}")
  set(lotes)
  set(texto)
  set(i 0)
  set(k 0)
  list(LENGTH fontes total)
  foreach(f ${fontes})
    file(RELATIVE_PATH relativo "${pastaDosLotes}" "${f}")
    string(APPEND texto "#include \"${relativo}\"\n")
    math(EXPR i "${i} + 1")
    math(EXPR resto "${i} % ${QRV_UNITY_BATCH}")
    if(resto EQUAL 0 OR i EQUAL total)
      set(lote "${pastaDosLotes}/lote_${k}.cpp")
      # Written only when its text changes, so that a configure run recompiles nothing by itself.
      file(CONFIGURE OUTPUT "${lote}" CONTENT "/* A unity batch written by cmake/Unidades.cmake. */\n${texto}" @ONLY)
      list(APPEND lotes "${lote}")
      set(texto)
      math(EXPR k "${k} + 1")
    endif()
  endforeach()
  # The batches of an earlier configure with more of them go.
  file(GLOB antigos "${pastaDosLotes}/lote_*.cpp")
  foreach(a ${antigos})
    if(NOT a IN_LIST lotes)
      file(REMOVE "${a}")
    endif()
  endforeach()
  target_sources(${target} PRIVATE ${lotes})
  set_target_properties(${target} PROPERTIES QRV_EM_LOTES ON)
  set_source_files_properties(${lotes} TARGET_DIRECTORY ${target} PROPERTIES SKIP_AUTOGEN ON)
  set_source_files_properties(${fontes} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON QRV_EM_LOTE ON)
endfunction()

# Whether a source of `target` is compiled in another target's batch (and so no longer on its own).
function(_qrv_fonte_em_outro_lote target out)
  _qrv_fontes_em_lote(${target} fontes)
  set(r FALSE)
  foreach(f ${fontes})
    get_source_file_property(v "${f}" TARGET_DIRECTORY ${target} QRV_EM_LOTE)
    if(v)
      set(r TRUE)
    endif()
  endforeach()
  set(${out} ${r} PARENT_SCOPE)
endfunction()

function(_qrv_alvos_da_pasta pasta out)
  get_property(alvos DIRECTORY "${pasta}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subpastas DIRECTORY "${pasta}" PROPERTY SUBDIRECTORIES)
  foreach(s ${subpastas})
    _qrv_alvos_da_pasta("${s}" dela)
    list(APPEND alvos ${dela})
  endforeach()
  set(${out} ${alvos} PARENT_SCOPE)
endfunction()

function(qrv_unity_em_todos)
  if(NOT QRV_UNITY)
    return()
  endif()
  _qrv_alvos_da_pasta("${CMAKE_SOURCE_DIR}" alvos)
  foreach(t ${alvos})
    _qrv_unity(${t} 2)
  endforeach()
  # A source that two targets of a folder compile (a helper of several benchmarks, a routine of a
  # layer that a tool also builds) goes into a batch of each; a target with that single source gets
  # a batch of one, as the source no longer compiles on its own.
  foreach(t ${alvos})
    get_target_property(jaEmLotes ${t} QRV_EM_LOTES)
    _qrv_fonte_em_outro_lote(${t} emOutro)
    if(emOutro AND NOT jaEmLotes)
      _qrv_unity(${t} 1)
    endif()
  endforeach()
endfunction()
