#pragma once

// v added to 0 `times` times, the way a stake or a balance grows coin by coin.
inline double repeatedSum(double v, int times)
{
    double sum = 0;
    for (int i = 0; i < times; ++i)
        sum += v;
    return sum;
}
