#include "engine/Residual.h"

#include <vector>

// The error-free transformations below rely on every operation being
// rounded on its own: no contraction into fused multiply-adds.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

namespace {

// Splits a into a high part of 26 bits and the rest (Veltkamp).
inline void split(double a, double &high, double &low)
{
    constexpr double kFactor = 134217729.0; // 2^27 + 1
    const double c = kFactor * a;
    high = c - (c - a);
    low = a - high;
}

// Accumulates a value and the rounding errors of its sums (Ogita, Rump and
// Oishi's Sum2/Dot2).
struct Compensated {
    double sum = 0;
    double error = 0;

    void add(double value)
    {
        const double s = sum + value;
        const double z = s - sum;
        error += (sum - (s - z)) + (value - z);
        sum = s;
    }
};

// Adds a·x, given both already split, exactly as the rounded product and
// its error (Dekker).
inline void addProduct(Compensated &to, double a, double aHigh, double aLow, double x, double xHigh,
                       double xLow)
{
    const double p = a * x;
    const double e = aLow * xLow - (((p - aHigh * xHigh) - aLow * xHigh) - aHigh * xLow);
    to.add(p);
    to.error += e;
}

} // namespace

Eigen::VectorXd accurateResidual(const Eigen::SparseMatrix<double, Eigen::ColMajor, int> &upper,
                                 const Eigen::VectorXd &x, const Eigen::VectorXd &b)
{
    const int n = int(x.size());
    std::vector<Compensated> rows(static_cast<std::size_t>(n));
    std::vector<double> high(static_cast<std::size_t>(n));
    std::vector<double> low(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        rows[std::size_t(k)].sum = b[k];
        split(-x[k], high[std::size_t(k)], low[std::size_t(k)]);
    }
    const int *outer = upper.outerIndexPtr();
    const int *inner = upper.innerIndexPtr();
    const double *values = upper.valuePtr();
    for (int column = 0; column < n; ++column) {
        const std::size_t c = std::size_t(column);
        for (int k = outer[column]; k < outer[column + 1]; ++k) {
            const std::size_t r = std::size_t(inner[k]);
            double aHigh;
            double aLow;
            split(values[k], aHigh, aLow);
            addProduct(rows[r], values[k], aHigh, aLow, -x[column], high[c], low[c]);
            if (r != c)
                addProduct(rows[c], values[k], aHigh, aLow, -x[inner[k]], high[r], low[r]);
        }
    }
    Eigen::VectorXd residual(n);
    for (int k = 0; k < n; ++k)
        residual[k] = rows[std::size_t(k)].sum + rows[std::size_t(k)].error;
    return residual;
}
