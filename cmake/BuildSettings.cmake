# The build's settings file (QM_BUILD_SETTINGS) is checked when the build is configured and its
# text is compiled into the game, so that a phone or an installed binary, which have no such
# file, still carry the settings, and so that no build can be made that would write saves under
# an empty store key.
#
# Used two ways:
#   include(BuildSettings) then qm_embed_build_settings(<settings file> <generated .cpp>)
#   cmake -DQM_BUILD_SETTINGS=<file> -DQM_BUILD_SETTINGS_SOURCE=<generated .cpp> -P BuildSettings.cmake
# Either stops with an error naming the file when it is missing, is not a JSON object, or has no
# non-empty text "storeCipherKey". Values are never printed.

function(qm_check_build_settings file out_text)
  if(NOT EXISTS "${file}" OR IS_DIRECTORY "${file}")
    message(FATAL_ERROR "build settings: ${file} does not exist (set QM_BUILD_SETTINGS to the settings file)")
  endif()
  file(READ "${file}" text)
  string(JSON kind ERROR_VARIABLE error TYPE "${text}")
  if(error OR NOT kind STREQUAL "OBJECT")
    message(FATAL_ERROR "build settings: ${file} is not a JSON object")
  endif()
  string(JSON key_kind ERROR_VARIABLE error TYPE "${text}" storeCipherKey)
  if(error)
    message(FATAL_ERROR "build settings: ${file} has no storeCipherKey")
  endif()
  if(NOT key_kind STREQUAL "STRING")
    message(FATAL_ERROR "build settings: storeCipherKey in ${file} is not a text")
  endif()
  string(JSON key GET "${text}" storeCipherKey)
  if(key STREQUAL "")
    message(FATAL_ERROR "build settings: storeCipherKey in ${file} is empty")
  endif()
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

# Writes `source`, a C++ file that defines the settings text as bytes (no quoting rules of the
# language can be broken by what the file holds). Rewritten only when its text changes.
function(qm_embed_build_settings file source)
  qm_check_build_settings("${file}" text)
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)"
         "\\1\n    " bytes "${bytes}")
  set(content "// Made by cmake/BuildSettings.cmake from the build settings file; do not edit.
#include <cstddef>

namespace BuildSettings {
extern const unsigned char kEmbeddedText[];
extern const std::size_t kEmbeddedSize;
const unsigned char kEmbeddedText[] = {
    ${bytes}0x00};
const std::size_t kEmbeddedSize = ${size};
}  // namespace BuildSettings
")
  file(CONFIGURE OUTPUT "${source}" CONTENT "${content}" @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT DEFINED QM_BUILD_SETTINGS OR NOT DEFINED QM_BUILD_SETTINGS_SOURCE)
    message(FATAL_ERROR "usage: cmake -DQM_BUILD_SETTINGS=<file> -DQM_BUILD_SETTINGS_SOURCE=<out.cpp> -P BuildSettings.cmake")
  endif()
  qm_embed_build_settings("${QM_BUILD_SETTINGS}" "${QM_BUILD_SETTINGS_SOURCE}")
endif()
