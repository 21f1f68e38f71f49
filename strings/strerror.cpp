#include <string.h>

// Only zero and non-zero are told apart; both texts end in a newline and are shared constants.
char *strerror(int errnum) {
    return const_cast<char *>(errnum ? "An error has occurred\n" : "No error has occurred\n");
}
