#ifndef _VELT_STRING_H
#define _VELT_STRING_H

#include <velt/types.h>

_VELT_BEGIN

void *memcpy(void *dst, const void *src, size_t n);
void *memmove(void *dst, const void *src, size_t n);
char *strcpy(char *dst, const char *src);
char *strncpy(char *dst, const char *src, size_t n);
char *strcat(char *dst, const char *src);
char *strncat(char *dst, const char *src, size_t n);

/* The comparisons return exactly -1, 0 or 1 and compare bytes as unsigned char. */
int memcmp(const void *a, const void *b, size_t n);
int strcmp(const char *a, const char *b);
int strcoll(const char *a, const char *b);
int strncmp(const char *a, const char *b, size_t n);
size_t strxfrm(char *dst, const char *src, size_t n);

void *memchr(const void *s, int c, size_t n);
char *strchr(const char *s, int c);
size_t strcspn(const char *s, const char *reject);
char *strpbrk(const char *s, const char *accept);
char *strrchr(const char *s, int c);
size_t strspn(const char *s, const char *accept);
char *strstr(const char *s, const char *sub);
char *strtok(char *s, const char *delim);

void *memset(void *s, int c, size_t n);
char *strerror(int errnum);
size_t strlen(const char *s);

_VELT_END

#endif
