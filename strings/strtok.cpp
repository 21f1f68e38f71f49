#include <string.h>
#include <velt/strings.h>

char *_str_tok_next;

// The steps of strtok with the position in next. After the last token the position is null,
// so further calls with a null string give null until a new string is handed in.
static char *token(char *s, const char *delim, char *&next) {
    if (s) next = s;
    if (!next) return nullptr;
    size_t skip = strspn(next, delim);
    // Nothing but delimiters left: the skip reached the end of the string.
    if (!next[skip]) {
        next = nullptr;
        return nullptr;
    }
    char *start = next + skip;
    size_t len = strcspn(start, delim);
    if (!start[len]) {
        next = nullptr;
        return start;
    }
    start[len] = 0;
    next = start + len + 1;
    return start;
}

char *strtok(char *s, const char *delim) {
    return token(s, delim, _str_tok_next);
}

// The caller keeps the position; a null *save with a null s gives null, as after the last
// token.
char *strtok_r(char *s, const char *delim, char **save) {
    return token(s, delim, *save);
}
