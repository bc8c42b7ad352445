# Authenticode signatures (SHA-256 digests) with Debian's osslsigncode, for a release whose
# certificate the environment names when the build runs:
#   KV_SIGN_PKCS12          the certificate with its private key, a PKCS#12 file (.p12, .pfx)
#   KV_SIGN_PASSWORD_FILE   a file holding its password: read by osslsigncode, never put on
#                           a command line or in a log
#   KV_SIGN_TIMESTAMP_URL   optional: an RFC 3161 time-stamping server, so that signatures
#                           stay valid after the certificate expires
# Without the first two nothing is signed. Used two ways:
#   include(KvSign.cmake): kv_sign_identity(<var>) and kv_sign_file(<in> <out>), for the
#     dist assembly (KvDist.cmake);
#   cmake -DKV_SIGN_FILE=<file> -P KvSign.cmake: signs <file> in place, as makensis's
#     !finalize and !uninstfinalize do for the setup program and its uninstaller.

# <var> is empty when the environment asks for no signature; otherwise a text that changes
# when the certificate or the time-stamping server does (so signed files are made again).
function(kv_sign_identity var)
  set(pkcs12 "$ENV{KV_SIGN_PKCS12}")
  set(password "$ENV{KV_SIGN_PASSWORD_FILE}")
  if(NOT pkcs12 AND NOT password)
    set(${var} "" PARENT_SCOPE)
    return()
  endif()
  if(NOT pkcs12 OR NOT password)
    message(FATAL_ERROR "signing needs both KV_SIGN_PKCS12 and KV_SIGN_PASSWORD_FILE")
  endif()
  foreach(file ${pkcs12} ${password})
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "signing: ${file} does not exist")
    endif()
  endforeach()
  file(SHA256 ${pkcs12} certificate)
  string(SHA256 server "$ENV{KV_SIGN_TIMESTAMP_URL}")
  string(SUBSTRING ${server} 0 16 server)
  set(${var} "${certificate}-${server}" PARENT_SCOPE)
endfunction()

# Writes <out>: <in> signed. <in> and <out> may be the same file.
function(kv_sign_file in out)
  find_program(KV_OSSLSIGNCODE osslsigncode)
  if(NOT KV_OSSLSIGNCODE)
    message(FATAL_ERROR "signing needs osslsigncode (Debian's package of that name; scripts/build installs it)")
  endif()
  set(timestamp "")
  if(NOT "$ENV{KV_SIGN_TIMESTAMP_URL}" STREQUAL "")
    set(timestamp -ts "$ENV{KV_SIGN_TIMESTAMP_URL}")
  endif()
  set(signed ${out}.signing)
  file(REMOVE ${signed})
  execute_process(
    COMMAND ${KV_OSSLSIGNCODE} sign -pkcs12 "$ENV{KV_SIGN_PKCS12}" -readpass "$ENV{KV_SIGN_PASSWORD_FILE}"
            -h sha256 -n "Kestrov VPN" ${timestamp} -in ${in} -out ${signed}
    RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(failed)
    file(REMOVE ${signed})
    message(FATAL_ERROR "signing ${in} failed:\n${output}")
  endif()
  file(RENAME ${signed} ${out})
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
  if(NOT KV_SIGN_FILE)
    message(FATAL_ERROR "usage: cmake -DKV_SIGN_FILE=<file> -P KvSign.cmake")
  endif()
  kv_sign_identity(identity)
  if(NOT identity)
    message(FATAL_ERROR "KvSign.cmake: KV_SIGN_PKCS12 and KV_SIGN_PASSWORD_FILE are not set")
  endif()
  kv_sign_file(${KV_SIGN_FILE} ${KV_SIGN_FILE})
endif()
