# Run when the package is made (install(CODE) in CMakeLists.txt), with `version`, `maintainer`,
# `man_pages`, `metainfo` (possibly empty) and `output` set. Writes into `output` what the package holds
# that is not a source file as it is: Debian's changelog and the manual pages, each gzipped without a
# name or a time so that the same sources give the same bytes, and the AppStream metainfo with its
# release. The changelog of this native package has one entry, the version's; it and the release are
# dated SOURCE_DATE_EPOCH (the commit's time) where it is set.
file(REMOVE_RECURSE ${output})
file(MAKE_DIRECTORY ${output}/compressed)
string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE ${output}/compressed/changelog
     "quenrick (${version}) unstable; urgency=medium\n\n  * Release ${version}.\n\n -- ${maintainer}  ${date}\n")
file(COPY ${man_pages} DESTINATION ${output}/compressed)
file(GLOB compressed ${output}/compressed/*)
execute_process(COMMAND gzip -9n ${compressed} COMMAND_ERROR_IS_FATAL ANY)

# A package without the calibration screen has no metainfo: it has nothing for a software centre to launch.
if(metainfo)
  string(TIMESTAMP DATE "%Y-%m-%d" UTC)
  set(VERSION ${version})
  get_filename_component(metainfo_name ${metainfo} NAME)
  configure_file(${metainfo} ${output}/${metainfo_name} @ONLY)
endif()
