#pragma once

#include <map>

#include "model/Codes.h"

// Records of the plane-frame analysis model. Every node has three degrees of
// freedom (x, y, rotation); the equation index of freedom d of node n is
// 3·n + d − 1.

struct Node {
    short id = 0;         // node number, its index in the node list
    double Xg = 0;        // x (m)
    double Yg = 0;        // elevation (m)
    double b0 = 0;        // calculation width of the pile here (m); 0 on the link beam
    double upH = 0;       // half the length of the element above (m); 0 at a pile top
    double downH = 0;     // half the length of the element below (m); 0 at a pile bottom
    double Kr = 0;        // stiffness of the soil spring right of the pile (kN/m)
    double Kl = 0;        // stiffness of the spring left of the pile, anchors included (kN/m)
    double FX = 0;        // nodal force in +x (kN)
    double FY = 0;        // nodal force in +y (kN)
    double FM = 0;        // nodal moment, counter-clockwise positive (kN·m)
    double Origin = 0;    // x diagonal stiffness of elements and supports alone, per trial (kN/m)
    double Dx = 0;        // x displacement of the latest trial (m)
    int RorL = Undecided; // spring state (SpringState)
};

struct BeamInfo {
    int i = 0;            // start node
    int j = 1;            // end node
    short ob = FrontPile; // element kind: LoadObject of a member, or SoilBetween
    double E = 3.0e7;     // modulus (kPa)
    double A = 1.13;      // area (m²)
    double I = 0.203;     // second moment of area (m⁴)
    double L = 0;         // length (m)
    double c = 0;         // (x of j − x of i) / L
    double s = 0;         // (y of j − y of i) / L
    // Fixed-end forces of the distributed loads in element axes, the nodes'
    // forces on the element's ends (kN, kN·m).
    double Ni = 0;
    double Qi = 0;
    double Mi = 0;
    double Nj = 0;
    double Qj = 0;
    double Mj = 0;
    double Origin = 0;   // SoilBetween: the modulus it was built with (kPa)
    double Dl = 0;       // SoilBetween: x displacement of j minus that of i, latest trial (m)
    int bEs = EsInitial; // SoilBetween: its state (EsState)
};

struct ResultInfo {
    int i = 0; // as in the element
    int j = 0;
    short ob = FrontPile;
    // Displacements of node i and node j in global axes: x, y (m), rotation
    // (rad).
    double Xi = 0;
    double Yi = 0;
    double Ai = 0;
    double Xj = 0;
    double Yj = 0;
    double Aj = 0;
    // End forces in element axes (kN, kN·m): along the element the moment is
    // −Mi at node i and Mj at node j, the shear Qi at node i and −Qj at node j.
    double Ni = 0;
    double Qi = 0;
    double Mi = 0;
    double Nj = 0;
    double Qj = 0;
    double Mj = 0;
    double SPi = 0; // pile elements: soil pressure of the springs at node i (kPa)
    double SPj = 0; // ... and at node j (kPa)
    double BPi = 0; // SoilBetween: pressure it carries at its front node (kPa)
    double BPj = 0; // ... and at its back node (kPa)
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
