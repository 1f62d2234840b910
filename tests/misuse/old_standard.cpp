// lists.hpp under a standard older than C++20 gives one error that says so,
// and nothing else of its own.
#include "lists.hpp"

int main() {}
