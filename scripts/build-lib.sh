# shellcheck shell=bash
# The build users run and the compiler cache, shared by scripts/run-app.sh and
# scripts/test.sh so that the test command tests the very build the
# application starts from. Sourced, not run.

# The user's build folder and its configuration: g++, optimised, with the line
# tables and function names a crash's backtrace needs (-g1: a quarter less
# compile time and a fifth of the object size of full debug information), and
# the sources compiled in batches of 16 (g++ spends about eight seconds a run
# reading JUCE's precompiled headers, a file's own code seldom one).
user_build_dir=build
user_configure_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
    -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16
    -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

# The compiler cache lives in the user's cache folder, outside the clone, so a
# second build on the same machine (or in another clone) is fast; paths are
# hashed relative to the clone. Ninja builds a new folder; a folder made
# before keeps the generator it was made with.
use_build_tools() {
    export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/cadra-qs-ccache}
    export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
    export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
}

# Configures the user's build folder; further cache settings may follow.
configure_user_build() {
    cmake -S . -B "$user_build_dir" "${user_configure_args[@]}" "$@" >/dev/null
}
