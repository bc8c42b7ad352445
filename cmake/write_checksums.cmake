# cmake -DKV_SUMS=<file> -DKV_FILES=<file;...> -P write_checksums.cmake
# Writes the SHA-256 of each file, by its name alone, in the format of sha256sum: the list
# is read beside the downloads (`sha256sum -c SHA256SUMS`).
cmake_minimum_required(VERSION 3.25)
set(lines "")
foreach(file ${KV_FILES})
  file(SHA256 ${file} hash)
  get_filename_component(name ${file} NAME)
  string(APPEND lines "${hash}  ${name}\n")
endforeach()
file(WRITE ${KV_SUMS}.partial "${lines}")
file(RENAME ${KV_SUMS}.partial ${KV_SUMS})
