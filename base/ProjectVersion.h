#pragma once

// The program's version: the project's own, as CMakeLists.txt names it, the
// one place it is written.
extern const char projectVersion[];
