#ifndef _VELT_MATH_H
#define _VELT_MATH_H

#include <velt/types.h>

/* Positive infinity: what the functions return, with a sign, when a result overflows. */
#define HUGE_VAL (__builtin_huge_val())

_VELT_BEGIN

double acos(double);
double asin(double);
double atan(double);
double atan2(double, double);
double cos(double);
double sin(double);
double tan(double);

double cosh(double);
double sinh(double);
double tanh(double);

double exp(double);
double frexp(double, int *);
double ldexp(double, int);
double log(double);
double log10(double);
double modf(double, double *);

double pow(double, double);
double sqrt(double);

double ceil(double);
double fabs(double);
double floor(double);
double fmod(double, double);

_VELT_END

#endif
