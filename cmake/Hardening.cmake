# The hardening Debian gives its packages (dpkg-buildflags with hardening=+all), for builds
# made outside the package, so that a program built by hand is as hardened as the packaged
# one: a position-independent program, stack protector, fortified libc calls, format checks,
# and relocations made read-only and bound at start (RELRO, BIND_NOW). Each flag is used only
# where the compiler and linker take it. The package's build turns this off: there the flags
# come from dpkg-buildflags alone, as Debian's builders expect.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

check_pie_supported(LANGUAGES CXX)
if(CMAKE_CXX_LINK_PIE_SUPPORTED)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

# Format security is checked only together with the format warnings.
foreach(flags "-fstack-protector-strong" "-Wformat -Werror=format-security")
  string(MAKE_C_IDENTIFIER "CALVERDON_HAS ${flags}" has_flags)
  check_cxx_compiler_flag("${flags}" ${has_flags})
  if(${has_flags})
    separate_arguments(flags UNIX_COMMAND "${flags}")
    add_compile_options(${flags})
  endif()
endforeach()

# glibc checks calls only in optimized code, and warns when asked to without the optimizer.
# A compiler that defines the level itself would warn of the redefinition.
add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")

foreach(flag relro now)
  check_linker_flag(CXX LINKER:-z,${flag} CALVERDON_HAS_Z_${flag})
  if(CALVERDON_HAS_Z_${flag})
    add_link_options(LINKER:-z,${flag})
  endif()
endforeach()
