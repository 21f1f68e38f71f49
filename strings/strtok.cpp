#include <string.h>
#include <velt/strings.h>

char *_str_tok_next;

// After the last token the position is null, so further calls with a null string give null
// until a new string is handed in.
char *strtok(char *s, const char *delim) {
    if (s) _str_tok_next = s;
    if (!_str_tok_next) return nullptr;
    size_t skip = strspn(_str_tok_next, delim);
    // Nothing but delimiters left: the skip reached the end of the string.
    if (!_str_tok_next[skip]) {
        _str_tok_next = nullptr;
        return nullptr;
    }
    char *token = _str_tok_next + skip;
    size_t len = strcspn(token, delim);
    if (!token[len]) {
        _str_tok_next = nullptr;
        return token;
    }
    token[len] = 0;
    _str_tok_next = token + len + 1;
    return token;
}
