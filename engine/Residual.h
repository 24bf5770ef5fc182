#pragma once

#include <Eigen/Sparse>

// The residual b − A·x of a symmetric system stored as its upper triangle,
// evaluated as if in twice the precision of double (every product split
// exactly into two doubles, every sum carried with its rounding error) and
// rounded once at the end. The stiffness of short stiff elements makes the
// terms of a row up to 1e11 times its load, so a residual summed even in
// long double keeps too little of the difference to refine against.
Eigen::VectorXd accurateResidual(const Eigen::SparseMatrix<double, Eigen::ColMajor, int> &upper,
                                 const Eigen::VectorXd &x, const Eigen::VectorXd &b);
