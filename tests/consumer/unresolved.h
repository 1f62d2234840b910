// SPDX-License-Identifier: MIT
// Included into each source of the library by the unresolved-symbol test: a
// kept function that calls a function defined nowhere.
#ifdef __cplusplus
extern "C" {
#endif
void lists_test_undefined_function(void);
#ifdef __cplusplus
}
#endif
__attribute__((used)) static void lists_test_calls_the_undefined_function(void)
{
    lists_test_undefined_function();
}
