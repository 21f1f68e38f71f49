/* bool as a macro for _Bool. C++ has bool, true and false as keywords, and so does C from
   2023 with gcc 13 and clang 15 on: there only __bool_true_false_are_defined is left to say. */
#ifndef _VELT_STDBOOL_H
#define _VELT_STDBOOL_H

#if !defined(__cplusplus) && (!defined(__STDC_VERSION__) || __STDC_VERSION__ <= 201710L ||         \
                              (defined(__clang__) ? __clang_major__ < 15 : __GNUC__ < 13))
#define bool _Bool
#define true 1
#define false 0
#endif

#define __bool_true_false_are_defined 1

#endif
