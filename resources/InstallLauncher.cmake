# Runs at install time (see CMakeLists.txt): writes the launcher <bindir>/tessograph and the
# desktop entry for the prefix being installed to. file(INSTALL) adds DESTDIR and records both
# in the manifest.
set(bin_dir "${TESSOGRAPH_BIN_DIR}")
set(data_dir "${TESSOGRAPH_DATA_DIR}")
cmake_path(ABSOLUTE_PATH bin_dir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE)
cmake_path(ABSOLUTE_PATH data_dir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE)
set(program_dir "${CMAKE_INSTALL_PREFIX}/${TESSOGRAPH_PROGRAM_DIR}")
cmake_path(NORMAL_PATH program_dir)

# Relative, so that the launcher still finds the program when the tree is moved.
file(RELATIVE_PATH TESSOGRAPH_LAUNCHER_TO_PROGRAM "${bin_dir}" "${program_dir}")
configure_file("${TESSOGRAPH_RESOURCES}/tessograph.in" "${TESSOGRAPH_STAGING}/launcher/tessograph"
  @ONLY)
file(INSTALL "${TESSOGRAPH_STAGING}/launcher/tessograph" DESTINATION "${bin_dir}"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
    WORLD_EXECUTE)

# Exec holds a quoted argument: inside the quotes ", `, $ and \ take a backslash, and the
# file's string escaping then doubles every backslash; % is the field-code sign. Path is a
# plain string.
set(exec "${bin_dir}/tessograph")
string(REPLACE "\\" "\\\\\\\\" exec "${exec}")
foreach(special "\"" "`" "$")
  string(REPLACE "${special}" "\\\\${special}" exec "${exec}")
endforeach()
string(REPLACE "%" "%%" exec "${exec}")
set(TESSOGRAPH_DESKTOP_EXEC "\"${exec}\"")
set(TESSOGRAPH_DESKTOP_PATH "${program_dir}")
configure_file("${TESSOGRAPH_RESOURCES}/tessograph.desktop.in"
  "${TESSOGRAPH_STAGING}/tessograph.desktop" @ONLY)
file(INSTALL "${TESSOGRAPH_STAGING}/tessograph.desktop" DESTINATION "${data_dir}/applications")
