// Eigen's complex eigensolver on the light's own arithmetic (exact_math.h),
// so that the modes come out with the same bits in every build: include this
// instead of Eigen's headers, in the one file that solves for the modes.
//
// Left to itself the solver's complex steps go to the C++ library, whose
// abs, sqrt and division of std::complex differ between libstdc++ (natively)
// and libc++ (in WebAssembly), and its vector paths add in another order
// than its scalar ones, which are all WebAssembly has. So: Eigen's scalar
// paths everywhere, and the few of its steps that take a complex abs, root
// or quotient specialised for std::complex<double> with ours. These are
// Eigen 3.4's hooks (numext::abs, the quotient functor, the Givens rotation,
// the Schur shift, the eigenvectors' back substitution); the test that the
// WebAssembly modes equal the native ones catches one a new Eigen adds.
#pragma once

// EIGEN_DONT_VECTORIZE comes with the core's target, for every file that
// includes Eigen.
#include "model/exact_math.h"

#include <Eigen/Core>
#include <Eigen/Eigenvalues>
#include <algorithm>
#include <cmath>
#include <complex>

namespace Eigen {

namespace numext {

template <> inline double abs(const std::complex<double>& x)
{
    return ExactAbs(x);
}

} // namespace numext

namespace internal {

template <>
struct scalar_quotient_op<std::complex<double>, std::complex<double>>
    : binary_op_base<std::complex<double>, std::complex<double>> {
    using result_type = std::complex<double>;
    result_type operator()(const std::complex<double>& a, const std::complex<double>& b) const
    {
        return ExactDivide(a, b);
    }
    template <typename Packet> Packet packetOp(const Packet& a, const Packet& b) const { return ExactDivide(a, b); }
};

template <> struct functor_traits<scalar_quotient_op<std::complex<double>, std::complex<double>>> {
    enum { PacketAccess = 0, Cost = 8 * NumTraits<double>::MulCost };
};

} // namespace internal

// The rotation whose adjoint takes (p, q) to (r, 0): with rho = sqrt(|p|^2 +
// |q|^2), negative where Re p < 0, c = |p| / rho, s = -conj(p / |p|) q / rho
// and r = (p / |p|) rho; the squares are taken of p and q scaled by the
// larger |re| + |im|, against overflow.
template <>
inline void JacobiRotation<std::complex<double>>::makeGivens(const std::complex<double>& p,
                                                             const std::complex<double>& q, std::complex<double>* r,
                                                             internal::true_type)
{
    using C = std::complex<double>;
    if (q == C(0.0)) {
        m_c = p.real() < 0.0 ? C(-1.0) : C(1.0);
        m_s = 0.0;
        if (r)
            *r = m_c * p;
        return;
    }
    if (p == C(0.0)) {
        const double size = ExactAbs(q);
        m_c = 0.0;
        m_s = -q / size;
        if (r)
            *r = size;
        return;
    }
    const double scale = std::max(numext::norm1(p), numext::norm1(q));
    double rho = scale * std::sqrt(ExactNorm(p / scale) + ExactNorm(q / scale));
    if (p.real() < 0.0)
        rho = -rho;
    const double size = ExactAbs(p);
    const C direction = p / size;
    m_c = size / rho;
    m_s = -std::conj(direction) * (q / rho);
    if (r)
        *r = direction * rho;
}

// The QR step's shift: of the eigenvalues of the active block's last 2 x 2
// block (scaled by its size), the one nearer its bottom right entry; the
// exceptional shifts at the 10th and 20th step as Eigen takes them.
template <>
inline ComplexSchur<MatrixXcd>::ComplexScalar ComplexSchur<MatrixXcd>::computeShift(const Index iu, const Index iter)
{
    using C = std::complex<double>;
    if (iter == 10 || iter == 20)
        return std::abs(m_matT.coeff(iu, iu - 1).real()) + std::abs(m_matT.coeff(iu - 1, iu - 2).real());
    C a = m_matT.coeff(iu - 1, iu - 1);
    C b = m_matT.coeff(iu - 1, iu);
    C c = m_matT.coeff(iu, iu - 1);
    C d = m_matT.coeff(iu, iu);
    const double size = (ExactAbs(a) + ExactAbs(c)) + (ExactAbs(b) + ExactAbs(d));
    a /= size;
    b /= size;
    c /= size;
    d /= size;
    const C product = b * c;
    const C gap = a - d;
    const C root = ExactSqrt(gap * gap + 4.0 * product);
    const C determinant = a * d - product;
    const C trace = a + d;
    C first = (trace + root) / 2.0;
    C second = (trace - root) / 2.0;
    // The smaller one from the larger by the determinant, which loses no digits.
    const double firstSize = numext::norm1(first);
    const double secondSize = numext::norm1(second);
    if (firstSize > secondSize)
        second = ExactDivide(determinant, first);
    else if (secondSize != 0.0)
        first = ExactDivide(determinant, second);
    return size * (numext::norm1(first - d) < numext::norm1(second - d) ? first : second);
}

// T = X D X^-1 with X unit upper triangular, then V = U X, each column
// normalised.
template <> inline void ComplexEigenSolver<MatrixXcd>::doComputeEigenvectors(RealScalar matrixnorm)
{
    using C = std::complex<double>;
    const Index n = m_eivalues.size();
    matrixnorm = std::max(matrixnorm, (std::numeric_limits<double>::min)());
    const MatrixXcd& t = m_schur.matrixT();
    m_matX = MatrixXcd::Zero(n, n);
    for (Index k = n - 1; k >= 0; --k) {
        m_matX.coeffRef(k, k) = C(1.0, 0.0);
        for (Index i = k - 1; i >= 0; --i) {
            C sum = -t.coeff(i, k);
            for (Index j = i + 1; j < k; ++j)
                sum -= t.coeff(i, j) * m_matX.coeff(j, k);
            C z = t.coeff(i, i) - t.coeff(k, k);
            // Equal eigenvalues: a small value instead, as Eigen takes it.
            if (z == C(0.0))
                z = C(NumTraits<double>::epsilon() * matrixnorm, z.imag());
            m_matX.coeffRef(i, k) = ExactDivide(sum, z);
        }
    }
    const MatrixXcd& u = m_schur.matrixU();
    m_eivec.resize(n, n);
    for (Index k = 0; k < n; ++k) {
        double squares = 0.0;
        for (Index i = 0; i < n; ++i) {
            C sum = 0.0;
            for (Index j = 0; j <= k; ++j)
                sum += u.coeff(i, j) * m_matX.coeff(j, k);
            m_eivec.coeffRef(i, k) = sum;
            squares += ExactNorm(sum);
        }
        const double length = std::sqrt(squares);
        if (length > 0.0)
            for (Index i = 0; i < n; ++i)
                m_eivec.coeffRef(i, k) /= length;
    }
}

} // namespace Eigen
