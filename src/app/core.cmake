# The print-only lock keeps its passwords as Argon2id digests from libsodium.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
target_link_libraries(stikora_core PRIVATE PkgConfig::SODIUM)
