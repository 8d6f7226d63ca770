# The build that the test command's sanitizer pass and scripts/fuzz share: clang, with
# AddressSanitizer, UndefinedBehaviorSanitizer and the fuzzer's coverage in every target.
# Source this file, then: sanitize_build_configure SOURCE_DIR BUILD_DIR

sanitize_build_configure() {
    local root=${1:?sanitize_build_configure SOURCE_DIR BUILD_DIR} build=${2:?}
    local generator=() launcher=()
    command -v ninja >/dev/null && generator=(-G Ninja)
    [ -f "$build/CMakeCache.txt" ] && generator=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$root" -B "$build" "${generator[@]}" "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DKORU_SANITIZE=ON -DKORU_FUZZ=ON >/dev/null
}
