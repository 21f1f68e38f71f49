#ifndef _VELT_STRING_H
#define _VELT_STRING_H

#define _VELT_WANT_SIZE_T
#define _VELT_WANT_NULL
#include <velt/types.h>

_VELT_BEGIN

void *memcpy(void *, const void *, size_t);
void *memmove(void *, const void *, size_t);
char *strcpy(char *, const char *);
char *strncpy(char *, const char *, size_t);
char *strcat(char *, const char *);
char *strncat(char *, const char *, size_t);

/* The comparisons return exactly -1, 0 or 1 and compare bytes as unsigned char. */
int memcmp(const void *, const void *, size_t);
int strcmp(const char *, const char *);
int strcoll(const char *, const char *);
int strncmp(const char *, const char *, size_t);
size_t strxfrm(char *, const char *, size_t);

void *memchr(const void *, int, size_t);
char *strchr(const char *, int);
size_t strcspn(const char *, const char *);
char *strpbrk(const char *, const char *);
char *strrchr(const char *, int);
size_t strspn(const char *, const char *);
char *strstr(const char *, const char *);
char *strtok(char *, const char *);

void *memset(void *, int, size_t);
char *strerror(int);
size_t strlen(const char *);

/* POSIX's, declared in every mode. strdup and strndup return a copy in memory from malloc, or
   null when there is no room. */
char *strdup(const char *);
char *strndup(const char *, size_t);
size_t strnlen(const char *, size_t);
char *strtok_r(char *, const char *, char **);
/* As strcpy and strncpy, but return the end of what they wrote: the NUL, or dst + n when
   stpncpy wrote no NUL. */
char *stpcpy(char *, const char *);
char *stpncpy(char *, const char *, size_t);

_VELT_END

#endif
