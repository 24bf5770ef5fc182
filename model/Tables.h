#pragma once

// Material tables of the derived-value updates.

// Elastic modulus Ec (kPa) of concrete of grade C20 to C50. Returns false,
// leaving ec as it is, for a grade outside the table.
bool concreteModulus(int grade, double &ec);

// Cross-section area (mm²) of one prestressing strand of the given diameter
// (mm), matched within the geometric tolerance; 0 for a diameter not in the
// table.
double strandArea(double diameter);
