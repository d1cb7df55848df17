// The allocation watch of the tests: the largest single request made through operator new
// while a watch is open, in the test itself or inside any library it calls, the bytes all its
// requests asked for (work that copies its input again for each part of it asks for the square
// of what a single pass does), and the bytes held through operator new at any moment (a load
// that frees all it made leaves them as they were). Linking a test that uses it replaces the
// program's global operator new and delete (plain, array and nothrow forms) with versions that
// only take note of the size and then use malloc and free.
#pragma once

#include <cstddef>

namespace vx::test {

/// Starts watching; the largest request seen so far is forgotten.
void BeginAllocationWatch();
/// Stops watching and gives the largest single request made since the start.
size_t EndAllocationWatch();
/// The bytes all requests asked for during the last watch (or the open one so far).
unsigned long long WatchedBytes();
/// The bytes allocated through operator new and not yet freed, in the whole process.
long long LiveBytes();

}  // namespace vx::test
