#pragma once

#include <map>

#include "model/Codes.h"

// Records of the plane-frame analysis model. Every node has three degrees of
// freedom (x, y, rotation); the equation index of freedom d of node n is
// 3·n + d − 1.

struct Node {
    short id = 0;
    double Xg = 0;
    double Yg = 0;
    double b0 = 0;
    double upH = 0;
    double downH = 0;
    double Kr = 0;
    double Kl = 0;
    double FX = 0;
    double FY = 0;
    double FM = 0;
    double Origin = 0;
    double Dx = 0;
    int RorL = Undecided;
};

struct BeamInfo {
    int i = 0;
    int j = 1;
    short ob = FrontPile;
    double E = 3.0e7;
    double A = 1.13;
    double I = 0.203;
    double L = 0;
    double c = 0;
    double s = 0;
    double Ni = 0;
    double Qi = 0;
    double Mi = 0;
    double Nj = 0;
    double Qj = 0;
    double Mj = 0;
    double Origin = 0;
    double Dl = 0;
    int bEs = EsInitial;
};

struct ResultInfo {
    int i = 0;
    int j = 0;
    short ob = FrontPile;
    double Xi = 0;
    double Yi = 0;
    double Ai = 0;
    double Xj = 0;
    double Yj = 0;
    double Aj = 0;
    double Ni = 0;
    double Qi = 0;
    double Mi = 0;
    double Nj = 0;
    double Qj = 0;
    double Mj = 0;
    double SPi = 0;
    double SPj = 0;
    double BPi = 0;
    double BPj = 0;
};

// Range of one pile's results: x displacement (m), moment (kN·m), shear (kN)
// and soil reaction (kPa).
struct ResultRange {
    double D = 0;
    double M = 0;
    double Q = 0;
    double R = 0;
};

struct MaxAndMin {
    ResultRange Max1;
    ResultRange Min1;
    ResultRange Max2;
    ResultRange Min2;
};

// Constrained degrees of freedom: key node·10 + freedom, value 1.
using Constraints = std::map<int, int>;
